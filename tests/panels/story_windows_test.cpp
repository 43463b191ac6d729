// The research panel and the story's windows through the HUD's GUI: a
// research building's button opens its panel, whose four buttons per species
// are enabled or not with the hint saying why; a project asks first and the
// question keeps its species whatever the list shows when answered; the goals
// window scrolls through all sixteen goals; the rescue window's requirement
// rows follow the best cage; a rescue offer waits for the goals to close; the
// missions and rescue buttons of the HUD open their windows.
#include <algorithm>
#include <string>

#include "core/animal_lock.h"
#include "core/datetime.h"
#include "core/definitions.h"
#include "core/game_hold.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/translate.h"
#include "panels/hud.h"
#include "panels/map_displays.h"
#include "panels/panels_fixture.h"
#include "panels/research_panel.h"
#include "panels/story_windows.h"
#include "sim/research.h"
#include "sim/zoo_object.h"
#include "world/missions.h"
#include "world/player_actions.h"

namespace {

// Fixture for the research panel and story window tests, built on PanelsTest. OpenLabPanel fills
// lab, labX and labY, and later steps in a test click that cell again or read the building's
// research fields.
class StoryWindowsTest : public PanelsTest {
 protected:
  // A research building of Africa on the free grounds, selected on the map and
  // its panel opened through its research button.
  TGUIpResearch* OpenLabPanel() {
    const int def = DefNamed("African Research Station");
    if (def < 0) return nullptr;
    // Walks the cells from y 128 to 136 and x 76 to 82, and places the building on the first cell
    // where PlanZooObject succeeds. Once lab is set, both loops stop, so a second call in the same
    // test skips the search and reopens the panel for the same building.
    for (int y = 128; y <= 136 && !lab; ++y)
      for (int x = 76; x <= 82 && !lab; ++x)
        if (PlanZooObject(def, x, y).Done()) {
          // The cell is kept so that a later ClickCell can select this building again after its
          // panel has closed.
          lab = Put(def, x, y);
          labX = x;
          labY = y;
        }
    if (!lab) return nullptr;
    // Clicking the building's cell selects it. The research button is then looked for among the
    // buttons of the object display window that the selection fills.
    ClickCell(labX, labY);
    EXPECT_EQ(SelectedZooObject, lab);
    TGUIeButton* button = ResearchButton();
    EXPECT_NE(button, nullptr) << "an idle building offers research";
    if (!button) return nullptr;
    Click(button);
    // This can still be null if the click did not open the panel, so callers assert on it.
    return ResearchPanelObject();
  }
  // Scans the object display window's container for the first button showing the research picture.
  // It returns nullptr when no display window is open or no such button exists, and 313 relies on
  // that.
  TGUIeButton* ResearchButton() {
    TGUIeWindow* panel = ObjectDisplayWindow();
    if (!panel) return nullptr;
    for (int i = 0; i < panel->container->Count(); ++i)
      if (auto* b = dynamic_cast<TGUIeButton*>(panel->container->Get(i));
          b && b->Image == GuiFindImage("research_64x64_panel"))
        return b;
    return nullptr;
  }
  // Linear scan of AnimalDefs that returns the index of the first species with this name, or -1.
  static int Species(const std::string& name) {
    for (int i = 0; i < static_cast<int>(AnimalDefs.size()); ++i)
      if (AnimalDefs[static_cast<size_t>(i)].speciesName == name) return i;
    return -1;
  }
  // The row of a species in the open panel, scrolling to it.
  const TGUIpResearch::TRow* RowOf(int species) {
    // Only the visible part of the list is in rows, so this clicks the down button up to 40 times
    // until the species shows or the button disables. It never scrolls up, so a species above the
    // current view is not found.
    TGUIpResearch* panel = ResearchPanelObject();
    for (int guard = 0; panel && guard < 40; ++guard) {
      for (const TGUIpResearch::TRow& row : panel->rows)
        if (row.species == species) return &row;
      if (!panel->downButton->ObjectEnabled) break;
      Click(panel->downButton);
    }
    return nullptr;
  }
  std::string MessageText() {
    // The cast gives null both when no message box is open and when the open window is another
    // type. Either way the result is an empty string.
    auto* box = dynamic_cast<TGUIeMessageBox*>(MessageBoxWindow);
    return box ? box->FMessageText : std::string();
  }

  TZooObject* lab = nullptr;
  int labX = -1, labY = -1;
};

// Expected texts come through the same translator as the panels, so comparisons hold in any
// language.
std::string StoryTR(const std::string& key) {
  return Translator.GetTR(key);
}

TEST_F(StoryWindowsTest, ResearchButtonsAreEnabledOnlyWhereAProjectCanStart) {
  const int buffalo = SpeciesNums[0];  // unlocked in every new zoo
  const int elephant = Species("African Elephant");
  ASSERT_GE(buffalo, 0);
  ASSERT_GE(elephant, 0);
  const std::string buffaloName = AnimalDefs[static_cast<size_t>(buffalo)].speciesName;
  // The buffalo's breeding is at its highest level.
  AnimalLockFor(buffaloName).researchLevel[1] = 3;
  ASSERT_NE(OpenLabPanel(), nullptr);
  struct Case {
    int species;
    int type;
    bool enabled;
    std::string hint;  // the start of the button's hint
  };
  // Each case names a species, a button type from 0 to 3, whether that button is enabled, and the
  // start of its hint. The buffalo's type 2 is refused because of the research level set above.
  const Case cases[] = {
      {buffalo, 0, false, StoryTR("[ANIMAL BUTTON research DONE]")},
      {buffalo, 1, true, StoryTR("[ANIMAL BUTTON start research]") + " " + StoryTR("[ANIMAL TEXT research health 1]")},
      {buffalo, 2, false, StoryTR("[ANIMAL TEXT research breed maxlevel]")},
      {buffalo, 3, true, StoryTR("[ANIMAL BUTTON start research]") + " " + StoryTR("[ANIMAL TEXT research rehab 1]")},
      {elephant, 0, true, StoryTR("[ANIMAL BUTTON research OK]")},
      {elephant, 1, false, StoryTR("[ANIMAL BUTTON research health NOT DONE]")},
      {elephant, 2, false, StoryTR("[ANIMAL BUTTON research breed NOT DONE]")},
      {elephant, 3, false, StoryTR("[ANIMAL BUTTON research rehab NOT DONE]")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(AnimalDefs[static_cast<size_t>(c.species)].speciesName + " type " + std::to_string(c.type));
    const TGUIpResearch::TRow* row = RowOf(c.species);
    ASSERT_NE(row, nullptr);
    const TGUIeButton* b = row->buttons[static_cast<size_t>(c.type)];
    EXPECT_EQ(b->ObjectEnabled, c.enabled);
    // rfind at position 0 checks for a prefix: the hint must start with the expected text, and
    // anything after it may vary.
    EXPECT_EQ(b->HintText.rfind(c.hint, 0), 0u) << b->HintText;
    // The button's ID is the species index, not its row position. This lets the click handler find
    // the species however the list is scrolled, which the next test depends on.
    EXPECT_EQ(b->ID, c.species) << "the button carries its species";
  }
  // A disabled button asks nothing.
  Click(RowOf(elephant)->buttons[1]);
  EXPECT_EQ(ConfirmWindow, nullptr);
}

TEST_F(StoryWindowsTest, TheQuestionKeepsItsSpeciesWhenTheListScrolls) {
  TGUIpResearch* panel = OpenLabPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_GE(panel->Items().size(), 4u) << "enough species to scroll";
  const int elephant = Species("African Elephant");
  const TGUIpResearch::TRow* row = RowOf(elephant);
  ASSERT_NE(row, nullptr);
  const int64_t money = GameState.money;
  // The cost is read before the click so the money can be compared after the question is answered.
  const int64_t cost = ResearchCost(elephant, 0);
  Click(row->buttons[0]);
  auto* question = dynamic_cast<TGUIpConfirmBuy*>(ConfirmWindow);
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->FMessageText, StoryTR("[GUI CONFIRM research]"));
  // The list moves on while the question is open.
  panel->ItemDownButtonClickEvent(panel->downButton, 0, 0, plat::mbLeft, 0);
  panel->ItemDownButtonClickEvent(panel->downButton, 0, 0, plat::mbLeft, 0);
  Frame();
  Click(question->yesButton);
  EXPECT_EQ(ConfirmWindow, nullptr);
  const int lock = FindAnimalLock("African Elephant");
  ASSERT_GE(lock, 0);
  // researchAnimalID holds the index of the species' animal lock from FindAnimalLock, not the
  // species index.
  EXPECT_EQ(lab->properties.researchAnimalID, lock) << "the species asked about is researched";
  EXPECT_EQ(lab->properties.researchType, 0);
  EXPECT_EQ(GameState.money, money - cost);
  EXPECT_EQ(ResearchPanel, nullptr) << "a started project closes the panel";
  // With short-circuit evaluation, the check passes if the button is missing or present but
  // hidden.
  EXPECT_FALSE(ResearchButton() && ResearchButton()->ObjectVisible()) << "a busy building offers no research";
}

TEST_F(StoryWindowsTest, TooLittleMoneyTellsSoAndAsksNothing) {
  ASSERT_NE(OpenLabPanel(), nullptr);
  const TGUIpResearch::TRow* row = RowOf(Species("African Elephant"));
  ASSERT_NE(row, nullptr);
  // Ten is below the cost, so the click must take the message path and not the question.
  GameState.money = 10;
  Click(row->buttons[0]);
  EXPECT_EQ(ConfirmWindow, nullptr);
  EXPECT_EQ(MessageText(), StoryTR("[MESSAGE not enought money to research]"));
  // -1 in researchAnimalID means the building has no project.
  EXPECT_EQ(lab->properties.researchAnimalID, -1);
  EXPECT_EQ(GameState.money, 10);
}

TEST_F(StoryWindowsTest, ARunningProjectShowsItsProgress) {
  TGUIpResearch* panel = OpenLabPanel();
  ASSERT_NE(panel, nullptr);
  const int buffalo = SpeciesNums[0];
  // Starts the project directly instead of through the panel, giving the building a running health
  // project (type 1) to display.
  ASSERT_TRUE(StartResearch(lab->properties.ID, buffalo, 1).Done());
  // The panel closed with the start; opened again it shows the project.
  ClickCell(labX, labY);
  ASSERT_EQ(OpenResearchPanel(lab->properties.ID), ResearchPanelObject());
  Frame();
  const TGUIpResearch::TRow* row = RowOf(buffalo);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->bars[1], nullptr) << "health is being researched";
  EXPECT_EQ(row->bars[1]->currentValue, 0);
  EXPECT_EQ(row->buttons[1]->PatternNormal, 12 + 16) << "the running picture";
  EXPECT_EQ(row->bars[2], nullptr);
  // A step further: the panel shows it at the next frame.
  AnimalLocks[static_cast<size_t>(FindAnimalLock(AnimalDefs[static_cast<size_t>(buffalo)].speciesName))]
      .lockPercent[1] = 37;
  Frame();
  row = RowOf(buffalo);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->bars[1], nullptr);
  EXPECT_EQ(row->bars[1]->currentValue, 37);
  // The close button.
  Click(ResearchPanelObject()->closeButton);
  EXPECT_EQ(ResearchPanel, nullptr);
}

TEST_F(StoryWindowsTest, TheGoalsWindowScrollsThroughAllSixteenGoals) {
  GameState.vadadVovShown[2] = 1;
  Click(Hud.MissionsButton);  // after the tutorial: the goals
  TGUIpVadadVov* goals = GoalsWindowObject();
  ASSERT_NE(goals, nullptr);
  EXPECT_TRUE(WindowHoldsGame());
  // Seven goals show at a time out of sixteen, with indices 0 to 15.
  EXPECT_EQ(goals->shownGoals, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(goals->goalIcons[2]->Pattern, 0) << "reached";
  EXPECT_EQ(goals->goalIcons[3]->Pattern, 1) << "not reached";
  EXPECT_FALSE(goals->buttonUp->ObjectEnabled);
  int clicks = 0;
  // The cap of 20 stops the loop if the down button never disables.
  while (goals->buttonDown->ObjectEnabled && clicks < 20) {
    Click(goals->buttonDown);
    ++clicks;
  }
  // The first shown index goes from 0 to 16 − 7 = 9, so nine clicks reach the last page.
  EXPECT_EQ(clicks, 9);
  EXPECT_EQ(goals->shownGoals, (std::vector<int>{9, 10, 11, 12, 13, 14, 15}));
  EXPECT_TRUE(goals->buttonUp->ObjectEnabled);
  Click(goals->buttonUp);
  EXPECT_EQ(goals->shownGoals.front(), 8);
  Click(goals->okButton);
  EXPECT_EQ(VadadVovWindow, nullptr);
  EXPECT_FALSE(WindowHoldsGame());
}

TEST_F(StoryWindowsTest, ARescueOfferWaitsForTheGoalsToClose) {
  TGUIpVadadVov* goals = OpenGoalsWindow();
  ASSERT_NE(goals, nullptr);
  // A fixed game time makes the offer and its deadlines the same on every run.
  GameState.gameTime = EncodeDateTime(2013, 1, 3, 10, 0);
  // The offer is made while the goals window is open, so it must be queued, not shown over the
  // goals.
  OfferRescueNow();
  ASSERT_GE(GameState.rescue.species, 0);
  EXPECT_EQ(VadadVovWindow, goals) << "the goals stay";
  EXPECT_TRUE(RescueWindowWaiting());
  Frame();
  Click(goals->closeButton);
  TGUIpRescueAnimal* rescue = RescueWindowObject();
  ASSERT_NE(rescue, nullptr) << "the offer opens as the goals close";
  EXPECT_TRUE(rescue->decide);
  EXPECT_TRUE(WindowHoldsGame());
  // Its "no" turns the offer down.
  Frame();
  Click(rescue->declineButton);
  EXPECT_EQ(VadadVovWindow, nullptr);
  EXPECT_EQ(GameState.rescue.species, -1);
  // Declining clears the species and moves the next offer to a time after now.
  EXPECT_GT(GameState.rescue.nextOffer, GameState.gameTime);
}

TEST_F(StoryWindowsTest, TheRescueButtonShowsThePendingOfferWithoutAsking) {
  GameState.gameTime = EncodeDateTime(2013, 1, 3, 10, 0);
  OfferRescueNow();
  TGUIpRescueAnimal* offer = RescueWindowObject();
  ASSERT_NE(offer, nullptr);
  Frame();
  Click(offer->acceptButton);
  EXPECT_EQ(VadadVovWindow, nullptr);
  EXPECT_GE(GameState.rescue.species, 0) << "accepted: the animal comes";
  Frame();
  ASSERT_TRUE(Hud.RescueAnimalButton->ObjectEnabled);
  Click(Hud.RescueAnimalButton);
  TGUIpRescueAnimal* shown = RescueWindowObject();
  ASSERT_NE(shown, nullptr);
  // Opened from the HUD, the window only shows the offer: decide is false, there is no decline
  // button, and accepting leaves the rescue as it was.
  EXPECT_FALSE(shown->decide);
  EXPECT_EQ(shown->declineButton, nullptr);
  Click(shown->acceptButton);
  EXPECT_EQ(VadadVovWindow, nullptr);
  EXPECT_GE(GameState.rescue.species, 0) << "only looked at";
}

TEST_F(StoryWindowsTest, RequirementRowsFollowTheBestCage) {
  // An African cage with water and food, but the animal comes from another continent.
  AfricaCage();
  ASSERT_TRUE(FormWater(TCellRect{69, 126, 70, 127}).Done());
  const int hay = DefNamed("Hay");
  ASSERT_GE(hay, 0);
  Put(hay, 72, 129);
  int foreign = -1;
  // The loop stops at the first species whose continent is not Africa.
  for (int i = 0; i < static_cast<int>(AnimalDefs.size()) && foreign < 0; ++i)
    if (AnimalDefs[static_cast<size_t>(i)].Continent != "Africa") foreign = i;
  ASSERT_GE(foreign, 0);
  GameState.gameTime = EncodeDateTime(2013, 1, 3, 10, 0);
  GameState.rescue.species = foreign;
  GameState.rescue.sex = 1;
  // A deadline five hours after the game time is what puts " 5 " in the message.
  GameState.rescue.deadline = IncHour(GameState.gameTime, 5);
  TGUIpRescueAnimal* rescue = OpenRescueWindow(false);
  ASSERT_NE(rescue, nullptr);
  for (TGUIeImage* icon : rescue->needIcons) {
    ASSERT_NE(icon, nullptr);
    // A wrong soil fails every row, as the RescueNeedMet cases below also expect, so every icon
    // shows the same pattern.
    EXPECT_EQ(icon->Pattern, 2) << "no cage has its soil";
  }
  // The spaces around the number make it match only a standalone count, so a text containing 15
  // would not pass.
  EXPECT_NE(rescue->messageText.find(" 5 "), std::string::npos) << "five hours left";
  CloseStoryWindows();

  // The deadline passed (the arrival not yet checked): 0 hours, never fewer.
  GameState.rescue.deadline = IncHour(GameState.gameTime, -3);
  EXPECT_EQ(RescueHoursLeft(), 0);
  rescue = OpenRescueWindow(false);
  ASSERT_NE(rescue, nullptr);
  EXPECT_NE(rescue->messageText.find(" 0 "), std::string::npos);
  EXPECT_EQ(rescue->messageText.find("-"), std::string::npos);
}

TEST_F(StoryWindowsTest, VedarArusMessageStaysInsideItsBox) {
  GameState.vadadVovShown[9] = 1;
  ShowVadadVovMessage(0, "[MESSAGE VEDAR ARU happy]", 9, -1);
  auto* box = dynamic_cast<TGUIeVadadVovMessage*>(MessageBoxWindow);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(WindowHoldsGame());
  // The message box adds one story-window hold while open, and answering yes must release it back
  // to zero.
  EXPECT_EQ(HoldCount(THold::StoryWindow), 1);
  Frame();
  ASSERT_NE(box->messageLabel, nullptr);
  int lines = 0;
  for (int i = 0; i < box->messageLabel->container->Count(); ++i) {
    const TGUIObject* line = box->messageLabel->container->Get(i);
    // Every wrapped line must end inside the box on the right and above the yes button at the
    // bottom.
    EXPECT_LE(line->X() + line->Width, box->X() + box->Width) << "line " << i;
    EXPECT_LE(line->Y() + line->Height, box->yesButton->Y()) << "line " << i;
    ++lines;
  }
  EXPECT_GE(lines, 3) << "the goal and its reward";
  Click(box->yesButton);
  EXPECT_EQ(MessageBoxWindow, nullptr);
  EXPECT_EQ(HoldCount(THold::StoryWindow), 0);
}

TEST(RescueNeedMet, ARowNeedsItsOwnConditionAndTheGeneralOnes) {
  struct Case {
    uint8_t best;
    bool met[4];
  };
  // Each case clears one bit from all-ones. By the expected values, rows 0 to 2 each depend on one
  // of their own bits, row 3 has none of its own, and the remaining bits fail every row.
  const Case cases[] = {
      {0xFF, {true, true, true, true}},
      {0xFE, {false, true, true, true}},     // no food it eats
      {0xFD, {true, false, true, true}},     // no habitat items
      {0xFB, {true, true, false, true}},     // too little water
      {0xBF, {false, false, false, false}},  // wrong soil
      {0xDF, {false, false, false, false}},  // weak fence
      {0xEF, {false, false, false, false}},  // not empty
      {0xF7, {false, false, false, false}},  // too small
      {0x7F, {false, false, false, false}},  // no second cage
      {0x00, {false, false, false, false}},
  };
  for (const Case& c : cases)
    for (int row = 0; row < 4; ++row)
      EXPECT_EQ(RescueNeedMet(c.best, row), c.met[row]) << "bits " << int(c.best) << " row " << row;
}

TEST_F(StoryWindowsTest, TheMissionsButtonOpensAndClosesTheMissionPanel) {
  GameState.mission = 3;
  Frame();
  Click(Hud.MissionsButton);
  TGUIpMission* panel = MissionPanelObject();
  ASSERT_NE(panel, nullptr);
  // Opening the mission panel puts the HUD in mode 8, and closing it returns the HUD to 0.
  EXPECT_EQ(HudMode, 8);
  EXPECT_EQ(panel->shownMission, 3);
  EXPECT_EQ(panel->header->OutText(), StoryTR("[MISSION 3 header]"));
  EXPECT_FALSE(WindowHoldsGame()) << "the mission panel waits for nobody";
  // The next mission shows at once.
  NextMission();
  Frame();
  EXPECT_EQ(MissionPanelObject()->shownMission, 4);
  // A second click on the same HUD button closes the panel it opened.
  Click(Hud.MissionsButton);
  EXPECT_EQ(MissionPanel, nullptr);
  EXPECT_EQ(HudMode, 0);
  // The buy panel takes its place.
  Click(Hud.MissionsButton);
  ASSERT_NE(MissionPanel, nullptr);
  // Opening the construct panel from the HUD closes the mission panel.
  Click(Hud.ConstructButton);
  EXPECT_EQ(MissionPanel, nullptr);
}

}  // namespace
