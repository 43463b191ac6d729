// The content check behind "faunora-tool check-content": what DATA/ must hold
// for the game to find every picture, font, text and sound it asks for.
//
// The requirements are data files, content/requirements/<area>.txt, so modders
// can read (and extend) them. One requirement per line, first word the kind:
//
//   image <archive under DATA/graphics> <record key> <W>x<H>|any <patterns>
//   font  <stem>               fonts.asvf holds <stem>.image and a readable <stem>.xml
//   file  <path under DATA>    a file that must exist and not be empty
//   key   <dictionary key>     every language defines it; {a,b} and {1..7} expand
//   species <name> / object <name> / marker <KEY>   definitions that must exist
//                               (checked by faunora-tool with the game's parsers)
//
// Blank lines and lines starting with "#" are ignored. The area of a requirement
// is its file's name ("gui" for gui.txt), which "--only" selects.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/archive.h"

namespace cg {

struct Requirement {
  enum class Kind { Image, Font, File, Key, Species, Object, Marker };
  Kind kind = Kind::File;
  std::string area;
  std::string source;         // "gui.txt:12"
  std::string a, b;           // image: archive and key; font/file/key/...: the text
  int width = 0, height = 0;  // 0 = any
  int count = 0;
};

// Reads every <area>.txt of folder whose area is in areas (all when empty).
// Malformed lines are reported in errors.
std::vector<Requirement> LoadRequirements(const std::string& folder, const std::set<std::string>& areas,
                                          std::vector<std::string>& errors);
// Parses one requirement file's text.
void ParseRequirements(const std::string& text, const std::string& area, std::vector<Requirement>& out,
                       std::vector<std::string>& errors);

// Expands "{a,b}" word lists and "{1..7}" ranges (several braces multiply;
// "{1..3,7}" mixes both). False with error on an unclosed brace or bad range.
bool ExpandPattern(const std::string& pattern, std::vector<std::string>& out, std::string& error);

// A language of DATA/text: its folder, ID, keys and every character its texts use.
struct Language {
  std::string id, folder;
  std::set<std::string> keys;
  std::map<std::string, std::string> keyFiles;  // key -> the dictionary file that defines it first
  std::set<char32_t> characters;                // of texts and name lists
};
// Languages of DATA/text (folders with a main.txt of two lines or more), keys
// read the way the game reads them ("[KEY] text"; "[REVERSENAMES]" and "[NO INPUT]"
// are switches, not keys).
std::vector<Language> LoadLanguages(const std::string& dataDir);

// Every installed language defines the same keys: a key one language has and
// another lacks is one line in missing, naming the language without it, the
// key, and the language and file that have it ("text deu: key [X] missing
// (eng defines it in menu.txt)").
void CheckLanguagesAgree(const std::vector<Language>& languages, std::vector<std::string>& missing);

// Runs the archive, font, file and key requirements against dataDir. Every
// problem is one line in missing. Species/object/marker requirements are left to
// the caller (they need the definition parsers).
void CheckRequirements(const std::string& dataDir, const std::vector<Requirement>& reqs,
                       const std::vector<Language>& languages, std::vector<std::string>& missing);

// One image record: exists in the archive, is an image of that pattern size
// (unless 0) with at least count patterns, and its PNG holds them.
void CheckImage(const plat::TArchive& archive, const std::string& key, int width, int height, int count,
                const std::string& label, std::vector<std::string>& missing);

}  // namespace cg
