#pragma once
// The painting of the device pages' right-aligned labels (superclassed statics), done by us: the system
// static places such a text by its measured width, and a run drawn longer than measured loses the end of its
// last letter at the window's edge.

#include <windows.h>

#include "platform/win/Message.h"

// Paints and repaints the window's text, right-aligned and vertically centred, in the window's
// font and the colours its parent gives for a static; other messages are not handled.
win::Result RightAlignedTextMessage(const win::Message& message);
