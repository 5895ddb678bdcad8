#pragma once
// How many windows a page may make for its rows. Windows gives one process 10,000 user objects (windows,
// icons, menus) unless the machine is set otherwise; a process that has used them all can open no dialog or
// menu, nor paint its frame again. A page therefore leaves a reserve to the frame application and to the
// rest of this control, and begins a row only while the largest row would still fit.

constexpr long kProcessUserObjects = 10000;
constexpr long kReservedUserObjects = 1500;
constexpr long kMostPageWindows = kProcessUserObjects - kReservedUserObjects;
// More than any device control makes: a parameter with four limits and Reset takes 25 windows, a bit
// enumeration one for each of its bits (at most 32) and two more.
constexpr long kMostWindowsOfOneRow = 64;

// Whether one more row fits on a page that holds pageWindows windows, in a process that holds
// processObjects user objects as the system counts them (0 where it does not count them).
bool RoomForRow(long pageWindows, unsigned long processObjects) noexcept;
