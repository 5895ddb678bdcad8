#pragma once

#include "framework/support/CScopedFlag.h"

// Marks the controller as dispatching for the lifetime of a scope.
using CAutoFlag = CScopedFlag;
