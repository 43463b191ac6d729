// Sub-commands of faunora-tool. Each lives in its own cmd_<name>.cpp in this folder
// and registers itself with a static FaunoraToolCommand object.
#pragma once

#include <string>
#include <vector>

struct FaunoraToolCommand {
  using Run = int (*)(const std::vector<std::string>& args);
  FaunoraToolCommand(const char* name, const char* usage, Run run);
};

// A whole decimal number filling all of s ("12", "-3"); false for anything
// else ("", "1x", "1e3", out of range).
inline bool ParseWholeNumber(const std::string& s, long long& out) {
  try {
    size_t used = 0;
    out = std::stoll(s, &used, 10);
    return used == s.size();
  } catch (...) {
    return false;
  }
}
