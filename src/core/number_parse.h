// Locale-free number parsing for content and settings texts. The process locale
// never changes the result: "0.75" and "0,75" read the same everywhere.
#pragma once

#include <cstdint>
#include <string_view>

// A decimal integer with an optional sign, blanks around it allowed. False (and
// out untouched) when the text is not a whole number or does not fit 32 bits.
bool ParseInt(std::string_view text, int32_t& out);

// A real with "." or "," as decimal separator, optional sign and exponent,
// blanks around it allowed. False (and out untouched) when it does not parse.
bool ParseReal(std::string_view text, double& out);

// The definition files' rule: the real, or 0 when the text does not parse.
float RealOrZero(std::string_view text);
