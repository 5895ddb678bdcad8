#pragma once
#include <windows.h>

#include <optional>

#include "platform/win/Handles.h"

// A font of its own made from the system's GUI font, at its weight or at the one given.
win::UniqueFont CreateGuiFont(std::optional<LONG> weight = std::nullopt);
