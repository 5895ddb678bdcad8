#pragma once

#include "framework/support/CScopedFlag.h"

// Blocks a control's own events while it updates itself.
using CBlockEvents = CScopedFlag;
