#pragma once
// Numbers as the business object writes and reads them: with a point, whatever the locale.

#include <optional>
#include <string>
#include <string_view>

namespace demo {

// The value with exactly that many digits after the point ("17.6", "480").
std::wstring FixedText(double value, int decimals);

// The whole text, blanks around it aside, as a decimal number ("12", "-0.5", "1e3"); nothing otherwise.
std::optional<double> ParseNumber(std::wstring_view text);
// The whole text as an unsigned decimal number without sign or blanks; nothing otherwise.
std::optional<unsigned long> ParseUnsigned(std::wstring_view text);

}  // namespace demo
