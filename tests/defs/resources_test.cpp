/*
 * Drives the content loader against a small data tree written into a temporary folder.
 * ContentFixture builds the main, font, splash, species, object and people archives under
 * DATA/graphics with ArchiveBuilder. Each test then calls OpenResourceArchives, LoadContent,
 * OnPlatformCreate or OnDeviceCreate and inspects the global definition tables, the well-known
 * indices and the TContentReport. Tests that damage the tree call TearDown and SetUp again for
 * each case, so every case starts from fresh globals and rewritten archives. Other tests cover
 * archive listing by mask, fatal errors that exit with code 1, image registration on a headless
 * device and, when built archives exist, the real data folder.
 */
#include "shell/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/definitions.h"
#include "core/game_state.h"
#include "core/translate.h"
#include "defs_fixture.h"
#include "platform/device.h"
#include "platform/fonts.h"
#include "platform/images.h"

namespace {

using defs_test::ArchiveBuilder;
using defs_test::TempFolder;
using defs_test::WriteText;
namespace fs = std::filesystem;

// Keeps only letters, lower-cased, so "Polar Bear" gives "polarbear". That is the part after "an"
// in the name of the species' archive.
std::string Slug(const std::string& name) {
  std::string s;
  for (char c : name)
    if (std::isalpha(static_cast<unsigned char>(c))) s += static_cast<char>(std::tolower(c));
  return s;
}

// Linear search. The report lists are small enough that order does not matter here.
bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// A one-glyph font description. The same text is stored beside each of the three font images.
const char* kFontXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<font name=\"f\" image=\"f.image\" lineHeight=\"10\" baseline=\"8\">\n"
    "  <glyph code=\"65\" x=\"0\" y=\"0\" w=\"4\" h=\"8\" offsetX=\"0\" offsetY=\"0\" advance=\"5\"/>\n"
    "</font>\n";

// The smallest content that passes every check, plus a few things the loader
// must leave out or handle.
class ContentFixture : public ::testing::Test {
 protected:
  TempFolder root;
  // Path of a file below DATA/graphics inside the temporary root.
  std::string Graphics(const std::string& rel) { return root / ("DATA/graphics/" + rel); }

  // Globals are reset first so that definitions or translations from an earlier test or case
  // cannot leak in. Difficulty 1 fixes the price scaling checked later. The "[Lion]" entry lets
  // the derived "[Lion F]" lookup be checked.
  void SetUp() override {
    ResetDefinitions();
    ResourceRoot = root.Path();
    Translator.Clear();
    Translator.AddTR("[Lion]", "Lion");
    ResetGameplayParams();
    GameState.difficulty = 1;

    // The text file in the main archive must not show up among the GUI images.
    ArchiveBuilder()
        .Image("gui_64x64")
        .Image("marker_128x64", 128, 64, 4)
        .File("readme.txt", "[X] y")
        .Save(Graphics("faunora.asvf"));
    ArchiveBuilder()
        .Image("font-normal.image", 64, 16)
        .File("font-normal.xml", kFontXml)
        .Image("font-digits.image", 64, 16)
        .File("font-digits.xml", kFontXml)
        .Image("fonts-small.image", 64, 16)
        .File("fonts-small.xml", kFontXml)
        .Save(Graphics("fonts.asvf"));
    ArchiveBuilder().Image("studio", 543, 334).Image("title", 543, 334).Save(Graphics("splash.asvf"));

    // Prices fall by 50 per species from 900, so the last name in kSpeciesNames is the cheapest. A
    // price divisible by 200 gets Asia and any other gets Africa: 900 and 850 give Africa, 800
    // gives Asia, and so on down to 400, which gives Asia.
    int price = 900;
    for (const char* name : kSpeciesNames) {
      ArchiveBuilder species;
      species.File("animal.txt", std::string("[NAME] ") + name + "\n[PRICE] " + std::to_string(price) +
                                     "\n[CONTINENT] " + (price % 200 == 0 ? "Asia" : "Africa") + "\n");
      species.Image("1ustand", 128, 128, 8);
      // Only the lion gets a female record, and its image sits in a subfolder of the archive.
      if (std::string(name) == "Lion")
        species.File("female.txt", "[USE IMAGE] female\n").Image("sub/f1ustand");
      species.Save(Graphics("animals/an" + Slug(name) + ".asvf"));
      price -= 50;  // the last species is the cheapest
    }
    // Not a species archive: its name does not start with "an".
    ArchiveBuilder().File("animal.txt", "[NAME] Zebra\n[PRICE] 1\n").Save(Graphics("animals/zebra.asvf"));
    // A plain text file in the animals folder, which the species listing must pass over.
    WriteText(Graphics("animals/annotes.txt"), "not an archive");

    // The five records carrying the well-known markers come first, so their indices 0 to 4 can be
    // checked. The house has a room height of 2 and the only object continent, Europe.
    ArchiveBuilder base;
    base.File("entrance.txt", "[NAME] Main Entrance\n[MAIN ENTRANCE]\n[GATE FILE] gate\n")
        .File("fence.txt", "[NAME] Zoo Fence\n[MAIN FENCE]\n[CATEGORY] Fences\n[PRICE] 40\n")
        .File("path.txt", "[NAME] Path\n[DEFAULT PATHWAY]\n[CATEGORY] Pathways\n")
        .File("water.txt", "[NAME] Water\n[WATER]\n[CATEGORY] Water\n")
        .File("forest.txt", "[NAME] Forest\n[FOREST]\n")
        .File("house.txt", "[NAME] House\n[FILE] house\n[ROOM HEIGHT] 2\n[CONTINENT] Europe\n")
        .Image("house", 256, 96, 1)
        .Image("gate", 128, 128, 12);
    // Vendors and statues follow, so that VendorNums and StatueNums can be filled.
    for (const char* name : kVendorNames)
      base.File(Slug(name) + ".txt", std::string("[NAME] ") + name + "\n[CATEGORY] Vendors\n");
    for (const char* name : kStatueNames)
      base.File(Slug(name) + ".txt", std::string("[NAME] ") + name + "\n");
    base.Save(Graphics("objects/base.asvf"));
    // An archive with an image and no records. It sorts after base.asvf and adds no definition.
    ArchiveBuilder().Image("_soil_128x64", 128, 64, 16).Save(Graphics("objects/habitat_.asvf"));

    // The keeper's record sets a character type and a salary. The guest has only a name and an
    // image file.
    ArchiveBuilder()
        .File("guest.txt", "[NAME] Guest\n[FILE] guest1\n")
        .File("keeper.txt", "[NAME] Keeper\n[CHARACTER TYPE] keeper\n[SALARY] 80\n")
        .Image("guest1_d", 64, 96, 40)
        .Save(Graphics("people/people.asvf"));
  }
  void TearDown() override {
    FreeResources();
    ResetDefinitions();
    ResourceRoot.clear();
    Translator.Clear();
  }
};

// The report argument collects the image names, unknown keys and skipped records of the load.
TEST_F(ContentFixture, LoadsEveryDefinitionInListingOrder) {
  std::string error;
  TContentReport report;
  ASSERT_TRUE(LoadContent(error, report)) << error;

  // One species per "an*.asvf", sorted by file name; zebra.asvf is not one.
  ASSERT_EQ(AnimalDefs.size(), kSpeciesNames.size());
  std::vector<std::string> files;
  for (const TAnimalData& a : AnimalDefs) files.push_back(a.MediaFileName);
  EXPECT_TRUE(std::is_sorted(files.begin(), files.end()));
  EXPECT_EQ(files.front(), "anafricanbuffalo.asvf");
  // Each species' ID equals its position in AnimalDefs.
  for (size_t i = 0; i < AnimalDefs.size(); ++i) {
    EXPECT_EQ(AnimalDefs[i].ID, static_cast<int>(i));
    EXPECT_NE(AnimalDefs[i].speciesName, "Zebra");
  }
  // SpeciesNums maps each entry of kSpeciesNames to its index in AnimalDefs. A negative value
  // means the species was not found.
  for (size_t j = 0; j < SpeciesNums.size(); ++j) {
    ASSERT_GE(SpeciesNums[j], 0) << kSpeciesNames[j];
    EXPECT_EQ(AnimalDefs[SpeciesNums[j]].speciesName, kSpeciesNames[j]);
  }
  EXPECT_EQ(AnimalDefs[CheapestAnimalNum].speciesName, "Polar Bear");
  EXPECT_EQ(CheapestAnimalPrice, 400);
  // The record says 400 but the stored price is 41000, so the loader scales the record's price for
  // difficulty 1.
  EXPECT_EQ(AnimalDefs[CheapestAnimalNum].Price, 41000);  // prices are computed for the difficulty

  // The lion's female file sets its look; the others derive theirs.
  const TAnimalData& lion = AnimalDefs[SpeciesNums[1]];
  EXPECT_EQ(lion.SpecData[skFemale].imagePrefix, "f");
  EXPECT_EQ(AnimalDefs[SpeciesNums[0]].SpecData[skFemale].imagePrefix, "");
  EXPECT_TRUE(AnimalDefs[SpeciesNums[0]].SpecData[skCub].isSet);
  // "[Lion F]" takes the text of the "[Lion]" entry. The moose has no entry, so its derived key
  // gives back the bare key "[Moose]".
  EXPECT_EQ(Translator.GetTR("[Lion F]"), "Lion");
  EXPECT_EQ(Translator.GetTR("[Moose M]"), "[Moose]");

  // Zoo objects: archive order, then record order.
  ASSERT_EQ(ZooObjectDefs.size(), 6u + kVendorNames.size() + kStatueNames.size());
  EXPECT_EQ(ZooObjectDefs[0].ObjectID, "entrance");
  EXPECT_EQ(ZooObjectDefs[0].MediaFileID, 0);
  EXPECT_EQ(ZooObjectFiles[0].MediaFileName, "base.asvf");
  EXPECT_EQ(ZooObjectFiles[1].MediaFileName, "habitat_.asvf");
  EXPECT_EQ(MainEntranceNum, 0);
  EXPECT_EQ(MainFenceNum, 1);
  EXPECT_EQ(DefaultPathwayNum, 2);
  EXPECT_EQ(WaterNum, 3);
  EXPECT_EQ(ForestNum, 4);
  EXPECT_EQ(ZooObjectDefs[5].modY, 96 * 2 / 12);  // multi-row object moved down
  EXPECT_EQ(ZooObjectDefs[1].Price, 40);

  // Species continents sorted in, object continents appended.
  EXPECT_EQ(ContinentList, (std::vector<std::string>{"zoo", "Africa", "Asia", "Europe"}));

  ASSERT_EQ(PeopleDefs.size(), 2u);
  EXPECT_EQ(PeopleDefs[1].ObjectID, "keeper");
  EXPECT_EQ(PeopleDefs[1].CharType, ctKeeper);
  EXPECT_EQ(PeopleDefs[1].ID, 1);

  // Image names.
  EXPECT_TRUE(Contains(report.guiImages, "gui_64x64"));
  EXPECT_TRUE(Contains(report.guiImages, "marker_128x64"));
  EXPECT_FALSE(Contains(report.guiImages, "readme.txt"));
  EXPECT_TRUE(Contains(report.contentImages, "anlion.asvf1ustand"));
  EXPECT_TRUE(Contains(report.contentImages, "anlion.asvff1ustand"));  // file-name part of the key
  EXPECT_TRUE(Contains(report.contentImages, "base.asvfhouse"));
  EXPECT_TRUE(Contains(report.contentImages, "habitat_.asvf_soil_128x64"));
  EXPECT_TRUE(Contains(report.contentImages, "people.asvfguest1_d"));
  // Splash images get a "splash-" prefix. SplashIndex 0 means there is a splash to show.
  EXPECT_EQ(SplashImages, (std::vector<std::string>{"splash-studio", "splash-title"}));
  EXPECT_EQ(SplashIndex, 0);
  EXPECT_TRUE(report.issues.unknownKeys.empty());
  EXPECT_TRUE(report.skippedRecords.empty());
}

// Loading still succeeds without the splash archive. Only the splash list stays empty and the
// index falls to -1.
TEST_F(ContentFixture, WithoutSplashArchiveThereIsNoSplash) {
  fs::remove(Graphics("splash.asvf"));
  std::string error;
  ASSERT_TRUE(LoadContent(error)) << error;
  EXPECT_TRUE(SplashImages.empty());
  EXPECT_EQ(SplashIndex, -1);
}

// A folder counts as missing when it holds no archive that its mask accepts. This holds even if it
// contains zebra.asvf, which lacks the "an" prefix, or a .txt file.
TEST_F(ContentFixture, MissingArchiveFolders) {
  struct Case {
    const char* remove;
    const char* add;  // archive left in the folder that does not count
    const char* message;
  } cases[] = {
      {"animals", nullptr, "Content data files missing: animals."},
      {"animals", "animals/zebra.asvf", "Content data files missing: animals."},
      {"objects", nullptr, "Content data files missing: objects."},
      {"people", nullptr, "Content data files missing: people."},
      {"people", "people/people.txt", "Content data files missing: people."},
  };
  for (const Case& c : cases) {
    // Resets the globals and rewrites every archive, undoing the removal made by the previous
    // case.
    TearDown();
    SetUp();
    fs::remove_all(Graphics(c.remove));
    if (c.add) ArchiveBuilder().File("x.txt", "[NAME] X\n").Save(Graphics(c.add));
    std::string error;
    EXPECT_FALSE(OpenResourceArchives(error)) << c.remove;
    EXPECT_EQ(error, c.message);
  }
}

// A content archive that is there but cannot be read stops the start-up with
// its file name: left out, it would only show later as a missing species or
// object, or not at all.
TEST_F(ContentFixture, BrokenArchivesStopTheStartUp) {
  // Cuts a third off the file: a 900-byte archive is resized to 600 bytes.
  auto truncate = [&](const std::string& rel) {
    const std::string path = Graphics(rel);
    const auto size = fs::file_size(path);
    fs::resize_file(path, size - size / 3);
  };
  struct Case {
    const char* what;
    std::string archive;
    std::function<void()> breakIt;
  };
  const Case cases[] = {
      {"a truncated species archive", "animals/anlion.asvf", [&] { truncate("animals/anlion.asvf"); }},
      {"a species archive that is no archive", "animals/anbroken.asvf",
       [&] { WriteText(Graphics("animals/anbroken.asvf"), "not an archive at all"); }},
      {"a truncated object archive", "objects/base.asvf", [&] { truncate("objects/base.asvf"); }},
      {"a truncated people archive", "people/people.asvf", [&] { truncate("people/people.asvf"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    c.breakIt();
    std::string error;
    EXPECT_FALSE(OpenResourceArchives(error));
    // rfind with position 0 can only match at the start, so this checks that the message begins
    // with the prefix.
    EXPECT_EQ(error.rfind("Content data files damaged: ", 0), 0u) << error;
    EXPECT_NE(error.find(Graphics(c.archive)), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(LoadContent(error));
    EXPECT_NE(error.find(Graphics(c.archive)), std::string::npos) << error;
    // After a failure none of the archive lists may be left partly filled.
    EXPECT_TRUE(AnimalDefs.empty() && ZooObjectFiles.empty() && PeopleFiles.empty()) << "nothing half-opened";
    // SetUp never writes anbroken.asvf, so it must be deleted here or it would fail every later
    // case.
    fs::remove(Graphics("animals/anbroken.asvf"));  // SetUp writes the others afresh
  }
  // A missing main archive is fatal.
  fs::remove(Graphics("faunora.asvf"));
  std::string error;
  EXPECT_FALSE(OpenResourceArchives(error));
  EXPECT_NE(error.find("Content data files missing: main archive"), std::string::npos) << error;
}

// One byte of "Damaged" is changed inside the saved archive, so the stored record no longer
// matches. Loading still succeeds: only bench.txt is skipped and reported, and the table from the
// same archive is kept. The table is last because zz.asvf sorts after the other object archives.
TEST_F(ContentFixture, DamagedRecordsAreSkipped) {
  // A bench whose text is damaged inside the archive (its checksum no longer matches).
  ArchiveBuilder()
      .File("bench.txt", "[NAME] Damaged Bench\n")
      .File("table.txt", "[NAME] Table\n")
      .Save(Graphics("objects/zz.asvf"));
  std::string bytes;
  {
    std::ifstream in(Graphics("objects/zz.asvf"), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  size_t at = bytes.find("Damaged");
  // Stops the test if the record's text cannot be found as plain bytes in the archive.
  ASSERT_NE(at, std::string::npos);
  bytes[at] = 'X';
  defs_test::WriteBytes(Graphics("objects/zz.asvf"), defs_test::Bytes(bytes));

  std::string error;
  TContentReport report;
  ASSERT_TRUE(LoadContent(error, report)) << error;
  ASSERT_EQ(report.skippedRecords.size(), 1u);
  EXPECT_NE(report.skippedRecords[0].find("bench.txt"), std::string::npos);
  EXPECT_EQ(ZooObjectDefs.back().Name, "Table");
  EXPECT_EQ(std::count_if(ZooObjectDefs.begin(), ZooObjectDefs.end(),
                          [](const TZooObjectData& o) { return o.Name.find("Bench") != std::string::npos; }),
            0);
}

// base.asvf is replaced by records that carry every marker except water. The load fails on the
// missing well-known definition, yet the people archives have still been read.
TEST_F(ContentFixture, ContentCheckFailureIsReportedAfterReadingEverything) {
  ArchiveBuilder()
      .File("entrance.txt", "[MAIN ENTRANCE]\n")
      .File("fence.txt", "[MAIN FENCE]\n")
      .File("path.txt", "[DEFAULT PATHWAY]\n")
      .File("forest.txt", "[FOREST]\n")
      .Save(Graphics("objects/base.asvf"));
  std::string error;
  EXPECT_FALSE(LoadContent(error));
  EXPECT_EQ(error, "Content data files missing: water.");
  EXPECT_EQ(PeopleDefs.size(), 2u);  // a content check lists everything
}

// One record names a relative path with "..", the other an absolute path. Both are counted as
// errors, and the returned message quotes the first with its archive path and record name.
TEST_F(ContentFixture, FileNamesOutsideDataAreRefused) {
  ArchiveBuilder()
      .File("bench.txt", "[NAME] Bench\n[CLICKSOUND] ../../../home/user/.bashrc\n")
      .Save(Graphics("objects/zz.asvf"));
  ArchiveBuilder().File("guest.txt", "[FILE] /tmp/guest\n").Save(Graphics("people/zz.asvf"));
  std::string error;
  TContentReport report;
  EXPECT_FALSE(LoadContent(error, report));
  EXPECT_EQ(report.issues.errors.size(), 2u);
  EXPECT_EQ(error,
            "Definition file \"DATA/graphics/objects/zz.asvf | bench.txt\": the file name "
            "\"../../../home/user/.bashrc\" of [CLICKSOUND] must stay inside DATA (no \"..\" and no absolute "
            "path).");
}

// An unknown key does not fail the load. It is listed as "archive | record: [KEY]" in the issues
// passed by pointer.
TEST_F(ContentFixture, UnknownKeysAreCollected) {
  ArchiveBuilder().File("bench.txt", "[NAME] Bench\n[COMFORT] 3\n").Save(Graphics("objects/zz.asvf"));
  std::string error;
  TDefIssues issues;
  ASSERT_TRUE(LoadContent(error, &issues)) << error;
  EXPECT_EQ(issues.unknownKeys,
            (std::vector<std::string>{"DATA/graphics/objects/zz.asvf | bench.txt: [COMFORT]"}));
}

// The mask matches the "an" prefix case-insensitively. The ".bak" file and the directory are left
// out, and the result is in byte order, so "ANtelope.asvf" comes first. "*.asvf" accepts four
// names, and a missing folder gives an empty list.
TEST(ArchiveListing, SortedAndMasked) {
  TempFolder root;
  for (const char* name : {"anzebra.asvf", "anlion.asvf", "ANtelope.asvf", "bear.asvf", "anlion.asvf.bak"})
    WriteText(root / name, "x");
  fs::create_directories(root / "andir.asvf");
  EXPECT_EQ(ListArchiveFiles(root.Path(), "an*.asvf"),
            (std::vector<std::string>{"ANtelope.asvf", "anlion.asvf", "anzebra.asvf"}));
  EXPECT_EQ(ListArchiveFiles(root.Path(), "*.asvf").size(), 4u);
  EXPECT_TRUE(ListArchiveFiles(root / "missing", "*.asvf").empty());
}

// EXPECT_EXIT runs the call in a child process and matches its error output against a regular
// expression, which is why the final dot is escaped.
TEST(FatalContentErrors, EndTheProgramWithTheMessage) {
  EXPECT_EXIT(FatalContentError("Content data files missing: main entrace."), ::testing::ExitedWithCode(1),
              "Content data files missing: main entrace\\.");
  TempFolder empty;
  ResourceRoot = empty.Path();
  // With a root that has no archives, platform creation ends the program instead of returning.
  EXPECT_EXIT(OnPlatformCreate(), ::testing::ExitedWithCode(1), "Content data files missing: main archive");
  ResourceRoot.clear();
}

// The images are registered with the device's lists but not decoded: start-up
// stays fast however much art the content has.
TEST_F(ContentFixture, ImagesAreRegisteredWithoutDecoding) {
  plat::TDevice device;
  std::string error;
  // Machines without a headless renderer skip the test instead of failing it.
  if (!device.CreateHeadless(64, 64, error)) GTEST_SKIP() << "no headless renderer: " << error;
  OnPlatformCreate(device);
  ASSERT_TRUE(LoadContent(error)) << error;
  plat::TImage* lion = ContentImages->Find("anlion.asvf1ustand");
  ASSERT_NE(lion, nullptr);
  // The pattern height and count come from the image as it was stored in the archive, while
  // Loaded() stays false.
  EXPECT_EQ(lion->PatternHeight(), 128);
  EXPECT_EQ(lion->PatternCount(), 8);
  EXPECT_FALSE(lion->Loaded());
  EXPECT_NE(GuiImages->Find("splash-title"), nullptr);
  EXPECT_NE(GuiImages->Find("marker_128x64"), nullptr);
  // A main-archive image goes into the GUI list only, never the content list.
  EXPECT_EQ(ContentImages->Find("gui_64x64"), nullptr);
  ASSERT_TRUE(LoadFonts(error)) << error;
  // Font indices follow the order normal, digits, small.
  EXPECT_EQ(FontNormal, 0);
  EXPECT_EQ(FontDigits, 1);
  EXPECT_EQ(FontSmall, 2);
  EXPECT_NE(GuiImages->Find("fonts-small.image"), nullptr);
  FreeResources();
}

// Device created: the fonts and the content, with the fonts' kerning.
TEST_F(ContentFixture, DeviceCreatedLoadsFontsAndContent) {
  plat::TDevice device;
  std::string error;
  if (!device.CreateHeadless(64, 64, error)) GTEST_SKIP() << "no headless renderer: " << error;
  OnPlatformCreate(device);
  OnDeviceCreate();
  EXPECT_FALSE(AnimalDefs.empty());
  // All three fonts were built from the same description, so their different kerning values do not
  // come from the font files.
  EXPECT_FLOAT_EQ(Fonts->Kerning(FontNormal), -1.0f);
  EXPECT_FLOAT_EQ(Fonts->Kerning(FontDigits), 0.0f);
  EXPECT_EQ(SplashIndex, 0);

  // Without the splash archive there is no splash.
  fs::remove(Graphics("splash.asvf"));
  OnPlatformCreate(device);
  OnDeviceCreate();
  EXPECT_EQ(SplashIndex, -1);
  FreeResources();
}

// The built content: every well-known definition must be there.
TEST(RealContent, WellKnownIndicesAreSet) {
  // The data folder is fixed at build time. The test is skipped until species archives have been
  // built into it.
  const std::string data = FAUNORA_DATA_DIR;
  if (ListArchiveFiles(data + "/graphics/animals", "an*.asvf").empty())
    GTEST_SKIP() << "DATA/graphics/animals has no species archives yet (" << data << ")";
  ResetDefinitions();
  Translator.Clear();
  // The root is the folder above DATA, because the loader adds the "DATA/graphics" part itself.
  ResourceRoot = fs::path(data).parent_path().string();
  std::string error;
  TContentReport report;
  ASSERT_TRUE(LoadContent(error, report)) << error;
  EXPECT_GE(MainEntranceNum, 0);
  EXPECT_GE(MainFenceNum, 0);
  EXPECT_GE(DefaultPathwayNum, 0);
  EXPECT_GE(WaterNum, 0);
  EXPECT_GE(ForestNum, 0);
  for (int n : SpeciesNums) EXPECT_GE(n, 0);
  for (int n : VendorNums) EXPECT_GE(n, 0);
  for (int n : StatueNums) EXPECT_GE(n, 0);
  EXPECT_GE(CheapestAnimalNum, 0);
  EXPECT_FALSE(PeopleDefs.empty());
  // Google Test evaluates the streamed message only when the check fails, so front() is never
  // called on an empty list.
  EXPECT_TRUE(report.issues.unknownKeys.empty()) << report.issues.unknownKeys.front();
  EXPECT_TRUE(report.skippedRecords.empty()) << report.skippedRecords.front();
  FreeResources();
  ResetDefinitions();
  ResourceRoot.clear();
}

}  // namespace
