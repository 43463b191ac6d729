// contentgen_audio: every sound effect, animal call, ambience loop and music
// track of DATA/sound/ and DATA/music/, synthesised from content/audio/.
//
//   contentgen_audio --content <repo>/content --out <build>/DATA [--only FILE] [--threads N]
//
// --only renders one file (its plain name, e.g. "anlion.wav") for trying a recipe.
#include <cstdio>
#include <cstdlib>

#include "audio.h"
#include "contentgen.h"

int main(int argc, char** argv) {
  cg::Args args;
  std::string error;
  if (!cg::ParseArgs(argc, argv, args, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  audiogen::RunOptions options;
  options.content = args.content;
  options.out = args.out;
  for (size_t i = 0; i < args.extra.size(); ++i) {
    if (args.extra[i] == "--only" && i + 1 < args.extra.size())
      options.only = args.extra[++i];
    else if (args.extra[i] == "--threads" && i + 1 < args.extra.size())
      options.threads = std::atoi(args.extra[++i].c_str());
    else {
      std::fprintf(stderr, "contentgen_audio: unknown argument %s\n", args.extra[i].c_str());
      return 2;
    }
  }
  cg::Timer timer;
  audiogen::RunReport report;
  const bool ok = audiogen::Run(options, report);
  for (const std::string& e : report.errors) std::fprintf(stderr, "contentgen_audio: %s\n", e.c_str());
  if (!ok) return 1;
  for (const std::string& n : report.notes) std::printf("  %s\n", n.c_str());
  std::printf("contentgen_audio: %zu files in %.1f s\n", report.written.size(), timer.Seconds());
  return 0;
}
