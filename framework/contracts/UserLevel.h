#pragma once

// The user level that may look at everything and edit nothing.
inline constexpr wchar_t kObserverLevel[] = L"observer";
