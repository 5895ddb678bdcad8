#pragma once
#include "platform/win/Handles.h"

// The bold "Arial" title font; every page and view with a title makes and owns one.
win::UniqueFont CreateTitleFont();
