// faunora-tool check-content [DATA] [--only AREAS] [--requirements DIR]
//
// Checks that DATA/ holds everything the game asks for: every image with its
// pattern size and count, the fonts and their glyphs, every dictionary key in
// every installed language (and no language with keys another lacks), every
// definition file without unknown keys, the definitions the game needs by
// name, the pictures, sounds and texts the definitions name, and the fixed
// sounds and music. Prints one line per missing item and exits with 1 when
// anything is missing (0 when all is there, 2 on bad arguments). The
// requirement lists are DATA/requirements/*.txt (copied from
// content/requirements/ by the build); AREAS is a comma list of their names:
// gui, fonts, text, audio, definitions.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "check.h"
#include "command.h"
#include "contentgen.h"
#include "core/definitions.h"
#include "shell/resources.h"
#include "textlib.h"

namespace {

namespace fs = std::filesystem;

// The only area names accepted by --only; when --only is absent, all five are checked.
const std::set<std::string> kAreas = {"gui", "fonts", "text", "audio", "definitions"};

// Splits a comma list, dropping empty parts and duplicates, so "gui,,text,gui" gives {gui, text}.
std::set<std::string> SplitList(const std::string& s) {
  std::set<std::string> out;
  std::istringstream in(s);
  std::string part;
  while (std::getline(in, part, ','))
    if (!part.empty()) out.insert(part);
  return out;
}

// Archive of a content folder by file name, opened once.
class ContentArchives {
 public:
  explicit ContentArchives(std::string folder) : fFolder(std::move(folder)) {}
  // Failures are cached too: a failed open stores a null entry, so later calls for the same name
  // return null without trying to open the file again.
  const plat::TArchive* Get(const std::string& name) {
    auto it = fOpen.find(name);
    if (it != fOpen.end()) return it->second.get();
    auto a = std::make_unique<plat::TArchive>();
    std::string error;
    if (!a->Open(fFolder + "/" + name, error)) a.reset();
    return (fOpen[name] = std::move(a)).get();
  }

 private:
  std::string fFolder;
  std::map<std::string, std::unique_ptr<plat::TArchive>> fOpen;
};

// A null archive is reported as not open instead of being checked. The label joins the archive
// name and the key with no separator between them.
void RequireImage(const std::shared_ptr<plat::TArchive>& archive, const std::string& archiveName,
                  const std::string& key, int width, int height, int count, const std::string& owner,
                  std::vector<std::string>& missing) {
  const std::string label = owner + ": image " + archiveName + key;
  if (!archive) {
    missing.push_back(label + ": archive not open");
    return;
  }
  cg::CheckImage(*archive, key, width, height, count, label, missing);
}

// An index outside ZooObjectFiles returns null and leaves name untouched, so the caller's empty
// archive name appears in the "archive not open" line.
std::shared_ptr<plat::TArchive> ObjectArchive(int fileIndex, std::string& name) {
  if (fileIndex < 0 || fileIndex >= static_cast<int>(ZooObjectFiles.size())) return nullptr;
  name = ZooObjectFiles[fileIndex].MediaFileName;
  return ZooObjectFiles[fileIndex].MediaFile;
}

// Walks species, zoo objects, people and grounds in turn, appending one line per missing or short
// image.
void CheckDefinitionImages(const std::string& graphics, std::vector<std::string>& missing) {
  for (const TAnimalData& a : AnimalDefs) {
    const std::string owner = "species " + a.speciesName;
    std::set<std::string> prefixes;
    // The male prefix is always required, and the other kinds only when set. The set keeps kinds
    // that share a prefix from being checked twice.
    for (int kind = skMale; kind <= skCub; ++kind)
      if (a.SpecData[kind].isSet || kind == skMale) prefixes.insert(a.SpecData[kind].imagePrefix);
    for (const std::string& p : prefixes)
      for (const char* k : {"1ustand", "1dstand"})
        RequireImage(a.MediaFile, a.MediaFileName, p + k, 0, 0, 1, owner, missing);
    // Each species needs three one-pattern 240x171 portraits, with the prefixes "", "f" and "c".
    for (const char* p : {"", "f", "c"})
      RequireImage(a.MediaFile, a.MediaFileName, std::string(p) + "portrait_240x171", 240, 171, 1, owner,
                   missing);
  }
  for (const TZooObjectData& o : ZooObjectDefs) {
    std::string archiveName;
    auto archive = ObjectArchive(o.MediaFileID, archiveName);
    const std::string owner = "object " + o.Name;
    // The picture must reach past its last used pattern. For example, ImageStart 3 with ImageCount
    // 0 needs 3 + 1 = 4 patterns. Fences then need at least 8, pathways at least 24, and water at
    // least ImageStart + 4.
    int needed = o.ImageStart + std::max<int>(1, o.ImageCount);
    if (o.Category == "Fences") needed = std::max(needed, 8);
    if (o.Category == "Pathways") needed = std::max(needed, 24);
    if (o.Category == "Water") needed = std::max(needed, o.ImageStart + 4);
    if (!o.FileName.empty())
      RequireImage(archive, archiveName, o.FileName, 0, 0, needed, owner, missing);
    else
      missing.push_back(owner + ": no [FILE] picture");
    if (!o.iconFile.empty())
      RequireImage(archive, archiveName, o.iconFile, 0, 0, o.iconImage + 1, owner, missing);
    // A gate picture must hold 12 patterns from gateImage on.
    if (!o.gateFile.empty())
      RequireImage(archive, archiveName, o.gateFile, 0, 0, o.gateImage + 12, owner, missing);
  }
  for (const TPeopleData& p : PeopleDefs) {
    // People whose file index is out of range are skipped without a message, unlike objects, which
    // are reported.
    if (p.MediaFileID < 0 || p.MediaFileID >= static_cast<int>(PeopleFiles.size())) continue;
    const TPeopleFile& f = PeopleFiles[p.MediaFileID];
    int needed = 4;  // a new person starts on a random one of the first four patterns
    // Takes the furthest pattern any animation reaches, start + count, over animations 1 to
    // kPeopleAnimCount. The result is never below 4.
    for (int i = 1; i <= kPeopleAnimCount; ++i)
      needed = std::max(needed, p.SpecData[i].start + p.SpecData[i].count);
    for (const char* d : {"_d", "_u"})
      RequireImage(f.MediaFile, f.MediaFileName, p.FileName + d, 0, 0, needed, "people " + p.name, missing);
  }
  // Grounds: the wild grass outside the zoo, the zoo grounds and every continent.
  ContentArchives objects(graphics + "/objects");
  // The empty soil is the wild grass. It reads habitat_.asvf and "_soil_128x64" and needs 36
  // patterns, while continents need 16. Only continents need the 4-pattern HUD button.
  std::vector<std::string> soils = {""};
  for (const std::string& c : ContinentList) soils.push_back(c);
  for (const std::string& soil : soils) {
    const std::string file = "habitat_" + soil + ".asvf";
    const plat::TArchive* a = objects.Get(file);
    if (!a) {
      missing.push_back("ground \"" + soil + "\": archive DATA/graphics/objects/" + file + " missing");
      continue;
    }
    cg::CheckImage(*a, soil + "_soil_128x64", 128, 64, soil.empty() ? 36 : 16,
                   "ground \"" + soil + "\": image " + file + soil + "_soil_128x64", missing);
    if (!soil.empty())
      cg::CheckImage(*a, soil + "_hud_64x64", 64, 64, 4,
                     "continent \"" + soil + "\": image " + file + soil + "_hud_64x64", missing);
  }
}

// Every language must hold a name key and a compendium key per species, a key per continent and a
// name key per object.
void CheckDefinitionKeys(const std::vector<cg::Language>& languages, std::vector<std::string>& missing) {
  std::set<std::string> keys;
  for (const TAnimalData& a : AnimalDefs) {
    keys.insert("[" + a.speciesName + "]");
    keys.insert("[COMPENDIUM " + a.speciesName + "]");
  }
  for (const std::string& c : ContinentList) keys.insert("[CONTINENT " + c + "]");
  for (const TZooObjectData& o : ZooObjectDefs) keys.insert("[" + o.Name + "]");
  for (const cg::Language& lang : languages)
    for (const std::string& k : keys)
      if (!lang.keys.count(k)) missing.push_back("text " + lang.id + ": key " + k + " missing");
}

void CheckDefinitionSounds(const std::string& data, std::vector<std::string>& missing) {
  // Empty sound names are skipped. Names failing IsSafeContentFileName are reported without
  // looking at the disk.
  auto need = [&](const std::string& file, const std::string& owner) {
    if (file.empty()) return;
    std::error_code ec;
    if (!IsSafeContentFileName(file)) {
      missing.push_back(owner + ": sound \"" + file + "\" points outside DATA/sound");
      return;
    }
    if (!fs::is_regular_file(data + "/sound/" + file, ec))
      missing.push_back(owner + ": file DATA/sound/" + file + " missing");
  };
  for (const TAnimalData& a : AnimalDefs) {
    const size_t dot = a.MediaFileName.find('.');
    // The call sound takes the archive name up to and including its first dot, then "wav", so
    // "lion.asvf" needs DATA/sound/animals/lion.wav.
    need("animals/" + a.MediaFileName.substr(0, dot == std::string::npos ? a.MediaFileName.size() : dot + 1) +
             "wav",
         "species " + a.speciesName + " call");
  }
  for (const TZooObjectData& o : ZooObjectDefs) {
    need(o.clickSound, "object " + o.Name);
    need(o.placeSound, "object " + o.Name);
  }
  for (const TPeopleData& p : PeopleDefs) {
    for (const std::string* s :
         {&p.clickSoundMale, &p.clickSoundFemale, &p.placeSoundMale, &p.placeSoundFemale})
      need(*s, "people " + p.name);
  }
}

void CheckNamedDefinitions(const std::vector<cg::Requirement>& reqs, std::vector<std::string>& missing) {
  // Maps each marker name to the global index that loading sets. A negative index means no object
  // carries that marker.
  const std::map<std::string, int32_t*> markers = {{"MAIN ENTRANCE", &MainEntranceNum},
                                                   {"MAIN FENCE", &MainFenceNum},
                                                   {"DEFAULT PATHWAY", &DefaultPathwayNum},
                                                   {"FOREST", &ForestNum},
                                                   {"WATER", &WaterNum}};
  for (const cg::Requirement& r : reqs) {
    if (r.kind == cg::Requirement::Kind::Marker) {
      auto it = markers.find(r.a);
      // A marker name not in the map is charged to the requirement's source file, not to the
      // definitions.
      if (it == markers.end())
        missing.push_back(r.source + ": unknown marker " + r.a);
      else if (*it->second < 0)
        missing.push_back("definitions: no object carries [" + r.a + "]");
    } else if (r.kind == cg::Requirement::Kind::Species) {
      if (std::none_of(AnimalDefs.begin(), AnimalDefs.end(),
                       [&](const TAnimalData& a) { return a.speciesName == r.a; }))
        missing.push_back("definitions: species \"" + r.a + "\" missing");
    } else if (r.kind == cg::Requirement::Kind::Object) {
      if (std::none_of(ZooObjectDefs.begin(), ZooObjectDefs.end(),
                       [&](const TZooObjectData& o) { return o.Name == r.a; }))
        missing.push_back("definitions: object \"" + r.a + "\" missing");
    }
  }
  // A negative CheapestAnimalNum is taken to mean that no species has a price.
  if (CheapestAnimalNum < 0) missing.push_back("definitions: no species has a [PRICE]");
}

// The dictionaries and name lists of DATA/text as the build checks them (a
// language dropped straight into DATA gets the same checks).
void CheckLanguageFiles(const std::vector<cg::Language>& languages, std::vector<std::string>& missing) {
  // Each language gets its own problem list, key map and name lists. Only .txt dictionaries and
  // .lst lists are read. Only problems marked fatal end up in missing.
  for (const cg::Language& lang : languages) {
    std::vector<textgen::Problem> problems;
    std::map<std::string, int> keys;
    std::map<std::string, std::vector<std::string>> lists;
    for (const std::string& name : cg::ListFiles(lang.folder)) {
      const bool txt = name.size() > 4 && name.substr(name.size() - 4) == ".txt";
      const bool lst = name.size() > 4 && name.substr(name.size() - 4) == ".lst";
      if (!txt && !lst) continue;
      std::vector<uint8_t> bytes;
      std::vector<std::string> lines;
      cg::ReadFile(lang.folder + "/" + name, bytes);
      // A file that is not UTF-8 is recorded as fatal and left out of both the key and list
      // checks.
      if (!textgen::SplitUtf8Lines(bytes, lines)) {
        problems.push_back({lang.folder + "/" + name, 0, "not UTF-8 text", true});
        continue;
      }
      if (txt) textgen::CheckDictionary(lang.folder + "/" + name, lines, keys, problems);
      if (lst)
        for (const std::string& l : lines)
          if (!l.empty()) lists[name].push_back(l);
    }
    if (lang.id != fs::path(lang.folder).filename().string())
      problems.push_back(
          {lang.folder + "/main.txt", 2, "the ID \"" + lang.id + "\" differs from the folder name", true});
    // operator[] yields an empty list for a name file that does not exist, so CheckNames sees it
    // as empty rather than failing.
    textgen::CheckNames(lang.folder, lists["names-first.lst"], lists["names-last.lst"],
                        lists["names-wfirst.lst"], lists["names-wlast.lst"], problems);
    textgen::CheckRescueReasons(lang.folder + "/rescue-reasons.lst", lists["rescue-reasons.lst"], problems);
    for (const textgen::Problem& p : problems)
      if (p.fatal) missing.push_back("text " + lang.id + ": " + textgen::Format(p));
  }
}

int RunCheckContent(const std::vector<std::string>& args) {
  std::string data = "DATA", requirements, only;
  // A bare argument sets DATA, and the last one wins. A flag without its value, or any other dash
  // argument, is rejected with exit code 2.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--only" && i + 1 < args.size())
      only = args[++i];
    else if (args[i] == "--requirements" && i + 1 < args.size())
      requirements = args[++i];
    else if (!args[i].empty() && args[i][0] != '-')
      data = args[i];
    else {
      std::fprintf(stderr, "check-content: unknown option %s\n", args[i].c_str());
      return 2;
    }
  }
  // Every named area must be known, otherwise the run stops before reading anything.
  std::set<std::string> areas = only.empty() ? kAreas : SplitList(only);
  for (const std::string& a : areas)
    if (!kAreas.count(a)) {
      std::fprintf(stderr,
                   "check-content: unknown area \"%s\" (areas: gui, fonts, text, audio, definitions)\n",
                   a.c_str());
      return 2;
    }
  std::error_code ec;
  if (!fs::is_directory(data, ec)) {
    std::fprintf(stderr, "check-content: %s is not a folder\n", data.c_str());
    return 2;
  }
  // Without --requirements, the lists are read from DATA/requirements.
  if (requirements.empty()) requirements = data + "/requirements";

  std::vector<std::string> missing;
  // Requirement loading, language checks and CheckRequirements all append to the same missing
  // list. The dedup below depends on their lines already being in it.
  std::vector<cg::Requirement> reqs = cg::LoadRequirements(requirements, areas, missing);
  const std::vector<cg::Language> languages = cg::LoadLanguages(data);
  if (areas.count("text") && languages.empty()) missing.push_back("text: no language in " + data + "/text");
  if (areas.count("text")) CheckLanguageFiles(languages, missing);
  cg::CheckRequirements(data, reqs, languages, missing);
  if (areas.count("text")) {
    // Keys one language has and another lacks; a key already named as
    // required is not named twice.
    std::vector<std::string> disagree;
    cg::CheckLanguagesAgree(languages, disagree);
    for (const std::string& line : disagree) {
      // For a line "A missing (…)", head is "A missing", the length of " missing" being 8. A
      // disagreement is dropped when some earlier line already starts with that head.
      const std::string head = line.substr(0, line.find(" missing (") + 8);
      if (std::none_of(missing.begin(), missing.end(),
                       [&](const std::string& m) { return m.compare(0, head.size(), head) == 0; }))
        missing.push_back(line);
    }
  }

  if (areas.count("definitions") || areas.count("audio")) {
    // The game's own loader: DATA must be a folder named "DATA" inside the root.
    const fs::path dataPath = fs::absolute(data, ec).lexically_normal();
    ResourceRoot =
        (dataPath.filename().empty() ? dataPath.parent_path().parent_path() : dataPath.parent_path())
            .string();
    std::string error;
    TContentReport report;
    // A failure to open the archives is reported even when only audio was asked for, because the
    // sound check needs the loaded definitions too.
    bool loaded = OpenResourceArchives(error);
    if (!loaded) {
      missing.push_back("definitions: " + error);
    } else {
      // A failed LoadContent is reported only for the definitions area, but the report and
      // whatever was loaded are still checked.
      if (!LoadContent(error, report) && areas.count("definitions"))
        missing.push_back("definitions: " + error);
      if (areas.count("definitions")) {
        for (const std::string& k : report.issues.unknownKeys)
          missing.push_back("definition " + k + ": unknown key");
        for (const std::string& e : report.issues.errors) missing.push_back("definition " + e);
        for (const std::string& r : report.skippedRecords) missing.push_back("record " + r + ": unreadable");
        // These checks read the globals that LoadContent filled, so they must run after it.
        CheckNamedDefinitions(reqs, missing);
        CheckDefinitionImages(data + "/graphics", missing);
        CheckDefinitionKeys(languages, missing);
      }
      if (areas.count("audio")) CheckDefinitionSounds(data, missing);
    }
  }

  // Every missing line goes to stdout. The exit code is 0 when nothing is missing and 1 otherwise.
  for (const std::string& m : missing) std::printf("%s\n", m.c_str());
  std::string list;
  // Joins the checked areas with commas in set order, for the summary line.
  for (const std::string& a : areas) list += (list.empty() ? "" : ",") + a;
  if (missing.empty()) {
    std::printf("check-content: %s complete (%zu requirements)\n", list.c_str(), reqs.size());
    return 0;
  }
  std::fprintf(stderr, "check-content: %zu problems in %s\n", missing.size(), list.c_str());
  return 1;
}

// Registers the command under its name with its usage text.
FaunoraToolCommand gCheckContent(
    "check-content", "check-content [DATA] [--only gui,fonts,text,audio,definitions] [--requirements DIR]",
    RunCheckContent);

}  // namespace
