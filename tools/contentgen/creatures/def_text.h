// Number formatting for the definition files the generator writes: reals with
// at most four decimals and no trailing zeros ("0.25", "2"), animation numbers
// with two digits ("04").
#pragma once

#include <cstdio>
#include <string>

namespace creatures {

inline std::string Fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  std::string s = buf;
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

inline std::string Two(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

}  // namespace creatures
