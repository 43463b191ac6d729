// Animals in the game as a player starts it (the main window with its own
// notices): the release question and the old-age message appear as windows,
// "yes" releases the animal for its reward, and an animal in the hand holds
// the zoo.
#include <gtest/gtest.h>

#include <string>

#include "common/chosen_language.h"
#include "core/datetime.h"
#include "core/game_hold.h"
#include "core/globals.h"
#include "core/map.h"
#include "core/translate.h"
#include "gui/gui.h"
#include "panels/dialogs.h"
#include "shell/app.h"
#include "shell/main_menu.h"
#include "shell/render_scene.h"
#include "shell/resources.h"
#include "sim/animal.h"
#include "world/new_zoo.h"
#include "world/player_actions.h"

namespace {

// The fixture starts a game through the main window as the play button would, builds a cage whose
// fence holds species 0, and buys one animal into it; each test finds that animal again by its id.
class AnimalGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!DataDirUsable(std::string(FAUNORA_BINARY_DIR) + "/DATA"))
      GTEST_SKIP() << "no built content (build the 'content' target)";
    ResourceRoot = FAUNORA_BINARY_DIR;
    testsession::ChooseLanguageBeforeStart();
    std::string error;
    ASSERT_TRUE(main.Create(error)) << error;
    main.TimerEvent();
    // Without an existing game in progress, the later cage and animal purchases have nothing to
    // act on, hence the assertion below.
    StartNewGameFromMenu(1, false);  // the new-game page's play button
    ASSERT_TRUE(GameInProgress);
    ASSERT_NE(Gui, nullptr);
    GuiConfirmWindowsOn = true;
    GameState.freePlay = 1;
    GameState.money = 10'000'000;
    const TAnimalData& s = AnimalDefs[0];
    // Picks a non-main fence at least as strong and high as species 0; the last matching index
    // wins, and fence stays -1 if none matches.
    for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()); ++i) {
      const TZooObjectData& d = ZooObjectDefs[static_cast<size_t>(i)];
      if (d.Category == "Fences" && i != MainFenceNum && d.strength >= s.strength && d.height >= s.height)
        fence = i;
    }
    ASSERT_TRUE(BuildCage(TCellRect{68, 126, 73, 134}, s.Continent, fence, "").Done());
    ASSERT_TRUE(BuyAnimal(0, 70, 129, 2, "Elsa", &id).Done());
  }
  void TearDown() override {
    // When SetUp skipped before Create, the window was never connected and nothing is closed.
    if (!main.Connected()) return;
    CloseConfirmation();
    CloseMessageBox();
    main.OnClose();
    main.OnDestroy();
    ResourceRoot.clear();
  }
  TAnimal* Animal() { return AnimalList->Find(id); }
  // One event pass; false means game time did not advance, i.e. the zoo is held.
  bool StepsRun() {
    const TDateTime before = GameState.gameTime;
    main.ProcessEvent();
    return GameState.gameTime != before;
  }

  TMain main;
  int fence = -1;
  int32_t id = -1;
};

TEST_F(AnimalGameTest, TheReleaseQuestionReleasesForTheReward) {
  TAnimalProperties& p = Animal()->properties;
  // Rehab one percent from done and due now, with full morale and habitat, so a single step
  // finishes it and opens the question.
  p.canRehab = p.rehabStarted = 1;
  p.rehabPercent = 99;
  p.morale = p.habitat = 100;
  p.nextRehab = GameState.gameTime;
  Animal()->DoMove(1.0f);
  auto* question = dynamic_cast<TGUIpConfirmBuy*>(ConfirmWindow);
  ASSERT_NE(question, nullptr) << "the question opens by itself";
  EXPECT_EQ(question->FMessageText, Translator.GetTR("[GUI CONFIRM animal rehab popup]"));
  EXPECT_FALSE(StepsRun()) << "the zoo waits for the answer";
  const int32_t money = GameState.money;
  // Read before the click, since the animal is removed once released.
  const int64_t reward = ReleaseReward(*Animal());
  question->YesButtonClick()(question->yesButton, 0, 0, plat::mbLeft, 0);
  EXPECT_EQ(ConfirmWindow, nullptr);
  EXPECT_EQ(AnimalList->Find(id), nullptr) << "back in the wild";
  EXPECT_EQ(GameState.money, money + reward);
}

TEST_F(AnimalGameTest, OldAgeIsToldInAMessageBox) {
  TAnimalProperties& p = Animal()->properties;
  p.age = 99;
  // A day since the last aging makes the aging step due; at age 99 that step ends its life.
  p.lastAging = IncSecond(GameState.gameTime, -24 * 3600);
  Animal()->DoMove(1.0f);
  EXPECT_EQ(AnimalList->Find(id), nullptr);
  auto* box = dynamic_cast<TGUIeMessageBox*>(MessageBoxWindow);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->FMessageText.rfind("Elsa ", 0), 0u) << box->FMessageText;
  EXPECT_NE(box->FMessageText.find(Translator.GetTR("[MESSAGE animal died age text]")), std::string::npos);
  // Death by age is not counted among lost animals.
  EXPECT_EQ(GameState.lostAnimals, 0);
}

TEST_F(AnimalGameTest, AnAnimalInTheHandHoldsTheZoo) {
  // Time must run first, so the false result below comes from the move alone.
  EXPECT_TRUE(StepsRun());
  ASSERT_TRUE(StartMoveAnimal(id).Done());
  EXPECT_FALSE(StepsRun()) << "while an animal is being moved";
  CancelAnimalMove();
  EXPECT_TRUE(StepsRun());
}

}  // namespace
