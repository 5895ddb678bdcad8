#pragma once

// Whether address parameters are shown in hexadecimal; one setting for the process, switched by the
// tool bar's HEX button.
extern bool HexDisplay;
