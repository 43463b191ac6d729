// contentgen_text: checks content/text/ and copies it into DATA/text/ (see textlib.h).
#include <cstdio>

#include "contentgen.h"
#include "textlib.h"

int main(int argc, char** argv) {
  cg::Args args;
  std::string error;
  if (!cg::ParseArgs(argc, argv, args, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  cg::Timer timer;
  std::vector<textgen::Problem> problems;
  const bool ok = textgen::BuildText(args.content + "/text", args.out + "/text", problems);
  for (const textgen::Problem& p : problems) std::fprintf(stderr, "%s\n", textgen::Format(p).c_str());
  if (!ok) {
    std::fprintf(stderr, "contentgen_text: DATA/text not written\n");
    return 1;
  }
  std::printf("contentgen_text: dictionaries checked and copied in %.2f s\n", timer.Seconds());
  return 0;
}
