#pragma once
// Numbers to text and back. Every conversion reads and writes the C locale's notation ("1.5", never "1,5"),
// whatever locale the host process has set.
//
// The strict parsers read as the C library's wcstol family does (leading white space skipped, an optional
// sign, the radix handling of wcstol) but refuse anything left after the number. An empty text throws
// std::invalid_argument ("Input is empty"). A number too big for the type (for ParseDouble also too small)
// throws std::runtime_error("Value is out of range"); any other text that is not just a number throws
// std::runtime_error("Input format is not valid").

#include <cstdint>
#include <string>
#include <string_view>

std::wstring FormatULong(unsigned long value);
std::wstring FormatInt(int value);
std::wstring FormatUInt(unsigned int value);
std::wstring FormatInt64(std::int64_t value);
std::wstring FormatUInt64(std::uint64_t value);
// Eighteen significant digits, as "%.18g" writes them: 0.1 gives "0.100000000000000006", 100.0 gives "100".
std::wstring FormatDouble(double value);

// Reads "1" and "true" as true, "0", "false" and "" as false; any other text is refused as malformed.
bool ParseBool(std::wstring_view text);

// radix is 2 to 36, or 0 for the C notation (0x hexadecimal, leading 0 octal, else decimal); 16 also takes
// a 0x prefix.
long ParseLong(std::wstring_view text, int radix);
// The unsigned parsers refuse a minus sign, also after leading white space.
unsigned long ParseULong(std::wstring_view text, int radix);
unsigned int ParseUInt(std::wstring_view text, int radix);
std::int64_t ParseInt64(std::wstring_view text);
std::uint64_t ParseUInt64(std::wstring_view text);
// Decimal notation only, with an optional exponent; no hexadecimal, infinity or NaN.
double ParseDouble(std::wstring_view text);

// The decimal digits at the start (after white space and a sign), as wcstoul reads them, and never an
// error: no digits give 0, what follows the digits is ignored, "-1" gives 4294967295 and a number too large
// gives 4294967295. Ids, coordinates and counts of the layout documents are read with it.
unsigned long ParseULongLenient(std::wstring_view text);
