/*
 * Opens a headless zoo on the real content for each panel test and drives it the way a player
 * would. SetUp opens the zoo, and the input helpers send synthetic pointer and key events through
 * DispatchInput, then draw a frame so the panels rebuild. The other helpers look up definitions or
 * build through the player actions. Screen positions come from a tile's world centre minus the
 * view origin, scaled by the zoom. OpenZoo closes any previous zoo first, and TearDown resets the
 * input and closes the zoo again.
 */
#include "panels/panels_fixture.h"

#include "core/animal_lock.h"
#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/view.h"
#include "panels/hud.h"
#include "panels/map_displays.h"
#include "shell/input.h"
#include "sim/animal.h"
#include "sim/zoo_object.h"
#include "world/player_actions.h"

// Skips rather than fails when the content directory holds no usable build, because every test
// here needs the real definitions.
void PanelsTest::SetUp() {
  const std::string data = ChooseDataDir(FAUNORA_DATA_DIR);
  if (!DataDirUsable(data))
    GTEST_SKIP() << "no built content in " << data << " (build the 'content' target or set FAUNORA_DATA_DIR)";
  OpenZoo(1024, 768);
}

void PanelsTest::OpenZoo(int width, int height) {
  zoo.Close();
  THeadlessZooOptions o;
  o.dataDir = ChooseDataDir(FAUNORA_DATA_DIR);
  o.seed = 1;
  o.hud = true;
  o.width = width;
  o.height = height;
  std::string error;
  ASSERT_TRUE(zoo.Open(o, error)) << error;
  ASSERT_TRUE(Hud.Built());
  GuiConfirmWindowsOn = true;
  // Ten million in money keeps purchases from being refused for cost; the view then starts at zoom
  // 1.0 over (75,132) and one frame is drawn.
  GameState.money = 10'000'000;
  GameState.mission = 255;
  zoo.SetZoomAndCentre(1.0f, TileCentreWorldX(75, 132), TileCentreWorldY(75, 132));
  Frame();
}

void PanelsTest::TearDown() {
  // Confirmation windows are switched back on here as in OpenZoo, so a test that turns them off
  // leaves no trace.
  GuiConfirmWindowsOn = true;
  ResetInputState();
  zoo.Close();
}

void PanelsTest::Frame() {
  zoo.RenderFrame();
}

void PanelsTest::Send(plat::TEventType type, int x, int y, plat::TMouseButton b) {
  plat::TEvent e;
  e.type = type;
  e.x = x;
  e.y = y;
  e.button = b;
  DispatchInput(e);
}

// A key press is a down and an up with the same key, with no frame in between.
void PanelsTest::Key(uint16_t key) {
  plat::TEvent e;
  e.type = plat::TEventType::KeyDown;
  e.key = key;
  DispatchInput(e);
  e.type = plat::TEventType::KeyUp;
  DispatchInput(e);
}

void PanelsTest::Click(const TGUIObject* o) {
  ASSERT_NE(o, nullptr);
  // Aims at the element's centre: its left edge plus half its width, e.g. x 100 with width 40
  // gives 120; the same holds for y.
  const int x = static_cast<int>(o->X()) + o->Width / 2, y = static_cast<int>(o->Y()) + o->Height / 2;
  Send(plat::TEventType::MouseMove, x, y);
  Send(plat::TEventType::MouseDown, x, y);
  Send(plat::TEventType::MouseUp, x, y);
  Frame();
}

void PanelsTest::ClickCell(int x, int y) {
  Send(plat::TEventType::MouseMove, SX(x, y), SY(x, y));
  Send(plat::TEventType::MouseDown, SX(x, y), SY(x, y));
  Send(plat::TEventType::MouseUp, SX(x, y), SY(x, y));
  Frame();
}

// Screen x of a tile's centre is (world x - ViewX) * zoom, truncated; e.g. world 900, view 500 and
// zoom 0.5 give 200.
int PanelsTest::SX(int x, int y) {
  return static_cast<int>((TileCentreWorldX(x, y) - ViewX) * CurrentZoom);
}

int PanelsTest::SY(int x, int y) {
  return static_cast<int>((TileCentreWorldY(x, y) - ViewY) * CurrentZoom);
}

TMap& PanelsTest::Cell(int x, int y) {
  return ZooMap[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

int PanelsTest::DefNamed(const std::string& name) {
  for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()); ++i)
    if (ZooObjectDefs[static_cast<size_t>(i)].Name == name) return i;
  return -1;
}

int PanelsTest::DefOfType(int objectType, const std::string& category) {
  for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()); ++i) {
    const TZooObjectData& d = ZooObjectDefs[static_cast<size_t>(i)];
    if (d.ObjectType == objectType && (category.empty() || d.Category == category) && d.RoomW == 1 &&
        d.RoomH == 1)
      return i;
  }
  return -1;
}

int PanelsTest::ContinentIndex(const std::string& name) {
  for (int i = 0; i < static_cast<int>(ContinentList.size()); ++i)
    if (ContinentList[static_cast<size_t>(i)] == name) return i;
  return -1;
}

TGUIpBuy* PanelsTest::OpenPage(TPageType page, int category, int continent, int objectCategory) {
  TGUIpBuy* panel = OpenBuyPanel();
  panel->actualCategory = category;
  panel->actualContinent = continent;
  panel->actualObjectCategory = objectCategory;
  panel->SetPage(page);
  Frame();
  return panel;
}

// Returns whatever occupies the cell afterwards, which is nullptr after a failed placement on an
// empty cell; the failure is also reported as a non-fatal expectation.
TZooObject* PanelsTest::Put(int defNum, int x, int y, int rotation) {
  const TActionResult r = PlaceZooObject(defNum, x, y, rotation);
  EXPECT_TRUE(r.Done()) << "placing " << defNum << " on " << x << "," << y << ": " << r.message;
  return Cell(x, y).ZooObject;
}

int PanelsTest::AfricaCage() {
  int fence = -1;
  for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()); ++i) {
    const TZooObjectData& d = ZooObjectDefs[static_cast<size_t>(i)];
    // Keeps the fence with the largest strength + height, skipping MainFenceNum; on a tie the
    // earlier definition stays.
    if (d.Category == "Fences" && i != MainFenceNum &&
        (fence < 0 || d.strength + d.height > ZooObjectDefs[static_cast<size_t>(fence)].strength +
                                                  ZooObjectDefs[static_cast<size_t>(fence)].height))
      fence = i;
  }
  EXPECT_GE(fence, 0);
  const TActionResult r = BuildCage(TCellRect{68, 125, 73, 131}, "Africa", fence, "Savanna");
  EXPECT_TRUE(r.Done()) << r.message;
  // Reads the new cage's ID from (70,128), a cell inside the rectangle.
  return Cell(70, 128).properties.cageID;
}

TAnimal* PanelsTest::BuyAnimalAt(const std::string& species, int x, int y, bool female) {
  int num = -1;
  for (int i = 0; i < static_cast<int>(AnimalDefs.size()); ++i)
    if (AnimalDefs[static_cast<size_t>(i)].speciesName == species) num = i;
  EXPECT_GE(num, 0) << species;
  // Unlocks the species first so the purchase is not refused because the species has not been
  // researched.
  UnlockSpecies(species);
  int32_t id = -1;
  // The sex argument is 2 for a female and 1 for a male.
  const TActionResult r = BuyAnimal(num, x, y, female ? 2 : 1, "Tester", &id);
  EXPECT_TRUE(r.Done()) << species << " on " << x << "," << y << ": " << r.message;
  // Looks up the ID that BuyAnimal wrote; with no animal list the result is nullptr.
  return AnimalList ? AnimalList->Find(id) : nullptr;
}
