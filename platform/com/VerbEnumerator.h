#pragma once
// IEnumOLEVERB over a fixed table of verbs, for an object whose verbs are not in the registry.

#include <windows.h>
#include <oleidl.h>

#include <span>

#include "platform/com/Object.h"

namespace com {

// The enumerator hands out copies of the names, which the caller frees with CoTaskMemFree. verbs must
// outlive the enumerator and its clones (a table with static storage).
Ptr<IEnumOLEVERB> MakeVerbEnumerator(std::span<const OLEVERB> verbs);

}  // namespace com
