/*
 * Tests how definition text lines are parsed into species, zoo object and people records, and how
 * those records are then checked and post-processed. Each species or object is built through the
 * same calls the loader uses: parse each file, merge its continent, and for species derive the
 * female and cub once at the end. Those calls fill shared global tables and markers such as
 * AnimalDefs, ZooObjectDefs, ContinentList, CheapestAnimalNum and the well-known object numbers.
 * Because every test reads that shared state, each test starts and ends with ResetDefinitions.
 * Later tests cover the passes that run on finished tables: prices, image offsets, content checks
 * and translation fallbacks.
 */
#include "core/definitions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/translate.h"

namespace {

using Lines = std::vector<std::string>;

// Fixture whose helpers append one record to a global table and return its index, so a test can
// add several records and compare the indices with the markers the parser sets.
class Definitions : public ::testing::Test {
 protected:
  // The definition tables and markers are globals, so without these resets one test's records and
  // markers would leak into the next.
  void SetUp() override { ResetDefinitions(); }
  void TearDown() override { ResetDefinitions(); }

  // A species parsed from its files: {record key, lines} in archive order.
  int AddSpecies(const std::vector<std::pair<std::string, Lines>>& files, TDefIssues* issues = nullptr) {
    // The new record's index is the table size before the append, so indices follow the order the
    // helper is called in.
    int i = static_cast<int>(AnimalDefs.size());
    AnimalDefs.emplace_back();
    ResetAnimalData(i);
    for (const auto& [key, lines] : files) {
      // The source label is the text that prefixes each unknown-key report and error for this
      // file, as UnknownKeysAreReported shows.
      ParseAnimalFile(lines, SpeciesFileKind(key), i, issues, "an-test.asvf | " + key);
      // The continent is merged after each file, so a later file's continent both joins
      // ContinentList and replaces the record's continent.
      MergeSpeciesContinent(i);
    }
    // Derivation runs once, after every file is parsed, so the female and cub are computed from
    // the complete male data whatever order the files came in.
    DeriveAnimalData(i);
    return i;
  }
  int AddObject(const Lines& lines, TDefIssues* issues = nullptr, int mediaFileID = 0) {
    int i = static_cast<int>(ZooObjectDefs.size());
    ZooObjectDefs.emplace_back();
    // MediaFileID is set before parsing and picks the ZooObjectFiles entry whose name
    // AdjustZooObjectModY puts in front of the object's [FILE].
    ZooObjectDefs[i].MediaFileID = mediaFileID;
    ZooObjectDefs[i].ObjectID = "obj" + std::to_string(i);
    ParseZooObjectFile(lines, i, issues, "objects.asvf | obj.txt");
    MergeZooObjectContinent(i);
    return i;
  }
  int AddPeople(const Lines& lines, TDefIssues* issues = nullptr) {
    int i = static_cast<int>(PeopleDefs.size());
    PeopleDefs.emplace_back();
    ParsePeopleFile(lines, i, issues, "people.asvf | guest.txt");
    return i;
  }
};

// The key runs from a leading '[' to the first ']', and the value starts two characters later. For
// "[A]] x" that skips the second ']' and leaves " x".
TEST(DefinitionLine, KeyAndValue) {
  struct Case {
    const char* line;
    bool ok;
    const char* key;
    const char* value;
  } cases[] = {
      {"[NAME] Lion", true, "[NAME]", "Lion"},
      {"[NAME]Lion", true, "[NAME]", "ion"},  // no separator: the first character is lost
      {"[NAME]", true, "[NAME]", ""},
      {"[NAME] ", true, "[NAME]", ""},
      {"[A]] x", true, "[A]", " x"},
      {"NAME] Lion", false, "", ""},
      {" [NAME] Lion", false, "", ""},
      {"[NAME Lion", false, "", ""},
      {"", false, "", ""},
  };
  for (const Case& c : cases) {
    std::string_view key, value;
    // ASSERT stops the test at the first wrong result, so the key and value checks below only run
    // on lines that split.
    ASSERT_EQ(SplitDefinitionLine(c.line, key, value), c.ok) << c.line;
    if (!c.ok) continue;
    EXPECT_EQ(key, c.key) << c.line;
    EXPECT_EQ(value, c.value) << c.line;
  }
}

TEST(DefinitionLine, RecordKeys) {
  EXPECT_EQ(SpeciesFileKind("female.txt"), skFemale);
  EXPECT_EQ(SpeciesFileKind("cub.txt"), skCub);
  EXPECT_EQ(SpeciesFileKind("animal.txt"), skMale);
  // Only the exact lowercase keys pick female or cub. Every other key, including a capitalised
  // one, is read as the male file.
  EXPECT_EQ(SpeciesFileKind("Female.txt"), skMale);  // keys are case-sensitive
  EXPECT_EQ(ObjectIDFromKey("lion_fence.txt"), "lion_fence");
  // The object ID is the key up to its first dot, so "a.b.txt" gives "a" and a key without a dot
  // is kept whole.
  EXPECT_EQ(ObjectIDFromKey("a.b.txt"), "a");
  EXPECT_EQ(ObjectIDFromKey("plain"), "plain");
}

// A file with no recognised keys still marks the male as set and shows every default the parser
// puts in.
TEST_F(Definitions, SpeciesDefaults) {
  int i = AddSpecies({{"animal.txt", {"just a comment"}}});
  const TAnimalData& a = AnimalDefs[i];
  EXPECT_EQ(a.ID, i);
  EXPECT_EQ(a.speciesName, "ANIMAL");
  EXPECT_EQ(a.Continent, "Africa");
  EXPECT_EQ(a.BasePrice, 100);
  EXPECT_EQ(a.aging, 120);
  EXPECT_EQ(a.FoodType, ".meat.");
  EXPECT_EQ(a.DumpType, "herbivore small");
  EXPECT_FALSE(a.dangerous);
  EXPECT_TRUE(a.SpecData[skMale].isSet);
  EXPECT_FLOAT_EQ(a.SpecData[skMale].hunger, 10);
  EXPECT_FLOAT_EQ(a.SpecData[skMale].space, 10);
  EXPECT_FLOAT_EQ(a.SpecData[skMale].water, 0);
  EXPECT_FLOAT_EQ(a.SpecData[skMale].Scale, 1.0f);
  // Without a [PRICE] line the species never becomes a candidate for the cheapest animal, so the
  // marker keeps -1.
  EXPECT_EQ(CheapestAnimalNum, -1);  // no [PRICE] line
}

// With only a male file, DeriveAnimalData builds the female and cub from the male: they keep its
// look but get their own scale and needs.
TEST_F(Definitions, MaleOnlySpeciesGetsDerivedFemaleAndCub) {
  int i = AddSpecies({{"animal.txt",
                       {"[NAME] Lion", "[SCALE] 1.2", "[HUNGER] 20", "[SPACE NEEDED] 15", "[WATER] 3",
                        "[MOD X] 4", "[MOD Y] -2", "[01 ANIMSPEED] 1", "[04 WALKSPEED] 2"}}});
  const TAnimalData& a = AnimalDefs[i];
  const TSpecData& m = a.SpecData[skMale];
  const TSpecData& f = a.SpecData[skFemale];
  const TSpecData& c = a.SpecData[skCub];
  ASSERT_TRUE(f.isSet);
  ASSERT_TRUE(c.isSet);
  // The female uses the male's images and offsets at scale 1.0.
  EXPECT_EQ(f.imagePrefix, "");
  EXPECT_EQ(f.modAllX, 4);
  EXPECT_EQ(f.modAllY, -2);
  // Speeds are stored at twice the file value, so 1 and 2 from the male file read as 2 and 4 here.
  EXPECT_FLOAT_EQ(f.Data[1].animSpeed, 2.0f);
  EXPECT_FLOAT_EQ(f.Data[4].walkSpeed, 4.0f);
  EXPECT_FLOAT_EQ(f.Scale, 1.0f);
  // Female needs from male hunger 20, space 15, water 3: hunger 20 x 0.8 = 16, space 15 x 0.9 =
  // 13.5 rounded up to 14, water 3 x 0.9 = 2.7 rounded up to 3.
  EXPECT_FLOAT_EQ(f.hunger, 16.0f);  // x 0.8
  EXPECT_FLOAT_EQ(f.space, 14.0f);   // ceil(13.5)
  EXPECT_FLOAT_EQ(f.water, 3.0f);    // ceil(2.7)
  // The cub: scale 0.6 and half the male's needs, rounded up.
  EXPECT_FLOAT_EQ(c.Scale, 0.6f);
  // Cub needs are half of the male's, rounded up: hunger 20 / 2 = 10, space 15 / 2 = 7.5 gives 8,
  // water 3 / 2 = 1.5 gives 2.
  EXPECT_FLOAT_EQ(c.hunger, 10.0f);
  EXPECT_FLOAT_EQ(c.space, 8.0f);  // ceil(7.5)
  EXPECT_FLOAT_EQ(c.water, 2.0f);  // ceil(1.5)
  EXPECT_EQ(c.modAllX, 4);
  EXPECT_FLOAT_EQ(c.Data[1].animSpeed, 2.0f);
  // Derivation leaves the male's own scale of 1.2 as it is.
  EXPECT_FLOAT_EQ(m.Scale, 1.2f);
}

// A female file sets the female's look: image prefix, offsets and speeds. Its scale and needs are
// still replaced by values derived from the male.
TEST_F(Definitions, OwnFemaleFileKeepsItsLookButNeedsAreDerived) {
  int i =
      AddSpecies({{"animal.txt", {"[HUNGER] 10", "[SPACE NEEDED] 10"}},
                  {"female.txt",
                   {"[USE IMAGE] Female", "[SCALE] 0.9", "[HUNGER] 99", "[MOD X] 7", "[02 ANIMSPEED] 0,5"}}});
  const TAnimalData& a = AnimalDefs[i];
  const TSpecData& f = a.SpecData[skFemale];
  EXPECT_EQ(f.imagePrefix, "f");
  EXPECT_EQ(f.modAllX, 7);
  EXPECT_FLOAT_EQ(f.Data[2].animSpeed, 1.0f);
  // The file's [SCALE] 0.9 is overwritten, since every female ends at scale 1.0.
  EXPECT_FLOAT_EQ(f.Scale, 1.0f);   // forced
  EXPECT_FLOAT_EQ(f.hunger, 8.0f);  // from the male, not the file's 99
  // Male space 10 x 0.9 = 9. The female file gave no space, and it would be overwritten anyway.
  EXPECT_FLOAT_EQ(f.space, 9.0f);
  // The cub copies the female's look.
  const TSpecData& c = a.SpecData[skCub];
  EXPECT_EQ(c.imagePrefix, "f");
  EXPECT_EQ(c.modAllX, 7);
  // Cub hunger is half the male's 10, even though the look came from the female.
  EXPECT_FLOAT_EQ(c.hunger, 5.0f);
  // The male look is untouched by the female file.
  EXPECT_EQ(a.SpecData[skMale].imagePrefix, "");
  EXPECT_FLOAT_EQ(a.SpecData[skMale].Data[2].animSpeed, 0.0f);
}

TEST_F(Definitions, CubFileWithoutUseImageUsesMaleImages) {
  // The cub file's [SCALE] 0.4 is overwritten with 0.6. Without [USE IMAGE] the cub keeps the
  // male's empty image prefix.
  int i = AddSpecies({{"animal.txt", {}}, {"cub.txt", {"[SCALE] 0.4"}}});
  const TSpecData& c = AnimalDefs[i].SpecData[skCub];
  EXPECT_EQ(c.imagePrefix, "");
  EXPECT_FLOAT_EQ(c.Scale, 0.6f);
  EXPECT_EQ(AnimalDefs[i].SpecData[skFemale].imagePrefix, "");
}

// Derivation needs a set male. Without one, the female keeps the values parsed from its file, and
// the cub is still marked set at scale 0.6.
TEST_F(Definitions, SpeciesWithoutMaleFileDerivesNothingFromIt) {
  int i = AddSpecies({{"female.txt", {"[HUNGER] 12"}}});
  const TAnimalData& a = AnimalDefs[i];
  EXPECT_FALSE(a.SpecData[skMale].isSet);
  EXPECT_FLOAT_EQ(a.SpecData[skFemale].hunger, 12.0f);  // not derived without a male
  EXPECT_TRUE(a.SpecData[skCub].isSet);
  EXPECT_FLOAT_EQ(a.SpecData[skCub].Scale, 0.6f);
}

// Animation keys carry a two-digit index that must lie in 0..15. A decimal comma is read like a
// point, and speeds are stored doubled. The tag speed is the exception and is kept as written.
TEST_F(Definitions, AnimationKeys) {
  TDefIssues issues;
  int i = AddSpecies(
      {{"animal.txt",
        {"[01 ANIMSPEED] 1.5", "[04 WALKSPEED] 0,5", "[03 PLAYMODE] PP", "[05 PLAYMODE] bw",
         "[06 PLAYMODE] sideways", "[02 MOD X] 5", "[02 MOD Y] -3", "[00 ANIMSPEED] 2", "[15 WALKSPEED] 1",
         "[MOD X] 7", "[TAG ANIMSPEED] 2,5", "[16 ANIMSPEED] 9", "[99 MOD X] 1"}}},
      &issues);
  const TAnimalData& a = AnimalDefs[i];
  const TSpecData& m = a.SpecData[skMale];
  EXPECT_FLOAT_EQ(m.Data[1].animSpeed, 3.0f);
  EXPECT_FLOAT_EQ(m.Data[4].walkSpeed, 1.0f);
  EXPECT_EQ(m.Data[3].playMode, pmPingPong);
  EXPECT_EQ(m.Data[5].playMode, pmBackward);
  // Play-mode words are read in any case: "PP" and "bw" match, while an unknown word keeps the
  // default forward mode.
  EXPECT_EQ(m.Data[6].playMode, pmForward);  // unknown word leaves it
  EXPECT_EQ(m.Data[2].modX, 5);
  EXPECT_EQ(m.Data[2].modY, -3);
  EXPECT_FLOAT_EQ(m.Data[0].animSpeed, 4.0f);
  EXPECT_FLOAT_EQ(m.Data[15].walkSpeed, 2.0f);
  // A key without an index prefix is the species-wide offset and does not touch any animation
  // slot.
  EXPECT_EQ(m.modAllX, 7);  // the plain key is not animation "MO"
  EXPECT_EQ(m.Data[7].modX, 0);
  EXPECT_FLOAT_EQ(a.animalTagAnimSpeed, 2.5f);
  // Index 16 and index 99 fall outside 0..15, so both lines are reported as unknown keys, in file
  // order.
  ASSERT_EQ(issues.unknownKeys.size(), 2u);
  EXPECT_NE(issues.unknownKeys[0].find("[16 ANIMSPEED]"), std::string::npos);
  EXPECT_NE(issues.unknownKeys[1].find("[99 MOD X]"), std::string::npos);
}

// Integer keys that fail to parse keep their previous value: the default 120 for aging, the
// earlier 3 for strength, 100 for the price. Real-valued keys that fail to parse become 0.
TEST_F(Definitions, UnparsableNumbers) {
  int i = AddSpecies(
      {{"animal.txt",
        {"[AGING] old", "[STRENGTH] 3", "[STRENGTH] x", "[SCALE] big", "[HUNGER] 1.2.3", "[PRICE] cheap"}}});
  const TAnimalData& a = AnimalDefs[i];
  EXPECT_EQ(a.aging, 120);  // integers that do not parse leave the field
  EXPECT_EQ(a.strength, 3);
  EXPECT_EQ(a.BasePrice, 100);
  // The unparsed price never sets a cheapest animal, so the marker stays -1.
  EXPECT_EQ(CheapestAnimalNum, -1);
  EXPECT_FLOAT_EQ(a.SpecData[skMale].Scale, 0.0f);  // reals that do not parse store 0
  EXPECT_FLOAT_EQ(a.SpecData[skMale].hunger, 0.0f);
}

// Only "no" is given for [DANGEROUS], yet the flag is set, so the presence of the key turns it on
// whatever its value.
TEST_F(Definitions, SpeciesKeys) {
  int i = AddSpecies({{"animal.txt",
                       {"[NAME] Polar Bear", "[DANGEROUS] no", "[CONTINENT] Arctic", "[AGING] 90",
                        "[STRENGTH] 4", "[HEIGHT] 2", "[FOOD TYPE] .fish.meat.",
                        "[DUMP TYPE] carnivore large", "[SCALE] 0,75", "[WATER] 4.5"}}});
  const TAnimalData& a = AnimalDefs[i];
  EXPECT_EQ(a.speciesName, "Polar Bear");
  EXPECT_TRUE(a.dangerous);
  EXPECT_EQ(a.Continent, "Arctic");
  EXPECT_EQ(a.aging, 90);
  EXPECT_EQ(a.strength, 4);
  EXPECT_EQ(a.height, 2);
  EXPECT_EQ(a.FoodType, ".fish.meat.");
  EXPECT_EQ(a.DumpType, "carnivore large");
  EXPECT_FLOAT_EQ(a.SpecData[skMale].Scale, 0.75f);
  EXPECT_FLOAT_EQ(a.SpecData[skMale].water, 4.5f);
  // The species name is looked up among the well-known species, and its slot in SpeciesNums
  // receives this record's index.
  EXPECT_EQ(SpeciesNums[10], i);
}

TEST_F(Definitions, FixedSizeTextsAreCut) {
  std::string longName(60, 'x');
  std::string longDump = "dung " + std::string(30, 'y');
  int i = AddSpecies({{"animal.txt", {"[NAME] " + longName, "[DUMP TYPE] " + longDump}}});
  // Names are cut to 50 bytes and dump types to 25. The FixedText check below shows that a cut
  // landing inside a two-byte UTF-8 sequence drops the whole sequence, leaving 24 bytes.
  EXPECT_EQ(AnimalDefs[i].speciesName.size(), 50u);
  EXPECT_EQ(AnimalDefs[i].DumpType.size(), 25u);
  // A UTF-8 character is never split.
  EXPECT_EQ(FixedText(std::string(24, 'a') + "\xC3\xA9", 25), std::string(24, 'a'));
}

// The cheapest species is tracked as each species is added. ComputePrices then turns base prices
// into prices for the current difficulty.
TEST_F(Definitions, CheapestSpeciesAndPriceByDifficulty) {
  AddSpecies({{"animal.txt", {"[PRICE] 300"}}});
  int cheap = AddSpecies({{"animal.txt", {"[PRICE] 50"}}});
  // Only a strictly lower price replaces the current cheapest, so the second species priced 50
  // does not take its place.
  AddSpecies({{"animal.txt", {"[PRICE] 50"}}});  // a tie keeps the first
  AddSpecies({{"animal.txt", {"[PRICE] 200"}}});
  EXPECT_EQ(CheapestAnimalNum, cheap);
  EXPECT_EQ(CheapestAnimalPrice, 50);

  // Reset the gameplay parameters so ComputePrices without arguments uses the default factors for
  // difficulty 1.
  ResetGameplayParams();
  GameState.difficulty = 1;
  ComputePrices();
  // At difficulty 1 a species costs base x 100 + 1000: 50 gives 6000 and 300 gives 31000.
  EXPECT_EQ(AnimalDefs[cheap].Price, 6000);  // 50 x 100 + 1000
  EXPECT_EQ(AnimalDefs[0].Price, 31000);
}

// ContinentList starts with "zoo". A species with an unknown continent appends it, and from four
// entries on a single sorting pass runs that can leave the list only partly in order.
TEST_F(Definitions, ContinentListIsPartlySorted) {
  AddSpecies({{"animal.txt", {"[CONTINENT] Europe"}}});
  AddSpecies({{"animal.txt", {"[CONTINENT] Africa"}}});
  // Three entries: no sorting yet.
  EXPECT_EQ(ContinentList, (std::vector<std::string>{"zoo", "Europe", "Africa"}));
  AddSpecies({{"animal.txt", {"[CONTINENT] Asia"}}});
  // The fourth entry starts the one-pass sort: Africa moves before Europe.
  EXPECT_EQ(ContinentList, (std::vector<std::string>{"zoo", "Africa", "Europe", "Asia"}));
  AddSpecies({{"animal.txt", {"[CONTINENT] Europe"}}});  // known: nothing happens
  AddSpecies({{"animal.txt", {"[CONTINENT] "}}});        // empty: nothing happens
  AddSpecies({{"animal.txt", {"[CONTINENT] Aaa"}}});
  // The new "Aaa" moves up to just after "zoo", while "Europe" stays before "Asia", because the
  // pass does not fully sort.
  EXPECT_EQ(ContinentList, (std::vector<std::string>{"zoo", "Aaa", "Africa", "Europe", "Asia"}));
  // Zoo objects append without sorting.
  AddObject({"[CONTINENT] Abc"});
  AddObject({"[CONTINENT] zoo"});
  AddObject({});
  EXPECT_EQ(ContinentList, (std::vector<std::string>{"zoo", "Aaa", "Africa", "Europe", "Asia", "Abc"}));
}

TEST_F(Definitions, ContinentOfEveryFileIsMerged) {
  AddSpecies({{"animal.txt", {"[CONTINENT] Asia"}}, {"female.txt", {"[CONTINENT] Europe"}}});
  EXPECT_EQ(ContinentList, (std::vector<std::string>{"zoo", "Asia", "Europe"}));
  // The female file was merged last, so its continent replaces the male's on the record, and both
  // continents are listed.
  EXPECT_EQ(AnimalDefs[0].Continent, "Europe");
}

// Unknown keys are recorded as "<source label>: <key>" in parse order across all three kinds of
// record. Keys match case-sensitively, so "[name]" is unknown. People animation keys need an index
// their table accepts.
TEST_F(Definitions, UnknownKeysAreReported) {
  TDefIssues issues;
  AddSpecies({{"animal.txt", {"[COLOUR] red", "[name] lower case", "[NAME] Lion"}}}, &issues);
  AddObject({"[SHINY] yes", "[ROOM WIDTH] 2"}, &issues);
  AddPeople({"[HAT] big", "[05 JUMP] 2"}, &issues);
  EXPECT_EQ(issues.unknownKeys, (std::vector<std::string>{
                                    "an-test.asvf | animal.txt: [COLOUR]",
                                    "an-test.asvf | animal.txt: [name]", "objects.asvf | obj.txt: [SHINY]",
                                    "people.asvf | guest.txt: [HAT]", "people.asvf | guest.txt: [05 JUMP]"}));
  // Unknown keys are only reported, never counted as errors.
  EXPECT_TRUE(issues.errors.empty());
}

// An object file without keys keeps the defaults, and its price starts equal to its base price
// before ComputePrices runs.
TEST_F(Definitions, ZooObjectDefaults) {
  int i = AddObject({"no keys here"});
  const TZooObjectData& o = ZooObjectDefs[i];
  EXPECT_EQ(o.ObjectID, "obj0");
  EXPECT_EQ(o.Name, "ZooObject");
  EXPECT_EQ(o.Category, "Scenery Items");
  EXPECT_EQ(o.ObjectType, otNone);
  EXPECT_EQ(o.BasePrice, 100);
  EXPECT_EQ(o.Price, 100);
  EXPECT_EQ(o.RoomW, 1);
  EXPECT_EQ(o.RoomH, 1);
  EXPECT_FLOAT_EQ(o.FoodAmountSmall, 1.0f);
  EXPECT_FLOAT_EQ(o.FoodAmountMedium, 5.0f);
  EXPECT_FLOAT_EQ(o.FoodAmountLarge, 10.0f);
  EXPECT_EQ(o.strength, 1);
  EXPECT_EQ(o.height, 1);
  EXPECT_EQ(o.range, 1);
  EXPECT_FLOAT_EQ(o.scale, 1.0f);
  EXPECT_EQ(o.imageType, itStill);
  EXPECT_EQ(o.ImageStart, 0);
  EXPECT_EQ(o.ImageCount, 1);
}

// Covers each object key the parser reads. Text values are kept as written, [ANIMSPEED] is doubled
// (0,25 gives 0.5), and the play-mode word matches in any case.
TEST_F(Definitions, ZooObjectKeys) {
  int i = AddObject({"[NAME] Big Rock",
                     "[FILE] rock_128x96",
                     "[CATEGORY] Habitat",
                     "[CONTINENT] Asia",
                     "[PRICE] 250",
                     "[POINTS] 12",
                     "[ROOM WIDTH] 2",
                     "[ROOM HEIGHT] 3",
                     "[CLICKSOUND] rock.wav",
                     "[PLACESOUND] sub/put.wav",
                     "[FOOD TYPE] Hay",
                     "[FOOD AMOUNT SMALL] 2,5",
                     "[DUMP TYPE] big",
                     "[INFECT] 40",
                     "[STRENGTH] 3",
                     "[HEIGHT] 4",
                     "[RANGE] 6",
                     "[ICON FILE] icons_32x32",
                     "[ICON IMAGE] 5",
                     "[MOD X] -4",
                     "[MOD Y] 9",
                     "[SCALE] 0.5",
                     "[ANIMSPEED] 0,25",
                     "[PLAYMODE] Pp",
                     "[IMAGE START] 8",
                     "[IMAGE COUNT] 4",
                     "[GATE FILE] gate_128x128",
                     "[GATE IMAGE] 2"});
  const TZooObjectData& o = ZooObjectDefs[i];
  EXPECT_EQ(o.Name, "Big Rock");
  EXPECT_EQ(o.FileName, "rock_128x96");
  EXPECT_EQ(o.Category, "Habitat");
  EXPECT_EQ(o.Continent, "Asia");
  EXPECT_EQ(o.BasePrice, 250);
  EXPECT_EQ(o.Points, 12);
  EXPECT_EQ(o.RoomW, 2);
  EXPECT_EQ(o.RoomH, 3);
  EXPECT_EQ(o.clickSound, "rock.wav");
  EXPECT_EQ(o.placeSound, "sub/put.wav");
  EXPECT_EQ(o.FoodType, "Hay");
  EXPECT_FLOAT_EQ(o.FoodAmountSmall, 2.5f);
  EXPECT_EQ(o.DumpType, "big");
  EXPECT_EQ(o.Infect, 40);
  EXPECT_EQ(o.strength, 3);
  EXPECT_EQ(o.height, 4);
  EXPECT_EQ(o.range, 6);
  EXPECT_EQ(o.iconFile, "icons_32x32");
  EXPECT_EQ(o.iconImage, 5);
  EXPECT_EQ(o.modX, -4);
  EXPECT_EQ(o.modY, 9);
  EXPECT_FLOAT_EQ(o.scale, 0.5f);
  EXPECT_FLOAT_EQ(o.animSpeed, 0.5f);
  EXPECT_EQ(o.animPlayType, pmPingPong);
  EXPECT_EQ(o.ImageStart, 8);
  EXPECT_EQ(o.ImageCount, 4);
  EXPECT_EQ(o.gateFile, "gate_128x128");
  EXPECT_EQ(o.gateImage, 2);
}

// Each case resets the tables, so every line is parsed into a fresh object and no earlier case's
// type carries over.
TEST_F(Definitions, ZooObjectWords) {
  struct Case {
    const char* line;
    TZooObjectType type;
    TZooObjectImageType image;
  } cases[] = {
      {"[OBJECT TYPE] food", otFood, itStill},
      {"[OBJECT TYPE] Food", otNone, itStill},  // object types are exact
      {"[OBJECT TYPE] guest spawn", otGuestSpawn, itStill},
      {"[OBJECT TYPE] resource center", otResourceCenter, itStill},
      {"[OBJECT TYPE] see", otSee, itStill},
      {"[IMAGE TYPE] Animate", otNone, itAnimate},  // image types take any case
      {"[IMAGE TYPE] ROTATE 4", otNone, itRotate4},
      {"[IMAGE TYPE] rotate 2", otNone, itRotate2},
      {"[IMAGE TYPE] Water", otNone, itWater},
      {"[IMAGE TYPE] fence", otNone, itFence},
      {"[IMAGE TYPE] soil", otNone, itSoil},
      {"[IMAGE TYPE] pathway", otNone, itStill},  // no word gives the pathway type
  };
  // Object-type words must match exactly. Image-type words match in any case, and a word outside
  // the list keeps the still image type.
  for (const Case& c : cases) {
    ResetDefinitions();
    int i = AddObject({c.line});
    EXPECT_EQ(ZooObjectDefs[i].ObjectType, c.type) << c.line;
    EXPECT_EQ(ZooObjectDefs[i].imageType, c.image) << c.line;
  }
}

// Image start, image count and infect fit in one byte. A value outside 0..255, or one that does
// not parse, keeps the default (start 0, count 1, infect 0), while 0 and 255 are accepted.
TEST_F(Definitions, ByteKeysKeepOnly0To255) {
  struct Case {
    const char* line;
    int start, count, infect;
  } cases[] = {
      {"[IMAGE COUNT] 300", 0, 1, 0}, {"[IMAGE COUNT] 255", 0, 255, 0}, {"[IMAGE COUNT] 0", 0, 0, 0},
      {"[IMAGE START] -1", 0, 1, 0},  {"[IMAGE START] 17", 17, 1, 0},   {"[INFECT] 256", 0, 1, 0},
      {"[INFECT] 200", 0, 1, 200},    {"[INFECT] much", 0, 1, 0},
  };
  for (const Case& c : cases) {
    ResetDefinitions();
    const TZooObjectData& o = ZooObjectDefs[AddObject({c.line})];
    EXPECT_EQ(o.ImageStart, c.start) << c.line;
    EXPECT_EQ(o.ImageCount, c.count) << c.line;
    EXPECT_EQ(o.Infect, c.infect) << c.line;
  }
}

// Marker keys such as [FOREST] set their global number whatever value follows. One object may
// carry several markers. Vendor and statue slots are filled by exact name matches, and slots with
// no match stay -1.
TEST_F(Definitions, WellKnownObjects) {
  int forest1 = AddObject({"[FOREST]"});
  int entrance = AddObject({"[NAME] Entrance", "[MAIN ENTRANCE]"});
  int multi = AddObject({"[MAIN FENCE]", "[DEFAULT PATHWAY]", "[WATER]"});
  int forest2 = AddObject({"[FOREST] ignored value"});
  int hotdog = AddObject({"[NAME] Hotdog Stand"});
  int well = AddObject({"[NAME] Drinking Well"});
  int puma = AddObject({"[NAME] Statue (Puma)"});
  AddObject({"[NAME] statue (puma)"});  // names are exact
  EXPECT_EQ(MainEntranceNum, entrance);
  EXPECT_EQ(MainFenceNum, multi);
  EXPECT_EQ(DefaultPathwayNum, multi);
  EXPECT_EQ(WaterNum, multi);
  // Each marker simply takes the index of the latest object that has it, so the second [FOREST]
  // object replaces the first.
  EXPECT_EQ(ForestNum, forest2);  // a later marker wins
  EXPECT_NE(forest1, forest2);
  EXPECT_EQ(VendorNums[0], hotdog);
  EXPECT_EQ(VendorNums[4], well);
  EXPECT_EQ(VendorNums[1], -1);
  EXPECT_EQ(StatueNums[5], puma);
}

// An object with a non-empty [DEAD] value is added to DeadFormNums in loading order. An empty
// value adds nothing, and a repeated [DEAD] line in the same file lists the object only once.
TEST_F(Definitions, DeadFormsAreListedInLoadingOrder) {
  AddObject({"[NAME] Acacia"});
  int dead1 = AddObject({"[NAME] Dead Acacia", "[DEAD] Acacia"});
  AddObject({"[NAME] Odd", "[DEAD] "});  // no name: not a dead form
  int dead2 = AddObject({"[NAME] Dead Palm", "[DEAD] Palm", "[DEAD] Palm"});
  EXPECT_EQ(DeadFormNums, (std::vector<int32_t>{dead1, dead2}));
  EXPECT_EQ(ZooObjectDefs[dead1].dead, "Acacia");
}

// Prices use a per-category factor rounded half to even. Categories that are not price categories,
// and names that do not match exactly, keep their base price.
TEST_F(Definitions, ObjectPricesByCategory) {
  struct Case {
    const char* category;
    int basePrice;
    int price;
  } cases[] = {
      {"Pathways", 5, 2},  // 2.5 -> 2 (ties to even)
      {"Vendors", 7, 4},   // 3.5 -> 4
      {"Scenery Items", 100, 150},
      {"Water", 10, 25},
      {"Dump", 100, 100},  // not a price category
      {"None", 33, 33},
      {"pathways", 5, 5},  // categories are exact
  };
  TPriceParams params;
  // With these factors: Pathways 5 x 0.5 = 2.5 gives 2, Vendors 7 x 0.5 = 3.5 gives 4, Scenery
  // Items 100 x 1.5 = 150, Water 10 x 2.5 = 25.
  params.category = {0.5f, 0.5f, 1.5f, 1, 1, 1, 1, 1, 1, 2.5f};
  for (const Case& c : cases) {
    AddObject({std::string("[CATEGORY] ") + c.category, "[PRICE] " + std::to_string(c.basePrice)});
  }
  ComputePrices(params);
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Objects were added in case order into freshly reset tables, so table index i matches case i.
    EXPECT_EQ(ZooObjectDefs[i].Price, cases[i].price) << cases[i].category;
    EXPECT_EQ(ZooObjectDefs[i].BasePrice, cases[i].basePrice);
  }
  // Dump keeps its base price at every difficulty.
  ResetGameplayParams();
  for (int d = 0; d < 3; ++d) {
    GameState.difficulty = static_cast<uint8_t>(d);
    ComputePrices();
    EXPECT_EQ(ZooObjectDefs[4].Price, 100);
  }
}

// With factor 0.5 and nothing added, base 1 gives 0.5 and base 3 gives 1.5. Half-to-even rounding
// turns these into 0 and 2.
TEST_F(Definitions, SpeciesPriceRoundsTiesToEven) {
  AddSpecies({{"animal.txt", {"[PRICE] 1"}}});
  AddSpecies({{"animal.txt", {"[PRICE] 3"}}});
  TPriceParams params;
  params.speciesFactor = 0.5f;
  params.speciesAdd = 0;
  ComputePrices(params);
  EXPECT_EQ(AnimalDefs[0].Price, 0);  // 0.5
  EXPECT_EQ(AnimalDefs[1].Price, 2);  // 1.5
}

TEST_F(Definitions, MultiRowObjectsMoveDown) {
  // Entry 0 of ZooObjectFiles, which MediaFileID 0 selects, gives the archive name that is put in
  // front of each [FILE] for the lookup.
  ZooObjectFiles.push_back({"big.asvf", nullptr});
  int tall = AddObject({"[FILE] house", "[ROOM HEIGHT] 3", "[MOD Y] 1"});
  int flat = AddObject({"[FILE] house", "[ROOM HEIGHT] 1"});
  int missing = AddObject({"[FILE] nothing", "[ROOM HEIGHT] 2", "[MOD Y] 4"});
  int odd = AddObject({"[FILE] odd", "[ROOM HEIGHT] 2"});
  // The lookup returns an image height, or -1 when the name is unknown. Only objects taller than
  // one room row are moved down, by height x room height / 12 in integer division, added to their
  // own [MOD Y].
  AdjustZooObjectModY([](const std::string& name) {
    if (name == "big.asvfhouse") return 100;
    if (name == "big.asvfodd") return 13;
    return -1;
  });
  // 100 x 3 = 300, and 300 / 12 = 25, added to the file's 1 gives 26. The flat house stays at 0,
  // and the unknown image keeps its 4.
  EXPECT_EQ(ZooObjectDefs[tall].modY, 1 + 300 / 12);
  EXPECT_EQ(ZooObjectDefs[flat].modY, 0);
  EXPECT_EQ(ZooObjectDefs[missing].modY, 4);
  EXPECT_EQ(ZooObjectDefs[odd].modY, 2);  // 26 div 12
}

TEST_F(Definitions, PeopleKeys) {
  TDefIssues issues;
  int i = AddPeople({"[NAME] Keeper Tom",
                     "[CHARACTER TYPE] keeper",
                     "[SEX] female",
                     "[AGE] kid",
                     "[FREQUENCE] 3",
                     "[CLICKSOUND MALE] k_m.wav",
                     "[HIRESOUND MALE] h_m.wav",
                     "[CLICKSOUND FEMALE] k_f.wav",
                     "[HIRESOUND FEMALE] h_f.wav",
                     "[FILE] keeper1",
                     "[MOD X] 2",
                     "[MOD Y] -6",
                     "[SCALE] 0,8",
                     "[SALARY] 120",
                     "[01 START] 4",
                     "[01 COUNT] 8",
                     "[03 ANIMSPEED] 0.5",
                     "[03 WALKSPEED] 1,5",
                     "[12 PLAYMODE] BW",
                     "[13 START] 1",
                     "[00 COUNT] 2"},
                    &issues);
  const TPeopleData& p = PeopleDefs[i];
  EXPECT_EQ(p.ID, i);
  EXPECT_EQ(p.name, "Keeper Tom");
  EXPECT_EQ(p.CharType, ctKeeper);
  EXPECT_TRUE(p.CharFemale);
  EXPECT_TRUE(p.CharKid);
  EXPECT_EQ(p.Frequence, 3);
  EXPECT_EQ(p.clickSoundMale, "k_m.wav");
  EXPECT_EQ(p.placeSoundMale, "h_m.wav");
  EXPECT_EQ(p.clickSoundFemale, "k_f.wav");
  EXPECT_EQ(p.placeSoundFemale, "h_f.wav");
  EXPECT_EQ(p.FileName, "keeper1");
  EXPECT_EQ(p.modX, 2);
  EXPECT_EQ(p.modY, -6);
  EXPECT_FLOAT_EQ(p.scale, 0.8f);
  EXPECT_EQ(p.salary, 120);
  EXPECT_EQ(p.SpecData[1].start, 4);
  EXPECT_EQ(p.SpecData[1].count, 8);
  EXPECT_FLOAT_EQ(p.SpecData[3].animSpeed, 1.0f);
  EXPECT_FLOAT_EQ(p.SpecData[3].walkSpeed, 3.0f);
  EXPECT_EQ(p.SpecData[12].playMode, pmBackward);
  EXPECT_EQ(p.SpecData[0].count, 0);
  // Index 13 and index 0 are both refused, even though [12 PLAYMODE] is accepted.
  ASSERT_EQ(issues.unknownKeys.size(), 2u);  // animations 13 and 0 do not exist
  EXPECT_NE(issues.unknownKeys[0].find("[13 START]"), std::string::npos);
  EXPECT_NE(issues.unknownKeys[1].find("[00 COUNT]"), std::string::npos);
}

// The people words only match in lowercase, so capitalised values keep the guest, male and adult
// defaults.
TEST_F(Definitions, PeopleWordsAreExact) {
  int i = AddPeople({"[CHARACTER TYPE] Keeper", "[SEX] Female", "[AGE] Kid"});
  const TPeopleData& p = PeopleDefs[i];
  EXPECT_EQ(p.CharType, ctGuest);
  EXPECT_FALSE(p.CharFemale);
  EXPECT_FALSE(p.CharKid);
  EXPECT_EQ(p.Frequence, 1);
  EXPECT_FLOAT_EQ(p.scale, 1.0f);
}

// A content file name is accepted only when it is relative and has no ".." path part. A ".."
// inside a part, as in "a..b.wav", is allowed. The empty name is accepted.
TEST(ContentFileNames, StayInsideData) {
  struct Case {
    const char* name;
    bool safe;
  } cases[] = {
      {"", true},
      {"Fence.wav", true},
      {"animals/lion.wav", true},
      {"a..b.wav", true},
      {"..", false},
      {"../secret", false},
      {"sound/../../x", false},
      {"..\\x.wav", false},
      {"/etc/passwd", false},
      {"\\\\server\\share", false},
      {"C:\\x.wav", false},
      {"c:x.wav", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSafeContentFileName(c.name), c.safe) << c.name;
}

// A refused file name leaves its field empty and adds one error naming the source file and the
// key. Accepted names in the same file are still stored.
TEST_F(Definitions, OutsideFileNamesAreRefusedNamingTheFile) {
  TDefIssues issues;
  int i = AddObject({"[CLICKSOUND] ../../etc/passwd", "[PLACESOUND] ok.wav", "[GATE FILE] /abs/gate",
                     "[ICON FILE] ..\\icon", "[FILE] ../x"},
                    &issues);
  int p = AddPeople({"[HIRESOUND FEMALE] ../h.wav"}, &issues);
  const TZooObjectData& o = ZooObjectDefs[i];
  EXPECT_EQ(o.clickSound, "");
  EXPECT_EQ(o.placeSound, "ok.wav");
  EXPECT_EQ(o.gateFile, "");
  EXPECT_EQ(o.iconFile, "");
  EXPECT_EQ(o.FileName, "");
  EXPECT_EQ(PeopleDefs[p].placeSoundFemale, "");
  // Four refused names in the object file plus one in the people file give five errors, in parse
  // order.
  ASSERT_EQ(issues.errors.size(), 5u);
  EXPECT_EQ(issues.errors[0],
            "Definition file \"objects.asvf | obj.txt\": the file name \"../../etc/passwd\" of [CLICKSOUND] "
            "must stay inside DATA (no \"..\" and no absolute path).");
  EXPECT_NE(issues.errors[4].find("people.asvf | guest.txt"), std::string::npos);
  EXPECT_NE(issues.errors[4].find("[HIRESOUND FEMALE]"), std::string::npos);
}

// A set of definitions that passes every content check.
void FillRequiredContent() {
  // Builds one species per entry of kSpeciesNames, plus the five marker objects and one object per
  // vendor and statue name, so that CheckContent passes.
  ResetDefinitions();
  for (const char* name : kSpeciesNames) {
    int i = static_cast<int>(AnimalDefs.size());
    AnimalDefs.emplace_back();
    ResetAnimalData(i);
    // The male kind is passed directly and no derivation step runs, because only the names, prices
    // and markers matter to CheckContent.
    ParseAnimalFile({std::string("[NAME] ") + name, "[PRICE] 100"}, skMale, i);
  }
  std::vector<Lines> objects = {
      {"[MAIN ENTRANCE]"}, {"[MAIN FENCE]"}, {"[DEFAULT PATHWAY]"}, {"[WATER]"}, {"[FOREST]"}};
  for (const char* name : kVendorNames) objects.push_back({std::string("[NAME] ") + name});
  for (const char* name : kStatueNames) objects.push_back({std::string("[NAME] ") + name});
  for (const Lines& lines : objects) {
    int i = static_cast<int>(ZooObjectDefs.size());
    ZooObjectDefs.emplace_back();
    ParseZooObjectFile(lines, i);
  }
}

// CheckContent stops at the first missing piece and reports it, so each case breaks one marker on
// a full set and expects its own message.
TEST(ContentChecks, MessagesInCheckOrder) {
  struct Case {
    const char* message;
    void (*breakIt)();
  } cases[] = {
      {"Content data files missing: main entrace.", [] { MainEntranceNum = -1; }},
      {"Content data files missing: main fence.", [] { MainFenceNum = -1; }},
      {"Content data files missing: default pathway.", [] { DefaultPathwayNum = -1; }},
      {"Content data files missing: water.", [] { WaterNum = -1; }},
      {"Content data files missing: forest trees.", [] { ForestNum = -1; }},
      {"Content data files missing: base animal.", [] { SpeciesNums[7] = -1; }},
      {"Content data files missing: base vendor.", [] { VendorNums[2] = -1; }},
      {"Content data files missing: base decoration.", [] { StatueNums[0] = -1; }},
      {"Content data files missing: cheapest animal.", [] { CheapestAnimalNum = -1; }},
  };
  std::string message;
  FillRequiredContent();
  ASSERT_TRUE(CheckContent(message)) << message;
  // Each check alone, and then the first of several failures wins.
  for (const Case& c : cases) {
    FillRequiredContent();
    c.breakIt();
    EXPECT_FALSE(CheckContent(message));
    EXPECT_EQ(message, c.message);
  }
  // With both water and the cheapest animal missing, water is reported, because it is checked
  // earlier.
  FillRequiredContent();
  CheapestAnimalNum = -1;
  WaterNum = -1;
  EXPECT_FALSE(CheckContent(message));
  EXPECT_EQ(message, "Content data files missing: water.");
  // This plain TEST is not part of the fixture, so it resets the global tables itself.
  ResetDefinitions();
}

// The translator is global, so it is cleared before and after the test.
TEST_F(Definitions, TranslationFallbacksForSexes) {
  Translator.Clear();
  Translator.AddTR("[Lion]", "Lion");
  Translator.AddTR("[Lion F]", "Lioness");
  int lion = AddSpecies({{"animal.txt", {"[NAME] Lion"}}});
  int moose = AddSpecies({{"animal.txt", {"[NAME] Moose"}}});
  // AddSpeciesTranslationFallbacks adds "[<name> F]" and "[<name> M]" entries that fall back to
  // "[<name>]". A text that already exists keeps its own value.
  AddSpeciesTranslationFallbacks(lion);
  AddSpeciesTranslationFallbacks(moose);
  EXPECT_EQ(Translator.GetTR("[Lion F]"), "Lioness");
  EXPECT_EQ(Translator.GetTR("[Lion M]"), "Lion");
  // A species without any text falls back to its bracketed key.
  EXPECT_EQ(Translator.GetTR("[Moose F]"), "[Moose]");
  Translator.Clear();
}

}  // namespace
