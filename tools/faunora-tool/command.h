// Sub-commands of faunora-tool. Each lives in its own cmd_<name>.cpp in this folder
// and registers itself with a static FaunoraToolCommand object.
#pragma once

#include <string>
#include <vector>

struct FaunoraToolCommand {
  using Run = int (*)(const std::vector<std::string>& args);
  FaunoraToolCommand(const char* name, const char* usage, Run run);
};
