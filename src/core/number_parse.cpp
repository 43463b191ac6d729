/*
 * Parses numbers with std::from_chars, which ignores the locale, after trimming blanks; trailing
 * text of any kind fails. ParseReal turns commas into points and screens the characters before
 * converting, and RealOrZero turns any failure into 0.
 */
#include "core/number_parse.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

bool ParseInt(std::string_view text, int32_t& out) {
  text = Trim(text);
  // from_chars accepts a leading '-' but not '+', so one '+' is dropped here, while "+-5" and
  // "++5" are refused.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return false;
  }
  if (text.empty()) return false;
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  // A value outside 32 bits gives result_out_of_range, and text such as "12a" leaves end short of
  // the end; both fail.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

bool ParseReal(std::string_view text, double& out) {
  text = Trim(text);
  if (text.empty()) return false;
  std::string s(text);
  for (char& c : s) {
    // Every comma becomes a point, so "1,5" reads as 1.5 and "1,000" as 1.0.
    if (c == ',') c = '.';
  }
  size_t start = 0;
  if (s[0] == '+') {
    start = 1;
    if (s.size() == 1 || s[1] == '-' || s[1] == '+') return false;
  }
  // Only plain decimal notation: no "inf", "nan" or hex floats in content.
  for (size_t i = start; i < s.size(); ++i) {
    char c = s[i];
    bool ok = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    if (!ok) return false;
  }
  double value = 0;
  auto [end, ec] = std::from_chars(s.data() + start, s.data() + s.size(), value, std::chars_format::general);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

float RealOrZero(std::string_view text) {
  double value = 0;
  if (!ParseReal(text, value)) return 0.0f;
  return static_cast<float>(value);
}
