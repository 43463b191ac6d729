// Zoo objects: the saved record and streams, list and sub-list membership,
// removal bookkeeping, points and the ageing of plants into their dead forms.
#include <gtest/gtest.h>

#include <cstring>

#include "core/datetime.h"
#include "newzoo/newzoo_fixture.h"

namespace nz {
namespace {

// Each test here starts from a zoo freshly made by MakeZoo, so the object list, the sub-lists and
// the map cells hold only what the test itself puts there.
class ZooObjectTest : public ZooFixture {
 protected:
  void SetUp() override {
    ZooFixture::SetUp();
    MakeZoo(40, 10, 29);
  }
};

// The ID counter is bumped before it is used: with lastZooObjectID at 41, the object created with
// true takes 42 and leaves the counter at 42. The object created with false takes -1 and leaves
// the counter alone.
TEST_F(ZooObjectTest, CreationTakesTheNextIdAndStartsYoung) {
  GameState.lastZooObjectID = 41;
  auto* withId = new TZooObject(SpriteEngine, true);
  auto* without = new TZooObject(SpriteEngine, false);
  EXPECT_EQ(withId->properties.ID, 42);
  EXPECT_EQ(GameState.lastZooObjectID, 42);
  EXPECT_EQ(without->properties.ID, -1);
  for (TZooObject* o : {withId, without}) {
    EXPECT_EQ(o->properties.objType, kObjTypeNone);
    EXPECT_EQ(o->properties.researchAnimalID, -1);
    EXPECT_EQ(o->properties.collectedPoints, 0);
    EXPECT_EQ(o->properties.lastAction, GameState.gameTime);
    // A new object starts below age 20, which is why the plant tests set 19 themselves before they
    // count ageing steps.
    EXPECT_LT(o->properties.age, 20);
  }
}

TEST_F(ZooObjectTest, StreamRoundTripKeepsSpriteAndRecord) {
  TZooObject* bench = Put(15, 16, kBench);
  bench->properties.collectedPoints = 37;
  bench->properties.FoodAmount = 2.5f;
  bench->MirrorX = true;
  std::vector<uint8_t> bytes;
  bench->ToStream(bytes);
  ASSERT_EQ(bytes.size(), kZooObjectStreamSize);
  // The stream size is pinned at 729 bytes, so any change to the saved layout fails here before it
  // can break saved games.
  EXPECT_EQ(kZooObjectStreamSize, 334u + 395u);

  auto* copy = new TZooObject(SpriteEngine, false);
  size_t pos = 0;
  ASSERT_EQ(copy->FromStream(bytes, pos), 1);
  EXPECT_EQ(pos, bytes.size());
  // The whole property record is compared byte by byte, so every field of the record must survive
  // the round trip, not only the ones set above.
  EXPECT_EQ(std::memcmp(&copy->properties, &bench->properties, sizeof(TZooObjectProperties)), 0);
  EXPECT_EQ(copy->ImageName(), bench->ImageName());
  EXPECT_EQ(copy->X, bench->X);
  EXPECT_EQ(copy->Z(), bench->Z());
  EXPECT_TRUE(copy->MirrorX);
  // The copy is not in any list, so the test frees it itself. Its points are zeroed first because
  // freeing an object with unpaid points pays them in (see the test below), which would change
  // money and the effect list.
  copy->properties.collectedPoints = 0;
  delete copy;
}

TEST_F(ZooObjectTest, ListStreamRefusesBrokenBytesAndKeepsTheList) {
  Put(15, 16, kBench);
  Put(17, 16, kBench);
  std::vector<uint8_t> bytes;
  ZooObjectList->ToStream(bytes);
  const int spritesBefore = SpriteEngine->Count();

  TZooObjectList read;
  // Dropping the last 10 bytes leaves the final object incomplete.
  std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 10);
  size_t pos = 0;
  EXPECT_FALSE(read.FromStream(cut, pos, SpriteEngine));
  EXPECT_EQ(read.Count(), 0);
  // A refused read must leave the position, the target list and the sprite engine exactly as they
  // were, so a partly read object leaves no sprite behind.
  EXPECT_EQ(pos, 0u);
  EXPECT_EQ(SpriteEngine->Count(), spritesBefore);

  std::vector<uint8_t> huge = bytes;
  const int32_t count = 1 << 30;
  // The leading int32 is overwritten with 1<<30 (1073741824), a count far beyond what the bytes
  // can hold, and the read must refuse it.
  std::memcpy(huge.data(), &count, sizeof count);
  EXPECT_FALSE(read.FromStream(huge, pos, SpriteEngine));

  // The position is still 0 after both failures, so the intact bytes are read from the start.
  ASSERT_TRUE(read.FromStream(bytes, pos, SpriteEngine));
  ASSERT_EQ(read.Count(), 2);
  EXPECT_EQ(read.GetItem(1)->properties.mapX, 17);
  EXPECT_EQ(read.GetNum(read.GetItem(0)->properties.ID), 0);
  // GetNum maps an object ID to its list index and answers -1 for an ID no object has.
  EXPECT_EQ(read.GetNum(12345), -1);
}

// A load reads the objects and rebuilds sub-lists and cell links from them.
TEST_F(ZooObjectTest, LoadRebuildsSubListsAndCellLinks) {
  TZooObject* kiosk = Put(20, 20, kKiosk);
  SetZooObjectType(Put(22, 23, kPath), kObjTypePathway);
  std::vector<uint8_t> bytes;
  ZooObjectList->ToStream(bytes);
  // These steps recreate the state before a load: the sub-lists are empty, the original kiosk is
  // off the map and no cell points at any object.
  ClearZooObjectLists();
  RemoveZooObject(kiosk);  // gone from the map, as after clearing for a load
  for (auto& column : ZooMap)
    for (TMap& cell : column) cell.ZooObject = cell.altZooObject = nullptr;

  size_t pos = 0;
  ASSERT_TRUE(ZooObjectList->FromStream(bytes, pos, SpriteEngine));
  // FromStream only refills the list. The pathway sub-list and the cell pointers come back only
  // through this rebuild, so it must follow the read.
  RebuildZooObjectLinks();
  ASSERT_EQ(PathwayList->Count(), 1);
  EXPECT_EQ(ZooMap[22][23].ZooObject, PathwayList->GetItem(0));
  TZooObject* loaded = ZooMap[20][20].ZooObject;
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->properties.ZooObjectNum, kKiosk);
  // The kiosk covers more than one cell: its own cell links it through ZooObject and the
  // neighbouring cell (21,21) through altZooObject.
  EXPECT_EQ(ZooMap[21][21].altZooObject, loaded);
  EXPECT_EQ(ZooObjectList->Count(), 2);
}

// objType and the sub-lists always agree, also when the type changes.
TEST_F(ZooObjectTest, SubListMembershipFollowsObjType) {
  TZooObject* o = Put(15, 16, kBench);
  struct Case {
    uint8_t type;
    TZooObjectList* list;
  };
  const Case cases[] = {{kObjTypePathway, PathwayList},
                        {kObjTypeWater, WaterList},
                        {kObjTypeCageFood, CageFoodList},
                        {kObjTypeDung, DungList},
                        {kObjTypeNone, nullptr}};
  for (const Case& c : cases) {
    SetZooObjectType(o, c.type);
    // Setting the same type again must not add a second entry to the sub-list.
    SetZooObjectType(o, c.type);  // twice: still listed once
    EXPECT_EQ(o->properties.objType, c.type);
    for (TZooObjectList* l : {PathwayList, WaterList, CageFoodList, DungList})
      EXPECT_EQ(l->Count(), l == c.list ? 1 : 0) << int(c.type);
  }
  // Type changes move the object between sub-lists only; the main list keeps it throughout.
  EXPECT_EQ(ZooObjectList->Count(), 1);
}

TEST_F(ZooObjectTest, RemovalClearsEveryListLinkAndReference) {
  TZooObject* kiosk = Put(15, 15, kKiosk);
  TZooObject* feed = Put(20, 20, kFood);
  SetZooObjectType(feed, kObjTypeCageFood);
  TZooObject* later = Put(22, 22, kBench);
  SelectedZooObject = kiosk;
  HoverZooObject = kiosk;
  // MovingZooObject is an index, not a pointer. Removing the earlier kiosk shifts later entries
  // down, and the index must follow.
  MovingZooObject = ZooObjectList->IndexOf(later);

  RemoveZooObject(kiosk);
  RemoveZooObject(feed);
  for (int x = 15; x <= 16; ++x)
    for (int y = 15; y <= 16; ++y) {
      EXPECT_EQ(ZooMap[x][y].altZooObject, nullptr);
      // The kiosk spans the 2x2 block from 15,15 to 16,16, and every one of those cells must be
      // unlinked and freed.
      EXPECT_FALSE(ZooMap[x][y].properties.occupied);
    }
  EXPECT_EQ(ZooMap[15][15].ZooObject, nullptr);
  EXPECT_EQ(ZooMap[20][20].ZooObject, nullptr);
  EXPECT_FALSE(ZooObjectList->Contains(kiosk));
  EXPECT_EQ(CageFoodList->Count(), 0);
  EXPECT_EQ(SelectedZooObject, nullptr);
  EXPECT_EQ(HoverZooObject, nullptr);
  // The moved object keeps its place in the list under its new index.
  EXPECT_EQ(ZooObjectList->GetItem(MovingZooObject), later);
  // Removal only marks the object dead and hides it. The pointer stays readable until the sprite
  // engine frees it.
  EXPECT_TRUE(kiosk->IsDead());
  EXPECT_FALSE(kiosk->Visible);
}

TEST_F(ZooObjectTest, CollectingPaysIntoMoneyAndTodaysObjectIncome) {
  TZooObject* kiosk = Put(15, 15, kKiosk);
  const int32_t money = GameState.money;
  // With nothing collected, nothing is paid and no effect is raised.
  kiosk->CollectPoints();
  EXPECT_EQ(EffectList->Count(), 0) << "no points, no effect";
  kiosk->properties.collectedPoints = 37;
  EXPECT_EQ(ZooObjectPoints(), 37);
  kiosk->CollectPoints();
  EXPECT_EQ(GameState.money, money + 37);
  // Income is credited to the WeekStats entry of the current game day's weekday.
  EXPECT_EQ(WeekStats[DayOfTheWeek(GameState.gameTime)].incomeVendorPoints, 37);
  EXPECT_EQ(kiosk->properties.collectedPoints, 0);
  EXPECT_EQ(EffectList->Count(), 1) << "money rises from the kiosk";
}

TEST_F(ZooObjectTest, AnObjectFreedWithUnpaidPointsPaysThemIn) {
  TZooObject* kiosk = Put(15, 15, kKiosk);
  kiosk->properties.collectedPoints = 12;
  const int32_t money = GameState.money;
  RemoveZooObject(kiosk);
  // RemoveZooObject does not pay; payment waits until SpriteEngine->Dead() frees the object, which
  // then pays its 12 points and raises one effect.
  EXPECT_EQ(GameState.money, money) << "paid when the engine frees it";
  SpriteEngine->Dead();
  EXPECT_EQ(GameState.money, money + 12);
  EXPECT_EQ(EffectList->Count(), 1);
}

// An object freed directly (not through the removal) leaves nothing behind.
TEST_F(ZooObjectTest, FreeingAListedObjectTakesItOutOfEverything) {
  TZooObject* kiosk = Put(15, 15, kKiosk);
  SetZooObjectType(kiosk, kObjTypeDung);
  SelectedZooObject = kiosk;
  // The ID is read before the delete because the object's memory is gone afterwards.
  const int32_t id = kiosk->properties.ID;
  // Freeing the object directly must do everything the removal does: unlist it, unlink its cells,
  // clear the selection and close the panels opened for its ID.
  delete kiosk;
  EXPECT_EQ(notices.closedPanels, std::vector<int32_t>{id}) << "its panels close";
  EXPECT_EQ(ZooObjectList->Count(), 0);
  EXPECT_EQ(DungList->Count(), 0);
  EXPECT_EQ(ZooMap[15][15].ZooObject, nullptr);
  EXPECT_EQ(ZooMap[16][16].altZooObject, nullptr);
  EXPECT_FALSE(ZooMap[16][16].properties.occupied);
  EXPECT_EQ(SelectedZooObject, nullptr);
}

// The one teardown: with objects of every list, points unpaid, effects rising,
// a selection and a move under way, everything goes without a payment, a
// notice or a dangling reference (the sanitizer build checks the last).
TEST_F(ZooObjectTest, ClearZooLetsGoOfEverythingBeforeTheSpritesAreFreed) {
  BuildCage(1, 12, 12, 17, 17);
  ASSERT_TRUE(FormWater(TCellRect{14, 14, 15, 15}).Done());
  ASSERT_TRUE(Buy(13, 13, kFood).Done());
  TZooObject* kiosk = Put(20, 20, kKiosk);
  TZooObject* path = PutPath(24, 24);
  TZooObject* dung = Put(16, 16, kBench);
  SetZooObjectType(dung, kObjTypeDung);
  // Collecting 500 points leaves a rising effect on the list. The 300 points set next stay unpaid,
  // and the teardown must drop them without paying.
  kiosk->properties.collectedPoints = 500;
  kiosk->CollectPoints();  // an effect rises
  kiosk->properties.collectedPoints = 300;
  ASSERT_GT(EffectList->Count(), 0);
  SelectedZooObject = kiosk;
  HoverZooObject = path;
  // Starting a move sets MovingZooObject, and the teardown must reset it to -1.
  StartMoveZooObject(ZooObjectList->IndexOf(dung));
  const int32_t money = GameState.money;
  // The weekday-2 record is copied so the test can show that the teardown credits no income.
  const TWeekStatsRecord today = WeekStats[2];
  notices.lines.clear();
  notices.closedPanels.clear();

  ClearZoo();
  for (TZooObjectList* list : {ZooObjectList, PathwayList, WaterList, CageFoodList, DungList})
    EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(MapObjectList->Count(), 0);
  EXPECT_EQ(CageList->Count(), 0);
  EXPECT_EQ(EffectList->Count(), 0);
  EXPECT_EQ(SpriteEngine->Count(), 0);
  EXPECT_EQ(SelectedZooObject, nullptr);
  EXPECT_EQ(HoverZooObject, nullptr);
  EXPECT_EQ(MovingZooObject, -1);
  for (const auto& column : ZooMap)
    for (const TMap& cell : column) {
      EXPECT_EQ(cell.ZooObject, nullptr);
      EXPECT_EQ(cell.altZooObject, nullptr);
      EXPECT_EQ(cell.MapObject, nullptr);
    }
  EXPECT_EQ(GameState.money, money) << "unpaid points go with the zoo";
  EXPECT_EQ(WeekStats[2].incomeVendorPoints, today.incomeVendorPoints);
  EXPECT_TRUE(notices.lines.empty());
  EXPECT_TRUE(notices.closedPanels.empty());
  // The teardown flag must be down again once ClearZoo returns, or the zoo made next would still
  // behave as if it were being torn down.
  EXPECT_FALSE(ZooTearingDown);
  // The emptied zoo takes a new one.
  MakeZoo(40, 10, 29);
  EXPECT_TRUE(Buy(20, 20, kKiosk).Done());
}

// Plant tests add cage 1 over the cells 12..17 and name it, so a plant placed inside reports that
// name when it dies.
class PlantTest : public ZooObjectTest {
 protected:
  void SetUp() override {
    ZooObjectTest::SetUp();
    BuildCage(1, 12, 12, 17, 17);
    CageList->Find(1)->properties.name.Set("Savanna");
    // Messages from building the cage are cleared so that only the death messages are counted.
    lines.clear();
  }
  // One ageing interval (288 game minutes by default) later.
  void NextStep(TZooObject* plant) {
    // IncSecond takes seconds, so 288 * 60 is one 288-minute interval.
    GameState.gameTime = IncSecond(GameState.gameTime, 288 * 60);
    plant->DoMove(1.0f);
  }
};

TEST_F(PlantTest, APlantAgesEvery288MinutesAndDiesAtTheStepAfter100) {
  TZooObject* palm = Put(14, 14, kPalm, 1);
  palm->properties.age = 19;
  GameState.gameTime = IncSecond(GameState.gameTime, 287 * 60);
  palm->DoMove(1.0f);
  EXPECT_EQ(palm->properties.age, 19) << "287 minutes are not enough";
  // Time is wound back after the 287-minute probe, so the 81 steps that follow start from the
  // palm's original last action.
  GameState.gameTime = IncSecond(GameState.gameTime, -287 * 60);
  // 81 steps take the palm from age 19 to age 100, one step each.
  for (int step = 1; step <= 81; ++step) NextStep(palm);
  EXPECT_EQ(palm->properties.age, 100);
  EXPECT_FALSE(palm->IsDead());
  // Age 100 is still alive. The step after it kills the palm and puts its dead form in the same
  // cell.
  NextStep(palm);  // the 82nd step
  EXPECT_TRUE(palm->IsDead());
  EXPECT_FALSE(ZooObjectList->Contains(palm));

  TZooObject* dead = ZooMap[14][14].ZooObject;
  ASSERT_NE(dead, nullptr);
  EXPECT_EQ(dead->properties.ZooObjectNum, kDeadPalm);
  EXPECT_EQ(dead->properties.mapX, 14);
  EXPECT_EQ(dead->properties.mapY, 14);
  EXPECT_TRUE(ZooObjectList->Contains(dead));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text[0], "[MESSAGE habitat died]");
  EXPECT_EQ(lines[0].text[1], "[Palm Tree]");
  EXPECT_EQ(lines[0].text[2], "[MESSAGE habitat died text]");
  // The fourth text is the name of the cage that holds the plant.
  EXPECT_EQ(lines[0].text[3], "Savanna");
  EXPECT_EQ(lines[0].targetKind, TInfoTarget::ZooObject);
  EXPECT_EQ(lines[0].targetID, dead->properties.ID);
  EXPECT_EQ(lines[0].imageName, "objects.asvfdeadpalm");

  // The dead form never ages.
  const uint8_t age = dead->properties.age;
  // Over 200 further intervals the dead form neither ages nor dies.
  for (int step = 0; step < 200; ++step) NextStep(dead);
  EXPECT_FALSE(dead->IsDead());
  EXPECT_EQ(dead->properties.age, age);
}

TEST_F(PlantTest, APlantWithoutDeadFormIsRemovedAndStillReported) {
  // With no dead-form numbers known, the dying plant is only removed.
  DeadFormNums.clear();
  TZooObject* palm = Put(14, 14, kPalm);
  palm->properties.age = 100;
  NextStep(palm);
  EXPECT_TRUE(palm->IsDead());
  EXPECT_EQ(ZooMap[14][14].ZooObject, nullptr);
  ASSERT_EQ(lines.size(), 1u);
  // Nothing replaces the plant, so the message has no target and shows the living plant's image.
  EXPECT_EQ(lines[0].targetKind, TInfoTarget::None);
  EXPECT_EQ(lines[0].imageName, "objects.asvfpalm");
}

TEST_F(PlantTest, OnlyHabitatObjectsAge) {
  TZooObject* bench = Put(22, 22, kBench);
  bench->properties.age = 100;
  // The bench is not a habitat object, so at age 100 it neither ages nor dies.
  for (int step = 0; step < 3; ++step) NextStep(bench);
  EXPECT_FALSE(bench->IsDead());
  EXPECT_EQ(bench->properties.age, 100);
}

// Through the sprite engine as the process step moves it: an object with
// nothing to do each step is passed by, a plant keeps ageing and an animated
// object keeps its animation.
TEST_F(PlantTest, TheStepPassesStillObjectsByAndKeepsPlantsAndAnimationsGoing) {
  // The kiosk's definition is made animated here (4 images, 0.5 per move) so that the step has an
  // animation to keep going.
  ZooObjectDefs[kKiosk].imageType = itAnimate;
  ZooObjectDefs[kKiosk].ImageCount = 4;
  ZooObjectDefs[kKiosk].animSpeed = 0.5f;
  TZooObject* bench = Put(22, 22, kBench);
  TZooObject* palm = Put(14, 14, kPalm);
  TZooObject* kiosk = Put(25, 25, kKiosk);
  palm->properties.age = 19;
  // The first engine pass marks the bench, which has nothing to do each step, as still. The
  // growing palm and the animated kiosk stay active.
  SpriteEngine->Move(1.0f);
  EXPECT_TRUE(bench->Still());
  EXPECT_FALSE(palm->Still());
  EXPECT_FALSE(kiosk->Still());

  const float pos = kiosk->AnimPos;
  GameState.gameTime = IncSecond(GameState.gameTime, 288 * 60);
  SpriteEngine->Move(1.0f);
  EXPECT_EQ(palm->properties.age, 20) << "the plant aged in the engine's pass";
  // One Move(1.0f) advances the kiosk's animation position by its speed of 0.5.
  EXPECT_FLOAT_EQ(kiosk->AnimPos, pos + 0.5f);
  EXPECT_TRUE(bench->Still());

  // Removed while still, it leaves the engine like any other.
  RemoveZooObject(bench);
  // A still object, once removed, is freed by Dead() like any other, and the next pass runs
  // without it.
  SpriteEngine->Dead();
  SpriteEngine->Move(1.0f);
  EXPECT_FALSE(ZooObjectList->Contains(bench));
}

}  // namespace
}  // namespace nz
