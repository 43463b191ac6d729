// contentgen_text: checks content/text/ and copies it into DATA/text/ (see textlib.h).
#include <algorithm>
#include <cstdio>

#include "check.h"
#include "contentgen.h"
#include "textlib.h"

namespace {

// --requirements: copies content/requirements/*.txt to DATA/requirements/ for
// faunora-tool check-content, refusing lines it could not read.
int CopyRequirements(const cg::Args& args) {
  const std::string src = args.content + "/requirements", dst = args.out + "/requirements";
  std::vector<std::string> errors;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
  // Each .txt file is parsed and checked, but its raw bytes are kept and later copied unchanged.
  // Files are buffered so nothing is written until every file has passed.
  for (const std::string& name : cg::ListFiles(src)) {
    // A name is needed before the extension: "a.txt" (size 5) passes, while a bare ".txt" is
    // skipped.
    if (name.size() < 5 || name.substr(name.size() - 4) != ".txt") continue;
    std::vector<uint8_t> bytes;
    cg::ReadFile(src + "/" + name, bytes);
    std::vector<cg::Requirement> reqs;
    // The list is named after the file without ".txt"; parse errors go into the shared errors
    // list.
    cg::ParseRequirements(std::string(bytes.begin(), bytes.end()), name.substr(0, name.size() - 4), reqs,
                          errors);
    for (const cg::Requirement& r : reqs) {
      std::vector<std::string> expanded;
      std::string error;
      // Only Key entries have their pattern a expanded. The expansion is discarded, so this only
      // proves that the pattern can expand.
      if (r.kind == cg::Requirement::Kind::Key && !cg::ExpandPattern(r.a, expanded, error))
        errors.push_back(r.source + ": " + error);
    }
    files.emplace_back(name, std::move(bytes));
  }
  for (const std::string& e : errors) std::fprintf(stderr, "%s/%s\n", src.c_str(), e.c_str());
  if (!errors.empty()) return 1;
  for (const auto& [name, bytes] : files) {
    std::string error;
    if (!cg::WriteFileIfChanged(dst + "/" + name, bytes, error)) {
      std::fprintf(stderr, "contentgen_text: %s\n", error.c_str());
      return 1;
    }
  }
  std::printf("contentgen_text: %zu requirement lists copied\n", files.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  cg::Args args;
  std::string error;
  if (!cg::ParseArgs(argc, argv, args, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    // Exit code 2 marks bad arguments, while 1 marks a failed check or write.
    return 2;
  }
  // With --requirements only the requirement lists are copied; the text build below does not run.
  if (std::find(args.extra.begin(), args.extra.end(), "--requirements") != args.extra.end())
    return CopyRequirements(args);
  cg::Timer timer;
  std::vector<textgen::Problem> problems;
  const bool ok = textgen::BuildText(args.content + "/text", args.out + "/text", problems);
  // Problems are printed even on success, so warnings still reach stderr.
  for (const textgen::Problem& p : problems) std::fprintf(stderr, "%s\n", textgen::Format(p).c_str());
  if (!ok) {
    std::fprintf(stderr, "contentgen_text: DATA/text not written\n");
    return 1;
  }
  std::printf("contentgen_text: dictionaries checked and copied in %.2f s\n", timer.Seconds());
  return 0;
}
