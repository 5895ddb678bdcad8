#pragma once
#include "platform/win/Handles.h"

// The bold "Arial" font of the titles of the pages, the home view and the self-test view; each owns its own.
win::UniqueFont CreateTitleFont();
