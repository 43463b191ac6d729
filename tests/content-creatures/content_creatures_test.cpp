// Checks the generated species and people archives the way the game reads them:
// definition keys, every image name the game builds (animations x directions x
// looks, portraits, tag, people frame ranges), art placement on the cell, and
// that walking feet stay planted at the speeds written into the definitions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "animal_model.h"
#include "contentgen.h"
#include "human_model.h"
#include "params.h"
#include "people_art.h"
#include "platform/archive.h"
#include "species_art.h"

namespace fs = std::filesystem;
using namespace creatures;

namespace {

// Both roots come from build definitions. The species checks read the generated archives under the
// data directory, while the gait and params checks read the sources under content.
const std::string kData = FAUNORA_DATA_DIR;
const std::string kContent = std::string(FAUNORA_SOURCE_DIR) + "/content";

// One definition file, read with the game's line rule: a line counts when it
// starts with "[" and holds "]"; the value starts two characters after "]".
struct Def {
  // A multimap keeps repeated keys in file order.
  std::multimap<std::string, std::string> keys;
  bool Has(const std::string& k) const { return keys.count(k) > 0; }
  // When a key occurs more than once, Get returns the value of the last line. A missing key
  // returns def.
  std::string Get(const std::string& k, const std::string& def = "") const {
    auto r = keys.equal_range(k);
    return r.first == r.second ? def : std::prev(r.second)->second;  // the last line wins
  }
  // Commas count as decimal points, so "1,5" reads as 1.5. An empty or missing value returns def,
  // and text that atof cannot read gives 0.
  double Num(const std::string& k, double def = 0) const {
    std::string v = Get(k);
    if (v.empty()) return def;
    std::replace(v.begin(), v.end(), ',', '.');
    return std::atof(v.c_str());
  }
};

Def ParseDef(const std::string& text) {
  Def d;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t close = line.find(']');
    if (line.empty() || line[0] != '[' || close == std::string::npos) continue;
    // The key keeps its brackets, and one character after "]" is skipped. "[NAME] Lion" gives key
    // "[NAME]" and value "Lion". "[NAME]" alone gives an empty value.
    d.keys.emplace(line.substr(0, close + 1), close + 2 <= line.size() ? line.substr(close + 2) : "");
  }
  return d;
}

// Pattern size, pattern count and the record number that Decode later reads.
struct Image {
  int pw = 0, ph = 0, count = 0;
  int index = -1;
};

struct LoadedArchive {
  std::string file;  // file name, e.g. "anlion.asvf"
  plat::TArchive archive;
  std::map<std::string, Image> images;
  std::map<std::string, Def> texts;
};

// Image records are indexed by key. Every other record is read and parsed as a definition file. A
// failed read returns false and leaves the archive partly filled.
bool Load(const std::string& path, LoadedArchive& out, std::string& error) {
  out.file = fs::path(path).filename().string();
  if (!out.archive.Open(path, error)) return false;
  for (int i = 0; i < out.archive.RecordCount(); ++i) {
    const plat::ArchiveRecord& r = out.archive.Record(i);
    if (r.kind == plat::RecordKind::Image) {
      out.images[r.key] = Image{r.patternWidth, r.patternHeight, static_cast<int>(r.patternCount), i};
    } else {
      std::vector<uint8_t> bytes;
      if (!out.archive.Read(i, bytes, &error)) return false;
      out.texts[r.key] = ParseDef(std::string(bytes.begin(), bytes.end()));
    }
  }
  return true;
}

// Decoded pattern sheet of an image record.
struct Pixels {
  // Owns the decoded surface and destroys it when it goes out of scope.
  cairo_surface_t* s = nullptr;
  ~Pixels() {
    if (s) cairo_surface_destroy(s);
  }
  // Reads one 32-bit pixel by row stride. The tests treat its top byte as alpha.
  uint32_t At(int x, int y) const {
    const unsigned char* d = cairo_image_surface_get_data(s);
    return reinterpret_cast<const uint32_t*>(d +
                                             static_cast<size_t>(y) * cairo_image_surface_get_stride(s))[x];
  }
};

bool Decode(const LoadedArchive& a, const Image& img, Pixels& px) {
  std::vector<uint8_t> png;
  if (!a.archive.Read(img.index, png)) return false;
  px.s = cg::DecodePng(png);
  return px.s != nullptr;
}

class CreatureContent : public ::testing::Test {
 protected:
  // The archives are loaded once for all tests in the suite. Only "an*.asvf" files count as
  // species. Load errors are collected in loadError rather than failing here, and the entry stays
  // in the list even when its load fails.
  static void SetUpTestSuite() {
    species = new std::vector<LoadedArchive>();
    std::string error;
    for (const std::string& f : cg::ListFiles(kData + "/graphics/animals")) {
      if (f.rfind("an", 0) != 0 || fs::path(f).extension() != ".asvf") continue;
      species->emplace_back();
      if (!Load(kData + "/graphics/animals/" + f, species->back(), error)) loadError += error + "\n";
    }
    people = new std::vector<LoadedArchive>();
    for (const std::string& f : cg::ListFiles(kData + "/graphics/people")) {
      if (fs::path(f).extension() != ".asvf") continue;
      people->emplace_back();
      if (!Load(kData + "/graphics/people/" + f, people->back(), error)) loadError += error + "\n";
    }
  }
  static void TearDownTestSuite() {
    delete species;
    delete people;
  }
  static std::vector<LoadedArchive>* species;
  static std::vector<LoadedArchive>* people;
  static std::string loadError;
};
std::vector<LoadedArchive>* CreatureContent::species = nullptr;
std::vector<LoadedArchive>* CreatureContent::people = nullptr;
std::string CreatureContent::loadError;

// The index is the animation number 1 to 9, and slot 0 is unused. Keys are built as prefix +
// number + direction + name, for example "f" + 4 + "d" + "walk" gives "f4dwalk".
const char* const kAnims[10] = {"", "stand", "idle1", "idle2", "walk", "run", "water", "rest", "eat", "int"};

// Image prefix of a look as the game derives it: a look's own file may say
// [USE IMAGE]; a look without a file copies the prefix of the look before it.
std::vector<std::string> LookPrefixes(const LoadedArchive& a) {
  std::string male = "", female, cub;
  // A missing file inherits the prefix passed in. A present file maps [USE IMAGE] "female" to "f",
  // "cub" to "c", and anything else to "", ignoring case. Without cub.txt, the cub copies the
  // female prefix.
  auto own = [&](const char* key, std::string& out, const std::string& inherited) {
    auto it = a.texts.find(key);
    if (it == a.texts.end()) {
      out = inherited;
      return;
    }
    std::string use = it->second.Get("[USE IMAGE]");
    std::transform(use.begin(), use.end(), use.begin(), ::tolower);
    out = use == "female" ? "f" : use == "cub" ? "c" : "";
  };
  own("female.txt", female, male);
  own("cub.txt", cub, female);
  return {male, female, cub};
}

TEST_F(CreatureContent, ArchivesOpenAndFollowTheNamingRules) {
  ASSERT_TRUE(loadError.empty()) << loadError;
  ASSERT_GE(species->size(), 16u);
  for (const LoadedArchive& a : *species) {
    SCOPED_TRACE(a.file);
    // The call sound is the name up to the first dot plus "wav".
    EXPECT_EQ(std::count(a.file.begin(), a.file.end(), '.'), 1);
    ASSERT_TRUE(a.texts.count("animal.txt"));
    for (const auto& [key, def] : a.texts) {
      // "f..." and "c..." records are read as the female and cub looks.
      EXPECT_TRUE(key == "animal.txt" || key == "female.txt" || key == "cub.txt") << key;
      // Every file resets the look's offsets, so each one carries the same [MOD Y].
      EXPECT_EQ(def.Get("[MOD Y]"), std::to_string(kAnimalModY)) << key;
    }
  }
}

TEST_F(CreatureContent, RequiredSpeciesAndContinents) {
  std::map<std::string, std::string> continentOf;
  for (const LoadedArchive& a : *species) {
    const Def& d = a.texts.at("animal.txt");
    std::string name = d.Get("[NAME]");
    EXPECT_FALSE(name.empty()) << a.file;
    // Names are capped at 46 characters and must be unique across archives. Every name is then
    // mapped to its continent for the coverage checks below.
    EXPECT_LE(name.size(), 46u) << name;
    EXPECT_FALSE(continentOf.count(name)) << "two archives named " << name;
    continentOf[name] = d.Get("[CONTINENT]");
  }
  for (const char* n :
       {"African Buffalo", "Lion", "Giant Panda", "Moose", "Koala", "Reindeer", "Giraffe", "Black Bear",
        "Tapir", "Red Kangaroo", "Polar Bear", "African Elephant", "Emperor Penguin", "Puma"})
    EXPECT_TRUE(continentOf.count(n)) << n;
  std::map<std::string, int> perContinent;
  for (const auto& [name, c] : continentOf) {
    EXPECT_TRUE(c == "Africa" || c == "Asia" || c == "America" || c == "Australia" || c == "Arctic")
        << name << ": " << c;
    ++perContinent[c];
  }
  for (const auto& [c, n] : perContinent) EXPECT_GE(n, 3) << c;
  // Each of the five continents must hold at least three species, and no sixth continent may
  // appear.
  EXPECT_EQ(perContinent.size(), 5u);
}

TEST_F(CreatureContent, DefinitionValuesFitTheWorld) {
  const std::set<std::string> foods = {"Meat",   "Fish",       "Hay",    "Fruit",  "Vegetables",
                                       "Bamboo", "Eucalyptus", "Leaves", "Lichen", "Seeds"};
  const std::set<std::string> dumps = {"herbivore small", "herbivore large", "carnivore small",
                                       "carnivore large"};
  int cheapest = 1 << 30;
  std::string cheapestName;
  for (const LoadedArchive& a : *species) {
    const Def& d = a.texts.at("animal.txt");
    SCOPED_TRACE(d.Get("[NAME]"));
    const std::string food = d.Get("[FOOD TYPE]");
    ASSERT_GE(food.size(), 3u);
    EXPECT_LE(food.size(), 50u);
    // The food list is wrapped in dots, for example ".meat.fish.". Each item has its first letter
    // capitalised before lookup, so "meat" matches "Meat", while the "." + food + "." search above
    // stays case-sensitive.
    EXPECT_EQ(food.front(), '.');
    EXPECT_EQ(food.back(), '.');
    // Food objects match when "." + their name + "." occurs in the list.
    int eaten = 0;
    for (const std::string& f : foods) eaten += food.find("." + f + ".") != std::string::npos;
    EXPECT_GE(eaten, 1) << food;
    std::string item;
    std::istringstream parts(food.substr(1, food.size() - 2));
    while (std::getline(parts, item, '.')) {
      std::string cap = item;
      cap[0] = static_cast<char>(::toupper(cap[0]));
      EXPECT_TRUE(foods.count(cap)) << "unknown food " << item;
    }
    EXPECT_TRUE(dumps.count(d.Get("[DUMP TYPE]"))) << d.Get("[DUMP TYPE]");
    for (const char* k : {"[STRENGTH]", "[HEIGHT]"}) {
      EXPECT_GE(d.Num(k), 1) << k;
      EXPECT_LE(d.Num(k), 5) << k;
    }
    ASSERT_TRUE(d.Has("[PRICE]"));
    EXPECT_GT(d.Num("[PRICE]"), 0);
    EXPECT_GT(d.Num("[AGING]"), 0);
    EXPECT_GT(d.Num("[HUNGER]"), 0);
    EXPECT_GT(d.Num("[SPACE NEEDED]"), 0);
    EXPECT_GT(d.Num("[TAG ANIMSPEED]"), 0);
    // The price is compared as read, but stored truncated to int. The final bound therefore allows
    // a cheapest price of at most 90.
    if (d.Num("[PRICE]") < cheapest) {
      cheapest = static_cast<int>(d.Num("[PRICE]"));
      cheapestName = d.Get("[NAME]");
    }
  }
  // The starting species is the cheapest buy: round(35 x 100 + 1000) = 4500.
  EXPECT_LE(cheapest * 100 + 1000, 10000) << cheapestName;
}

TEST_F(CreatureContent, EveryImageTheGameAsksForExists) {
  for (const LoadedArchive& a : *species) {
    SCOPED_TRACE(a.file);
    std::vector<std::string> prefixes = LookPrefixes(a);
    const char* files[3] = {"animal.txt", "female.txt", "cub.txt"};
    for (int look = 0; look < 3; ++look) {
      const std::string& p = prefixes[look];
      // A look without its own file is checked against animal.txt.
      const Def& def = a.texts.count(files[look]) ? a.texts.at(files[look]) : a.texts.at("animal.txt");
      // A look swims only when its "6uwater" image exists. Otherwise animation 6 is skipped and
      // must not declare a walk speed.
      const bool swims = a.images.count(p + "6uwater") > 0;
      for (int n = 1; n <= 9; ++n) {
        if (n == 6 && !swims) {
          EXPECT_FALSE(def.Has("[06 WALKSPEED]"));
          continue;
        }
        for (const char* dir : {"d", "u"}) {
          const std::string key = p + std::to_string(n) + dir + kAnims[n];
          ASSERT_TRUE(a.images.count(key)) << key;
          const Image& img = a.images.at(key);
          EXPECT_EQ(img.pw, kAnimalPattern) << key;
          EXPECT_EQ(img.ph, kAnimalPattern) << key;
          // Walk (4) and run (5) need at least 8 patterns, and every other animation needs at
          // least 4.
          EXPECT_GE(img.count, (n == 4 || n == 5) ? 8 : 4) << key;
        }
        char nn[8];
        // Builds key stems such as "[04 " so that appending gives "[04 ANIMSPEED]".
        std::snprintf(nn, sizeof nn, "[%02d ", n);
        EXPECT_GT(def.Num(std::string(nn) + "ANIMSPEED]"), 0) << n;
        // Only walking animations move the animal.
        const bool moves = n == 4 || n == 5 || n == 6;
        EXPECT_EQ(def.Num(std::string(nn) + "WALKSPEED]") > 0, moves) << n;
      }
    }
    for (const char* portrait : {"portrait_240x171", "fportrait_240x171", "cportrait_240x171"}) {
      ASSERT_TRUE(a.images.count(portrait)) << portrait;
      EXPECT_EQ(a.images.at(portrait).pw, 240);
      EXPECT_EQ(a.images.at(portrait).ph, 171);
    }
    ASSERT_TRUE(a.images.count("animaltag"));
    EXPECT_GT(a.images.at("animaltag").count, 1);
  }
}

TEST_F(CreatureContent, SheetsMatchTheirPatternGrid) {
  for (const LoadedArchive& a : *species) {
    for (const auto& [key, img] : a.images) {
      Pixels px;
      ASSERT_TRUE(Decode(a, img, px)) << a.file << " " << key;
      const int w = cairo_image_surface_get_width(px.s), h = cairo_image_surface_get_height(px.s);
      ASSERT_EQ(w % img.pw, 0) << key;
      ASSERT_EQ(h % img.ph, 0) << key;
      // The sheet must divide evenly into patterns and hold at least as many grid cells as the
      // declared count.
      EXPECT_GE((w / img.pw) * (h / img.ph), img.count) << key;
    }
  }
}

// Nothing is cut off at a pattern edge, and standing animals have their feet on
// the cell centre (picture point kGroundX, kGroundY).
TEST_F(CreatureContent, ArtIsNotClippedAndStandsOnTheCell) {
  for (const LoadedArchive& a : *species) {
    for (const auto& [key, img] : a.images) {
      // Only images with the animal pattern size are checked, so portraits and tags are skipped.
      if (img.pw != kAnimalPattern || img.ph != kAnimalPattern) continue;
      SCOPED_TRACE(a.file + " " + key);
      Pixels px;
      ASSERT_TRUE(Decode(a, img, px));
      const int cols = cairo_image_surface_get_width(px.s) / img.pw;
      for (int i = 0; i < img.count; ++i) {
        const int ox = (i % cols) * img.pw, oy = (i / cols) * img.ph;
        int edge = 0;
        for (int k = 0; k < img.pw; ++k) {
          // Any pixel on one of the four borders with alpha above 16 counts as touching.
          edge += (px.At(ox + k, oy) >> 24) > 16;
          edge += (px.At(ox + k, oy + img.ph - 1) >> 24) > 16;
          edge += (px.At(ox, oy + k) >> 24) > 16;
          edge += (px.At(ox + img.pw - 1, oy + k) >> 24) > 16;
        }
        EXPECT_EQ(edge, 0) << "pattern " << i << " touches its border";
        // The foot check runs only on pattern 0 of the standing "d" images, which also covers
        // "f1dstand" and "c1dstand".
        if (key.find("1dstand") == std::string::npos || i != 0) continue;
        int lowest = -1;
        double sumX = 0, n = 0;
        for (int y = 0; y < img.ph; ++y)
          for (int x = 0; x < img.pw; ++x)
            if ((px.At(ox + x, oy + y) >> 24) > 160) {
              // Rows are scanned top-down, so lowest ends as the last row with alpha above 160.
              // max(1, n) keeps an empty pattern from dividing by zero.
              lowest = y;
              sumX += x;
              ++n;
            }
        EXPECT_GE(lowest, kGroundY - 2);
        EXPECT_LE(lowest, kGroundY + 26);
        EXPECT_NEAR(sumX / std::max(1.0, n), kGroundX, 22);
      }
    }
  }
}

TEST_F(CreatureContent, DictionaryNamesEverySpecies) {
  std::ifstream in(kContent + "/text/eng/creatures.txt", std::ios::binary);
  ASSERT_TRUE(in);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(text.size(), 3u);
  // The dictionary must start with the UTF-8 byte order mark, which is cut off before parsing.
  EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
  Def dict = ParseDef(text.substr(3));
  for (const LoadedArchive& a : *species) {
    const std::string name = a.texts.at("animal.txt").Get("[NAME]");
    for (const std::string& k :
         {"[" + name + "]", "[" + name + " M]", "[" + name + " F]", "[COMPENDIUM " + name + "]"})
      EXPECT_FALSE(dict.Get(k).empty()) << k;
  }
}

TEST_F(CreatureContent, PeopleTypesAndFrameRanges) {
  ASSERT_FALSE(people->empty());
  int guestTypes = 0, keeperTypes = 0;
  std::set<std::string> drawnGuestSexes, drawnGuestAges, names;
  std::vector<const Def*> guestDefs;
  for (const LoadedArchive& a : *people) {
    for (const auto& [key, def] : a.texts) {
      SCOPED_TRACE(a.file + " " + key);
      // A definition without [CHARACTER TYPE] counts as a guest.
      const std::string type = def.Get("[CHARACTER TYPE]", "guest");
      ASSERT_TRUE(type == "guest" || type == "keeper") << type;
      EXPECT_TRUE(names.insert(def.Get("[NAME]")).second) << "saves re-link types by name";
      const std::string stem = def.Get("[FILE]");
      for (const char* dir : {"_d", "_u"}) {
        ASSERT_TRUE(a.images.count(stem + dir)) << stem << dir;
        const Image& img = a.images.at(stem + dir);
        EXPECT_EQ(img.pw, kPersonPattern);
        EXPECT_EQ(img.ph, kPersonPattern);
        EXPECT_GE(img.count, 4);  // a new person starts on pattern Random(4)
        for (int nn = 1; nn <= 12; ++nn) {
          char k[16];
          std::snprintf(k, sizeof k, "[%02d ", nn);
          const int start = static_cast<int>(def.Num(std::string(k) + "START]"));
          const int count = static_cast<int>(def.Num(std::string(k) + "COUNT]"));
          EXPECT_GE(start, 0);
          // Missing START and COUNT keys read as 0, so unused animation numbers pass this range
          // check.
          EXPECT_LE(start + count, img.count) << "animation " << nn;
        }
      }
      std::vector<int> needed =
          type == "guest" ? std::vector<int>{1, 2, 3, 5, 6, 7, 8} : std::vector<int>{9, 10};
      for (int nn : needed) {
        char k[16];
        std::snprintf(k, sizeof k, "[%02d ", nn);
        EXPECT_GT(def.Num(std::string(k) + "COUNT]"), 0) << nn;
        EXPECT_GT(def.Num(std::string(k) + "ANIMSPEED]"), 0) << nn;
        // A person whose animation walks is routed along the paths: only 03 walks.
        EXPECT_EQ(def.Num(std::string(k) + "WALKSPEED]") > 0, nn == 3) << nn;
      }
      if (type == "keeper") {
        ++keeperTypes;
        EXPECT_GT(def.Num("[SALARY]"), 0);
        for (const char* s :
             {"[CLICKSOUND MALE]", "[CLICKSOUND FEMALE]", "[HIRESOUND MALE]", "[HIRESOUND FEMALE]"})
          EXPECT_FALSE(def.Get(s).empty()) << s;
      } else {
        ++guestTypes;
        guestDefs.push_back(&def);
      }
    }
  }
  // Types are drawn with Random(n - 1): the last guest type is a spare, the
  // others must still cover both sexes and both ages.
  ASSERT_GE(guestTypes, 9);
  ASSERT_GE(keeperTypes, 2);
  // guestDefs follow archive order, then key order within each archive. The i + 1 bound leaves out
  // the final entry.
  for (size_t i = 0; i + 1 < guestDefs.size(); ++i) {
    drawnGuestSexes.insert(guestDefs[i]->Get("[SEX]"));
    drawnGuestAges.insert(guestDefs[i]->Get("[AGE]"));
  }
  EXPECT_EQ(drawnGuestSexes, (std::set<std::string>{"female", "male"}));
  EXPECT_EQ(drawnGuestAges, (std::set<std::string>{"grownup", "kid"}));
}

// The game moves an animal 0.25 x (2 x [NN WALKSPEED]) pixels per tick and shows
// 2 x [NN ANIMSPEED] frames per tick; a foot on the ground must stay put on screen.
TEST(CreatureGait, FeetOnTheGroundDoNotSlide) {
  for (const std::string& f : cg::ListFiles(kContent + "/creatures/species")) {
    SpeciesSource src;
    std::string error;
    ASSERT_TRUE(LoadSpecies(kContent + "/creatures/species/" + f, src, error)) << error;
    for (const Look& look : src.looks) {
      AnimalModel model(look.params);
      for (int anim : {4, 5}) {
        double animSpeed, walkSpeed;
        MovingSpeeds(model, anim, animSpeed, walkSpeed);
        // Reduces to 0.25 × walk / anim. For example, walk 2 and anim 0.5 give 1 px of travel per
        // shown frame.
        const double pixelsPerFrame = 0.25 * 2 * walkSpeed / (2 * animSpeed);
        std::vector<AnimalPose> poses = model.Animation(anim);
        for (double heading : {0.0, 90.0}) {
          // Screen direction of travel: down-left for "d", up-left for "u".
          const double dx = -std::sqrt(0.8), dy = heading == 0 ? std::sqrt(0.2) : -std::sqrt(0.2);
          cr3::View view;
          view.heading = heading;
          view.scale = model.ArtScale();
          double worst = 0;
          int planted = 0;
          for (size_t i = 0; i < poses.size(); ++i) {
            // The last pose is paired with the first, because the cycle repeats.
            const size_t j = (i + 1) % poses.size();
            std::vector<cr3::V3> a = model.DrawnFeet(poses[i]), b = model.DrawnFeet(poses[j]);
            for (size_t leg = 0; leg < a.size(); ++leg) {
              if (a[leg].z > 0.01 || b[leg].z > 0.01) continue;  // only feet planted in both frames
              cr3::Projected pa = cr3::Project(view, a[leg]), pb = cr3::Project(view, b[leg]);
              // Slip is the planted foot's screen position in the next frame, shifted by the
              // body's travel, minus its position in this frame. It must stay under 0.35 px.
              const double sx = pb.x + dx * pixelsPerFrame - pa.x, sy = pb.y + dy * pixelsPerFrame - pa.y;
              worst = std::max(worst, std::hypot(sx, sy));
              ++planted;
            }
          }
          EXPECT_GT(planted, 0) << f << " never has a foot on the ground";
          EXPECT_LT(worst, 0.35) << f << " look '" << look.prefix << "' animation " << anim << " heading "
                                 << heading;
        }
      }
    }
  }
}

TEST(CreatureGait, PeopleFeetDoNotSlide) {
  for (const std::string& f : cg::ListFiles(kContent + "/creatures/people")) {
    PersonSource src;
    std::string error;
    ASSERT_TRUE(LoadPerson(kContent + "/creatures/people/" + f, src, error)) << error;
    HumanModel model(src.params);
    double walk = 0;
    // PersonWalkAnimSpeed returns the animation speed and fills in the walk speed.
    const double anim = PersonWalkAnimSpeed(model, walk);
    const double pixelsPerFrame = 0.25 * 2 * walk / (2 * anim);
    const PersonAnim* walkAnim = nullptr;
    for (const PersonAnim& a : PersonAnims())
      if (a.number == 3) walkAnim = &a;
    ASSERT_NE(walkAnim, nullptr);
    std::vector<HumanPose> frames = PersonFrames(model, *walkAnim, false, src.params);
    // The default view is used, and only the "d" travel direction is checked for people.
    cr3::View view;
    int planted = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
      const HumanPose& p = frames[i];
      const HumanPose& q = frames[(i + 1) % frames.size()];
      std::vector<cr3::V3> pf = model.DrawnFeet(p), qf = model.DrawnFeet(q);
      for (int leg = 0; leg < 2; ++leg) {
        if (pf[leg].z > 0.01 || qf[leg].z > 0.01) continue;
        ++planted;
        cr3::Projected a = cr3::Project(view, pf[leg]), b = cr3::Project(view, qf[leg]);
        EXPECT_LT(std::hypot(b.x - std::sqrt(0.8) * pixelsPerFrame - a.x,
                             b.y + std::sqrt(0.2) * pixelsPerFrame - a.y),
                  0.35)
            << f << " frame " << i;
      }
    }
    EXPECT_GT(planted, 0) << f;
  }
}

TEST(CreatureParams, LinesParseOrFailClearly) {
  struct Case {
    const char* line;
    bool ok;
    double num;
  };
  const Case cases[] = {
      {"torso.len = 56", true, 56},   {"scale=1.25", true, 1.25},   {"c.body = #a08060", true, 0},
      {"torso.len 56", false, 0},     {"torso.len =", false, 0},    {"c.body = #a0806", false, 0},
      {"c.body = #zz8060", false, 0}, {"torso.len = 5x", false, 0},
  };
  for (const Case& c : cases) {
    Params p;
    std::string error;
    EXPECT_EQ(p.ApplyLine(c.line, error), c.ok) << c.line;
    EXPECT_EQ(error.empty(), c.ok) << c.line;
    if (c.ok && c.num != 0) {
      const std::string line = c.line;
      // The key is the trimmed text before "=". For example, "scale=1.25" is read back as "scale".
      // Colour cases carry num 0 and skip this check.
      EXPECT_DOUBLE_EQ(p.Num(Trim(line.substr(0, line.find('='))), 0), c.num) << c.line;
    }
  }
}

TEST(CreatureParams, SectionsOverrideTheBaseAndKeepGameKeysApart) {
  const std::string path = (fs::temp_directory_path() / "creatures_section_test.txt").string();
  {
    std::ofstream out(path);
    // One base value, then an @female section that adds its own key line and overrides mane.
    out << "# comment\n[NAME] Test\nmane = 10\n@female\n[EXTRA] 1\nmane = 0\n";
  }
  SpeciesSource s;
  std::string error;
  ASSERT_TRUE(LoadSpecies(path, s, error)) << error;
  // Three looks are loaded even though only the female section is written out. The cub's mane
  // reads 0 although the base sets 10.
  ASSERT_EQ(s.looks.size(), 3u);
  EXPECT_EQ(s.baseKeys, std::vector<std::string>{"[NAME] Test"});
  EXPECT_EQ(s.looks[0].params.Num("mane", -1), 10);
  EXPECT_EQ(s.looks[1].params.Num("mane", -1), 0);
  EXPECT_TRUE(s.looks[1].ownFile);
  EXPECT_EQ(s.looks[1].keys, std::vector<std::string>{"[EXTRA] 1"});
  EXPECT_EQ(s.looks[2].params.Num("mane", -1), 0);  // cubs never wear adult features
  {
    std::ofstream out(path);
    // "@baby" is not a known section, so loading must fail and say so.
    out << "[NAME] Test\n@baby\n";
  }
  EXPECT_FALSE(LoadSpecies(path, s, error));
  EXPECT_NE(error.find("unknown section"), std::string::npos) << error;
  fs::remove(path);
}

}  // namespace
