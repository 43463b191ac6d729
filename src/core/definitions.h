// Content definitions: the species, zoo object and people records filled from the
// text files inside the archives under DATA/graphics, the values derived from
// them after loading (female and cub data, prices by difficulty, the continent
// list, the well-known indices) and the content checks that stop the game when a
// required object is missing. The modder's guide to the three formats is
// docs/definitions.md; the archives are opened and fed in by shell/resources.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {
class TArchive;
}

// Longest texts the fixed-size fields keep (bytes, cut on a UTF-8 character boundary).
constexpr size_t kFixedString = 255;
constexpr size_t kFixedString50 = 50;
constexpr size_t kFixedString25 = 25;

// ---------------------------------------------------------------------------
// Species

// Play modes of an animation: "fw", "bw", "pp".
enum TPlayMode : uint8_t { pmForward = 0, pmBackward = 1, pmPingPong = 2 };

// One animation of one look of a species.
struct TSpecAnim {
  float animSpeed = 0;  // file value x 2
  uint8_t playMode = pmForward;
  float walkSpeed = 0;  // file value x 2
  int32_t modX = 0;
  int32_t modY = 0;
};

constexpr int kSpecAnimCount = 16;  // animations 0..15

// Looks and needs of a species for one of its three looks.
struct TSpecData {
  bool isSet = false;
  std::string imagePrefix;  // "" male images, "f" female images, "c" cub images
  int32_t modAllX = 0;
  int32_t modAllY = 0;
  float Scale = 1.0f;
  std::array<TSpecAnim, kSpecAnimCount> Data{};
  float hunger = 0;  // food units from empty to full
  float space = 0;   // cells needed
  float water = 0;   // water cells needed
};

// Index into TAnimalData::SpecData.
enum TSpecKind : int { skMale = 1, skFemale = 2, skCub = 3 };

struct TAnimalData {
  int32_t ID = 0;                             // index in AnimalDefs
  std::string MediaFileName;                  // archive file name; image names start with it
  std::shared_ptr<plat::TArchive> MediaFile;  // the open archive
  std::string speciesName = "ANIMAL";         // 50 bytes; translation key stem
  std::string Continent = "Africa";           // wanted cage soil
  int32_t BasePrice = 100;
  int32_t Price = 100;  // at the current difficulty
  int32_t aging = 120;
  int32_t strength = 0;
  int32_t height = 0;
  std::string FoodType = ".meat.";           // 50 bytes, ".food1.food2."
  std::string DumpType = "herbivore small";  // 25 bytes
  bool dangerous = false;
  float animalTagAnimSpeed = 0;
  std::array<TSpecData, 4> SpecData{};  // [1] male/default, [2] female, [3] cub; [0] unused
};

// ---------------------------------------------------------------------------
// Zoo objects

enum TZooObjectType : uint8_t {
  otNone = 0,
  otSoil,
  otFence,
  otSee,
  otFood,
  otWater,
  otTrash,
  otGift,
  otToilet,
  otShelter,
  otGuestSpawn,
  otResearchBuilding,
  otVisitorCenter,
  otResourceCenter
};

// The dictionary key of an object type's name, "[ZOO OBJECT TYPE food]" and
// so on; a type beyond the known ones reads as the last.
std::string ObjectTypeKey(int type);

enum TZooObjectImageType : uint8_t {
  itStill = 0,
  itSoil,
  itFence,
  itPathway,
  itRotate2,
  itRotate4,
  itAnimate,
  itWater
};

struct TZooObjectData {
  int32_t MediaFileID = 0;  // index into ZooObjectFiles
  std::string ObjectID;     // record key up to its first "."
  std::string Name = "ZooObject";
  std::string FileName;  // image name inside the archive
  std::string Category = "Scenery Items";
  std::string Continent;
  TZooObjectType ObjectType = otNone;
  int32_t BasePrice = 100;
  int32_t Price = 100;
  int32_t Points = 0;
  int32_t RoomW = 1;
  int32_t RoomH = 1;
  bool Blocking = false;
  std::string clickSound;  // file under DATA/sound/
  std::string placeSound;  // file under DATA/sound/
  std::string FoodType;    // 50 bytes
  float FoodAmountSmall = 1.0f;
  float FoodAmountMedium = 5.0f;
  float FoodAmountLarge = 10.0f;
  std::string DumpType;  // 25 bytes
  int32_t Infect = 0;    // 0..255
  std::string dead;      // 50 bytes: dead form of the objects whose Name contains it
  int32_t strength = 1;
  int32_t height = 1;
  int32_t range = 1;
  std::string iconFile;
  int32_t iconImage = 0;
  int32_t modX = 0;
  int32_t modY = 0;
  float scale = 1.0f;
  float animSpeed = 0;  // file value x 2
  uint8_t animPlayType = pmForward;
  TZooObjectImageType imageType = itStill;
  uint8_t ImageStart = 0;
  uint8_t ImageCount = 1;
  std::string gateFile;
  int32_t gateImage = 0;
};

// An open content archive of zoo objects or people.
struct TZooObjectFile {
  std::string MediaFileName;
  std::shared_ptr<plat::TArchive> MediaFile;
};
using TPeopleFile = TZooObjectFile;

// ---------------------------------------------------------------------------
// People

enum TCharType : uint8_t { ctGuest = 0, ctKeeper, ctWorker };

struct TPeopleAnim {
  int32_t start = 0;  // first pattern
  int32_t count = 0;  // frames
  float animSpeed = 0;
  uint8_t playMode = pmForward;
  float walkSpeed = 0;
};

constexpr int kPeopleAnimCount = 12;  // animations 1..12

struct TPeopleData {
  int32_t ID = 0;
  int32_t MediaFileID = 0;  // index into PeopleFiles
  std::string ObjectID;
  std::string name;
  TCharType CharType = ctGuest;
  bool CharFemale = false;
  bool CharKid = false;
  int32_t Frequence = 1;
  std::string clickSoundMale;
  std::string placeSoundMale;
  std::string clickSoundFemale;
  std::string placeSoundFemale;
  std::string FileName;
  int32_t modX = 0;
  int32_t modY = 0;
  float scale = 1.0f;
  int32_t salary = 0;
  std::array<TPeopleAnim, kPeopleAnimCount + 1> SpecData{};  // [1..12]; [0] unused
};

// ---------------------------------------------------------------------------
// Loaded definitions and the indices derived from them

extern std::vector<TAnimalData> AnimalDefs;
extern std::vector<TZooObjectData> ZooObjectDefs;
extern std::vector<TPeopleData> PeopleDefs;
extern std::vector<TZooObjectFile> ZooObjectFiles;
extern std::vector<TPeopleFile> PeopleFiles;

// Cage soils offered in the buy panel: "zoo" first, then every continent named
// by a species or a zoo object (25 bytes each).
extern std::vector<std::string> ContinentList;

// Zoo object indices carrying a [DEAD] value, in loading order.
extern std::vector<int32_t> DeadFormNums;

// Well-known definition indices, -1 while absent.
extern int32_t MainEntranceNum;
extern int32_t MainFenceNum;
extern int32_t DefaultPathwayNum;
extern int32_t ForestNum;
extern int32_t WaterNum;
extern std::array<int32_t, 5> VendorNums;
extern std::array<int32_t, 6> StatueNums;
extern std::array<int32_t, 11> SpeciesNums;
extern int32_t CheapestAnimalPrice;
extern int32_t CheapestAnimalNum;

// Names the well-known indices stand for, in index order.
extern const std::array<const char*, 5> kVendorNames;
extern const std::array<const char*, 6> kStatueNames;
extern const std::array<const char*, 11> kSpeciesNames;
// The price categories of zoo objects, in the order of their multipliers
// (GameplayParams entries 45..54).
extern const std::array<const char*, 10> kPriceCategories;

// ---------------------------------------------------------------------------
// Parsing

// What a parser noticed besides the values it stored. The game ignores unknown
// keys; the content checker lists them. Refused values are content errors.
struct TDefIssues {
  std::vector<std::string> unknownKeys;  // "<source>: [KEY]"
  std::vector<std::string> errors;       // full messages, naming the source file
};

// Empties every definition array and list, sets every well-known index and the
// cheapest price to -1 and the continent list to ["zoo"].
void ResetDefinitions();

// Splits a "[KEY] value" line. False when the line does not start with "[" or
// has no "]". The value starts two characters after the "]".
bool SplitDefinitionLine(std::string_view line, std::string_view& key, std::string_view& value);

// Species kind of a file record of an animal archive: 2 for keys starting with
// "f", 3 for "c", else 1.
int SpeciesFileKind(std::string_view recordKey);

// Record key up to its first "." ("lion_fence.txt" -> "lion_fence").
std::string ObjectIDFromKey(std::string_view recordKey);

// Resets AnimalDefs[index] to the species defaults; called before the first
// file of the archive (MediaFileName and MediaFile are kept).
void ResetAnimalData(int index);
// Parses one text file of animal archive `index` into look `kind` (1..3).
// `source` names the file in messages ("anlion.asvf/animal.txt").
void ParseAnimalFile(const std::vector<std::string>& lines, int kind, int index, TDefIssues* issues = nullptr,
                     std::string_view source = {});
// Female and cub looks derived from the male one, after all files of a species.
void DeriveAnimalData(int index);
// Adds "[<name> F]" and "[<name> M]" with the text of "[<name>]" when the
// dictionary has no entry for them.
void AddSpeciesTranslationFallbacks(int index);
// Merges the species' continent into ContinentList (with its partial sort).
void MergeSpeciesContinent(int index);

// Parses one zoo object text file into ZooObjectDefs[index] (which already has
// MediaFileID and ObjectID; every other field is reset to its default first).
void ParseZooObjectFile(const std::vector<std::string>& lines, int index, TDefIssues* issues = nullptr,
                        std::string_view source = {});
// Appends the object's continent to ContinentList when it is new.
void MergeZooObjectContinent(int index);
// Moves multi-row objects (RoomH > 1) down by pattern height x RoomH div 12.
// patternHeight returns the pattern height of an image name, or -1 when there
// is no such image (the object is then left as it is).
void AdjustZooObjectModY(const std::function<int(const std::string& imageName)>& patternHeight);

// Parses one people text file into PeopleDefs[index] (which already has
// MediaFileID and ObjectID; the other fields are reset first).
void ParsePeopleFile(const std::vector<std::string>& lines, int index, TDefIssues* issues = nullptr,
                     std::string_view source = {});

// The content checks in their order. False with the message of the first
// failing check ("Content data files missing: main entrace." ...).
bool CheckContent(std::string& message);

// Prices at one difficulty: the GameplayParams entries the prices read.
struct TPriceParams {
  int32_t speciesAdd = 1000;                                     // entry 41
  float speciesFactor = 100.0f;                                  // entry 42
  std::array<float, 10> category{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};  // entries 45..54
};
// Price of every species (round(BasePrice x factor + add)) and zoo object
// (round(BasePrice x its category's factor), other categories keep BasePrice).
// Rounding is to the nearest integer, ties to even.
void ComputePrices(const TPriceParams& params);

// True when a content-supplied file name stays inside DATA/: no ".." part and
// not an absolute path (no leading "/" or "\", no drive letter).
bool IsSafeContentFileName(std::string_view name);

// Cuts text to at most maxBytes without splitting a UTF-8 character.
std::string FixedText(std::string_view text, size_t maxBytes);

// ComputePrices with the entries of GameplayParams at GameState.difficulty (new
// game and load call it, since prices depend on the difficulty).
void ComputePrices();

// Empties what loading the definition texts fills, keeping AnimalDefs (with its
// archives), ZooObjectFiles and PeopleFiles: ZooObjectDefs, PeopleDefs, the dead
// forms, the well-known indices and the cheapest price (-1), ContinentList = ["zoo"].
void ResetDerivedDefinitions();
