#pragma once
#include "platform/win/Handles.h"

// The bold "Arial" title font; each page makes and keeps its own, and so do the home and self-test views.
win::UniqueFont CreateTitleFont();
