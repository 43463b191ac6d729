// Saved games on the real content: the file's layout read back byte by byte,
// save/load/save stability, refused files (cut, flipped, another version,
// damaged blocks, content that is not installed) that leave the running zoo
// and the file alone, version 1 files, a save killed at many points of the
// write, and the autosave of the day close.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <thread>

#include "core/animal_lock.h"
#include "core/definitions.h"
#include "core/globals.h"
#include "core/info_line.h"
#include "core/map.h"
#include "core/zlib_stream.h"
#include "shell/headless.h"
#include "shell/render_scene.h"
#include "shell/resources.h"
#include "sim/animal.h"
#include "sim/cage.h"
#include "sim/guest.h"
#include "sim/keeper.h"
#include "sim/zoo_object.h"
#include "world/map_object.h"
#include "world/new_zoo.h"
#include "world/player_actions.h"
#include "world/save_game.h"
#include "world/zoo_clock.h"
#include "world/zoo_lists.h"

namespace {

namespace fs = std::filesystem;

int ObjectNum(const std::string& name) {
  for (size_t i = 0; i < ZooObjectDefs.size(); ++i)
    if (ZooObjectDefs[i].Name == name) return static_cast<int>(i);
  ADD_FAILURE() << "no zoo object " << name;
  return -1;
}
int SpeciesNum(const std::string& name) {
  for (size_t i = 0; i < AnimalDefs.size(); ++i)
    if (AnimalDefs[i].speciesName == name) return static_cast<int>(i);
  ADD_FAILURE() << "no species " << name;
  return -1;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}
std::vector<uint8_t> Body(const std::vector<uint8_t>& file) {
  std::vector<uint8_t> body;
  std::string error;
  EXPECT_TRUE(ZlibDecompress(file, kSaveHeaderSize, size_t{1} << 30, body, error)) << error;
  return body;
}
// A file with this header and the body compressed after it.
std::vector<uint8_t> FileOf(int32_t version, TDateTime time, uint8_t mission, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> file(kSaveHeaderSize);
  std::memcpy(file.data(), &version, 4);
  std::memcpy(file.data() + 4, &time, 8);
  file[12] = mission;
  const std::vector<uint8_t> packed = ZlibCompress(body.data(), body.size());
  file.insert(file.end(), packed.begin(), packed.end());
  return file;
}
template <class T>
T At(const std::vector<uint8_t>& b, size_t pos) {
  T v;
  std::memcpy(&v, b.data() + pos, sizeof v);
  return v;
}
template <class T>
void Put(std::vector<uint8_t>& b, size_t pos, T v) {
  std::memcpy(b.data() + pos, &v, sizeof v);
}
void PutName(std::vector<uint8_t>& b, size_t pos, const std::string& name) {
  b[pos] = static_cast<uint8_t>(name.size());
  std::memcpy(b.data() + pos + 1, name.data(), name.size());
}

class SaveGameTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    data = std::string(FAUNORA_BINARY_DIR) + "/DATA";
    if (!DataDirUsable(data)) return;
    content = new THeadlessContent;
    std::string error;
    ASSERT_TRUE(content->Load(data, 1024, 768, true, error)) << error;
  }
  static void TearDownTestSuite() {
    delete content;
    content = nullptr;
  }

  void SetUp() override {
    if (!content) GTEST_SKIP() << "no built content in " << data;
    dir = fs::temp_directory_path() /
          ("faunora-save-" + std::to_string(getpid()) + "-" +
           testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    lists.Attach(ContentImages.get());
    BuildZoo();
  }
  void TearDown() override {
    lists.Detach();
    UserDir.clear();
    if (!dir.empty()) fs::remove_all(dir);
  }

  // A cage with water, a tree and hay, two buffalo that lived a while (dung,
  // a walk, ages), a research entry and a building working on it.
  void BuildZoo() {
    TNewGameSettings game;
    game.seed = 21;
    game.freePlay = true;
    StartHeadlessGame(game);
    GameState.money = 10'000'000;
    ASSERT_TRUE(BuildCage({68, 126, 73, 131}, "Africa", ObjectNum("Wire Mesh Fence"), "").Done());
    ASSERT_TRUE(FormWater({69, 128, 72, 129}).Done());
    ASSERT_TRUE(PlaceZooObject(ObjectNum("Baobab Tree"), 68, 126, 0).Done());
    ASSERT_TRUE(PlaceZooObject(ObjectNum("Hay"), 73, 131, 0).Done());
    const int buffalo = SpeciesNum("African Buffalo");
    ASSERT_TRUE(BuyAnimal(buffalo, 70, 127, 2, "Ada").Done());
    ASSERT_TRUE(BuyAnimal(buffalo, 71, 130, 1, "Bo").Done());
    AnimalLockFor("Emu").lockPercent[1] = 40;
    GameState.vadadVovShown[13] = 1;
    GameState.todayGuests = 12;
    GameState.reservedText2.Set("kept in place");
    for (int i = 0; i < 400; ++i) ProcessStep();
    // A research building's entry is an index into the research entries.
    ZooObjectList->GetItem(ZooObjectList->Count() - 1)->properties.researchAnimalID =
        static_cast<int32_t>(AnimalLocks.size()) - 1;
    // Two guests on the entrance paths, walking there for a while.
    for (int i = 0; i < 2 && i < PathwayList->Count(); ++i) {
      const TZooObject* path = PathwayList->GetItem(PathwayList->Count() - 1 - i);
      ASSERT_NE(PlaceGuest(path->properties.mapX, path->properties.mapY), nullptr);
    }
    for (int i = 0; i < 50; ++i) ProcessStep();
    ASSERT_GE(GuestList->Count(), 2);
    // A resource centre and two keepers: one cleaning the cage, one bound to
    // the first buffalo below.
    int centre = -1;
    for (size_t i = 0; i < ZooObjectDefs.size() && centre < 0; ++i)
      if (ZooObjectDefs[i].ObjectType == otResourceCenter) centre = static_cast<int>(i);
    ASSERT_GE(centre, 0);
    bool placed = false;
    for (int y = 100; y < 140 && !placed; y += 3)
      for (int x = 60; x < 90 && !placed; x += 3) placed = PlaceZooObject(centre, x, y, 0).Done();
    ASSERT_TRUE(placed);
    std::vector<int32_t> keepers;
    for (int i = 0; i < 2; ++i) {
      TKeeperCandidate candidate;
      ASSERT_TRUE(PlanHireKeeper(candidate).Done());
      int32_t id = -1;
      ASSERT_TRUE(HireKeeper(candidate, &id).Done());
      keepers.push_back(id);
    }
    const int32_t cage = ZooMap[70][127].properties.cageID;
    ASSERT_TRUE(OrderCageJob(cage, kJobClean).Done() || OrderCageJob(cage, kJobFeed).Done());
    for (int i = 0; i < 5; ++i) ProcessStep();
    ASSERT_EQ(KeeperList->Count(), 2);
    // The second keeper rehabilitates the first buffalo (bound both ways).
    KeeperList->Find(keepers[1])->SpecProperties.rehabAnimalID = AnimalList->GetItem(0)->ID();
    AnimalList->GetItem(0)->properties.rehabStarted = 1;
    // The log: a line about the first buffalo (by its ID) and one without a target.
    InfoHistory.clear();
    InfoHistory.push_back(InfoLine(AnimalList->GetItem(0)->ID(), TInfoTarget::Animal, 104, "Ada"));
    InfoHistory.push_back(InfoLine(-1, TInfoTarget::None, 7, "[MESSAGE zoo close]"));
  }
  static TInfoLine InfoLine(int32_t target, TInfoTarget kind, uint8_t type, const std::string& text) {
    TInfoLine line;
    line.infoData.lineText[0].Set(text);
    line.infoData.lineText[5].Set(std::string(50, 'x'));
    line.infoData.imageName.Set("gui_64x64");
    line.infoData.imageIndex = 3;
    line.infoData.targetID = target;
    line.infoData.infoType = type;
    line.infoData.timeStamp = GameState.gameTime - 0.25;
    line.targetKind = kind;
    return line;
  }

  std::string Path(const std::string& name) const { return (dir / name).string(); }
  std::string Saved(const std::string& name) {
    std::string error;
    EXPECT_TRUE(SaveGame(Path(name), error)) << error;
    return Path(name);
  }

  static inline std::string data;
  static inline THeadlessContent* content = nullptr;
  TZooLists lists;
  fs::path dir;
};

// --- The layout -------------------------------------------------------------------------------

TEST_F(SaveGameTest, TheFileHoldsTheHeaderAndTheBlocksInOrder) {
  const std::vector<uint8_t> file = ReadBytes(Saved("layout.dat"));
  ASSERT_GT(file.size(), kSaveHeaderSize);
  EXPECT_EQ(At<int32_t>(file, 0), 2);
  EXPECT_EQ(At<double>(file, 4), GameState.gameTime);
  EXPECT_EQ(file[12], GameState.mission);
  EXPECT_EQ(file[13] & 0x0f, 8) << "a zlib stream (deflate) follows the header";

  const std::vector<uint8_t> body = Body(file);
  ASSERT_GE(body.size(), sizeof(TGameState));
  EXPECT_EQ(std::memcmp(body.data(), &GameState, sizeof(TGameState)), 0);
  size_t pos = sizeof(TGameState);
  auto count = [&] {
    const int32_t n = At<int32_t>(body, pos);
    pos += 4;
    return n;
  };
  EXPECT_EQ(count(), MapObjectList->Count());
  pos += static_cast<size_t>(MapObjectList->Count()) * (kBaseSpriteStreamSize + sizeof(TMapObjectProperties));
  ASSERT_EQ(count(), CageList->Count());
  for (int i = 0; i < CageList->Count(); ++i) {
    EXPECT_EQ(std::memcmp(body.data() + pos, &CageList->GetItem(i)->properties, sizeof(TCageProperties)), 0);
    pos += sizeof(TCageProperties);
    const int32_t visitors = count();
    EXPECT_EQ(visitors, static_cast<int32_t>(CageList->GetItem(i)->visitorsList.size()));
    pos += static_cast<size_t>(visitors) * 4;
  }
  ASSERT_EQ(count(), 2);
  for (int i = 0; i < 2; ++i) {
    pos += kBaseSpriteAnimatedStreamSize;
    EXPECT_EQ(std::memcmp(body.data() + pos, &AnimalList->GetItem(i)->properties, sizeof(TAnimalProperties)), 0);
    pos += sizeof(TAnimalProperties);
  }
  ASSERT_EQ(count(), ZooObjectList->Count());
  pos += static_cast<size_t>(ZooObjectList->Count()) * kZooObjectStreamSize;
  ASSERT_EQ(count(), GuestList->Count()) << "guests";
  for (const TGuest* g : GuestList->Items()) {
    pos += kBaseSpriteAnimatedStreamSize;
    EXPECT_EQ(std::memcmp(body.data() + pos, &g->properties, sizeof(TPeopleProperties)), 0);
    pos += sizeof(TPeopleProperties);
    EXPECT_EQ(std::memcmp(body.data() + pos, &g->SpecProperties, sizeof(TGuestProperties)), 0);
    pos += sizeof(TGuestProperties);
  }
  ASSERT_EQ(count(), KeeperList->Count()) << "keepers";
  for (const TKeeper* k : KeeperList->Items()) {
    pos += kBaseSpriteAnimatedStreamSize;
    EXPECT_EQ(std::memcmp(body.data() + pos, &k->properties, sizeof(TPeopleProperties)), 0);
    pos += sizeof(TPeopleProperties);
    EXPECT_EQ(std::memcmp(body.data() + pos, &k->SpecProperties, sizeof(TKeeperProperties)), 0);
    pos += sizeof(TKeeperProperties);
  }
  ASSERT_EQ(count(), static_cast<int32_t>(AnimalLocks.size()) - 1) << "the number of entries less one";
  EXPECT_EQ(std::memcmp(body.data() + pos, AnimalLocks.data(), AnimalLocks.size() * sizeof(TAnimalLock)), 0);
  pos += AnimalLocks.size() * sizeof(TAnimalLock);
  EXPECT_EQ(std::memcmp(body.data() + pos, WeekStats.Data(), TWeekStats::kBytes), 0);
  pos += TWeekStats::kBytes;
  ASSERT_EQ(count(), 2) << "info lines";
  EXPECT_EQ(At<int32_t>(body, pos + 566), AnimalList->GetItem(0)->ID()) << "the target's ID";
  EXPECT_EQ(std::memcmp(body.data() + pos, &InfoHistory[0].infoData, 579), 0);
  EXPECT_EQ(body[pos + 570], 104) << "the type";
  EXPECT_EQ(At<double>(body, pos + 571), GameState.gameTime - 0.25) << "the time stamp";
  EXPECT_EQ(At<int32_t>(body, pos + 579 + 566), -1) << "no target";
  pos += 2 * 579;
  const size_t cells = static_cast<size_t>(GameState.mapMaxX + 1) * static_cast<size_t>(GameState.mapMaxY + 1);
  ASSERT_EQ(body.size() - pos, cells * 77) << "the map cells end the body";
  // Cell (x, y) lies at x * (mapMaxY + 1) + y.
  const size_t cage = pos + (70 * static_cast<size_t>(GameState.mapMaxY + 1) + 127) * 77;
  EXPECT_EQ(At<int32_t>(body, cage + offsetof(TMapProperties, cageID)), ZooMap[70][127].properties.cageID);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(body.data() + cage + 9), body[cage + 8]), "Africa");
}

TEST_F(SaveGameTest, SaveInfoReadsTheBlockCounts) {
  TSaveCheck check;
  ASSERT_TRUE(CheckSaveFile(Saved("info.dat"), check)) << check.problem.Text();
  EXPECT_EQ(check.header.version, 2);
  EXPECT_EQ(check.counts[sbAnimals], 2);
  EXPECT_EQ(check.counts[sbCages], CageList->Count());
  EXPECT_EQ(check.counts[sbZooObjects], ZooObjectList->Count());
  EXPECT_EQ(check.counts[sbLocks], static_cast<int32_t>(AnimalLocks.size()));
  EXPECT_EQ(check.counts[sbInfoLines], 2);
  EXPECT_EQ(check.state.money, GameState.money);
}

TEST_F(SaveGameTest, TheInfoLinesComeBackWithoutTheirTargets) {
  const std::vector<TInfoLine> saved = InfoHistory;
  const std::string file = Saved("lines.dat");
  InfoHistory.clear();
  TSaveProblem problem;
  ASSERT_TRUE(LoadGame(file, problem)) << problem.Text();
  ASSERT_EQ(InfoHistory.size(), saved.size());
  for (size_t i = 0; i < saved.size(); ++i) {
    EXPECT_EQ(std::memcmp(&InfoHistory[i].infoData, &saved[i].infoData, sizeof(TInfoData)), 0) << i;
    EXPECT_EQ(InfoHistory[i].targetKind, TInfoTarget::None) << "the file does not say what the ID names";
  }
  EXPECT_EQ(InfoHistory[0].infoData.lineText[0].Get(), "Ada");
  EXPECT_EQ(InfoHistory[0].infoData.lineText[5].Get(), std::string(50, 'x'));

  // An empty log is written and read as a count of 0.
  InfoHistory.clear();
  const std::string empty = Saved("nolines.dat");
  InfoHistory = saved;
  ASSERT_TRUE(LoadGame(empty, problem)) << problem.Text();
  EXPECT_TRUE(InfoHistory.empty());
}

// --- Stability ----------------------------------------------------------------------------------

TEST_F(SaveGameTest, SaveLoadSaveGivesTheSameFileButTheGroundPatterns) {
  const std::string s0 = Saved("s0.dat");
  TSaveProblem problem;
  ASSERT_TRUE(LoadGame(s0, problem)) << problem.Text();
  const std::string s1 = Saved("s1.dat");
  ASSERT_TRUE(LoadGame(s1, problem)) << problem.Text();
  EXPECT_EQ(AnimalList->Count(), 2);
  EXPECT_EQ(AnimalList->GetItem(0)->properties.name.Get(), "Ada");
  const std::string s2 = Saved("s2.dat");

  TSaveCheck c1, c2;
  ASSERT_TRUE(CheckSaveFile(s1, c1));
  ASSERT_TRUE(CheckSaveFile(s2, c2));
  ASSERT_EQ(c1.body.size(), c2.body.size());
  ASSERT_EQ(c1.cellsStart, c2.cellsStart);
  // A load draws every cell's ground pattern anew; nothing else may change.
  for (std::vector<uint8_t>* b : {&c1.body, &c2.body})
    for (size_t p = c1.cellsStart; p < b->size(); p += 77) (*b)[p + offsetof(TMapProperties, soilNum)] = 0;
  size_t firstDifference = 0;
  while (firstDifference < c1.body.size() && c1.body[firstDifference] == c2.body[firstDifference]) ++firstDifference;
  EXPECT_EQ(firstDifference, c1.body.size()) << "first difference at body byte " << firstDifference;
}

TEST_F(SaveGameTest, ALoadedZooRunsWithItsLinksAndPrices) {
  std::vector<std::pair<int32_t, std::string>> guests;
  for (const TGuest* g : GuestList->Items()) guests.emplace_back(g->ID(), g->Name());
  ASSERT_FALSE(guests.empty());
  struct TKept {
    int32_t id;
    std::string name;
    int job;
    bool visible;
  };
  std::vector<TKept> keepers;
  for (const TKeeper* k : KeeperList->Items()) keepers.push_back({k->ID(), k->Name(), k->Job(), k->Visible});
  ASSERT_NE(keepers[0].job, kJobNone) << "a keeper at work";
  const std::string file = Saved("links.dat");
  const int32_t hayPriceBefore = ZooObjectDefs[static_cast<size_t>(ObjectNum("Hay"))].Price;
  TSaveProblem problem;
  ASSERT_TRUE(LoadGame(file, problem));
  const TMap& hay = ZooMap[73][131];
  ASSERT_NE(hay.ZooObject, nullptr);
  EXPECT_EQ(hay.ZooObject->properties.ZooObjectNum, ObjectNum("Hay"));
  EXPECT_NE(ZooMap[74][140].MapObject, nullptr) << "the entrance gate is linked again";
  EXPECT_EQ(WaterList->Count(), 8);
  for (int i = 0; i < ZooObjectList->Count(); ++i)
    if (ZooObjectList->GetItem(i)->properties.objType == kObjTypeDung) {
      const TZooObject* dung = ZooObjectList->GetItem(i);
      EXPECT_NE(ZooMap[dung->properties.mapX][dung->properties.mapY].ZooObject, dung) << "dung takes no cell";
    }
  EXPECT_EQ(ZooObjectDefs[static_cast<size_t>(ObjectNum("Hay"))].Price, hayPriceBefore);
  EXPECT_EQ(GroundEngine->Count(), MapWidth() * MapHeight());
  ASSERT_EQ(GuestList->Count(), guests.size());
  for (size_t i = 0; i < guests.size(); ++i) {
    const TGuest* g = GuestList->GetItem(static_cast<int>(i));
    EXPECT_EQ(g->ID(), guests[i].first);
    EXPECT_EQ(g->Name(), guests[i].second);
    ASSERT_NE(g->Type(), nullptr);
    EXPECT_EQ(g->Type()->name, g->properties.UniqueName.Get()) << "the type is found by its name";
  }
  ASSERT_EQ(KeeperList->Count(), static_cast<int>(keepers.size()));
  for (size_t i = 0; i < keepers.size(); ++i) {
    const TKeeper* k = KeeperList->GetItem(static_cast<int>(i));
    EXPECT_EQ(k->ID(), keepers[i].id);
    EXPECT_EQ(k->Name(), keepers[i].name);
    EXPECT_EQ(k->Job(), keepers[i].job);
    EXPECT_EQ(k->Visible, keepers[i].visible);
    ASSERT_NE(k->Type(), nullptr);
    EXPECT_EQ(k->Type()->name, k->properties.UniqueName.Get());
  }
  for (int i = 0; i < 200; ++i) ProcessStep();
  EXPECT_EQ(AnimalList->Count(), 2);
}

// --- Refused files ------------------------------------------------------------------------------

struct TRefusal {
  const char* name;
  const char* key;
  std::function<void(std::vector<uint8_t>& file)> change;
  const char* detail = "";  // a part of the problem's detail, when it matters where the file was refused
};
void PrintTo(const TRefusal& r, std::ostream* os) {
  *os << r.name;
}

class SaveRefused : public SaveGameTest, public testing::WithParamInterface<TRefusal> {};

TEST_P(SaveRefused, TheZooAndTheFileStayAsTheyWere) {
  std::vector<uint8_t> file = ReadBytes(Saved("good.dat"));
  GetParam().change(file);
  const std::string path = Path("bad.dat");
  WriteBytes(path, file);

  GameInProgress = true;
  const std::vector<uint8_t> zooBefore = BuildSaveFile();
  const int sprites = SpriteEngine->Count(), ground = GroundEngine->Count();
  TSaveProblem problem;
  EXPECT_FALSE(LoadGame(path, problem));
  EXPECT_EQ(problem.key, GetParam().key) << problem.Text();
  EXPECT_NE(problem.detail.find(GetParam().detail), std::string::npos) << problem.Text();
  EXPECT_FALSE(problem.Message().empty());
  EXPECT_TRUE(GameInProgress);
  EXPECT_EQ(SpriteEngine->Count(), sprites);
  EXPECT_EQ(GroundEngine->Count(), ground);
  EXPECT_TRUE(BuildSaveFile() == zooBefore) << "the running zoo changed";
  EXPECT_TRUE(ReadBytes(path) == file) << "the refused file changed";
  TSaveCheck check;
  EXPECT_FALSE(CheckSaveFile(path, check));
  EXPECT_FALSE(check.valid);
}

// A change to the body, recompressed under the same header.
TRefusal BodyChange(const char* name, const char* key, std::function<void(std::vector<uint8_t>&, const TSaveCheck&)> f,
                    const char* detail = "") {
  return {name, key,
          [f](std::vector<uint8_t>& file) {
            TSaveCheck check;
            ASSERT_TRUE(CheckSaveBytes(file, check)) << check.problem.Text();
            std::vector<uint8_t> body = check.body;
            f(body, check);
            file = FileOf(check.header.version, check.header.gameTime, check.header.mission, body);
          },
          detail};
}

constexpr const char* kDamagedKey = "[MENU ERROR damaged file]";
constexpr const char* kContentKey = "[MENU ERROR content files missing]";
constexpr const char* kVersionKey = "[MENU incorrect file version]";
const size_t kAnimalProps = kBaseSpriteAnimatedStreamSize;
const size_t kObjectProps = kBaseSpriteAnimatedStreamSize;
const size_t kPersonProps = kBaseSpriteAnimatedStreamSize;

INSTANTIATE_TEST_SUITE_P(
    Files, SaveRefused,
    testing::Values(
        TRefusal{"Empty", kDamagedKey, [](std::vector<uint8_t>& f) { f.clear(); }},
        TRefusal{"OnlyTheHeader", kDamagedKey, [](std::vector<uint8_t>& f) { f.resize(kSaveHeaderSize); }},
        TRefusal{"CutInTheStream", kDamagedKey, [](std::vector<uint8_t>& f) { f.resize(f.size() / 2); }},
        TRefusal{"LastByteMissing", kDamagedKey, [](std::vector<uint8_t>& f) { f.pop_back(); }},
        TRefusal{"BitFlippedNearTheStart", kDamagedKey, [](std::vector<uint8_t>& f) { f[40] ^= 0x10; }},
        TRefusal{"BitFlippedInTheMiddle", kDamagedKey, [](std::vector<uint8_t>& f) { f[f.size() / 2] ^= 0x01; }},
        TRefusal{"BitFlippedInTheChecksum", kDamagedKey, [](std::vector<uint8_t>& f) { f[f.size() - 2] ^= 0x80; }},
        TRefusal{"VersionThree", kVersionKey, [](std::vector<uint8_t>& f) { Put<int32_t>(f, 0, 3); }},
        TRefusal{"VersionZero", kVersionKey, [](std::vector<uint8_t>& f) { Put<int32_t>(f, 0, 0); }},
        TRefusal{"VersionNegative", kVersionKey, [](std::vector<uint8_t>& f) { Put<int32_t>(f, 0, -2); }}),
    [](const testing::TestParamInfo<TRefusal>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Blocks, SaveRefused,
    testing::Values(
        BodyChange("MapTooLarge", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck&) { Put<int32_t>(b, offsetof(TGameState, mapMaxX), 5000); }),
        BodyChange("MapNegative", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck&) { Put<int32_t>(b, offsetof(TGameState, mapMaxY), -1); }),
        BodyChange("ClockNotANumber", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck&) {
                     Put<double>(b, offsetof(TGameState, gameTime), std::numeric_limits<double>::quiet_NaN());
                   }),
        BodyChange("MissionUnknown", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck&) { b[offsetof(TGameState, mission)] = 17; }),
        BodyChange("DifficultyUnknown", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck&) { b[offsetof(TGameState, difficulty)] = 3; }),
        BodyChange("RescueSpeciesOutOfRange", kContentKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck&) {
                     Put<int32_t>(b, offsetof(TGameState, rescue), static_cast<int32_t>(AnimalDefs.size()));
                   }),
        BodyChange("FencePieceOffTheMap", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     Put<int32_t>(b, c.blockStart[sbMapObjects] + 4 + kBaseSpriteStreamSize, 151);
                   }),
        BodyChange("UnknownFence", kContentKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     PutName(b, c.blockStart[sbCages] + 4 + offsetof(TCageProperties, fenceTypeName), "Paper Fence");
                   }),
        BodyChange("TooManyVisitors", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     Put<int32_t>(b, c.blockStart[sbCages] + 4 + sizeof(TCageProperties), 1 << 30);
                   }),
        BodyChange("UnknownSpecies", kContentKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     PutName(b, c.blockStart[sbAnimals] + 4 + kAnimalProps + offsetof(TAnimalProperties, UniqueName),
                             "Unicorn");
                   }),
        BodyChange("AnimalOffTheMap", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     Put<int32_t>(b, c.blockStart[sbAnimals] + 4 + kAnimalProps + offsetof(TAnimalProperties, DestMapX), -3);
                   }),
        BodyChange("TooManyAnimals", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) { Put<int32_t>(b, c.blockStart[sbAnimals], 1'000'000); }),
        BodyChange("NegativeObjectCount", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) { Put<int32_t>(b, c.blockStart[sbZooObjects], -1); }),
        BodyChange("UnknownZooObject", kContentKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     PutName(b, c.blockStart[sbZooObjects] + 4 + kObjectProps + offsetof(TZooObjectProperties, UniqueName),
                             "Golden Statue");
                   }),
        BodyChange("ResearchEntryOutOfRange", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     Put<int32_t>(b,
                                  c.blockStart[sbZooObjects] + 4 + kObjectProps +
                                      offsetof(TZooObjectProperties, researchAnimalID),
                                  c.counts[sbLocks]);
                   }),
        BodyChange("TooManyKeepers", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) { Put<int32_t>(b, c.blockStart[sbKeepers], 1 << 20); },
                   "keepers are cut short"),
        BodyChange("UnknownKeeperType", kContentKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     PutName(b, c.blockStart[sbKeepers] + 4 + kPersonProps + offsetof(TPeopleProperties, UniqueName),
                             "Robot");
                   },
                   "keeper 0: type \"Robot\""),
        BodyChange("AKeeperWithAGuestsID", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     Put<int32_t>(b, c.blockStart[sbKeepers] + 4 + kPersonProps,
                                  At<int32_t>(b, c.blockStart[sbGuests] + 4 + kPersonProps));
                   },
                   "keeper 0: ID"),
        BodyChange("AKeeperInACageNotInTheFile", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     Put<int32_t>(b, c.blockStart[sbKeepers] + 4 + kPeopleStreamSize + offsetof(TKeeperProperties, actualCageID),
                                  999);
                   },
                   "keeper 0 works in cage 999"),
        BodyChange("AKeeperWithAnAnimalNotInTheFile", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     Put<int32_t>(b,
                                  c.blockStart[sbKeepers] + 4 + kKeeperStreamSize + kPeopleStreamSize +
                                      offsetof(TKeeperProperties, rehabAnimalID),
                                  999);
                   },
                   "keeper 1 looks after animal 999"),
        BodyChange("AKeepersJobPastItsEnd", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     Put<int32_t>(b, c.blockStart[sbKeepers] + 4 + kPeopleStreamSize + offsetof(TKeeperProperties, readyPercent),
                                  101);
                   },
                   "keeper 0 has a job done 101"),
        BodyChange("AKeeperOffTheMap", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     Put<int32_t>(b, c.blockStart[sbKeepers] + 4 + kPersonProps + offsetof(TPeopleProperties, DestMapX),
                                  -2);
                   },
                   "keeper 0 stands off the map"),
        BodyChange("TooManyGuests", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) { Put<int32_t>(b, c.blockStart[sbGuests], 1 << 20); },
                   "guests are cut short"),
        BodyChange("NegativeGuestCount", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) { Put<int32_t>(b, c.blockStart[sbGuests], -1); }),
        BodyChange("UnknownGuestType", kContentKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     PutName(b, c.blockStart[sbGuests] + 4 + kPersonProps + offsetof(TPeopleProperties, UniqueName),
                             "Martian");
                   },
                   "guest 0: type \"Martian\""),
        BodyChange("AGuestOfAKeepersType", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     std::string keeper;
                     for (const TPeopleData& d : PeopleDefs)
                       if (d.CharType == ctKeeper) keeper = d.name;
                     ASSERT_FALSE(keeper.empty());
                     PutName(b, c.blockStart[sbGuests] + 4 + kPersonProps + offsetof(TPeopleProperties, UniqueName),
                             keeper);
                   },
                   "guest 0:"),
        BodyChange("AGuestIDGivenTwice", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     const size_t first = c.blockStart[sbGuests] + 4 + kPersonProps;
                     Put<int32_t>(b, first + kGuestStreamSize, At<int32_t>(b, first));
                   },
                   "guest 1: ID"),
        BodyChange("AGuestIDNeverGiven", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     Put<int32_t>(b, c.blockStart[sbGuests] + 4 + kPersonProps, c.state.lastPeopleID + 1);
                   },
                   "guest 0: ID"),
        BodyChange("AGuestOffTheMap", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     Put<int32_t>(b, c.blockStart[sbGuests] + 4 + kPersonProps + offsetof(TPeopleProperties, PrevMapY),
                                  c.state.mapMaxY + 1);
                   },
                   "guest 0 stands off the map"),
        BodyChange("LockCountBelowEmpty", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) { Put<int32_t>(b, c.blockStart[sbLocks], -2); }),
        BodyChange("InfoLinesCutShort", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) { Put<int32_t>(b, c.blockStart[sbInfoLines], 1 << 20); }),
        BodyChange("InfoLinesNegative", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) { Put<int32_t>(b, c.blockStart[sbInfoLines], -1); },
                   "info lines are cut short"),
        BodyChange("MoreInfoLinesThanTheBoxKeeps", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     // 101 whole lines, copies of the first.
                     const size_t first = c.blockStart[sbInfoLines] + 4;
                     const std::vector<uint8_t> line(b.begin() + static_cast<std::ptrdiff_t>(first),
                                                     b.begin() + static_cast<std::ptrdiff_t>(first + 579));
                     for (int i = c.counts[sbInfoLines]; i < 101; ++i)
                       b.insert(b.begin() + static_cast<std::ptrdiff_t>(first), line.begin(), line.end());
                     Put<int32_t>(b, c.blockStart[sbInfoLines], 101);
                   },
                   "more than the box keeps"),
        BodyChange("InfoTextLongerThanItsField", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) { b[c.blockStart[sbInfoLines] + 4 + 51 * 2] = 51; },
                   "info line 0: text 3"),
        BodyChange("InfoTargetBelowNone", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     Put<int32_t>(b, c.blockStart[sbInfoLines] + 4 + 579 + 566, -2);
                   },
                   "info line 1: target -2"),
        BodyChange("InfoTimeStampNotADate", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     Put<double>(b, c.blockStart[sbInfoLines] + 4 + 571, std::numeric_limits<double>::infinity());
                   },
                   "info line 0: the time stamp"),
        BodyChange("UnknownSoil", kContentKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     PutName(b, c.cellsStart + offsetof(TMapProperties, soilType), "Mars");
                   }),
        BodyChange("MapCutShort", kDamagedKey, [](std::vector<uint8_t>& b, const TSaveCheck&) { b.resize(b.size() - 77); }),
        BodyChange("BytesAfterTheMap", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck&) { b.insert(b.end(), 3, 0); })),
    [](const testing::TestParamInfo<TRefusal>& info) { return std::string(info.param.name); });

// Records that point at each other: every ID given once and by the game, every
// reference to a record of the file, rehabilitation bound both ways, and sprite
// numbers the drawing can compute with.
size_t CageRecord(const std::vector<uint8_t>& b, const TSaveCheck& c, int index) {
  size_t at = c.blockStart[sbCages] + 4;
  for (int i = 0; i < index; ++i) at += sizeof(TCageProperties) + 4 + 4 * static_cast<size_t>(At<int32_t>(b, at + sizeof(TCageProperties)));
  return at;
}
size_t AnimalRecord(const TSaveCheck& c, int index) {
  return c.blockStart[sbAnimals] + 4 + static_cast<size_t>(index) * kAnimalStreamSize;
}
size_t KeeperRecord(const TSaveCheck& c, int index) {
  return c.blockStart[sbKeepers] + 4 + static_cast<size_t>(index) * kKeeperStreamSize;
}
constexpr size_t kSpriteX = 264, kSpriteScaleY = 280;

INSTANTIATE_TEST_SUITE_P(
    References, SaveRefused,
    testing::Values(
        BodyChange("ACageIDGivenTwice", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     Put<int32_t>(b, CageRecord(b, c, 1) + offsetof(TCageProperties, cageID),
                                  At<int32_t>(b, CageRecord(b, c, 0) + offsetof(TCageProperties, cageID)));
                   },
                   "cage 1: ID"),
        BodyChange("ACageIDAboveTheCounter", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     Put<int32_t>(b, CageRecord(b, c, 1) + offsetof(TCageProperties, cageID), c.state.lastCageID + 1);
                   },
                   "cage 1: ID"),
        BodyChange("AnAnimalIDGivenTwice", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     const size_t id = kAnimalProps + offsetof(TAnimalProperties, ID);
                     Put<int32_t>(b, AnimalRecord(c, 1) + id, At<int32_t>(b, AnimalRecord(c, 0) + id));
                   },
                   "animal 1: ID"),
        BodyChange("AnAnimalIDAboveTheCounter", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     Put<int32_t>(b, AnimalRecord(c, 0) + kAnimalProps + offsetof(TAnimalProperties, ID),
                                  c.state.lastAnimalID + 1);
                   },
                   "animal 0: ID"),
        BodyChange("AnAnimalInACageNotInTheFile", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     Put<int32_t>(b, AnimalRecord(c, 1) + kAnimalProps + offsetof(TAnimalProperties, cageID), 999);
                   },
                   "animal 1 lives in cage 999"),
        BodyChange("AnAnimalWhosePositionIsNotANumber", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     Put<float>(b, AnimalRecord(c, 0) + kSpriteX, std::numeric_limits<float>::quiet_NaN());
                   },
                   "animal 0 stands off the map or is not a number"),
        BodyChange("AnAnimalFarOffTheMap", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) { Put<float>(b, AnimalRecord(c, 1) + kSpriteX, 1e9f); },
                   "animal 1 stands off the map"),
        BodyChange("AZooObjectIDGivenTwice", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     const size_t first = c.blockStart[sbZooObjects] + 4 + kObjectProps + offsetof(TZooObjectProperties, ID);
                     Put<int32_t>(b, first + kZooObjectStreamSize, At<int32_t>(b, first));
                   },
                   "zoo object 1: ID"),
        BodyChange("AZooObjectScaleNotANumber", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     Put<float>(b, c.blockStart[sbZooObjects] + 4 + kSpriteScaleY, std::numeric_limits<float>::infinity());
                   },
                   "zoo object 0"),
        BodyChange("AFencePiecePositionNotANumber", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     Put<float>(b, c.blockStart[sbMapObjects] + 4 + kSpriteX, std::numeric_limits<float>::quiet_NaN());
                   },
                   "fence piece 0"),
        BodyChange("AKeeperWhosePositionIsNotANumber", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     Put<float>(b, KeeperRecord(c, 0) + kSpriteX + 4, -std::numeric_limits<float>::infinity());
                   },
                   "keeper 0 stands off the map or is not a number"),
        BodyChange("AKeeperBoundToAnAnimalNotInRehabilitation", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     b[AnimalRecord(c, 0) + kAnimalProps + offsetof(TAnimalProperties, rehabStarted)] = 0;
                   },
                   "whose rehabilitation does not run"),
        BodyChange("AnAnimalInRehabilitationWithoutAKeeper", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     b[AnimalRecord(c, 1) + kAnimalProps + offsetof(TAnimalProperties, rehabStarted)] = 1;
                   },
                   "is in rehabilitation without a keeper"),
        BodyChange("TwoKeepersForOneAnimal", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     const size_t rehab = kPeopleStreamSize + offsetof(TKeeperProperties, rehabAnimalID);
                     Put<int32_t>(b, KeeperRecord(c, 0) + rehab, At<int32_t>(b, KeeperRecord(c, 1) + rehab));
                   },
                   "which another keeper looks after"),
        BodyChange("ACellOfACageNotInTheFile", kDamagedKey,
                   [](std::vector<uint8_t>& b, const TSaveCheck& c) {
                     Put<int32_t>(b, c.cellsStart + sizeof(TMapProperties) * 3 + offsetof(TMapProperties, cageID), 999);
                   },
                   "map cell 0,3 belongs to cage 999")),
    [](const testing::TestParamInfo<TRefusal>& info) { return std::string(info.param.name); });

TEST_F(SaveGameTest, AMissingFileIsNamed) {
  TSaveProblem problem;
  EXPECT_FALSE(LoadGame(Path("none.dat"), problem));
  EXPECT_EQ(problem.key, "[MENU ERROR cannot read file]");
  EXPECT_NE(problem.detail.find("does not exist"), std::string::npos);
}

// --- Version 1 ---------------------------------------------------------------------------------

TEST_F(SaveGameTest, AVersionOneFileKeepsEveryFieldInPlace) {
  GameState.vadadVovShown[14] = GameState.vadadVovShown[15] = 1;
  const std::vector<uint8_t> file = ReadBytes(Saved("v2.dat"));
  const TGameState saved = GameState;
  std::vector<uint8_t> body = Body(file);
  const size_t cut = offsetof(TGameState, vadadVovShown) + 14;
  body.erase(body.begin() + static_cast<std::ptrdiff_t>(cut), body.begin() + static_cast<std::ptrdiff_t>(cut) + 2);
  const std::string v1 = Path("v1.dat");
  WriteBytes(v1, FileOf(1, saved.gameTime, saved.mission, body));

  GameState.money = 1;
  TSaveProblem problem;
  ASSERT_TRUE(LoadGame(v1, problem)) << problem.Text();
  EXPECT_EQ(GameState.vadadVovShown[13], 1);
  EXPECT_EQ(GameState.vadadVovShown[14], 0);
  EXPECT_EQ(GameState.vadadVovShown[15], 0);
  EXPECT_EQ(GameState.money, saved.money);
  EXPECT_EQ(GameState.dayFlag, saved.dayFlag);
  EXPECT_EQ(GameState.todayGuests, 12);
  EXPECT_EQ(GameState.reservedText2.Get(), "kept in place");
  EXPECT_EQ(AnimalList->Count(), 2);
  EXPECT_EQ(std::string(AnimalLocks.back().animalName.Get()), "Emu");
}

// --- Content that is gone ------------------------------------------------------------------------

TEST_F(SaveGameTest, AZooObjectWhoseDefinitionWasRemovedIsRefused) {
  const std::string file = Saved("hay.dat");
  const int hay = ObjectNum("Hay");
  const std::string name = ZooObjectDefs[static_cast<size_t>(hay)].Name;
  ZooObjectDefs[static_cast<size_t>(hay)].Name = "Hay (removed)";
  TSaveProblem problem;
  const bool loaded = LoadGame(file, problem);
  ZooObjectDefs[static_cast<size_t>(hay)].Name = name;
  EXPECT_FALSE(loaded);
  EXPECT_EQ(problem.key, kContentKey);
  EXPECT_NE(problem.detail.find("\"Hay\""), std::string::npos) << problem.detail;
}

// --- A save killed while it writes ---------------------------------------------------------------

TEST_F(SaveGameTest, APreviousSaveSurvivesAKilledSaveAtManyPoints) {
  const std::string file = Saved("slot.dat");
  const std::vector<uint8_t> first = ReadBytes(file);
  // How long one save takes here, to spread the kills over its whole length.
  const auto start = std::chrono::steady_clock::now();
  Saved("timing.dat");
  const auto once = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  constexpr int kKills = 30;
  for (int k = 0; k < kKills; ++k) {
    GameState.money = 1000 + k;  // each writer writes a different game
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      std::string error;
      for (;;) SaveGame(file, error);
    }
    std::this_thread::sleep_for(once * k / (kKills / 2));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    TSaveCheck check;
    ASSERT_TRUE(CheckSaveFile(file, check)) << "kill " << k << ": " << check.problem.Text();
  }
  TSaveProblem problem;
  EXPECT_TRUE(LoadGame(file, problem)) << problem.Text();
  EXPECT_FALSE(first.empty());
}

TEST_F(SaveGameTest, AFailedSaveKeepsThePreviousFileAndSaysWhy) {
  const std::string file = Saved("kept.dat");
  const std::vector<uint8_t> before = ReadBytes(file);
  fs::create_directory(file + ".tmp");  // the temporary file cannot be made
  GameState.money = 5;
  std::string error;
  EXPECT_FALSE(SaveGame(file, error));
  EXPECT_NE(error.find("kept.dat.tmp"), std::string::npos) << error;
  EXPECT_TRUE(ReadBytes(file) == before);
}

// --- Autosave ------------------------------------------------------------------------------------

TEST_F(SaveGameTest, TheDayCloseAutosavesWhileAGameIsInProgress) {
  UserDir = dir.string() + "/";
  AutosaveExists = false;
  GameInProgress = true;
  DayClose();
  EXPECT_TRUE(AutosaveExists);
  TSaveCheck check;
  ASSERT_TRUE(CheckSaveFile(SaveSlotFile(1), check)) << check.problem.Text();
  EXPECT_EQ(check.header.gameTime, GameState.gameTime);
  EXPECT_EQ(SaveSlotFile(1), UserDir + "save01.dat");
  EXPECT_EQ(SaveSlotFile(8), UserDir + "save08.dat");

  // Without a game, or without a user folder (the tools), nothing is written.
  fs::remove(SaveSlotFile(1));
  GameInProgress = false;
  EXPECT_TRUE(Autosave());
  EXPECT_FALSE(fs::exists(SaveSlotFile(1)));
  GameInProgress = true;
  UserDir.clear();
  EXPECT_TRUE(Autosave());
  EXPECT_FALSE(fs::exists(dir / "save01.dat"));
}

// --- What a save leaves out ----------------------------------------------------------------------

TEST_F(SaveGameTest, TheWaterViewDoesNotHideTheStoredWater) {
  WaterViewOn = true;
  for (int i = 0; i < WaterList->Count(); ++i) WaterList->GetItem(i)->Visible = false;
  const std::string file = Saved("water.dat");
  for (int i = 0; i < WaterList->Count(); ++i) EXPECT_FALSE(WaterList->GetItem(i)->Visible) << "the view stays";
  WaterViewOn = false;
  TSaveProblem problem;
  ASSERT_TRUE(LoadGame(file, problem));
  ASSERT_EQ(WaterList->Count(), 8);
  for (int i = 0; i < WaterList->Count(); ++i) EXPECT_TRUE(WaterList->GetItem(i)->Visible);
}

TEST_F(SaveGameTest, SlotHeadersTellReadableFilesFromOthers) {
  struct Case {
    int32_t version;
    double time;
    bool usable;
  };
  const double day40 = 41274.0 + 39.5;  // 2013-01-01 is day 41275 of the calendar
  for (const Case& c : {Case{2, day40, true}, Case{1, day40, true}, Case{3, day40, false}, Case{2, 1e300, false},
                        Case{2, std::nan(""), false}, Case{2, 100.0, false}}) {
    std::vector<uint8_t> file = FileOf(c.version, c.time, 1, {1, 2, 3});
    WriteBytes(Path("h.dat"), file);
    TSaveHeader header;
    ASSERT_TRUE(ReadSaveHeader(Path("h.dat"), header));
    EXPECT_EQ(SaveHeaderUsable(header), c.usable) << c.version << " " << c.time;
  }
  TSaveHeader header;
  WriteBytes(Path("short.dat"), {2, 0, 0});
  EXPECT_FALSE(ReadSaveHeader(Path("short.dat"), header));
  EXPECT_FALSE(ReadSaveHeader(Path("none.dat"), header));
}

}  // namespace
