// World content: the object archives made by contentgen_world open, their
// definitions are complete and consistent, the pieces that must join (ground,
// pathways, fences, gates) do join, and a rendered scene shows all of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "content-world/world_scene.h"
#include "contentgen.h"

namespace {

using wt::ObjDef;
using wt::WorldContent;

// Returns the archive directory: WORLD_DATA_DIR from the environment when it is set, otherwise the
// directory fixed when the tests were compiled.
std::string DataDir() {
  const char* e = std::getenv("WORLD_DATA_DIR");
  return e ? e : FAUNORA_DATA_DIR;
}

// Loads the world content once for the whole suite, and every test reads the same WorldContent.
// Tests must therefore only read it and never change it, or later tests would see the changes.
class WorldTest : public ::testing::Test {
 protected:
  // Runs once before the first test. Load's result and error text are stored rather than asserted
  // here, so a failed load shows up in every test through SetUp with the loader's message.
  static void SetUpTestSuite() {
    wc = new WorldContent;
    std::string error;
    loaded = wc->Load(std::string(FAUNORA_SOURCE_DIR) + "/content/world", DataDir(), error);
    loadError = error;
  }
  static void TearDownTestSuite() {
    delete wc;
    wc = nullptr;
  }
  // ASSERT in SetUp ends the test before its body runs, so no test reads content that failed to
  // load.
  void SetUp() override { ASSERT_TRUE(loaded) << loadError; }
  static WorldContent* wc;
  static bool loaded;
  static std::string loadError;
};
WorldContent* WorldTest::wc = nullptr;
bool WorldTest::loaded = false;
std::string WorldTest::loadError;

// Every bracketed key a definition line may start with. Any other key fails
// EveryDefinitionIsWellFormedAndItsPicturesExist.
const std::set<std::string> kKeys = {"[NAME]",
                                     "[FILE]",
                                     "[CATEGORY]",
                                     "[CONTINENT]",
                                     "[OBJECT TYPE]",
                                     "[PRICE]",
                                     "[POINTS]",
                                     "[RANGE]",
                                     "[ROOM WIDTH]",
                                     "[ROOM HEIGHT]",
                                     "[CLICKSOUND]",
                                     "[PLACESOUND]",
                                     "[FOOD TYPE]",
                                     "[FOOD AMOUNT SMALL]",
                                     "[FOOD AMOUNT MEDIUM]",
                                     "[FOOD AMOUNT LARGE]",
                                     "[DUMP TYPE]",
                                     "[INFECT]",
                                     "[DEAD]",
                                     "[STRENGTH]",
                                     "[HEIGHT]",
                                     "[ICON FILE]",
                                     "[ICON IMAGE]",
                                     "[MOD X]",
                                     "[MOD Y]",
                                     "[SCALE]",
                                     "[ANIMSPEED]",
                                     "[PLAYMODE]",
                                     "[IMAGE TYPE]",
                                     "[IMAGE START]",
                                     "[IMAGE COUNT]",
                                     "[GATE FILE]",
                                     "[GATE IMAGE]",
                                     "[MAIN ENTRANCE]",
                                     "[MAIN FENCE]",
                                     "[DEFAULT PATHWAY]",
                                     "[FOREST]",
                                     "[WATER]"};
// Keys that stand alone on their line with no value. Each one must appear on exactly one
// definition across all archives.
const std::set<std::string> kMarkers = {"[MAIN ENTRANCE]", "[MAIN FENCE]", "[DEFAULT PATHWAY]", "[FOREST]",
                                        "[WATER]"};
// Allowed [CATEGORY] values. Other tests pick objects out by these exact strings.
const std::set<std::string> kCategories = {"Pathways", "Vendors", "Scenery Items", "Facilities",
                                           "Fences",   "Habitat", "Food",          "Shelter",
                                           "Morale",   "Water",   "Dump"};
// Allowed [OBJECT TYPE] values. A definition without the key is checked as "none".
const std::set<std::string> kTypes = {"none",           "soil",           "fence",       "see",
                                      "food",           "water",          "trash",       "gift",
                                      "toilet",         "shelter",        "guest spawn", "research building",
                                      "visitor center", "resource center"};
// Allowed [IMAGE TYPE] values. A definition without the key is checked as "still".
const std::set<std::string> kImageTypes = {"still",    "soil",    "fence", "rotate 2",
                                           "rotate 4", "animate", "water"};
// Keys whose whole value must parse as a base-10 integer.
const std::set<std::string> kIntKeys = {
    "[PRICE]",  "[POINTS]",     "[RANGE]", "[ROOM WIDTH]", "[ROOM HEIGHT]", "[INFECT]",      "[STRENGTH]",
    "[HEIGHT]", "[ICON IMAGE]", "[MOD X]", "[MOD Y]",      "[IMAGE START]", "[IMAGE COUNT]", "[GATE IMAGE]"};
// Every continent here needs a habitat archive, soil and hud pictures, at least four habitat items
// and exactly one research building. "zoo" is added later for ground pictures only.
const std::vector<std::string> kContinents = {"Africa", "Asia", "America", "Australia", "Arctic"};

// open + s + close (built by appending: GCC 12 warns falsely on chained + here)
std::string Wrap(const char* open, const std::string& s, const char* close) {
  // For example, Wrap("[", "Meat", "]") gives "[Meat]", the dictionary key form, and Wrap(".",
  // "Meat", ".") gives ".Meat.", the food-list form.
  std::string r(open);
  r.append(s).append(close);
  return r;
}

// Counts as an integer only when strtol consumes every character: "12" and "-3" pass, while "12a"
// and "" fail. strtol skips leading blanks, so " 12" would pass here, but the caller's one-blank
// rule rejects such lines separately.
bool IsInt(const std::string& s) {
  if (s.empty()) return false;
  char* end = nullptr;
  std::strtol(s.c_str(), &end, 10);
  return end && *end == 0;
}

// Each definition is checked on two levels: first its raw lines (key spelling, spacing, integer
// values), then its parsed values (unique name, allowed category and types, pictures present with
// enough patterns).
TEST_F(WorldTest, EveryDefinitionIsWellFormedAndItsPicturesExist) {
  ASSERT_FALSE(wc->defs.empty());
  std::set<std::string> names;
  for (const ObjDef& d : wc->defs) {
    SCOPED_TRACE(d.archive + " " + d.id);
    for (const auto& line : d.raw) {
      // Lines that do not start with '[' carry no key and are skipped.
      if (line.empty() || line[0] != '[') continue;
      const size_t e = line.find(']');
      ASSERT_NE(e, std::string::npos) << line;
      // The key keeps its brackets. For "[PRICE] 250", e is 6, the key is "[PRICE]" and the value
      // starts at e + 2.
      const std::string key = line.substr(0, e + 1);
      EXPECT_TRUE(kKeys.count(key)) << "unknown key " << key;
      if (kMarkers.count(key))
        EXPECT_EQ(line.size(), e + 1) << "marker keys take no value: " << line;
      else
        EXPECT_TRUE(line.size() > e + 2 && line[e + 1] == ' ' && line[e + 2] != ' ')
            << "one blank after ']': " << line;
      if (kIntKeys.count(key)) {
        // Marker keys are not in kIntKeys, so substr(e + 2) is never taken past the end of a
        // marker line.
        EXPECT_TRUE(IsInt(line.substr(e + 2))) << line;
      }
    }
    // insert returns false for a repeat, so a name reused in any archive fails here.
    EXPECT_TRUE(names.insert(d.Name()).second) << "name used twice: " << d.Name();
    EXPECT_LE(d.Name().size(), 46u);
    EXPECT_TRUE(kCategories.count(d.Category())) << d.Category();
    EXPECT_TRUE(kTypes.count(d.Get("[OBJECT TYPE]", "none"))) << d.Get("[OBJECT TYPE]");
    EXPECT_TRUE(kImageTypes.count(d.Get("[IMAGE TYPE]", "still"))) << d.Get("[IMAGE TYPE]");
    // A missing price counts as 100, so only an explicit negative price fails.
    EXPECT_GE(d.Int("[PRICE]", 100), 0);
    // The picture key is the archive name followed directly by the file value, with no separator.
    // This is the same form as the soil keys built in
    // EveryContinentHasGroundButtonHabitatAndResearch.
    const wt::Img* img = wc->Image(d.archive + d.Get("[FILE]"));
    ASSERT_NE(img, nullptr) << "[FILE] " << d.Get("[FILE]");
    const int start = d.Int("[IMAGE START]", 0), count = d.Int("[IMAGE COUNT]", 1);
    const std::string cat = d.Category();
    // Ordinary objects need patterns up to start + count. For example, [IMAGE START] 2 with [IMAGE
    // COUNT] 3 needs 5. Fences instead need the 8 pieces placed in the fence join test, pathways
    // the 24 tile patterns, and water 4.
    int needed = start + count;
    if (cat == "Fences") needed = 8;
    if (cat == "Pathways") needed = 24;
    if (cat == "Water") needed = 4;
    EXPECT_GE(img->count, needed);
    // Pathway and water patterns are drawn as whole ground cells, one 128 x 64 diamond each.
    if (cat == "Pathways" || cat == "Water") {
      EXPECT_EQ(img->pw, 128);
      EXPECT_EQ(img->ph, 64);
    }
    if (d.Has("[ICON FILE]")) {
      const wt::Img* icon = wc->Image(d.archive + d.Get("[ICON FILE]"));
      ASSERT_NE(icon, nullptr);
      // Icon indices start at 0, so the count must be strictly greater than the index.
      EXPECT_GT(icon->count, d.Int("[ICON IMAGE]", 0));
    }
    // Entrances are checked even without a [GATE FILE] line, so a guest spawn cannot skip this
    // check.
    if (d.Has("[GATE FILE]") || d.Get("[OBJECT TYPE]") == "guest spawn") {
      const wt::Img* gate = wc->Image(d.archive + d.Get("[GATE FILE]"));
      ASSERT_NE(gate, nullptr) << "[GATE FILE] " << d.Get("[GATE FILE]");
      // A gate picture holds 4 rotations of 3 pieces from [GATE IMAGE] on. The join test reads
      // them as base + 3 * rot + i + 1.
      EXPECT_GE(gate->count, d.Int("[GATE IMAGE]", 0) + 12);
    }
    if (cat == "Fences") {
      EXPECT_GT(d.Int("[PRICE]", 0), 0);
      EXPECT_TRUE(d.Has("[ICON FILE]") && d.Has("[GATE FILE]"));
      // Fence pieces are drawn as patterns 0 to 7 directly, without adding [IMAGE START], so any
      // other start would pick the wrong pieces.
      EXPECT_EQ(start, 0);
    }
    if (cat == "Habitat") {
      EXPECT_FALSE(d.Get("[CONTINENT]").empty());
    }
  }
}

TEST_F(WorldTest, NamedObjectsMarkersFoodsAndDungExist) {
  for (const auto& m : kMarkers) {
    int n = 0;
    // Has gives a bool, which adds 0 or 1 to the count.
    for (auto& d : wc->defs) n += d.Has(m);
    EXPECT_EQ(n, 1) << m;
  }
  // These lookups go through Marker and rely on the exactly-one count just checked.
  EXPECT_EQ(wc->Marker("[MAIN FENCE]")->Category(), "Fences");
  EXPECT_EQ(wc->Marker("[DEFAULT PATHWAY]")->Category(), "Pathways");
  EXPECT_EQ(wc->Marker("[WATER]")->Category(), "Water");
  EXPECT_EQ(wc->Marker("[MAIN ENTRANCE]")->Get("[OBJECT TYPE]"), "guest spawn");
  EXPECT_GE(wc->Marker("[FOREST]")->Int("[IMAGE COUNT]", 1), 1);
  for (const char* n : {"Hotdog Stand", "Icecream Stand", "Newspaper Stand", "Snackbar 2", "Drinking Well",
                        "Statue (Elephant)", "Statue (Kangaroo)", "Statue (Lion)", "Statue (Panda)",
                        "Statue (Penguin)", "Statue (Puma)"})
    EXPECT_NE(wc->ByName(n), nullptr) << n;
  for (const char* f :
       {"Meat", "Fish", "Hay", "Fruit", "Vegetables", "Bamboo", "Eucalyptus", "Leaves", "Lichen", "Seeds"}) {
    const ObjDef* d = wc->ByName(f);
    ASSERT_NE(d, nullptr) << f;
    EXPECT_EQ(d->Category(), "Food");
    // Species sources name their foods by object name inside dot-separated lists, so the food type
    // and the name must agree.
    EXPECT_EQ(d->Get("[FOOD TYPE]"), f) << "food type must equal the name";
  }
  // Each of the four dung kinds needs exactly one Dump object with an [INFECT] value and a
  // single-pattern picture.
  for (const char* t : {"herbivore small", "herbivore large", "carnivore small", "carnivore large"}) {
    int n = 0;
    for (auto& d : wc->defs)
      if (d.Category() == "Dump" && d.Get("[DUMP TYPE]") == t) {
        ++n;
        EXPECT_TRUE(d.Has("[INFECT]"));
        EXPECT_EQ(wc->Image(d.archive + d.Get("[FILE]"))->count, 1);
      }
    EXPECT_EQ(n, 1) << t;
  }
  // vendors of every need type before goal 4 (the five named stands are locked until then)
  const std::set<std::string> named = {"Hotdog Stand", "Icecream Stand", "Newspaper Stand", "Snackbar 2",
                                       "Drinking Well"};
  std::set<std::string> early;
  // The vendor types available from the start are collected only from vendors outside the named
  // set.
  for (auto& d : wc->defs)
    if (d.Category() == "Vendors" && !named.count(d.Name())) early.insert(d.Get("[OBJECT TYPE]"));
  for (const char* t : {"food", "water", "gift", "toilet", "visitor center"})
    EXPECT_TRUE(early.count(t)) << t;
  // at least six looking items that are not statues, and trash bins
  int see = 0, trash = 0;
  for (auto& d : wc->defs) {
    if (d.Category() != "Scenery Items") continue;
    // rfind with position 0 is a prefix test, so any name starting "Statue (" is left out of the
    // count.
    see += d.Get("[OBJECT TYPE]") == "see" && d.Name().rfind("Statue (", 0) != 0;
    trash += d.Get("[OBJECT TYPE]") == "trash";
  }
  EXPECT_GE(see, 6);
  EXPECT_GE(trash, 1);
}

TEST_F(WorldTest, EveryContinentHasGroundButtonHabitatAndResearch) {
  // Uses the same key pattern as the soil pictures below, with no continent text in it.
  const wt::Img* grass = wc->Image("habitat_.asvf_soil_128x64");
  ASSERT_NE(grass, nullptr);
  EXPECT_EQ(grass->count, 36);
  std::vector<std::string> soils = kContinents;
  soils.push_back("zoo");
  for (const auto& c : soils) {
    SCOPED_TRACE(c);
    // For "Asia", the key is "habitat_Asia.asvfAsia_soil_128x64": the archive "habitat_Asia.asvf"
    // followed by the file name.
    const wt::Img* soil = wc->Image("habitat_" + c + ".asvf" + c + "_soil_128x64");
    ASSERT_NE(soil, nullptr);
    EXPECT_EQ(soil->count, 16);
    EXPECT_EQ(soil->pw, 128);
    EXPECT_EQ(soil->ph, 64);
    const wt::Img* hud = wc->Image("habitat_" + c + ".asvf" + c + "_hud_64x64");
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->count, 4);
    // "zoo" has only ground and hud pictures. Habitat items and research buildings are required
    // for real continents only.
    if (c == "zoo") continue;
    int habitat = 0, research = 0;
    for (auto& d : wc->defs) {
      habitat += d.Category() == "Habitat" && d.Get("[CONTINENT]") == c;
      research += d.Get("[OBJECT TYPE]") == "research building" && d.Get("[CONTINENT]") == c;
    }
    EXPECT_GE(habitat, 4);
    EXPECT_EQ(research, 1);
  }
  // every continent named by an object has its archive
  for (auto& d : wc->defs) {
    // Any object naming a continent, not only habitat items, needs that continent's archive to be
    // loaded.
    const std::string c = d.Get("[CONTINENT]");
    if (!c.empty()) {
      EXPECT_NE(std::find(wc->archives.begin(), wc->archives.end(), "habitat_" + c + ".asvf"),
                wc->archives.end())
          << d.Name();
    }
  }
}

// For every strength and height from 1 to 5, some fence other than the main fence must reach both
// values. Missing values count as 1, so a single fence with 5 and 5 would cover all 25 pairs, but
// at least five cage fences are required anyway.
TEST_F(WorldTest, CageFencesCoverEveryStrengthAndHeight) {
  const ObjDef* main = wc->Marker("[MAIN FENCE]");
  int fences = 0;
  // The main fence is told apart by its address, because Marker returns a pointer into wc->defs.
  for (auto& d : wc->defs) fences += d.Category() == "Fences" && &d != main;
  EXPECT_GE(fences, 5);
  for (int s = 1; s <= 5; ++s)
    for (int h = 1; h <= 5; ++h) {
      bool ok = false;
      for (auto& d : wc->defs)
        ok |= d.Category() == "Fences" && &d != main && d.Int("[STRENGTH]", 1) >= s &&
              d.Int("[HEIGHT]", 1) >= h;
      EXPECT_TRUE(ok) << "no cage fence for strength " << s << " height " << h;
    }
}

TEST_F(WorldTest, LivingPlantsDieIntoTheirOwnDeadForm) {
  // A dying plant turns into the last dead form whose [DEAD] text its name
  // contains. Rocks carry a [DEAD] text of their own so they never age.
  std::vector<const ObjDef*> deadForms;
  for (auto& d : wc->defs)
    if (d.Has("[DEAD]")) deadForms.push_back(&d);
  for (auto& d : wc->defs) {
    // Dead forms, including rocks, carry [DEAD] themselves and are not asked to die.
    if (d.Category() != "Habitat" || d.Has("[DEAD]")) continue;
    const ObjDef* chosen = nullptr;
    // Later matches overwrite chosen, so when several [DEAD] texts occur in one name, the last
    // matching definition in wc->defs order wins.
    for (auto* f : deadForms)
      if (d.Name().find(f->Get("[DEAD]")) != std::string::npos) chosen = f;
    ASSERT_NE(chosen, nullptr) << d.Name() << " has no dead form";
    EXPECT_EQ(chosen->Category(), "Habitat");
    EXPECT_EQ(chosen->Get("[CONTINENT]"), d.Get("[CONTINENT]"))
        << d.Name() << " dies into " << chosen->Name();
    EXPECT_NE(chosen->Name(), d.Name());
    // A missing [POINTS] counts as 0, so a dead form without points needs its living form to be
    // worth more than 0.
    EXPECT_LT(chosen->Int("[POINTS]", 0), d.Int("[POINTS]", 0));
  }
}

TEST_F(WorldTest, DictionaryNamesEveryObjectAndContinent) {
  std::ifstream in(std::string(FAUNORA_SOURCE_DIR) + "/content/text/eng/world.txt", std::ios::binary);
  // Opened in binary mode, so the BOM and any carriage returns reach the checks below unchanged.
  ASSERT_TRUE(in.good());
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(text.size(), 3u);
  EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF") << "UTF-8 with BOM";
  std::set<std::string> keys;
  // Parsing starts after the 3 BOM bytes.
  size_t pos = 3;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    // Both LF and CRLF line ends are accepted.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] != '[') continue;
    const size_t e = line.find(']');
    ASSERT_NE(e, std::string::npos) << line;
    // Dictionary lines need one blank after the key. Unlike definition lines, a second blank is
    // not rejected here.
    EXPECT_TRUE(line.size() > e + 2 && line[e + 1] == ' ') << line;
    // Each key may appear only once in the file.
    EXPECT_TRUE(keys.insert(line.substr(0, e + 1)).second) << "twice: " << line;
  }
  for (auto& d : wc->defs) {
    EXPECT_TRUE(keys.count(Wrap("[", d.Name(), "]"))) << d.Name();
  }
  // Continent names are looked up with the prefix "CONTINENT", for example "[CONTINENT Asia]".
  EXPECT_TRUE(keys.count("[CONTINENT zoo]"));
  for (auto& c : kContinents) EXPECT_TRUE(keys.count("[CONTINENT " + c + "]")) << c;
}

TEST_F(WorldTest, EverySpeciesFindsFoodDungFenceAndHome) {
  // The species sources (another part) against the world content: each species
  // eats at least one food object, drops a dung that exists, fits a cage fence
  // and lives on a continent that has its habitat archive and research station.
  const std::string dir = std::string(FAUNORA_SOURCE_DIR) + "/content/creatures/species";
  // Skips rather than fails when the species sources are not present.
  if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no species sources";
  const ObjDef* main = wc->Marker("[MAIN FENCE]");
  int species = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().extension() != ".txt") continue;
    std::ifstream in(e.path());
    // Values used when a species file lacks the key. Keys read from the file overwrite them.
    std::map<std::string, std::string> v = {{"[CONTINENT]", "Africa"},
                                            {"[FOOD TYPE]", ".meat."},
                                            {"[DUMP TYPE]", "herbivore small"},
                                            {"[STRENGTH]", "0"},
                                            {"[HEIGHT]", "0"}};
    std::string line;
    while (std::getline(in, line)) {
      const size_t b = line.find(']');
      // Only "[KEY] value" lines are kept. "[HEIGHT] 3" stores "3", while a bare "[X]" is skipped
      // because it is shorter than b + 2.
      if (line.empty() || line[0] != '[' || b == std::string::npos || line.size() < b + 2) continue;
      v[line.substr(0, b + 1)] = line.substr(b + 2);
    }
    ++species;
    SCOPED_TRACE(e.path().filename().string());
    bool food = false, dung = false, fence = false, research = false;
    for (auto& d : wc->defs) {
      // The dots keep partial names from matching. For example, ".Fish.Seeds." contains ".Fish."
      // but not ".Fis.".
      food |= d.Category() == "Food" && v["[FOOD TYPE]"].find(Wrap(".", d.Name(), ".")) != std::string::npos;
      dung |= d.Category() == "Dump" && d.Get("[DUMP TYPE]") == v["[DUMP TYPE]"];
      // atoi gives 0 for text that is not a number, and any fence value of 1 or more meets that.
      fence |= d.Category() == "Fences" && &d != main &&
               d.Int("[STRENGTH]", 1) >= std::atoi(v["[STRENGTH]"].c_str()) &&
               d.Int("[HEIGHT]", 1) >= std::atoi(v["[HEIGHT]"].c_str());
      research |= d.Get("[OBJECT TYPE]") == "research building" && d.Get("[CONTINENT]") == v["[CONTINENT]"];
    }
    EXPECT_TRUE(food) << "eats " << v["[FOOD TYPE]"];
    EXPECT_TRUE(dung) << "dung " << v["[DUMP TYPE]"];
    EXPECT_TRUE(fence) << "strength " << v["[STRENGTH]"] << " height " << v["[HEIGHT]"];
    EXPECT_TRUE(research) << v["[CONTINENT]"];
    // The species' continent also needs its soil picture, which uses the same key form as the
    // ground test.
    EXPECT_NE(wc->Image("habitat_" + v["[CONTINENT]"] + ".asvf" + v["[CONTINENT]"] + "_soil_128x64"), nullptr)
        << v["[CONTINENT]"];
  }
  EXPECT_GT(species, 0);
}

// --- joins ----------------------------------------------------------------------

double Alpha(cairo_surface_t* s, int x, int y) {
  // Sampling outside the surface returns 0, so off-canvas points count as empty rather than
  // failing.
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  if (x < 0 || y < 0 || x >= w || y >= h) return 0;
  // Flushing makes pending drawing visible before the raw pixel memory is read.
  cairo_surface_flush(s);
  // An ARGB32 pixel is a native 32-bit word with alpha in the top 8 bits. Rows are stride bytes
  // apart, which may exceed width * 4. For example, top byte 0x80 gives 128 / 255, about 0.50.
  const uint32_t px = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                        y * cairo_image_surface_get_stride(s))[x];
  return (px >> 24) / 255.0;
}

// Renders one pattern on its own on a transparent surface of the pattern size.
cairo_surface_t* Single(const wt::Img& img, int p, bool mx, bool my) {
  // The caller owns the returned surface and must destroy it. mx and my are passed on to
  // PaintPattern as mirror flags.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.pw, img.ph);
  cairo_t* cr = cairo_create(s);
  wt::PaintPattern(cr, img, p, 0, 0, mx, my);
  cairo_destroy(cr);
  return s;
}

TEST_F(WorldTest, GroundTilesCoverExactlyTheirDiamond) {
  // Neighbouring tiles share no pixel and leave none uncovered: a pixel is
  // opaque exactly when its centre lies inside the cell diamond.
  for (auto& [name, img] : wc->images) {
    if (name.find("_soil_128x64") == std::string::npos) continue;
    for (int p = 0; p < img.count; ++p) {
      cairo_surface_t* s = Single(img, p, false, false);
      int bad = 0;
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) {
          // The pixel centre in cell coordinates, with u and v each running from 0 to 1 across the
          // picture.
          const double u = (x + 0.5) / 128.0, v = (y + 0.5) / 64.0;
          // Inside the diamond when the scaled distances from the centre add up to less than 1.
          // Pixel (64, 32) gives about 0.02, which is inside. Pixel (0, 0) gives about 1.98, which
          // is outside.
          const bool inside = std::fabs(u - 0.5) * 2 + std::fabs(v - 0.5) * 2 < 1.0;
          // Opaque means alpha above 0.99, so a partly transparent edge pixel inside the diamond
          // counts as uncovered. A mismatch either way counts as bad.
          bad += inside != (Alpha(s, x, y) > 0.99);
        }
      cairo_surface_destroy(s);
      EXPECT_EQ(bad, 0) << name << " pattern " << p;
    }
  }
}

TEST_F(WorldTest, PathwayTilesJoinUnderTheTilingRule) {
  // For every mix of paved neighbours, the tile the tiling rule picks must show
  // pavement along each connected side exactly where the neighbour's matching
  // side shows it: the arm in the middle, and each end paved when that corner
  // is filled (the diagonal neighbour and both arms paved).
  for (auto& d : wc->defs) {
    if (d.Category() != "Pathways") continue;
    const wt::Img& img = *wc->Image(d.archive + d.Get("[FILE]"));
    SCOPED_TRACE(d.Name());
    int failures = 0;
    // Bits 0 to 7 of m are the eight neighbour flags, so m = 5 means paved north and south.
    // Looping to 255 tries every mix, and each pathway stops after 5 failures.
    for (int m = 0; m < 256 && failures < 5; ++m) {
      const bool n = m & 1, e = m & 2, s = m & 4, w = m & 8, ne = m & 16, se = m & 32, sw = m & 64,
                 nw = m & 128;
      // TileFor picks the pattern and mirror flags for this mix of neighbours. The tile is drawn
      // alone so only its own pixels are sampled.
      const wt::Tile t = wt::TileFor(n, e, s, w, ne, se, sw, nw);
      cairo_surface_t* surf = Single(img, t.pattern, t.mx, t.my);
      // side: edge from corner a to corner b (cell coords), the end corners' fill flags
      struct Side {
        bool on;
        double ua, va, ub, vb;
        bool fillA, fillB;
      };
      // Each side runs between two corners in cell coordinates. fillA and fillB hold when that
      // corner is filled: the side's arm, the adjoining arm and the diagonal between them all
      // paved.
      const Side sides[4] = {
          {n, 0, 0, 1, 0, n && w && nw, n && e && ne},  // upper-right edge v = 0, from top to right corner
          {e, 1, 0, 1, 1, e && n && ne, e && s && se},  // lower-right edge u = 1
          {s, 0, 1, 1, 1, s && w && sw, s && e && se},  // lower-left edge v = 1
          {w, 0, 0, 0, 1, w && n && nw, w && s && sw},  // upper-left edge u = 0
      };
      for (const Side& sd : sides) {
        if (!sd.on) continue;
        // 0.06 and 0.12 test the corner at end A, 0.88 and 0.94 the corner at end B, and 0.3 to
        // 0.7 the arm's middle, which must always be paved.
        for (double k : {0.06, 0.12, 0.3, 0.5, 0.7, 0.88, 0.94}) {
          double u = sd.ua + (sd.ub - sd.ua) * k, v = sd.va + (sd.vb - sd.va) * k;
          // step a little into the tile
          u += (0.5 - u) * 0.04;
          v += (0.5 - v) * 0.04;
          // Projects cell coordinates onto the 128 x 64 picture. (0, 0) goes to (64, 0), the top
          // corner; (1, 0) to (128, 32); (1, 1) to (64, 64); (0, 1) to (0, 32).
          const double x = 64 + 64 * (u - v), y = 32 * (u + v);
          const bool paved = Alpha(surf, static_cast<int>(x), static_cast<int>(y)) > 0.5;
          const bool want = k < 0.2 ? sd.fillA : k > 0.8 ? sd.fillB : true;
          // failures++ runs only on a mismatch, so at most 5 messages are printed. The outer loop
          // then stops trying further mixes.
          if (paved != want && failures++ < 5)
            ADD_FAILURE() << "neighbours " << m << " -> pattern " << t.pattern << (t.mx ? " mirrorX" : "")
                          << (t.my ? " mirrorY" : "") << ": side (" << sd.ua << "," << sd.va << ")-(" << sd.ub
                          << "," << sd.vb << ") at " << k << " paved " << paved;
        }
      }
      cairo_surface_destroy(surf);
    }
  }
}

// Where on the ground a fence piece's run must stand (cell corners, centre at (cx, cy)).
struct EdgeRun {
  // A ground segment in canvas pixels, from (x0, y0) to (x1, y1).
  double x0, y0, x1, y1;
};
std::vector<EdgeRun> PieceRuns(int p, double cx, double cy) {
  // The four edges of a 128 x 64 diamond around (cx, cy). For cx = cy = 256, ul runs from (192,
  // 256) to (256, 224).
  const EdgeRun ul{cx - 64, cy, cx, cy - 32}, ur{cx, cy - 32, cx + 64, cy}, lr{cx + 64, cy, cx, cy + 32},
      ll{cx - 64, cy, cx, cy + 32};
  // Pieces 0 to 3 cover one edge each. 4 covers both upper edges, 5 both lower, 6 both left and
  // every other value both right.
  switch (p) {
    case 0:
      return {ul};
    case 1:
      return {ur};
    case 2:
      return {lr};
    case 3:
      return {ll};
    case 4:
      return {ul, ur};
    case 5:
      return {lr, ll};
    case 6:
      return {ul, ll};
    default:
      return {ur, lr};
  }
}

// Fraction of points along the runs (from k0 to k1 of their length) that have
// fence standing on them: something opaque between lift and lift + span pixels
// above the ground line.
double Coverage(cairo_surface_t* s, const std::vector<EdgeRun>& runs, double lift, int span = 24,
                double k0 = 0.1, double k1 = 0.9) {
  // Samples from k0 to k1 in steps of 0.1. The 1e-9 keeps the last step despite rounding, so the
  // defaults give 9 samples per run, while k0 = 0.0 and k1 = 0.05 give only the run's start point.
  int hit = 0, all = 0;
  for (auto& r : runs)
    for (double k = k0; k <= k1 + 1e-9; k += 0.1) {
      const double x = r.x0 + (r.x1 - r.x0) * k, y = r.y0 + (r.y1 - r.y0) * k - lift;
      bool any = false;
      // Scans span + 1 pixels upward from the lifted ground point. A single pixel above half alpha
      // is enough to count as a hit.
      for (int dy = 0; dy <= span; ++dy) any |= Alpha(s, static_cast<int>(x), static_cast<int>(y) - dy) > 0.5;
      hit += any;
      ++all;
    }
  // Returns 0 when no point was sampled, for example when runs is empty.
  return all ? double(hit) / all : 0;
}

TEST_F(WorldTest, FencePiecesAndGatesStandOnTheCellEdges) {
  // Each piece is placed the way the map places it (cell centre + mod - size,
  // map offsets) on a canvas, then its fence must cover its own edges and not
  // the others.
  for (auto& d : wc->defs) {
    const bool fence = d.Category() == "Fences", entrance = d.Get("[OBJECT TYPE]") == "guest spawn";
    if (!fence && !entrance) continue;
    SCOPED_TRACE(d.Name());
    // The object's [MOD X] and [MOD Y] shift every piece and gate drawn for it.
    const int modX = d.Int("[MOD X]", 0), modY = d.Int("[MOD Y]", 0);
    // Cell centre in the middle of the 512 x 512 canvas, so every piece fits.
    const double cx = 256, cy = 256;
    auto place = [&](const wt::Img& img, int p, double ox, double oy) {
      cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 512, 512);
      cairo_t* cr = cairo_create(s);
      // The picture's top-left is the centre plus mod minus its size, raised another 32 pixels,
      // plus the piece offset. A 128 x 128 picture with zero mods starts at (128, 96). The caller
      // destroys the returned surface.
      wt::PaintPattern(cr, img, p, cx + modX - img.pw + ox, cy + modY - img.ph - 32 + oy);
      cairo_destroy(cr);
      return s;
    };
    if (fence) {
      const wt::Img& img = *wc->Image(d.archive + d.Get("[FILE]"));
      for (int p = 0; p < 8; ++p) {
        // Pieces 6 and 7 are shifted 20 pixels left and right, and every piece 10 pixels down.
        cairo_surface_t* s = place(img, p, p == 6 ? -20 : p == 7 ? 20 : 0, 10);
        // At least 90 % of the samples on the piece's own runs need fence 4 to 28 pixels above the
        // ground line.
        EXPECT_GE(Coverage(s, PieceRuns(p, cx, cy), 4), 0.9) << "piece " << p;
        // edges the piece must leave free (the ones it cannot hide by standing in front)
        const std::vector<int> freeEdges[8] = {{2, 3}, {2, 3}, {0}, {1}, {2, 3}, {}, {1, 2}, {0, 3}};
        for (int q : freeEdges[p])
          EXPECT_LE(Coverage(s, PieceRuns(q, cx, cy), 1, 3, 0.3, 0.7), 0.2)
              << "piece " << p << " stands on edge " << q;
        cairo_surface_destroy(s);
      }
    }
    if (entrance) {
      // the entrance's own picture is the ghost drawn like a placed object: its
      // middle piece must stand on the hovered cell's fence edge
      const wt::Img& img = *wc->Image(d.archive + d.Get("[FILE]"));
      // Maps each rotation to its PieceRuns edge: 0 lower-left, 1 lower-right, 2 upper-right and 3
      // upper-left.
      const int sideOf[4] = {3, 2, 1, 0};
      for (int rot = 0; rot < 4; ++rot) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 512, 512);
        cairo_t* cr = cairo_create(s);
        // Square pictures are raised three quarters of their height, others half. A 128 x 128
        // picture gives -96, and a 128 x 64 one gives -32.
        const double oy = img.pw == img.ph ? -img.ph / 2.0 - img.ph / 4.0 : -img.ph / 2.0;
        // Pattern rot + [IMAGE START], centred horizontally on cx + modX.
        wt::PaintPattern(cr, img, rot + d.Int("[IMAGE START]", 0), cx + modX - img.pw / 2.0, cy + modY + oy);
        cairo_destroy(cr);
        const EdgeRun edge = PieceRuns(sideOf[rot], cx, cy)[0];
        // With k from 0.0 to 0.05 only the edge's start point is sampled. The reversed run below
        // samples its end, so both corners need a post.
        EXPECT_GE(Coverage(s, {edge}, 4, 24, 0.0, 0.05), 0.99) << "ghost side " << rot;
        EXPECT_GE(Coverage(s, {EdgeRun{edge.x1, edge.y1, edge.x0, edge.y0}}, 4, 24, 0.0, 0.05), 0.99)
            << "ghost side " << rot;
        cairo_surface_destroy(s);
      }
    }
    // gates: rot 0 lower-left edge, 1 lower-right, 2 upper-right, 3 upper-left
    const wt::Img* gate = wc->Image(d.archive + d.Get("[GATE FILE]"));
    ASSERT_NE(gate, nullptr);
    // Only non-main entrances get the per-rotation offsets below. Other gates are placed with no
    // offset.
    const bool main = d.Has("[MAIN ENTRANCE]");
    const int base = d.Int("[GATE IMAGE]", 0);
    const int sideOf[4] = {3, 2, 1, 0};
    for (int rot = 0; rot < 4; ++rot)
      for (int i = -1; i <= 1; ++i) {
        double ox = 0, oy = 0;
        if (entrance && !main) {
          if (rot == 0) oy = 5;
          if (rot == 1) ox = 64, oy = 5;
          if (rot == 2) ox = 64, oy = -26;
          if (rot == 3) oy = -26;
        }
        // The pattern is base + 3 * rot + i + 1, so rotation 2 uses base + 6, base + 7 and base +
        // 8, with the opening in the middle.
        cairo_surface_t* s = place(*gate, base + 3 * rot + i + 1, ox, oy);
        // the side parts carry fence along the edge; the middle is the opening
        // between two posts standing on the edge's ends
        const EdgeRun edge = PieceRuns(sideOf[rot], cx, cy)[0];
        if (i != 0) {
          // A side piece needs fence at 7 or more of the 9 samples along the edge.
          EXPECT_GE(Coverage(s, {edge}, 4), 0.7) << "gate side " << rot << " piece " << i;
        } else {
          EXPECT_GE(Coverage(s, {edge}, 4, 24, 0.0, 0.05), 0.99)
              << "gate side " << rot << " opening, first post";
          EXPECT_GE(Coverage(s, {EdgeRun{edge.x1, edge.y1, edge.x0, edge.y0}}, 4, 24, 0.0, 0.05), 0.99)
              << "gate side " << rot << " opening, second post";
        }
        cairo_surface_destroy(s);
      }
  }
}

// --- the preview scene -----------------------------------------------------------

TEST_F(WorldTest, PreviewSceneShowsEveryObjectAndEveryPathTile) {
  // The scene is an N x N grid of cells, and all coordinates below are cell indices.
  const int N = 40;
  wt::Scene sc(*wc, N, 20260115);
  sc.MarkBorderLine(2, 3, 2, N - 4);
  sc.MarkBorderLine(3, 2, N - 4, 2);
  // The zoo spans cells 4 to 35 in both directions. Cages, paths and grounds all lie inside it.
  sc.SetZoo(4, 4, 35, 35);
  const char* fences[6] = {"Wire Mesh Fence", "Bamboo Fence", "Electric Fence",
                           "Stone Wall",      "Glass Wall",   "Log Fence"};
  const char* soils[6] = {"Africa", "Asia", "America", "Australia", "Arctic", "Africa"};
  struct Box {
    int x1, y1, x2, y2;
  };
  // Three 7 x 7 cages per row, leaving free lanes at x = 12, x = 20 and y = 12, which the paths
  // below fill.
  const Box cages[6] = {{5, 5, 11, 11},  {13, 5, 19, 11},  {21, 5, 27, 11},
                        {5, 13, 11, 19}, {13, 13, 19, 19}, {21, 13, 27, 19}};
  for (int i = 0; i < 6; ++i) {
    const ObjDef* f = wc->ByName(fences[i]);
    ASSERT_NE(f, nullptr) << fences[i];
    // Cage ids run 1 to 6. The sixth cage reuses the Africa soil.
    sc.AddCage(i + 1, cages[i].x1, cages[i].y1, cages[i].x2, cages[i].y2, soils[i], f);
  }
  // Called after all cages are added, and before any gate is put into the fences.
  sc.BuildFences();
  // Four zoo entrances, one for each rotation 0 to 3, then two cage gates.
  sc.PutGate(20, 35, wc->Marker("[MAIN ENTRANCE]"), 0, true);
  sc.PutGate(35, 24, wc->ByName("Side Entrance"), 1, false);
  sc.PutGate(28, 4, wc->ByName("Garden Gate"), 2, false);
  sc.PutGate(4, 24, wc->ByName("Side Entrance"), 3, false);
  sc.PutGate(8, 11, wc->ByName("Wire Mesh Fence"), 0, true);  // a cage gate in the fence's own style
  sc.PutGate(27, 16, wc->ByName("Log Fence"), 1, true);
  // forest around the zoo, cleared in front of the main entrance
  sc.AddForest(wc->Marker("[FOREST]"), 0, 0, 16, N - 1);
  sc.AddForest(wc->Marker("[FOREST]"), 24, 0, N - 1, N - 1);
  sc.AddForest(wc->Marker("[FOREST]"), 17, 0, 23, 31);
  // pathways: the lanes between the cages, the main path from the entrance and
  // two rows of small blocks that between them need every tile shape
  const ObjDef* styles[4] = {wc->ByName("Gravel Path"), wc->ByName("Brick Path"),
                             wc->ByName("Flagstone Path"), wc->ByName("Cobblestone Path")};
  // Full lanes along y = 12 and y = 20 across the zoo.
  for (int x = 5; x <= 34; ++x) sc.PutObject(x, 12, styles[0], 2);
  for (int x = 5; x <= 34; ++x) sc.PutObject(x, 20, styles[1], 2);
  for (int y = 5; y <= 19; ++y) {
    // Free skips cells already taken, such as where these columns cross the y = 12 lane.
    if (sc.Free(28, y, 1, 1)) sc.PutObject(28, y, styles[2], 2);
    if (sc.Free(12, y, 1, 1)) sc.PutObject(12, y, styles[0], 2);
    if (sc.Free(20, y, 1, 1)) sc.PutObject(20, y, styles[0], 2);
  }
  // The main path runs from the y = 20 lane down to the main entrance cell.
  for (int y = 21; y <= 35; ++y) sc.PutObject(20, y, wc->Marker("[DEFAULT PATHWAY]"), 2);
  // 3 x 3 blocks, rows top to bottom (y), columns left to right (x)
  const char* blocks[14] = {"P.PPPPPPP", ".PPPP..PP", "PP.PPPP..", "...PPP.P.", ".P.PPP.P.",
                            ".P.PPP.PP", ".P.PPPPP.", ".P.PPPPPP", ".PPPPPPP.", ".PPPPPPPP",
                            "PP.PPP.PP", "PP.PPPPP.", "PP.PPPPPP", "PPPPPPPPP"};
  const int bx[7] = {5, 9, 13, 23, 27, 31, 17}, by[2] = {22, 26};
  for (int k = 0; k < 14; ++k) {
    // Blocks 0 to 11 fill two rows of six at y = 22 and y = 26. Blocks 12 and 13 stack at x = 17.
    // For example, k = 7 starts at (9, 26). The path style cycles through the four styles by k %
    // 4.
    const int x0 = k < 12 ? bx[k % 6] : bx[6], y0 = k < 12 ? by[k / 6] : by[k - 12];
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        if (blocks[k][j * 3 + i] == 'P') sc.PutObject(x0 + i, y0 + j, styles[k % 4], 2);
  }
  // water: a pond in the savanna cage and in the arctic cage
  for (int y = 6; y <= 7; ++y)
    for (int x = 6; x <= 8; ++x) sc.PutWater(x, y, wc->Marker("[WATER]"));
  for (int y = 14; y <= 15; ++y)
    for (int x = 17; x <= 18; ++x) sc.PutWater(x, y, wc->Marker("[WATER]"));
  // cage contents: each continent's habitat items in its cage, cage furniture
  // and food in the last one
  std::set<const ObjDef*> placed;
  // For each wanted definition not yet placed, scans top-left cells one inside the box, row by
  // row, and puts it on the first free square of [ROOM WIDTH] cells. Each definition is placed at
  // most once across all fills. For cage (5, 5, 11, 11) and size 2, y runs from 6 to 9.
  auto fill = [&](const Box& b, const std::function<bool(const ObjDef&)>& want) {
    for (auto& d : wc->defs) {
      if (!want(d) || placed.count(&d)) continue;
      const int sz = d.Int("[ROOM WIDTH]", 1);
      for (int y = b.y1 + 1; y <= b.y2 - sz && !placed.count(&d); ++y)
        for (int x = b.x1 + 1; x <= b.x2 - sz && !placed.count(&d); ++x)
          if (sc.Free(x, y, sz, sz)) {
            sc.PutObject(x, y, &d, 0);
            placed.insert(&d);
          }
    }
  };
  // Cages 0 to 4 each get every habitat item of their own continent.
  for (int i = 0; i < 5; ++i)
    fill(cages[i],
         [&](const ObjDef& d) { return d.Category() == "Habitat" && d.Get("[CONTINENT]") == soils[i]; });
  // The sixth cage takes the shelter and morale items.
  fill(cages[5], [&](const ObjDef& d) { return d.Category() == "Shelter" || d.Category() == "Morale"; });
  int k = 0;
  for (auto& d : wc->defs)
    if (d.Category() == "Food" || d.Category() == "Dump") {
      // Foods and dung are spread over the six cages in turn, one object each.
      const int cage = k++ % 6;
      fill(cages[cage], [&](const ObjDef& o) { return &o == &d; });
    }
  // everything else on the zoo grounds below the path blocks
  const Box grounds{4, 29, 35, 35};
  // Wider objects are placed first so that single-cell objects do not take the gaps they need. The
  // second fill then places everything else.
  fill(grounds, [&](const ObjDef& d) {
    const std::string c = d.Category();
    return (c == "Vendors" || c == "Scenery Items" || c == "Facilities") &&
           d.Get("[OBJECT TYPE]") != "guest spawn" && !d.Has("[FOREST]") && d.Int("[ROOM WIDTH]", 1) > 1;
  });
  fill(grounds, [&](const ObjDef& d) {
    const std::string c = d.Category();
    return (c == "Vendors" || c == "Scenery Items" || c == "Facilities") &&
           d.Get("[OBJECT TYPE]") != "guest spawn" && !d.Has("[FOREST]");
  });
  // Tiling runs after every pathway is placed, so each tile sees its final neighbours.
  sc.TilePaths();
  // gtest evaluates the streamed message only on failure, so front() is read only when problems is
  // not empty.
  EXPECT_TRUE(sc.problems.empty()) << sc.problems.front();
  // The path blocks above are laid out so that every one of the 24 tile patterns appears at least
  // once.
  for (int p = 0; p < 24; ++p)
    EXPECT_GT(sc.pathPatternUse[p], 0) << "path pattern " << p << " not in the scene";
  for (auto& d : wc->defs) {
    const std::string c = d.Category();
    // Fences, pathways, water, entrances and forest are placed by the calls above, not by fill, so
    // they are not required in placed.
    if (c == "Fences" || c == "Pathways" || c == "Water" || d.Get("[OBJECT TYPE]") == "guest spawn" ||
        d.Has("[FOREST]"))
      continue;
    EXPECT_TRUE(placed.count(&d)) << d.Name() << " found no place in the scene";
  }
  // The rendered surface is destroyed at the end of the test.
  cairo_surface_t* img = sc.Render();
  const std::string out = std::string(FAUNORA_BINARY_DIR) + "/content-preview-world";
  std::string error;
  EXPECT_TRUE(cg::WriteFileIfChanged(out + ".png", cg::EncodePng(img), error)) << error;
  // the small copy that goes into docs/
  const double scale = 0.3;
  // The scaled sizes are truncated to whole pixels. A 1000-pixel-wide render gives 300.
  cairo_surface_t* small =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(img) * scale,
                                 cairo_image_surface_get_height(img) * scale);
  cairo_t* cr = cairo_create(small);
  // The scale applies to everything drawn afterwards, so painting the full render fills the small
  // surface exactly.
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, img, 0, 0);
  // The filter is set after the source, because it applies to the pattern that
  // cairo_set_source_surface just made.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_destroy(cr);
  EXPECT_TRUE(cg::WriteFileIfChanged(out + "-small.png", cg::EncodePng(small), error)) << error;
  cairo_surface_destroy(small);
  cairo_surface_destroy(img);
}

}  // namespace
