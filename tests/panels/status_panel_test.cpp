// The status panel: its bar colour rules, where its pages put their rows and
// buttons, every action's money and state effect (asked, or at once with the
// confirmation windows off) and its refusals, the keeper list, the panel's
// life (selection on the map, the notices, closing from its own handler,
// answers that come after it closed) and the player actions it calls.
#include "panels/status_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "core/datetime.h"
#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/info_line.h"
#include "core/translate.h"
#include "core/view.h"
#include "gui/gui_draw.h"
#include "panels/dialogs.h"
#include "panels/hud.h"
#include "panels/info_box.h"
#include "panels/panels_fixture.h"
#include "platform/events.h"
#include "shell/input.h"
#include "sim/animal.h"
#include "sim/cage.h"
#include "sim/guest.h"
#include "sim/keeper.h"
#include "sim/sim_notify.h"
#include "world/player_actions.h"

namespace {

// --- Colour rules ---------------------------------------------------------------------

TEST(StatusColours, RowsChooseTheirColourByTheirRule) {
  // Each row carries the rule's name, its input, the colour it expects and the colour already
  // computed, so the loop below only compares the last two.
  struct TCase {
    const char* rule;
    int value;
    int expected;
    int got;
  };
  // The rows pin every boundary. A level of 90 or more gives 0, 50 to 89 gives 2, 20 to 49 gives
  // 1, and below 20 gives 3: 89 is the first value to give 2. An ill animal at full health still
  // gives 2. With the "without food" flag set, fed at 100 gives 3. A guest need at or under its
  // limit gives 3, so with a limit of 60 a need of 55 gives 3 where the level rule would give 1.
  // Breeding gives 3 only at a full 100: 99 gives 0.
  const TCase cases[] = {
      {"level", 100, 0, LevelColour(100)},
      {"level", 90, 0, LevelColour(90)},
      {"level", 89, 2, LevelColour(89)},
      {"level", 50, 2, LevelColour(50)},
      {"level", 49, 1, LevelColour(49)},
      {"level", 20, 1, LevelColour(20)},
      {"level", 19, 3, LevelColour(19)},
      {"health ill at 100", 100, 2, HealthColour(100, true)},
      {"health ill at 40", 40, 1, HealthColour(40, true)},
      {"health well at 95", 95, 0, HealthColour(95, false)},
      {"age", 19, 2, AgeColour(19)},
      {"age", 20, 0, AgeColour(20)},
      {"age", 79, 0, AgeColour(79)},
      {"age", 80, 1, AgeColour(80)},
      {"age", 90, 3, AgeColour(90)},
      {"fed", 50, 0, FedColour(50, false)},
      {"fed", 30, 2, FedColour(30, false)},
      {"fed", 20, 1, FedColour(20, false)},
      {"fed", 19, 3, FedColour(19, false)},
      {"fed without food", 100, 3, FedColour(100, true)},
      {"guest need", 81, 0, GuestNeedColour(81, 20.0f)},
      {"guest need", 80, 2, GuestNeedColour(80, 20.0f)},
      {"guest need", 50, 2, GuestNeedColour(50, 20.0f)},
      {"guest need", 49, 1, GuestNeedColour(49, 20.0f)},
      {"guest need at the limit", 20, 3, GuestNeedColour(20, 20.0f)},
      {"guest need with limit 60", 55, 3, GuestNeedColour(55, 60.0f)},
      {"breeding, not breeding", 0, 1, BreedColour(false, false, 0)},
      {"breeding under way", 40, 0, BreedColour(false, false, 40)},
      {"breeding due", 100, 3, BreedColour(true, true, 100)},
      {"breeding due but not full", 99, 0, BreedColour(true, true, 99)},
      {"rehab waiting", 0, 1, RehabColour(false, false, 0)},
      {"rehab running", 0, 0, RehabColour(true, false, 0)},
      {"rehab due", 30, 3, RehabColour(false, true, 30)},
  };
  // A single loop covers all the rows, so the message names the rule and the value to show which
  // row failed.
  for (const TCase& c : cases) EXPECT_EQ(c.got, c.expected) << c.rule << " " << c.value;
}

// Room is capacity against demand as a percent, capped at 100: capacity 10 against 40 gives 25,
// and capacity 0 with any demand gives 0.
TEST(StatusColours, RoomAndDirtTexts) {
  EXPECT_EQ(RoomValue(10, 0.0f), 100) << "a cage without animals has room";
  EXPECT_EQ(RoomValue(10, 10.0f), 100);
  EXPECT_EQ(RoomValue(10, 40.0f), 25);
  EXPECT_EQ(RoomValue(0, 3.0f), 0);
  using V = std::vector<std::string>;
  // The dirt hints overlap at low values. 90 and up gives only the first key, and 89 gives the
  // second. 15 gives the second and third, and 0 gives only the third.
  EXPECT_EQ(DirtHintKeys(90), V{"[CAGE dirty 0]"});
  EXPECT_EQ(DirtHintKeys(89), V{"[CAGE dirty 1]"});
  EXPECT_EQ(DirtHintKeys(15), (V{"[CAGE dirty 1]", "[CAGE dirty 2]"}));
  EXPECT_EQ(DirtHintKeys(0), V{"[CAGE dirty 2]"});
}

// --- The panel on a small zoo ----------------------------------------------------------

class StatusPanelTest : public PanelsTest {
 protected:
  // The early return keeps a skipped or failed base from building a cage on a zoo that is not
  // there.
  void SetUp() override {
    PanelsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Every test starts with one African Buffalo in the Africa cage at cell (69, 128).
    cageID = AfricaCage();
    animal = BuyAnimalAt("African Buffalo", 69, 128, true);
    ASSERT_NE(animal, nullptr);
    // Only the ID is kept for later lookups: actions such as selling remove the animal, and the
    // stored pointer would then point at nothing.
    animalID = animal->ID();
    // The buying writes lines of its own, so the history is emptied to let tests count only the
    // lines their actions add.
    InfoHistory.clear();
  }

  // The cell in view, right of the panel.
  void Show(int x, int y) {
    // The view centre sits 200 world units left of the cell, so the cell shows 200 units right of
    // the screen's centre.
    zoo.SetZoomAndCentre(1.0f, TileCentreWorldX(x, y) - 200, TileCentreWorldY(x, y));
    Frame();
  }

  // A resource centre and n keepers hired through the player action.
  void Staff(int n) {
    // A resource centre is put down only when the current keeper capacity is below n. Repeated
    // calls therefore reuse the centre that is already there.
    const int centre = DefNamed("Large Resource Centre");
    ASSERT_GE(centre, 0);
    if (KeeperCapacity() < n) Put(centre, 80, 136);
    // Each hire is planned first, then carried out. An ASSERT here stops only this helper, so
    // callers such as the action test check HasFatalFailure afterwards.
    for (int i = 0; i < n; ++i) {
      TKeeperCandidate c;
      ASSERT_TRUE(PlanHireKeeper(c).Done());
      ASSERT_TRUE(HireKeeper(c).Done());
    }
  }

  TGUIpStatus* OpenAnimal() {
    // OpenStatusPage reads the selection, so the selection has to be set first. The Frame lays the
    // page out before tests read its positions.
    SelectedAnimal = animal;
    TGUIpStatus* p = OpenStatusPage(pageAnimal);
    Frame();
    return p;
  }
  TGUIpStatus* OpenCage() {
    // The cage is looked up by its ID on each open, so a cage renamed earlier is still found.
    SelectedCage = CageList->Find(cageID);
    TGUIpStatus* p = OpenStatusPage(pageCage);
    Frame();
    return p;
  }

  // "Yes" of the open question (nothing when none is open).
  void Yes() {
    // With the confirmation windows off there is no dialog to answer, and the click has already
    // acted. Missing nothing here lets one test body serve both modes.
    auto* dlg = dynamic_cast<TGUIpConfirmBuy*>(ConfirmWindow);
    if (dlg) Click(dlg->yesButton);
  }
  void No() {
    // Unlike Yes, No requires an open question: declining only has meaning when something was
    // asked.
    auto* dlg = dynamic_cast<TGUIpConfirmBuy*>(ConfirmWindow);
    ASSERT_NE(dlg, nullptr);
    Click(dlg->noButton);
  }
  // This lookup returns null once the animal is sold, released or removed, which is what the
  // checks after those actions test.
  TAnimal* Animal() const { return AnimalList->Find(animalID); }

  int cageID = -1;
  TAnimal* animal = nullptr;
  int32_t animalID = -1;
};

TEST_F(StatusPanelTest, PagesPutTheirPartsWhereTheLayoutSays) {
  // The pages' parts count from the background's corner (where the window
  // leaves room for the panel: see PanelsStayClearOfTheInfoBox).
  TGUIpStatus* p = OpenAnimal();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(StatusPanel, p);
  // All positions are checked against the background's top-left corner, so the test holds wherever
  // the panel was placed.
  float X = p->background->X(), Y = p->background->Y();
  // The close button sits 34 pixels in from the background's right edge.
  EXPECT_EQ(p->closeButton->X(), X + p->background->PatternWidth() - 34);
  EXPECT_EQ(p->picture->Y(), Y + 30);
  ASSERT_EQ(p->rowBackgrounds.size(), 9u);
  // The animal page has nine rows, 25 pixels apart, starting 209 pixels down: row 3 sits at Y +
  // 284.
  for (int r = 0; r < 9; ++r) EXPECT_EQ(p->rowBackgrounds[static_cast<size_t>(r)]->Y(), Y + 209 + 25 * r) << r;
  EXPECT_EQ(p->rowLabels[0]->OutText(), "Tester");
  // Bars appear on rows 2 through 8 only. Each bar sits 2 pixels below its row's background (211
  // against 209).
  for (int r = 2; r <= 8; ++r) {
    ASSERT_NE(p->rowBars[static_cast<size_t>(r)], nullptr) << r;
    EXPECT_EQ(p->rowBars[static_cast<size_t>(r)]->X(), X + 50);
    EXPECT_EQ(p->rowBars[static_cast<size_t>(r)]->Y(), Y + 211 + 25 * r);
  }
  // The four buttons share one line, 69 pixels apart from X + 30: the sell button, the fourth,
  // sits at X + 237.
  const TGUIeButton* buttons[] = {p->moveButton, p->cureButton, p->rehabButton, p->sellButton};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(buttons[i]->X(), X + 30 + 69 * i);
    EXPECT_EQ(buttons[i]->Y(), Y + 449);
  }
  // The animal page was opened by a map selection, not by a HUD button, so there is no connector.
  EXPECT_EQ(p->connection, nullptr);

  p = OpenCage();
  X = p->background->X();
  Y = p->background->Y();
  // The cage page has one row fewer. Its feed spin sits on row 5 (Y + 338) and its clean spin on
  // row 7 (Y + 388).
  EXPECT_EQ(p->rowBackgrounds.size(), 8u);
  EXPECT_EQ(p->feedSpin->X(), X + 55);
  EXPECT_EQ(p->feedSpin->Y(), Y + 213 + 25 * 5);
  EXPECT_EQ(p->cleanSpin->Y(), Y + 213 + 25 * 7);
  EXPECT_EQ(p->cleanButton->X(), X + 30);
  EXPECT_EQ(p->feedButton->X(), X + 206);
  EXPECT_EQ(p->feedButton->Y(), Y + 424);

  // The keeper and advertise pages join the HUD button that opened them.
  Staff(1);
  p = OpenStatusPage(pageKeeper);
  Frame();
  X = p->background->X();
  Y = p->background->Y();
  ASSERT_NE(p->connection, nullptr);
  EXPECT_EQ(p->connection->X(), X - 26);
  // The connector is placed at the HUD's fourth slot, counting from 0 with slots 70 pixels apart.
  // The next two checks require that it overlaps the staff button vertically.
  EXPECT_EQ(p->connection->Y(), kStatusY + 38 + 70 * 3);
  EXPECT_LT(p->connection->Y(), Hud.StaffButton->Y() + Hud.StaffButton->Height);
  EXPECT_GT(p->connection->Y() + p->connection->Height, Hud.StaffButton->Y());
  ASSERT_EQ(p->itemWindows.size(), 1u);
  EXPECT_EQ(p->itemWindows[0]->X(), X + 28);
  EXPECT_EQ(p->itemWindows[0]->Y(), Y + 233);
  p = OpenStatusPage(pageAdvertise);
  Frame();
  X = p->background->X();
  Y = p->background->Y();
  // The advertise page uses the sixth slot, the one of the advertise button.
  EXPECT_EQ(p->connection->Y(), kStatusY + 38 + 70 * 5);
  EXPECT_GT(p->connection->Y() + p->connection->Height, Hud.AdvertiseButton->Y());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(p->adButtons[static_cast<size_t>(i)]->X(), X + 30);
    // The three ad buttons stack 78 pixels apart: Y + 225, Y + 303 and Y + 381.
    EXPECT_EQ(p->adButtons[static_cast<size_t>(i)]->Y(), Y + 225 + 78 * i);
  }
}

// In every window size the game allows, each page stays inside the window
// and off the info box and the HUD's buttons; where there is room it stands
// beside the button bar at its usual place.
TEST_F(StatusPanelTest, PanelsStayClearOfTheInfoBox) {
  // animalBeside and usualPlace are false together in the first three sizes and true together in
  // the rest.
  struct TCase {
    int w, h;
    bool animalBeside;  // the animal page beside the button bar (else at the right)
    bool usualPlace;    // every page at (kStatusX, kStatusY)
  };
  // Below 1280x1024 the animal page goes to the right of the window, and not every page keeps its
  // usual place. From 1280x1024 up, both hold.
  const TCase cases[] = {
      {1024, 768, false, false},  // the smallest and the windowed size
      {1024, 800, false, false}, {1366, 768, false, false}, {1280, 1024, true, true},
      {1600, 900, true, true},   {1920, 1080, true, true},  {2560, 1440, true, true},
  };
  const TStatusPageType pages[] = {pageAnimal, pageGuest, pageCage, pageKeeper, pageAdvertise};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // Each size builds a new zoo, so the cage, the buffalo and the keeper are made again. The
    // fixture's animal is not used here.
    OpenZoo(c.w, c.h);
    ASSERT_EQ(Gui->ClientWidth, c.w);
    AfricaCage();
    TAnimal* a = BuyAnimalAt("African Buffalo", 69, 128, true);
    ASSERT_NE(a, nullptr);
    Staff(1);
    const TGUIpInfoBox* box = MainInfoBox();
    ASSERT_NE(box, nullptr);
    // The info box's frame is the box grown by 6 pixels left, right and on top. Its bottom edge
    // does not move.
    const TStatusRect frame{box->X() - 6, box->Y() - 6, box->Width + 12.0f, box->Height + 6.0f};
    for (TStatusPageType page : pages) {
      SCOPED_TRACE(static_cast<int>(page));
      SelectedAnimal = a;
      SelectedCage = CageList->Find(a->properties.cageID);
      // The guest page is tried only when the zoo has a guest; otherwise that page is skipped for
      // this size.
      SelectedGuest = GuestList->Count() > 0 ? GuestList->GetItem(0) : nullptr;
      if (page == pageGuest && !SelectedGuest) continue;
      TGUIpStatus* p = OpenStatusPage(page);
      Frame();
      ASSERT_NE(p, nullptr);
      ASSERT_NE(p->background, nullptr);
      const TStatusRect r{p->background->X(), p->background->Y(),
                          static_cast<float>(p->background->PatternWidth()),
                          static_cast<float>(p->background->PatternHeight())};
      // The four checks keep the background wholly inside the client area of the size being
      // tested.
      EXPECT_GE(r.x, 0);
      EXPECT_GE(r.y, 0);
      EXPECT_LE(r.x + r.w, c.w);
      EXPECT_LE(r.y + r.h, c.h);
      EXPECT_FALSE(r.Meets(frame)) << "at " << r.x << "," << r.y << ", the box's frame at " << frame.x << ","
                                   << frame.y;
      // Only the hint areas at even indices are checked.
      const TGUIObject* hud[] = {Hud.MainMenuButton,
                                 Hud.ConstructButton,
                                 Hud.AnimalsButton,
                                 Hud.ZooObjectsButton,
                                 Hud.StaffButton,
                                 Hud.BulldozerButton,
                                 Hud.AdvertiseButton,
                                 Hud.StatisticsButton,
                                 Hud.MissionsButton,
                                 Hud.AnimalBubblesButton,
                                 Hud.VisitorBubblesButton,
                                 Hud.CollectedPointsButton,
                                 Hud.VendorVisibilityButton,
                                 Hud.DecorationsVisibilityButton,
                                 Hud.CageVisibilityButton,
                                 Hud.RescueAnimalButton,
                                 Hud.PlayPauseButton,
                                 Hud.SpeedButton1,
                                 Hud.SpeedButton2,
                                 Hud.SpeedButton3,
                                 Hud.HintAreas[0],
                                 Hud.HintAreas[2],
                                 Hud.HintAreas[4],
                                 Hud.HintAreas[6]};
      for (const TGUIObject* o : hud) {
        ASSERT_NE(o, nullptr);
        EXPECT_FALSE(
            r.Meets(TStatusRect{o->X(), o->Y(), static_cast<float>(o->Width), static_cast<float>(o->Height)}))
            << "covers the HUD's element at " << o->X() << "," << o->Y();
      }
      // "Beside" means the background starts at kStatusX. Every page other than the animal page
      // must stand there in each size. The animal page stands there only in the sizes that mark it
      // so.
      const bool beside = r.x == kStatusX;
      EXPECT_EQ(beside, page != pageAnimal || c.animalBeside);
      if (c.usualPlace) {
        EXPECT_EQ(r.y, kStatusY);
      }
      if (page == pageKeeper) {
        // Still joined to the staff button.
        ASSERT_NE(p->connection, nullptr);
        EXPECT_LT(p->connection->Y(), Hud.StaffButton->Y() + Hud.StaffButton->Height);
        EXPECT_GT(p->connection->Y() + p->connection->Height, Hud.StaffButton->Y());
        // The connector must lie inside the page's own vertical span as well as meet the staff
        // button. In small windows the page itself therefore has to reach the button's height.
        EXPECT_GE(p->connection->Y(), r.y);
        EXPECT_LE(p->connection->Y() + p->connection->Height, r.y + r.h);
      }
    }
    // The panel is closed before the next size builds its zoo.
    CloseStatusPanel();
  }
}

TEST_F(StatusPanelTest, AnimalRowsShowTheRulesOfTheirState) {
  // The properties are changed in place before the page opens, so the page's first build already
  // shows them.
  TAnimalProperties& a = Animal()->properties;
  a.health = 100;
  a.ill = 1;
  a.age = 85;
  a.canRehab = 0;
  TGUIpStatus* p = OpenAnimal();
  // Ill at full health: the cure is open, the bar says "not quite well".
  EXPECT_TRUE(p->cureButton->ObjectEnabled);
  // Skin 2 on the health row matches HealthColour(100, true) in the colour table.
  EXPECT_EQ(p->rowBars[2]->skinNum, 2);
  EXPECT_NE(p->rowBars[2]->HintText.find(Translator.GetTR("[ANIMAL health text 2]")), std::string::npos);
  // Too old to be trained: grey bar, no button.
  EXPECT_EQ(p->rowBars[8]->skinNum, 4);
  EXPECT_EQ(p->rowBars[8]->outText, Translator.GetTR("[ANIMAL rehab not possible]"));
  EXPECT_FALSE(p->rehabButton->ObjectEnabled);
  // Healthy and well: nothing to cure.
  a.ill = 0;
  a.canRehab = 1;
  // The test sets the flag by hand, as a notice would, so that the next Frame rebuilds the rows
  // and buttons from the changed properties.
  p->doResetData = true;
  Frame();
  EXPECT_FALSE(p->cureButton->ObjectEnabled);
  EXPECT_TRUE(p->rehabButton->ObjectEnabled);
  // The rehab button's ID picks its action: 0 starts training, 1 stops it and 2 releases the
  // animal, as the stop and release cases check.
  EXPECT_EQ(p->rehabButton->ID, 0);
  EXPECT_EQ(p->rowBars[8]->outText, Translator.GetTR("[ANIMAL rehab possible]"));
}

TEST_F(StatusPanelTest, ACageWithoutAnimalsHasRoomAndWater) {
  // With the only animal gone, both bars read 100 (RoomValue(10, 0) is 100), and both hints give
  // the OK text.
  RemoveAnimal(Animal());
  TGUIpStatus* p = OpenCage();
  EXPECT_EQ(p->rowBars[2]->currentValue, 100);
  EXPECT_EQ(p->rowBars[3]->currentValue, 100);
  EXPECT_NE(p->rowBars[2]->HintText.find(Translator.GetTR("[CAGE size OK]")), std::string::npos);
  EXPECT_NE(p->rowBars[3]->HintText.find(Translator.GetTR("[CAGE water OK]")), std::string::npos);
}

// --- Every action: its money and its state, asked and at once ------------------------------------

struct TActionCase {
  // press may run player actions and open any page. check runs after the answer, with the money as
  // it stood just before the click.
  const char* name;
  // Prepares the zoo and opens the page; returns the button to press.
  std::function<TGUIeButton*(class StatusActionTest&)> press;
  // Checks the zoo after "yes" (money is what it was before the press).
  std::function<void(class StatusActionTest&, int64_t money)> check;
};

// Google Test uses this to print a parameter by its name rather than by the bytes of the struct
// and its functions.
void PrintTo(const TActionCase& c, std::ostream* os) {
  *os << c.name;
}

// The using declarations make the fixture's protected helpers public, so the lambdas in kActions,
// which are free functions, can call them.
class StatusActionTest : public StatusPanelTest,
                         public ::testing::WithParamInterface<std::tuple<TActionCase, bool>> {
 public:
  using StatusPanelTest::Animal;
  using StatusPanelTest::OpenAnimal;
  using StatusPanelTest::OpenCage;
  using StatusPanelTest::Staff;
  using StatusPanelTest::animalID;
  using StatusPanelTest::cageID;
  using PanelsTest::Click;
  using PanelsTest::DefNamed;
  using PanelsTest::Frame;
  using PanelsTest::Put;
};

// Each action runs twice, asked and at once. Its check must hold whether the effect came from the
// click or from the "yes".
const TActionCase kActions[] = {
    {"cure",
     [](StatusActionTest& t) {
       // Health 40 with the ill flag on leaves the cure button enabled, which the test body
       // requires before it clicks.
       t.Animal()->properties.health = 40;
       t.Animal()->properties.ill = 1;
       return t.OpenAnimal()->cureButton;
     },
     [](StatusActionTest& t, int64_t money) {
       const TAnimal* a = t.Animal();
       ASSERT_NE(a, nullptr);
       EXPECT_GE(a->properties.health, 90);
       EXPECT_EQ(a->properties.ill, 0);
       // The cure costs money and writes at least one info line. The history was emptied just
       // before the click.
       EXPECT_LT(GameState.money, money);
       ASSERT_FALSE(InfoHistory.empty());
     }},
    {"sell",
     [](StatusActionTest& t) {
       // Age is set to 30 before the page opens.
       t.Animal()->properties.age = 30;
       return t.OpenAnimal()->sellButton;
     },
     [](StatusActionTest& t, int64_t money) {
       EXPECT_EQ(t.Animal(), nullptr);
       EXPECT_GT(GameState.money, money);
       EXPECT_EQ(StatusPanel, nullptr) << "the sale closes the panel";
     }},
    {"move",
     [](StatusActionTest& t) { return t.OpenAnimal()->moveButton; },
     [](StatusActionTest& t, int64_t money) {
       // MovingAnimal holds the animal's index in the list, not its ID. The animal is hidden while
       // being moved, and moving costs nothing.
       EXPECT_EQ(MovingAnimal, AnimalList->GetNum(t.animalID));
       EXPECT_FALSE(t.Animal()->Visible);
       EXPECT_EQ(GameState.money, money);
     }},
    {"rehabilitation start",
     [](StatusActionTest& t) {
       // Training needs a keeper: without one the refusal test gets its message instead.
       t.Staff(1);
       t.Animal()->properties.canRehab = 1;
       return t.OpenAnimal()->rehabButton;
     },
     [](StatusActionTest& t, int64_t money) {
       EXPECT_EQ(t.Animal()->properties.rehabStarted, 1);
       // The first keeper takes the job, marked by the animal's ID.
       EXPECT_EQ(KeeperList->GetItem(0)->SpecProperties.rehabAnimalID, t.animalID);
       EXPECT_EQ(GameState.money, money);
     }},
    {"rehabilitation stop",
     [](StatusActionTest& t) {
       t.Staff(1);
       t.Animal()->properties.canRehab = 1;
       // Training is started through the player action, not the button, so the page opens with the
       // button already on "stop" (ID 1).
       EXPECT_TRUE(StartRehab(t.animalID).Done());
       TGUIpStatus* p = t.OpenAnimal();
       EXPECT_EQ(p->rehabButton->ID, 1);
       return p->rehabButton;
     },
     [](StatusActionTest& t, int64_t) {
       EXPECT_EQ(t.Animal()->properties.rehabStarted, 0);
       // Stopping frees the keeper: -1 is the value for no animal.
       EXPECT_EQ(KeeperList->GetItem(0)->SpecProperties.rehabAnimalID, -1);
     }},
    {"release",
     [](StatusActionTest& t) {
       TAnimalProperties& a = t.Animal()->properties;
       // Training done and its message shown, with the percent at 100, puts the button on
       // "release" (ID 2).
       a.canRehab = a.rehabStarted = a.rehabDoneMessage = 1;
       a.rehabPercent = 100;
       TGUIpStatus* p = t.OpenAnimal();
       EXPECT_EQ(p->rehabButton->ID, 2);
       return p->rehabButton;
     },
     [](StatusActionTest& t, int64_t money) {
       // Release removes the animal, pays money and closes the panel, as selling does.
       EXPECT_EQ(t.Animal(), nullptr);
       EXPECT_GT(GameState.money, money);
       EXPECT_EQ(StatusPanel, nullptr);
     }},
    {"clean",
     [](StatusActionTest& t) {
       t.Staff(1);
       // The animal drops its dung: the cage has work for a cleaner.
       t.Animal()->properties.nextDump = 0;
       t.Animal()->AnimalDump(true);
       return t.OpenCage()->cleanButton;
     },
     [](StatusActionTest& t, int64_t money) {
       // Cleaning is a job sent to a keeper: the keeper's current cage becomes this one, and no
       // money changes hands.
       EXPECT_EQ(KeeperList->GetItem(0)->SpecProperties.actualCageID, t.cageID);
       EXPECT_EQ(GameState.money, money);
     }},
    {"feed",
     [](StatusActionTest& t) {
       t.Staff(1);
       // The hay came with its first portions; the animal has eaten them.
       t.Put(t.DefNamed("Hay"), 72, 126)->SetFoodAmount(0);
       CageList->Find(t.cageID)->properties.foodPercent = 10;
       return t.OpenCage()->feedButton;
     },
     [](StatusActionTest& t, int64_t) {
       EXPECT_EQ(KeeperList->GetItem(0)->SpecProperties.actualCageID, t.cageID);
     }},
    {"feeding threshold",
     [](StatusActionTest& t) {
       CageList->Find(t.cageID)->properties.nextFeedPercent = 20;
       // The up arrow raises the threshold by 5, from 20 to 25.
       return t.OpenCage()->feedSpin->UpButton;
     },
     [](StatusActionTest& t, int64_t money) {
       EXPECT_EQ(CageList->Find(t.cageID)->properties.nextFeedPercent, 25);
       EXPECT_EQ(GameState.money, money);
     }},
    {"cleaning threshold",
     [](StatusActionTest& t) {
       CageList->Find(t.cageID)->properties.nextCleanPercent = 50;
       // The down arrow lowers the threshold by 5, from 50 to 45.
       return t.OpenCage()->cleanSpin->DownButton;
     },
     [](StatusActionTest& t, int64_t) { EXPECT_EQ(CageList->Find(t.cageID)->properties.nextCleanPercent, 45); }},
    {"hire",
     [](StatusActionTest& t) {
       // A resource centre gives room for a keeper without hiring one, so the click does the only
       // hire.
       t.Put(t.DefNamed("Large Resource Centre"), 80, 136);
       TGUIpStatus* p = OpenStatusPage(pageKeeper);
       t.Frame();
       return p->hireButton;
     },
     [](StatusActionTest&, int64_t money) {
       ASSERT_EQ(KeeperList->Count(), 1);
       // The money falls by exactly the new keeper's salary, and the hire writes one line.
       EXPECT_EQ(GameState.money, money - KeeperList->GetItem(0)->Salary());
       EXPECT_EQ(InfoHistory.size(), 1u);
     }},
    {"sack",
     [](StatusActionTest& t) {
       t.Staff(2);
       TGUIpStatus* p = OpenStatusPage(pageKeeper);
       t.Frame();
       // The second item window is clicked, which highlights keeper 1 and enables the sack button.
       t.Click(p->itemWindows[1]);
       EXPECT_EQ(p->HighlightID, 1);
       return p->sackButton;
     },
     [](StatusActionTest&, int64_t money) {
       EXPECT_EQ(KeeperList->Count(), 1);
       EXPECT_EQ(GameState.money, money);
       // Sacking keeper 1 of 2 leaves one keeper, and the highlight moves up to index 0.
       EXPECT_EQ(StatusPanelObject()->HighlightID, 0) << "the keeper above is highlighted";
     }},
    {"advertise",
     [](StatusActionTest& t) {
       TGUIpStatus* p = OpenStatusPage(pageAdvertise);
       t.Frame();
       // The middle ad, index 1, is the one booked.
       return p->adButtons[1];
     },
     [](StatusActionTest& t, int64_t money) {
       EXPECT_EQ(GameState.money, money - AdvertisementPrice(1));
       EXPECT_EQ(GameState.adDays[0], 0);
       // The booking ends 24 game hours after the current game time. The other two ads stay
       // unbooked at 0.
       EXPECT_EQ(GameState.adDays[1], IncHour(GameState.gameTime, 24));
       EXPECT_EQ(GameState.adDays[2], 0);
       ASSERT_EQ(InfoHistory.size(), 1u);
       // The line names the ad by a 1-based number: index 1 gives "#2".
       EXPECT_EQ(InfoHistory[0].infoData.lineText[1].Get(), "[ADVERTISEMENT #2]");
       // Booked: the button stays off until the day is over.
       EXPECT_FALSE(StatusPanelObject()->adButtons[1]->ObjectEnabled);
       EXPECT_TRUE(StatusPanelObject()->adButtons[0]->ObjectEnabled);
       (void)t;
     }},
};

TEST_P(StatusActionTest, ActsThroughTheQuestion) {
  // The second value says whether the confirmation windows are on.
  const auto& [action, confirm] = GetParam();
  GuiConfirmWindowsOn = confirm;
  TGUIeButton* button = action.press(*this);
  // Failed ASSERTs inside press's helpers only return from those helpers, so the test stops here
  // before it clicks a half-prepared page.
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->ObjectEnabled);
  // The money and the history are read after press, so costs in the setup, such as hiring keepers,
  // are not counted.
  InfoHistory.clear();
  const int64_t money = GameState.money;
  Click(button);
  // With questions on, the click opened a question and this answers it. With them off, the click
  // has already acted and this does nothing.
  Yes();
  // Either way, no question and no message box may be left open after the action.
  EXPECT_EQ(ConfirmWindow, nullptr);
  EXPECT_EQ(MessageBoxWindow, nullptr);
  action.check(*this, money);
}

INSTANTIATE_TEST_SUITE_P(Actions, StatusActionTest,
                         ::testing::Combine(::testing::ValuesIn(kActions), ::testing::Bool()),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores.
                           // "rehabilitation start" with questions on becomes
                           // "rehabilitation_start_Asked".
                           std::string name = std::get<0>(info.param).name;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name + (std::get<1>(info.param) ? "_Asked" : "_AtOnce");
                         });

TEST_F(StatusPanelTest, RefusalsShowTheirMessageAndChangeNothing) {
  struct TCase {
    const char* name;
    std::function<TGUIeButton*()> press;
    const char* message;
  };
  // The Large Resource Centre's definition is found once, for the "hire without money" case.
  const int centre = DefNamed("Large Resource Centre");
  // In this order: the rehabilitation needs a zoo without keepers.
  const TCase cases[] = {
      {"rehabilitation without a keeper",
       [&] {
         // The zoo has no keepers yet, so this refusal has to run before the hire cases put a
         // resource centre down.
         Animal()->properties.canRehab = 1;
         return OpenAnimal()->rehabButton;
       },
       "[MESSAGE no keeper to rehab]"},
      {"cure without money",
       [&] {
         Animal()->properties.health = 10;
         GameState.money = 0;
         return OpenAnimal()->cureButton;
       },
       "[MESSAGE not enought money to cure animal]"},
      {"advertise without money",
       [&] {
         // The money is set one below ad 2's price, so the booking fails by exactly one.
         GameState.money = static_cast<int32_t>(AdvertisementPrice(2) - 1);
         TGUIpStatus* p = OpenStatusPage(pageAdvertise);
         Frame();
         return p->adButtons[2];
       },
       "[MESSAGE not enought money to advertise]"},
      {"hire without money",
       [&] {
         // The second run finds the centre from the first run and does not put another.
         if (KeeperCapacity() == 0) Put(centre, 80, 136);
         GameState.money = 0;
         TGUIpStatus* p = OpenStatusPage(pageKeeper);
         Frame();
         return p->hireButton;
       },
       "[MESSAGE not enought money to hire keeper]"},
      {"hire without room",
       [&] {
         while (KeeperCount() < KeeperCapacity()) Staff(1);
         TGUIpStatus* p = OpenStatusPage(pageKeeper);
         Frame();
         return p->hireButton;
       },
       "[MESSAGE not enought space to hire keeper]"},
  };
  for (const TCase& c : cases) {
    // Each case runs twice on the same zoo: once with questions on and once with them off.
    for (bool confirm : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (confirm ? " asked" : " at once"));
      GuiConfirmWindowsOn = confirm;
      TGUIeButton* b = c.press();
      // These are read after press, so only the click's own effects are compared.
      const int32_t money = GameState.money;
      const int keepers = KeeperList->Count();
      const size_t lines = InfoHistory.size();
      Click(b);
      // A refusal shows a message box at once and never asks a question, even with questions on.
      EXPECT_EQ(ConfirmWindow, nullptr);
      auto* box = dynamic_cast<TGUIeMessageBox*>(MessageBoxWindow);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->FMessageText, Translator.GetTR(c.message));
      // The box is closed so the next run starts with no window open.
      CloseMessageBox();
      EXPECT_EQ(GameState.money, money);
      EXPECT_EQ(KeeperList->Count(), keepers);
      EXPECT_EQ(InfoHistory.size(), lines);
      // No refusal may book any of the three ads.
      for (int i = 0; i < 3; ++i) EXPECT_EQ(GameState.adDays[i], 0);
      // The money is restored after each run, so each case starts rich unless its press lowers the
      // money itself.
      GameState.money = 10'000'000;
    }
  }
}

TEST_F(StatusPanelTest, DecliningLeavesTheAnimalAsItWas) {
  Staff(1);
  Animal()->properties.canRehab = 1;
  Animal()->properties.health = 40;
  TGUIpStatus* p = OpenAnimal();
  const int32_t money = GameState.money;
  // The buttons are read through a member pointer on the panel fetched afresh, so each click uses
  // the panel as it is after the last "no".
  for (TGUIeButton* TGUIpStatus::*button : {&TGUIpStatus::rehabButton, &TGUIpStatus::cureButton,
                                            &TGUIpStatus::sellButton}) {
    Click(StatusPanelObject()->*button);
    No();
  }
  // Declining neither closes nor rebuilds the panel into a different object.
  EXPECT_EQ(StatusPanelObject(), p);
  EXPECT_EQ(Animal()->properties.rehabStarted, 0);
  EXPECT_EQ(Animal()->properties.health, 40);
  EXPECT_EQ(p->rehabButton->ID, 0) << "still on start";
  EXPECT_EQ(KeeperList->GetItem(0)->SpecProperties.rehabAnimalID, -1);
  EXPECT_EQ(GameState.money, money);
}

// --- Keepers ---------------------------------------------------------------------------------------

TEST_F(StatusPanelTest, TheKeeperListScrollsAndFollowsTheSack) {
  // Three keepers fill the list's three item windows exactly.
  Staff(3);
  TGUIpStatus* p = OpenStatusPage(pageKeeper);
  Frame();
  EXPECT_EQ(p->itemWindows.size(), 3u);
  EXPECT_FALSE(p->downButton->ObjectEnabled) << "three keepers fit";
  EXPECT_FALSE(p->upButton->ObjectEnabled);
  EXPECT_FALSE(p->sackButton->ObjectEnabled) << "nobody highlighted";
  Staff(1);
  // The new keeper shows only once the page rebuilds its list.
  p->doResetData = true;
  Frame();
  ASSERT_TRUE(p->downButton->ObjectEnabled);
  Click(p->downButton);
  // One scroll step shows keepers 1 to 3, which is as far as four keepers allow.
  EXPECT_EQ(p->firstItem, 1);
  EXPECT_FALSE(p->downButton->ObjectEnabled);
  EXPECT_TRUE(p->upButton->ObjectEnabled);
  // Sacking while the last three show moves the list up by one.
  Click(p->itemWindows[2]);
  // The highlight counts in the whole list, not among the windows: window 2 shown from firstItem 1
  // is keeper 3. Skin 3 marks the highlighted window.
  EXPECT_EQ(p->HighlightID, 3);
  EXPECT_EQ(p->itemWindows[2]->skinNum, 3);
  Click(p->sackButton);
  Yes();
  EXPECT_EQ(KeeperList->Count(), 3);
  // With three keepers left, the list scrolls back to the top, and the highlight falls on keeper
  // 2, the one above.
  EXPECT_EQ(p->firstItem, 0);
  EXPECT_EQ(p->HighlightID, 2);
  // Sacking the first leaves nobody highlighted.
  Click(p->itemWindows[0]);
  Click(p->sackButton);
  Yes();
  // With no highlight, the sack button turns off again.
  EXPECT_EQ(p->HighlightID, -1);
  EXPECT_FALSE(p->sackButton->ObjectEnabled);
}

TEST_F(StatusPanelTest, ABusyKeeperShowsItsJob) {
  Staff(1);
  Animal()->properties.canRehab = 1;
  // Training puts the single keeper on this animal.
  ASSERT_TRUE(StartRehab(animalID).Done());
  TGUIpStatus* p = OpenStatusPage(pageKeeper);
  Frame();
  ASSERT_NE(p->itemBars[0], nullptr);
  EXPECT_EQ(p->itemBars[0]->outText, Translator.GetTR("[KEEPER REHAB]"));
  // The bar's hint names the animal in training, whose name is "Tester" as the layout test shows.
  EXPECT_NE(p->itemBars[0]->HintText.find("Tester"), std::string::npos);
}

// --- Renaming --------------------------------------------------------------------------------------

TEST_F(StatusPanelTest, RenamingAsksEvenWithoutQuestionsAndKeepsWholeCharacters) {
  // With confirmations off, every other action would act at once. Renaming still opens its
  // question.
  GuiConfirmWindowsOn = false;
  TGUIpStatus* p = OpenAnimal();
  Click(p->rowLabels[0]);
  auto* dlg = dynamic_cast<TGUIpConfirmBuy*>(ConfirmWindow);
  ASSERT_NE(dlg, nullptr) << "the name question always shows";
  // The name question has no "no" button. It is closed by "yes" here, or by ConfirmBuyNo further
  // on.
  EXPECT_EQ(dlg->noButton, nullptr);
  dlg->inputLabel->setText("Stripes");
  Yes();
  EXPECT_EQ(Animal()->GivenName(), "Stripes");
  EXPECT_EQ(StatusPanelObject()->rowLabels[0]->OutText(), "Stripes");

  // The cage's name row the same way.
  p = OpenCage();
  // For the cage, the click goes to the row's background rather than its label.
  Click(p->rowBackgrounds[0]);
  dlg = dynamic_cast<TGUIpConfirmBuy*>(ConfirmWindow);
  ASSERT_NE(dlg, nullptr);
  dlg->inputLabel->setText("Savanna North");
  Yes();
  EXPECT_EQ(CageList->Find(cageID)->Name(), "Savanna North");

  // A finger on the name row: the question moves up above the screen's keyboard.
  {
    const TGUIObject* row = p->rowLabels[0];
    // The event is built by hand with the touch flag set. Down and up are sent in that order at
    // the centre of the name row.
    plat::TEvent e;
    e.x = static_cast<int>(row->X()) + row->Width / 2;
    e.y = static_cast<int>(row->Y()) + row->Height / 2;
    e.button = plat::mbLeft;
    e.shift = plat::ssTouch;
    for (plat::TEventType type : {plat::TEventType::MouseDown, plat::TEventType::MouseUp}) {
      e.type = type;
      DispatchInput(e);
    }
    Frame();
    ASSERT_NE(ConfirmWindow, nullptr);
    // The question opened by touch sits no lower than 150 pixels from the top.
    EXPECT_LE(ConfirmWindow->Y(), 150);
    // There is no "no" button to click, so the question is closed through ConfirmBuyNo.
    ConfirmBuyNo();
  }

  // A language without text input: the row does nothing.
  Translator.noInput = true;
  Click(p->rowLabels[0]);
  Translator.noInput = false;
  EXPECT_EQ(ConfirmWindow, nullptr);
}

TEST_F(StatusPanelTest, RenameActions) {
  // 24 letters and a two-byte letter: the name ends before it.
  const std::string long24(24, 'a');
  // 24 one-byte letters plus one two-byte letter make 26 bytes. The name keeps the 24 and drops
  // the two-byte letter whole rather than splitting it.
  EXPECT_TRUE(RenameAnimal(animalID, long24 + "\xC3\xA9").Done());
  EXPECT_EQ(Animal()->GivenName(), long24);
  // A short name made of two-byte letters is kept unchanged.
  EXPECT_TRUE(RenameAnimal(animalID, "\xC3\xA9t\xC3\xA9").Done());
  EXPECT_EQ(Animal()->GivenName(), "\xC3\xA9t\xC3\xA9");
  // An empty name is refused, and the old name stays.
  EXPECT_EQ(RenameAnimal(animalID, "").code, kRefusedNothing);
  EXPECT_EQ(Animal()->GivenName(), "\xC3\xA9t\xC3\xA9");
  // An ID 100 past the buffalo's names no animal, and the refusal code says so.
  EXPECT_EQ(RenameAnimal(animalID + 100, "Ghost").code, kRefusedNoAnimal);
  const std::string cage300(300, 'c');
  EXPECT_TRUE(RenameCage(cageID, cage300).Done());
  // A 300-byte cage name is cut to 255 bytes. An unknown cage gives the general refusal code, not
  // a code of its own.
  EXPECT_EQ(CageList->Find(cageID)->Name().size(), 255u);
  EXPECT_EQ(RenameCage(9999, "x").code, kRefusedNothing);
  // Thresholds stay within 0..100.
  EXPECT_TRUE(SetCageThreshold(cageID, kJobFeed, 140).Done());
  EXPECT_EQ(CageList->Find(cageID)->properties.nextFeedPercent, 100);
  EXPECT_TRUE(SetCageThreshold(cageID, kJobClean, -5).Done());
  EXPECT_EQ(CageList->Find(cageID)->properties.nextCleanPercent, 0);
  EXPECT_EQ(SetCageThreshold(cageID, 3, 10).code, kRefusedNothing);
}

TEST_F(StatusPanelTest, AdvertisingPaysOnlyWhatItBooks) {
  // The three prices come from the gameplay values 34, 36 and 38.
  for (int ad = 0; ad < 3; ++ad) EXPECT_EQ(AdvertisementPrice(ad), CurrentGameplay().Int(34 + 2 * ad));
  // Only indices 0 to 2 are ads: 3 and -1 are refused while planning.
  EXPECT_EQ(PlanAdvertise(3).code, kRefusedNothing);
  EXPECT_EQ(PlanAdvertise(-1).code, kRefusedNothing);
  // With money equal to the price, the booking succeeds and leaves exactly 0.
  GameState.money = static_cast<int32_t>(AdvertisementPrice(0));
  EXPECT_TRUE(Advertise(0).Done());
  EXPECT_EQ(GameState.money, 0);
  // A booked ad cannot be booked twice.
  EXPECT_EQ(Advertise(0).code, kRefusedBooked);
  // Not enough money: no booking and no line.
  InfoHistory.clear();
  // With the money now at 0, ad 1 is refused. The result carries the message key that the panel's
  // message box shows.
  const TActionResult r = Advertise(1);
  EXPECT_EQ(r.code, kRefusedMoney);
  EXPECT_EQ(r.message, "[MESSAGE not enought money to advertise]");
  EXPECT_EQ(GameState.adDays[1], 0);
  EXPECT_TRUE(InfoHistory.empty());
}

// --- The panel's life ------------------------------------------------------------------------------

TEST_F(StatusPanelTest, MapSelectionOpensThePages) {
  // The view puts the buffalo's cell right of the panel, so the clicks below reach the map.
  Show(69, 128);
  // Staff, then a click on the animal: the animal page replaces the keepers.
  Staff(1);
  Click(Hud.StaffButton);
  ASSERT_NE(StatusPanelObject(), nullptr);
  EXPECT_EQ(StatusPanelObject()->actualPage, pageKeeper);
  // HudMode is 4 while the keeper page is open, 6 for the advertise page, and 0 with the panel
  // closed.
  EXPECT_EQ(HudMode, 4);
  ClickCell(69, 128);
  ASSERT_NE(StatusPanelObject(), nullptr);
  EXPECT_EQ(StatusPanelObject()->actualPage, pageAnimal);
  EXPECT_EQ(SelectedAnimal, Animal());
  // An empty cell of the cage (left of the animal page, which stands at the
  // right in this window): the cage page.
  ClickCell(70, 130);
  ASSERT_NE(StatusPanelObject(), nullptr);
  EXPECT_EQ(StatusPanelObject()->actualPage, pageCage);
  EXPECT_EQ(SelectedCage, CageList->Find(cageID));
  // A guest on a path: the guest page.
  Put(DefNamed("Gravel Path"), 75, 128);
  // The guest is placed on the new path. Its screen position is then worked out from its world
  // position, the view and the zoom.
  const TGuest* guest = PlaceGuest(75, 128);
  ASSERT_NE(guest, nullptr);
  const int gx = static_cast<int>((guest->properties.curX - ViewX) * CurrentZoom);
  const int gy = static_cast<int>((guest->properties.curY - ViewY) * CurrentZoom);
  // The pointer moves to the guest before pressing, and the press is followed by a release and a
  // frame.
  Send(plat::TEventType::MouseMove, gx, gy);
  Send(plat::TEventType::MouseDown, gx, gy);
  Send(plat::TEventType::MouseUp, gx, gy);
  Frame();
  ASSERT_NE(StatusPanelObject(), nullptr);
  EXPECT_EQ(StatusPanelObject()->actualPage, pageGuest);
  EXPECT_EQ(SelectedGuest, guest);
  EXPECT_EQ(StatusPanelObject()->rowLabels[0]->OutText(), guest->Name());
  // The zoo's grounds outside the cages are no cage to show: the panel closes.
  ClickCell(77, 127);
  EXPECT_EQ(StatusPanelObject(), nullptr);
  EXPECT_EQ(HudMode, 0);
}

TEST_F(StatusPanelTest, StaffAndAdvertiseButtonsToggleTheirPages) {
  Click(Hud.AdvertiseButton);
  ASSERT_NE(StatusPanelObject(), nullptr);
  EXPECT_EQ(StatusPanelObject()->actualPage, pageAdvertise);
  EXPECT_EQ(HudMode, 6);
  // A second HUD button switches the page in place. Pressing the same button again closes the
  // panel.
  Click(Hud.StaffButton);
  EXPECT_EQ(StatusPanelObject()->actualPage, pageKeeper);
  Click(Hud.StaffButton);
  EXPECT_EQ(StatusPanelObject(), nullptr);
  EXPECT_EQ(HudMode, 0);
  // The close box closes it too.
  Click(Hud.AdvertiseButton);
  // The page's own close box has the same effect on the HUD mode as the toggle.
  Click(StatusPanelObject()->closeButton);
  EXPECT_EQ(StatusPanel, nullptr);
  EXPECT_EQ(HudMode, 0);
}

TEST_F(StatusPanelTest, APanelClosingInItsOwnHandlerGoesAfterIt) {
  GuiConfirmWindowsOn = false;
  TGUIpStatus* p = OpenAnimal();
  // The serial lets Alive tell whether the panel object still exists without reading through p,
  // which may no longer point at a live panel.
  const uint64_t serial = p->Serial();
  // Sold at once inside the sell button's handler: the panel goes after it.
  Click(p->sellButton);
  EXPECT_EQ(StatusPanel, nullptr);
  EXPECT_FALSE(TGUIObject::Alive(p, serial));
  EXPECT_EQ(Animal(), nullptr);
  // The sale also clears the selection that pointed at the sold animal.
  EXPECT_EQ(SelectedAnimal, nullptr);
}

TEST_F(StatusPanelTest, AnAnswerAfterThePanelClosedStillActsOnItsAnimal) {
  Animal()->properties.health = 30;
  TGUIpStatus* p = OpenAnimal();
  // The question stays open while the panel is closed behind it.
  Click(p->cureButton);
  ASSERT_NE(ConfirmWindow, nullptr);
  CloseStatusPanel();
  Frame();
  // The answer still cures the animal, though the panel that asked is gone, and it does not reopen
  // the panel.
  Yes();
  EXPECT_GE(Animal()->properties.health, 90);
  EXPECT_EQ(StatusPanel, nullptr);
}

TEST_F(StatusPanelTest, EscapeWithAQuestionOpenOnlyClosesTheQuestion) {
  Animal()->properties.health = 30;
  TGUIpStatus* p = OpenAnimal();
  Click(p->cureButton);
  ASSERT_NE(ConfirmWindow, nullptr);
  // The first Escape only closes the question; the panel stays open and is the same object.
  Key(plat::keys::Escape);
  EXPECT_EQ(ConfirmWindow, nullptr);
  EXPECT_EQ(StatusPanelObject(), p);
  // The second Escape closes the panel. Health stays at 30 because the question was dismissed, not
  // answered.
  Key(plat::keys::Escape);
  EXPECT_EQ(StatusPanel, nullptr);
  EXPECT_EQ(Animal()->properties.health, 30);
}

TEST_F(StatusPanelTest, NoticesRefreshThePanelAndAGoneAnimalClosesIt) {
  // A second buffalo, whose notices must not touch the page.
  TAnimal* other = BuyAnimalAt("African Buffalo", 72, 130);
  ASSERT_NE(other, nullptr);
  TGUIpStatus* p = OpenAnimal();
  EXPECT_FALSE(p->doResetData);
  // A notice for another animal's ID leaves the flag off.
  SimNotify().AnimalChanged(other->ID());
  EXPECT_FALSE(p->doResetData) << "another animal's change is not shown here";
  Animal()->properties.health = 55;
  SimNotify().AnimalChanged(animalID);
  // A notice for the shown animal only sets the flag. The bar shows 55 after the next Frame.
  EXPECT_TRUE(p->doResetData);
  Frame();
  EXPECT_EQ(p->rowBars[2]->currentValue, 55);
  // Closing puts back an animal being moved.
  Click(p->moveButton);
  ASSERT_GE(MovingAnimal, 0);
  // Removing the shown animal closes the panel on the next frame, and closing puts the move back
  // to -1.
  RemoveAnimal(Animal());
  Frame();
  EXPECT_EQ(StatusPanel, nullptr);
  EXPECT_EQ(MovingAnimal, -1);
}

}  // namespace
