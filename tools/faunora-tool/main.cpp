// faunora-tool: headless helpers for modders and testers (content checks, new zoo
// dumps, rendered frames, GUI gallery). Run it from the folder that holds DATA/.
#include <cstdio>
#include <map>
#include <string>

#include "command.h"

namespace {
struct Entry {
  const char* usage;
  FaunoraToolCommand::Run run;
};
std::map<std::string, Entry>& Commands() {
  static std::map<std::string, Entry> commands;
  return commands;
}
}  // namespace

FaunoraToolCommand::FaunoraToolCommand(const char* name, const char* usage, Run run) {
  Commands()[name] = Entry{usage, run};
}

int main(int argc, char** argv) {
  if (argc < 2 || Commands().count(argv[1]) == 0) {
    std::fprintf(stderr, "usage: faunora-tool <command> [options]\ncommands:\n");
    for (const auto& [name, entry] : Commands()) std::fprintf(stderr, "  %s\n", entry.usage);
    return 2;
  }
  std::vector<std::string> args(argv + 2, argv + argc);
  return Commands()[argv[1]].run(args);
}
