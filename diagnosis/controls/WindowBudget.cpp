/*
 * Checks both limits: with 64 for a row and 1500 in reserve, each allows a count up to 8436.
 */
#include "diagnosis/controls/WindowBudget.h"

bool RoomForRow(long pageWindows, unsigned long processObjects) noexcept {
    if (pageWindows + kMostWindowsOfOneRow > kMostPageWindows) {
        return false;
    }
    return processObjects == 0 ||
           processObjects + static_cast<unsigned long>(kMostWindowsOfOneRow + kReservedUserObjects) <=
               static_cast<unsigned long>(kProcessUserObjects);
}
