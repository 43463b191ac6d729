/*
 * Turns "[KEY] value" definition texts into the global species, zoo object and people tables, and
 * notes as it reads them the well-known indices, the dead forms, the continent list and the
 * cheapest species. Each parser first resets its record to defaults, keeping the archive fields.
 * It then sends each line through SplitDefinitionLine and a chain of key comparisons; unknown keys
 * and refused file names go through Reporter to an optional TDefIssues. After all files of a
 * species, DeriveAnimalData fills the female and cub looks; CheckContent then tests the indices,
 * and ComputePrices sets prices. Indices are set by whichever file names them last, so a reload
 * needs a reset before it.
 */
#include "core/definitions.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/game_state.h"
#include "core/log.h"
#include "core/number_parse.h"
#include "core/rounding.h"
#include "core/translate.h"

std::vector<TAnimalData> AnimalDefs;
std::vector<TZooObjectData> ZooObjectDefs;
std::vector<TPeopleData> PeopleDefs;
std::vector<TZooObjectFile> ZooObjectFiles;
std::vector<TPeopleFile> PeopleFiles;
// Entry 0 is "zoo": MergeContinent never moves it and ResetDerivedDefinitions puts it back.
std::vector<std::string> ContinentList{"zoo"};
std::vector<int32_t> DeadFormNums;

// -1 means no loaded object has named this role yet; CheckContent fails on any index still at -1.
int32_t MainEntranceNum = -1;
int32_t MainFenceNum = -1;
int32_t DefaultPathwayNum = -1;
int32_t ForestNum = -1;
int32_t WaterNum = -1;
std::array<int32_t, 5> VendorNums{-1, -1, -1, -1, -1};
std::array<int32_t, 6> StatueNums{-1, -1, -1, -1, -1, -1};
std::array<int32_t, 11> SpeciesNums{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
// -1 marks "no price seen", so the first parsed species price always wins. Later ones replace it
// only when strictly lower, so among equal prices the earlier species is kept.
int32_t CheapestAnimalPrice = -1;
int32_t CheapestAnimalNum = -1;

// A [NAME] value equal to entry j (whole and case-sensitive) stores the object index in slot j of
// VendorNums; the same holds for the statue and species tables.
const std::array<const char*, 5> kVendorNames{"Hotdog Stand", "Icecream Stand", "Newspaper Stand",
                                              "Snackbar 2", "Drinking Well"};
const std::array<const char*, 6> kStatueNames{"Statue (Elephant)", "Statue (Kangaroo)", "Statue (Lion)",
                                              "Statue (Panda)",    "Statue (Penguin)",  "Statue (Puma)"};
const std::array<const char*, 11> kSpeciesNames{
    "African Buffalo", "Lion",       "Giant Panda", "Moose",        "Koala",     "Reindeer",
    "Giraffe",         "Black Bear", "Tapir",       "Red Kangaroo", "Polar Bear"};
// Position j is also the index into TPriceParams::category, so the order here and the order of the
// multipliers must stay in step.
const std::array<const char*, 10> kPriceCategories{"Pathways", "Vendors", "Scenery Items", "Facilities",
                                                   "Fences",   "Habitat", "Food",          "Shelter",
                                                   "Morale",   "Water"};

namespace {

std::string Lower(std::string_view s) {
  std::string r(s);
  // The cast to unsigned char keeps std::tolower away from negative char values, which it does not
  // accept.
  std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::tolower(c); });
  return r;
}

// "fw", "bw", "pp" in any case; -1 for anything else.
int PlayModeOf(std::string_view value) {
  std::string v = Lower(value);
  if (v == "fw") return pmForward;
  if (v == "bw") return pmBackward;
  if (v == "pp") return pmPingPong;
  return -1;
}

// The ParseInt result is ignored: whatever ParseInt leaves in field on failure stands.
void SetInt(std::string_view value, int32_t& field) {
  ParseInt(value, field);
}

// Integers kept only when 0..255.
void SetByte(std::string_view value, uint8_t& field) {
  // Parsing into a temporary means a failed or out-of-range value leaves field untouched; "300"
  // keeps the old byte instead of wrapping to 44.
  int32_t v = 0;
  if (ParseInt(value, v) && v >= 0 && v <= 255) field = static_cast<uint8_t>(v);
}
// Same 0..255 gate as SetByte, but for an int32 field (Infect).
void SetByteInt(std::string_view value, int32_t& field) {
  int32_t v = 0;
  if (ParseInt(value, v) && v >= 0 && v <= 255) field = v;
}

// The animation number of an "[NN WORD]" key: the two characters after "["
// form a number >= 0 and the key holds the word after its first character.
// -1 when the key is not of that form.
int AnimationNumber(std::string_view key, std::string_view word) {
  // The size test keeps substr(1, 2) two characters long. Example: "[07 ANIMSPEED]" has digits
  // "07" and holds "ANIMSPEED" after position 1, so the result is 7.
  if (key.size() < 3) return -1;
  std::string_view nn = key.substr(1, 2);
  if (!std::isdigit(static_cast<unsigned char>(nn[0])) || !std::isdigit(static_cast<unsigned char>(nn[1])))
    return -1;
  if (key.find(word, 1) == std::string_view::npos) return -1;
  return (nn[0] - '0') * 10 + (nn[1] - '0');
}

// "[NN " prefix with any word: used to tell an out-of-range animation from a
// plain unknown key in the report.
bool LooksLikeAnimationKey(std::string_view key) {
  // Only the two digit positions are checked, so a key of this form with any word goes to the
  // numbered-animation branch.
  return key.size() >= 4 && std::isdigit(static_cast<unsigned char>(key[1])) &&
         std::isdigit(static_cast<unsigned char>(key[2]));
}

// Collects messages for one source file; a null issues pointer makes every report a no-op, so
// parsing then stays silent.
struct Reporter {
  TDefIssues* issues;
  std::string_view source;

  void Unknown(std::string_view key) const {
    if (!issues) return;
    issues->unknownKeys.push_back(std::string(source) + ": " + std::string(key));
  }
  void OutOfRange(std::string_view key, int lo, int hi) const {
    if (!issues) return;
    issues->unknownKeys.push_back(std::string(source) + ": " + std::string(key) + " (animation numbers are " +
                                  std::to_string(lo) + ".." + std::to_string(hi) + ")");
  }
  // A content file name: kept when it stays inside DATA/, else refused.
  void FileName(std::string_view key, std::string_view value, std::string& field) const {
    // An empty value passes the check and is stored. A refused one leaves field at its reset
    // default and adds an error.
    if (IsSafeContentFileName(value)) {
      field = std::string(value);
      return;
    }
    if (issues) {
      issues->errors.push_back("Definition file \"" + std::string(source) + "\": the file name \"" +
                               std::string(value) + "\" of " + std::string(key) +
                               " must stay inside DATA (no \"..\" and no absolute path).");
    }
  }
};

void MergeContinent(const std::string& continent, bool sortSpecies) {
  if (continent.empty()) return;
  // The name is cut to 25 bytes before the duplicate test, so two continents that differ only
  // after byte 25 count as one.
  std::string entry = FixedText(continent, kFixedString25);
  if (std::find(ContinentList.begin(), ContinentList.end(), entry) != ContinentList.end()) return;
  ContinentList.push_back(entry);
  // Species continents: one pass from the end down to entry 2 swaps each entry
  // with its predecessor when it sorts before it; "zoo" at entry 0 never moves.
  if (sortSpecies && ContinentList.size() >= 4) {
    for (size_t i = ContinentList.size() - 1; i >= 2; --i) {
      if (ContinentList[i] < ContinentList[i - 1]) std::swap(ContinentList[i], ContinentList[i - 1]);
    }
  }
}

}  // namespace

std::string FixedText(std::string_view text, size_t maxBytes) {
  // text[n] below is the first byte that would be dropped. If it is a UTF-8 continuation byte,
  // stepping back drops the whole split character. Example: maxBytes 25 with a two-byte character
  // in bytes 24 and 25 keeps 24 bytes.
  if (text.size() <= maxBytes) return std::string(text);
  size_t n = maxBytes;
  // Step back over continuation bytes so no character is split.
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return std::string(text.substr(0, n));
}

bool IsSafeContentFileName(std::string_view name) {
  // An empty name means "no file" and is accepted.
  if (name.empty()) return true;
  if (name[0] == '/' || name[0] == '\\') return false;
  // A letter followed by ":" ("C:...") counts as a drive path.
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  size_t start = 0;
  // Segments are split on both "/" and "\"; start runs one past the end so the last segment is
  // tested too. "a/../b" fails on its middle segment, while "a..b" passes because only a whole
  // ".." segment is refused.
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

void ResetDefinitions() {
  // Unlike ResetDerivedDefinitions alone, this also drops the species records and the open archive
  // lists.
  AnimalDefs.clear();
  ZooObjectFiles.clear();
  PeopleFiles.clear();
  ResetDerivedDefinitions();
}

bool SplitDefinitionLine(std::string_view line, std::string_view& key, std::string_view& value) {
  // A line must begin with "[" exactly; leading spaces or comment lines are skipped silently by
  // every parser.
  if (line.empty() || line[0] != '[') return false;
  size_t close = line.find(']');
  if (close == std::string_view::npos) return false;
  key = line.substr(0, close + 1);
  // The byte right after "]" is skipped whatever it is. "[DANGEROUS]" and "[A]x" both give an
  // empty value.
  value = close + 2 <= line.size() ? line.substr(close + 2) : std::string_view();
  return true;
}

int SpeciesFileKind(std::string_view recordKey) {
  // Only the first character counts: "female.txt" gives skFemale, "cub.txt" gives skCub, and
  // anything else, empty included, gives skMale.
  if (!recordKey.empty() && recordKey[0] == 'f') return skFemale;
  if (!recordKey.empty() && recordKey[0] == 'c') return skCub;
  return skMale;
}

std::string ObjectIDFromKey(std::string_view recordKey) {
  // Without a "." find gives npos and the whole key is returned.
  return std::string(recordKey.substr(0, recordKey.find('.')));
}

// ---------------------------------------------------------------------------
// Species

void ResetAnimalData(int index) {
  // at() throws std::out_of_range when no record exists at index.
  TAnimalData& a = AnimalDefs.at(index);
  TAnimalData fresh;
  fresh.MediaFileName = a.MediaFileName;
  fresh.MediaFile = a.MediaFile;
  fresh.ID = index;
  // ID is put back because the fresh record starts at 0.
  a = std::move(fresh);
}

void ParseAnimalFile(const std::vector<std::string>& lines, int kind, int index, TDefIssues* issues,
                     std::string_view source) {
  // Keeps the SpecData index inside 1..3.
  if (kind < skMale || kind > skCub) kind = skMale;
  TAnimalData& a = AnimalDefs.at(index);
  a.ID = index;
  TSpecData& s = a.SpecData[kind];
  // The need values are reset here, so a second file for the same look starts again from 10/10/0.
  s.isSet = true;
  s.hunger = 10;
  s.space = 10;
  s.water = 0;
  s.modAllX = s.modAllY = 0;
  s.Scale = 1.0f;
  s.imagePrefix.clear();
  for (int n = 1; n <= 3; ++n) s.Data[n].modX = s.Data[n].modY = 0;

  Reporter report{issues, source};
  for (const std::string& line : lines) {
    std::string_view key, value;
    if (!SplitDefinitionLine(line, key, value)) continue;
    if (key == "[NAME]") {
      a.speciesName = FixedText(value, kFixedString50);
      // The match uses the full value, not the 50-byte cut stored in speciesName.
      for (size_t j = 0; j < kSpeciesNames.size(); ++j) {
        if (value == kSpeciesNames[j]) SpeciesNums[j] = index;
      }
    } else if (key == "[DANGEROUS]") {
      a.dangerous = true;
    } else if (key == "[TAG ANIMSPEED]") {
      a.animalTagAnimSpeed = RealOrZero(value);
    } else if (key == "[CONTINENT]") {
      a.Continent = std::string(value);
    } else if (key == "[PRICE]") {
      // Starting from the current BasePrice means a value that fails to parse changes neither the
      // price nor the cheapest-species record.
      int32_t price = a.BasePrice;
      if (ParseInt(value, price)) {
        a.BasePrice = price;
        if (CheapestAnimalPrice == -1 || price < CheapestAnimalPrice) {
          CheapestAnimalPrice = price;
          CheapestAnimalNum = index;
        }
      }
    } else if (key == "[AGING]") {
      SetInt(value, a.aging);
    } else if (key == "[STRENGTH]") {
      SetInt(value, a.strength);
    } else if (key == "[HEIGHT]") {
      SetInt(value, a.height);
    } else if (key == "[FOOD TYPE]") {
      a.FoodType = FixedText(value, kFixedString50);
    } else if (key == "[DUMP TYPE]") {
      a.DumpType = FixedText(value, kFixedString25);
    } else if (key == "[MOD X]") {
      SetInt(value, s.modAllX);
    } else if (key == "[MOD Y]") {
      SetInt(value, s.modAllY);
    } else if (key == "[SCALE]") {
      s.Scale = RealOrZero(value);
    } else if (key == "[HUNGER]") {
      s.hunger = RealOrZero(value);
    } else if (key == "[SPACE NEEDED]") {
      s.space = RealOrZero(value);
    } else if (key == "[WATER]") {
      s.water = RealOrZero(value);
    } else if (key == "[USE IMAGE]") {
      // Any other value leaves the prefix cleared above, which selects the male images.
      std::string v = Lower(value);
      if (v == "female") s.imagePrefix = "f";
      if (v == "cub") s.imagePrefix = "c";
    } else if (int nn = AnimationNumber(key, "ANIMSPEED"); nn >= 0) {
      // Two digits allow 0..99; 16..99 parse as animation keys but are reported as out of range
      // and not stored.
      if (nn < kSpecAnimCount) {
        const float read = RealOrZero(value);
        s.Data[nn].animSpeed = read * 2;
        if (LogEnabled()) {
          LogLine("AnimSpeed STR: " + std::string(value));
          LogLine("| AnimSpeed read: " + std::to_string(read));
          LogLine(" |AnimSpeed * 2: " + std::to_string(s.Data[nn].animSpeed));
        }
      } else {
        report.OutOfRange(key, 0, kSpecAnimCount - 1);
      }
    } else if (int nw = AnimationNumber(key, "WALKSPEED"); nw >= 0) {
      if (nw < kSpecAnimCount)
        s.Data[nw].walkSpeed = RealOrZero(value) * 2;
      else
        report.OutOfRange(key, 0, kSpecAnimCount - 1);
    } else if (int np = AnimationNumber(key, "PLAYMODE"); np >= 0) {
      if (np < kSpecAnimCount) {
        int mode = PlayModeOf(value);
        if (mode >= 0) s.Data[np].playMode = static_cast<uint8_t>(mode);
      } else {
        report.OutOfRange(key, 0, kSpecAnimCount - 1);
      }
    } else if (int mx = AnimationNumber(key, "MOD X"); mx >= 0) {
      if (mx < kSpecAnimCount)
        SetInt(value, s.Data[mx].modX);
      else
        report.OutOfRange(key, 0, kSpecAnimCount - 1);
    } else if (int my = AnimationNumber(key, "MOD Y"); my >= 0) {
      if (my < kSpecAnimCount)
        SetInt(value, s.Data[my].modY);
      else
        report.OutOfRange(key, 0, kSpecAnimCount - 1);
    } else {
      report.Unknown(key);
    }
  }
}

void DeriveAnimalData(int index) {
  TAnimalData& a = AnimalDefs.at(index);
  TSpecData& male = a.SpecData[skMale];
  TSpecData& female = a.SpecData[skFemale];
  TSpecData& cub = a.SpecData[skCub];
  // Copies only the appearance. Needs and Scale are set separately below.
  auto copyLook = [](const TSpecData& from, TSpecData& to) {
    to.Data = from.Data;
    to.imagePrefix = from.imagePrefix;
    to.modAllX = from.modAllX;
    to.modAllY = from.modAllY;
    to.isSet = true;
  };
  if (male.isSet) {
    if (!female.isSet) copyLook(male, female);
    // The female needs are always recomputed from the male, even when a female file set them.
    // Example: male hunger 10, space 7, water 3 gives female 8, ceil(6.3)=7, ceil(2.7)=3.
    female.Scale = 1.0f;
    female.hunger = static_cast<float>(male.hunger * 0.8);
    female.space = static_cast<float>(std::ceil(male.space * 0.9));
    female.water = static_cast<float>(std::ceil(male.water * 0.9));
  }
  // Cub needs also come from the male values. With the same male they are hunger 5, space
  // ceil(3.5)=4 and water ceil(1.5)=2; the cub appearance is copied from the female.
  if (female.isSet) {
    if (!cub.isSet) copyLook(female, cub);
    // The fixed scales 1.0 and 0.6 replace any [SCALE] read from a female or cub file.
    cub.Scale = 0.6f;
    cub.hunger = static_cast<float>(male.hunger * 0.5);
    cub.space = static_cast<float>(std::ceil(male.space * 0.5));
    cub.water = static_cast<float>(std::ceil(male.water * 0.5));
  }
}

void AddSpeciesTranslationFallbacks(int index) {
  const std::string& name = AnimalDefs.at(index).speciesName;
  const std::string text = Translator.GetTR("[" + name + "]");
  for (const char* suffix : {" F]", " M]"}) {
    std::string key = "[" + name + suffix;
    // Only missing keys are added, so gendered translations already in the dictionary are kept.
    if (!Translator.HasTR(key)) Translator.AddTR(key, text);
  }
}

void MergeSpeciesContinent(int index) {
  MergeContinent(AnimalDefs.at(index).Continent, true);
}

// ---------------------------------------------------------------------------
// Zoo objects

void ParseZooObjectFile(const std::vector<std::string>& lines, int index, TDefIssues* issues,
                        std::string_view source) {
  // ZooObjectDefs must already hold a record at index; at() throws otherwise.
  TZooObjectData& o = ZooObjectDefs.at(index);
  {
    TZooObjectData fresh;
    fresh.MediaFileID = o.MediaFileID;
    fresh.ObjectID = o.ObjectID;
    o = std::move(fresh);
  }
  // A type's position in this table is its TZooObjectType value, in the same order as
  // ObjectTypeKey. An unmatched or miscased value leaves otNone.
  static const std::array<const char*, 14> kObjectTypes{
      "none",           "soil",           "fence",  "see",     "food",        "water",
      "trash",          "gift",           "toilet", "shelter", "guest spawn", "research building",
      "visitor center", "resource center"};
  Reporter report{issues, source};
  for (const std::string& line : lines) {
    std::string_view key, value;
    if (!SplitDefinitionLine(line, key, value)) continue;
    if (key == "[NAME]") {
      o.Name = FixedText(value, kFixedString50);
      for (size_t j = 0; j < kVendorNames.size(); ++j) {
        if (value == kVendorNames[j]) VendorNums[j] = index;
      }
      for (size_t j = 0; j < kStatueNames.size(); ++j) {
        if (value == kStatueNames[j]) StatueNums[j] = index;
      }
    } else if (key == "[PLACESOUND]") {
      report.FileName(key, value, o.placeSound);
    } else if (key == "[CLICKSOUND]") {
      report.FileName(key, value, o.clickSound);
    } else if (key == "[FILE]") {
      report.FileName(key, value, o.FileName);
    } else if (key == "[CATEGORY]") {
      o.Category = std::string(value);
    } else if (key == "[CONTINENT]") {
      o.Continent = std::string(value);
    } else if (key == "[PRICE]") {
      SetInt(value, o.BasePrice);
      // Price follows BasePrice here so it is usable before ComputePrices runs.
      o.Price = o.BasePrice;
    } else if (key == "[POINTS]") {
      SetInt(value, o.Points);
    } else if (key == "[ROOM WIDTH]") {
      SetInt(value, o.RoomW);
    } else if (key == "[ROOM HEIGHT]") {
      SetInt(value, o.RoomH);
    } else if (key == "[OBJECT TYPE]") {
      for (size_t t = 0; t < kObjectTypes.size(); ++t) {
        if (value == kObjectTypes[t]) o.ObjectType = static_cast<TZooObjectType>(t);
      }
    } else if (key == "[DEAD]") {
      o.dead = FixedText(value, kFixedString50);
      // An empty value would name every object as living form; only real
      // names make an object a dead form.
      if (!o.dead.empty() && (DeadFormNums.empty() || DeadFormNums.back() != index))
        DeadFormNums.push_back(index);
    } else if (key == "[MOD X]") {
      SetInt(value, o.modX);
    } else if (key == "[MOD Y]") {
      SetInt(value, o.modY);
    } else if (key == "[SCALE]") {
      o.scale = RealOrZero(value);
    } else if (key == "[ANIMSPEED]") {
      o.animSpeed = RealOrZero(value) * 2;
    } else if (key == "[PLAYMODE]") {
      int mode = PlayModeOf(value);
      if (mode >= 0) o.animPlayType = static_cast<uint8_t>(mode);
    } else if (key == "[IMAGE TYPE]") {
      std::string v = Lower(value);
      if (v == "still")
        o.imageType = itStill;
      else if (v == "soil")
        o.imageType = itSoil;
      else if (v == "fence")
        o.imageType = itFence;
      else if (v == "rotate 2")
        o.imageType = itRotate2;
      else if (v == "rotate 4")
        o.imageType = itRotate4;
      else if (v == "animate")
        o.imageType = itAnimate;
      else if (v == "water")
        o.imageType = itWater;
    } else if (key == "[IMAGE START]") {
      SetByte(value, o.ImageStart);
    } else if (key == "[IMAGE COUNT]") {
      SetByte(value, o.ImageCount);
    } else if (key == "[INFECT]") {
      SetByteInt(value, o.Infect);
    } else if (key == "[FOOD TYPE]") {
      o.FoodType = FixedText(value, kFixedString50);
    } else if (key == "[DUMP TYPE]") {
      o.DumpType = FixedText(value, kFixedString25);
    } else if (key == "[FOOD AMOUNT SMALL]") {
      o.FoodAmountSmall = RealOrZero(value);
    } else if (key == "[FOOD AMOUNT MEDIUM]") {
      o.FoodAmountMedium = RealOrZero(value);
    } else if (key == "[FOOD AMOUNT LARGE]") {
      o.FoodAmountLarge = RealOrZero(value);
    } else if (key == "[STRENGTH]") {
      SetInt(value, o.strength);
    } else if (key == "[HEIGHT]") {
      SetInt(value, o.height);
    } else if (key == "[RANGE]") {
      SetInt(value, o.range);
    } else if (key == "[ICON FILE]") {
      report.FileName(key, value, o.iconFile);
    } else if (key == "[ICON IMAGE]") {
      SetInt(value, o.iconImage);
    } else if (key == "[GATE FILE]") {
      report.FileName(key, value, o.gateFile);
    } else if (key == "[GATE IMAGE]") {
      SetInt(value, o.gateImage);
    } else if (key == "[MAIN ENTRANCE]") {
      // These keys need no value: their presence alone claims the role, and a later object with
      // the same key takes it over.
      MainEntranceNum = index;
    } else if (key == "[MAIN FENCE]") {
      MainFenceNum = index;
    } else if (key == "[DEFAULT PATHWAY]") {
      DefaultPathwayNum = index;
    } else if (key == "[FOREST]") {
      ForestNum = index;
    } else if (key == "[WATER]") {
      WaterNum = index;
    } else {
      report.Unknown(key);
    }
  }
}

void MergeZooObjectContinent(int index) {
  MergeContinent(ZooObjectDefs.at(index).Continent, false);
}

void AdjustZooObjectModY(const std::function<int(const std::string& imageName)>& patternHeight) {
  for (TZooObjectData& o : ZooObjectDefs) {
    // Single-row objects are skipped.
    if (o.RoomH <= 1) continue;
    std::string archive;
    // An out-of-range MediaFileID leaves the archive prefix empty. The name is the archive name
    // and FileName joined with no separator.
    if (o.MediaFileID >= 0 && o.MediaFileID < static_cast<int>(ZooObjectFiles.size()))
      archive = ZooObjectFiles[o.MediaFileID].MediaFileName;
    int h = patternHeight(archive + o.FileName);
    if (h < 0) continue;  // no such image: nothing to measure
    // The 64-bit product guards against overflow. Example: height 96, RoomH 2 adds 96*2/12 = 16.
    // The value is added, so each call shifts the objects again.
    o.modY += static_cast<int32_t>(static_cast<int64_t>(h) * o.RoomH / 12);
  }
}

// ---------------------------------------------------------------------------
// People

void ParsePeopleFile(const std::vector<std::string>& lines, int index, TDefIssues* issues,
                     std::string_view source) {
  TPeopleData& p = PeopleDefs.at(index);
  {
    TPeopleData fresh;
    fresh.MediaFileID = p.MediaFileID;
    fresh.ObjectID = p.ObjectID;
    p = std::move(fresh);
  }
  // Set after the reset, whose default ID is 0.
  p.ID = index;
  Reporter report{issues, source};
  for (const std::string& line : lines) {
    std::string_view key, value;
    if (!SplitDefinitionLine(line, key, value)) continue;
    if (key == "[NAME]") {
      p.name = std::string(value);
    } else if (key == "[CHARACTER TYPE]") {
      // Compared case-sensitively, unlike the play modes; any other value keeps the default.
      if (value == "guest")
        p.CharType = ctGuest;
      else if (value == "keeper")
        p.CharType = ctKeeper;
      else if (value == "worker")
        p.CharType = ctWorker;
    } else if (key == "[SEX]") {
      if (value == "male")
        p.CharFemale = false;
      else if (value == "female")
        p.CharFemale = true;
    } else if (key == "[AGE]") {
      if (value == "kid")
        p.CharKid = true;
      else if (value == "grownup")
        p.CharKid = false;
    } else if (key == "[FREQUENCE]") {
      SetInt(value, p.Frequence);
    } else if (key == "[CLICKSOUND MALE]") {
      report.FileName(key, value, p.clickSoundMale);
    } else if (key == "[HIRESOUND MALE]") {
      report.FileName(key, value, p.placeSoundMale);
    } else if (key == "[CLICKSOUND FEMALE]") {
      report.FileName(key, value, p.clickSoundFemale);
    } else if (key == "[HIRESOUND FEMALE]") {
      report.FileName(key, value, p.placeSoundFemale);
    } else if (key == "[FILE]") {
      report.FileName(key, value, p.FileName);
    } else if (key == "[MOD X]") {
      SetInt(value, p.modX);
    } else if (key == "[MOD Y]") {
      SetInt(value, p.modY);
    } else if (key == "[SCALE]") {
      p.scale = RealOrZero(value);
    } else if (key == "[SALARY]") {
      SetInt(value, p.salary);
    } else if (LooksLikeAnimationKey(key)) {
      // Both characters are digits here, so nn is 0..99.
      int nn = (key[1] - '0') * 10 + (key[2] - '0');
      // People animations are numbered 1..12, so "[00 COUNT]" and "[13 START]" are known keys that
      // get reported as out of range and are not stored.
      bool inRange = nn >= 1 && nn <= kPeopleAnimCount;
      TPeopleAnim* anim = inRange ? &p.SpecData[nn] : nullptr;
      bool known = true;
      if (AnimationNumber(key, "START") >= 0) {
        if (anim) SetInt(value, anim->start);
      } else if (AnimationNumber(key, "COUNT") >= 0) {
        if (anim) SetInt(value, anim->count);
      } else if (AnimationNumber(key, "ANIMSPEED") >= 0) {
        if (anim) anim->animSpeed = RealOrZero(value) * 2;
      } else if (AnimationNumber(key, "WALKSPEED") >= 0) {
        if (anim) anim->walkSpeed = RealOrZero(value) * 2;
      } else if (AnimationNumber(key, "PLAYMODE") >= 0) {
        int mode = PlayModeOf(value);
        if (anim && mode >= 0) anim->playMode = static_cast<uint8_t>(mode);
      } else {
        known = false;
      }
      // A key with digits but an unknown word, such as "[05 FOO]", is reported as unknown rather
      // than out of range.
      if (!known)
        report.Unknown(key);
      else if (!inRange)
        report.OutOfRange(key, 1, kPeopleAnimCount);
    } else {
      report.Unknown(key);
    }
  }
}

// ---------------------------------------------------------------------------
// Checks and prices

bool CheckContent(std::string& message) {
  // Writes the message and returns false, so each check below is one line and the first failing
  // check decides the message.
  auto missing = [&](const char* what) {
    message = std::string("Content data files missing: ") + what + ".";
    return false;
  };
  auto anyMissing = [](const auto& nums) {
    return std::any_of(nums.begin(), nums.end(), [](int32_t n) { return n == -1; });
  };
  if (MainEntranceNum == -1) return missing("main entrace");
  if (MainFenceNum == -1) return missing("main fence");
  if (DefaultPathwayNum == -1) return missing("default pathway");
  if (WaterNum == -1) return missing("water");
  if (ForestNum == -1) return missing("forest trees");
  if (anyMissing(SpeciesNums)) return missing("base animal");
  if (anyMissing(VendorNums)) return missing("base vendor");
  if (anyMissing(StatueNums)) return missing("base decoration");
  // Stays -1 only when no species had a [PRICE] value that parsed.
  if (CheapestAnimalNum == -1) return missing("cheapest animal");
  message.clear();
  return true;
}

void ComputePrices(const TPriceParams& params) {
  for (TZooObjectData& o : ZooObjectDefs) {
    // The reset makes an object whose Category matches no entry keep its BasePrice; matching is
    // exact and case-sensitive.
    o.Price = o.BasePrice;
    for (size_t j = 0; j < kPriceCategories.size(); ++j) {
      if (o.Category == kPriceCategories[j]) {
        // Example: BasePrice 250 with factor 1.5 gives 375; BasePrice 5 with factor 0.5 gives 2.5,
        // which ties to even and becomes 2.
        o.Price = RoundHalfEven(static_cast<double>(o.BasePrice) * static_cast<double>(params.category[j]));
      }
    }
  }
  for (TAnimalData& a : AnimalDefs) {
    // Example with the TPriceParams defaults: BasePrice 100 x 100 + 1000 = 11000.
    a.Price = RoundHalfEven(static_cast<double>(a.BasePrice) * static_cast<double>(params.speciesFactor) +
                            static_cast<double>(params.speciesAdd));
  }
}

void ComputePrices() {
  const GameplayRecord& r = CurrentGameplay();
  TPriceParams params;
  params.speciesAdd = r.Int(gp::SpeciesPriceAdd);
  params.speciesFactor = r.Single(gp::SpeciesPriceFactor);
  for (size_t j = 0; j < params.category.size(); ++j)
    params.category[j] = r.Single(gp::CategoryPriceFirst + static_cast<int>(j));
  ComputePrices(params);
}

void ResetDerivedDefinitions() {
  // Also resets SpeciesNums and the cheapest species even though AnimalDefs is kept, so species
  // indices come back only when species files are parsed again.
  ZooObjectDefs.clear();
  PeopleDefs.clear();
  ContinentList.assign(1, "zoo");
  DeadFormNums.clear();
  MainEntranceNum = MainFenceNum = DefaultPathwayNum = ForestNum = WaterNum = -1;
  VendorNums.fill(-1);
  StatueNums.fill(-1);
  SpeciesNums.fill(-1);
  CheapestAnimalPrice = -1;
  CheapestAnimalNum = -1;
}

std::string ObjectTypeKey(int type) {
  static constexpr const char* kNames[] = {
      "none",           "soil",           "fence",  "see",     "food",        "water",
      "trash",          "gift",           "toilet", "shelter", "guest spawn", "research building",
      "visitor center", "resource center"};
  constexpr int kLast = static_cast<int>(std::size(kNames)) - 1;
  // Clamping maps any type outside the table to an end entry: -3 gives "none" and 20 gives
  // "resource center".
  return std::string("[ZOO OBJECT TYPE ") + kNames[std::clamp(type, 0, kLast)] + "]";
}
