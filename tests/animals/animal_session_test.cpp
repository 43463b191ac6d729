// Animals on the real content, through the real GUI: a species chosen, a cell
// clicked, the sex chosen and the purchase confirmed; refusals; selecting an
// animal by clicking near it; moving one with its confirmation; and the
// frames the zoo draws with animals walking, swimming and a cub beside its
// mother, at both ends of the zoom.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/map.h"
#include "core/translate.h"
#include "gui/gui.h"
#include "platform/bitmap.h"
#include "platform/device.h"
#include "platform/events.h"
#include "shell/input.h"
#include "shell/render.h"
#include "shell/render_scene.h"
#include "sim/animal.h"
#include "sim/cage.h"
#include "world/new_zoo.h"
#include "world/player_actions.h"
#include "world/zoo_clock.h"

namespace {

class AnimalSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string data = ChooseDataDir(FAUNORA_DATA_DIR);
    if (!DataDirUsable(data))
      GTEST_SKIP() << "no built content in " << data
                   << " (build the 'content' target or set FAUNORA_DATA_DIR)";
    THeadlessZooOptions o;
    o.dataDir = data;
    o.seed = 5;
    std::string error;
    ASSERT_TRUE(zoo.Open(o, error)) << error;
    GuiConfirmWindowsOn = true;
    GameState.money = 10'000'000;
    GameState.freePlay = 1;
    GameState.running = 1;
    zoo.SetZoomAndCentre(1.0f, TileCentreWorldX(72, 130), TileCentreWorldY(72, 130));
    // A cage of the first species' continent, with water, beside the entrance path.
    species = 0;
    const TAnimalData& s = AnimalDefs[static_cast<size_t>(species)];
    fence = -1;
    for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()); ++i) {
      const TZooObjectData& d = ZooObjectDefs[static_cast<size_t>(i)];
      if (d.Category == "Fences" && i != MainFenceNum && d.strength >= s.strength && d.height >= s.height)
        fence = i;
    }
    ASSERT_GE(fence, 0);
    ASSERT_TRUE(BuildCage(TCellRect{68, 126, 73, 134}, s.Continent, fence, "").Done());
    cageID = ZooMap[70][130].properties.cageID;
    ASSERT_TRUE(FormWater(TCellRect{71, 131, 72, 133}).Done());
  }
  void TearDown() override {
    GuiConfirmWindowsOn = true;
    ResetInputState();
    zoo.Close();
  }

  static int ScreenX(int x, int y) {
    return static_cast<int>((TileCentreWorldX(x, y) - ViewX) * CurrentZoom);
  }
  static int ScreenY(int x, int y) {
    return static_cast<int>((TileCentreWorldY(x, y) - ViewY) * CurrentZoom);
  }
  void Send(plat::TEventType type, int sx, int sy) {
    plat::TEvent e;
    e.type = type;
    e.x = sx;
    e.y = sy;
    e.button = plat::mbLeft;
    DispatchInput(e);
  }
  void Click(int x, int y) {
    Send(plat::TEventType::MouseMove, ScreenX(x, y), ScreenY(x, y));
    Send(plat::TEventType::MouseDown, ScreenX(x, y), ScreenY(x, y));
    Send(plat::TEventType::MouseUp, ScreenX(x, y), ScreenY(x, y));
  }
  void Press(TGUIObject* button) {
    ASSERT_NE(button, nullptr);
    const int bx = static_cast<int>(button->X()) + button->Width / 2;
    const int by = static_cast<int>(button->Y()) + button->Height / 2;
    Send(plat::TEventType::MouseDown, bx, by);
    Send(plat::TEventType::MouseUp, bx, by);
  }
  TGUIeMessageBox* Box() { return dynamic_cast<TGUIeMessageBox*>(MessageBoxWindow); }
  TGUIpConfirmBuy* Question() { return dynamic_cast<TGUIpConfirmBuy*>(ConfirmWindow); }

  THeadlessZoo zoo;
  int species = 0, fence = -1, cageID = -1;
};

TEST_F(AnimalSessionTest, BuyingThroughTheSexChoiceAndTheConfirmation) {
  const TAnimalData& s = AnimalDefs[static_cast<size_t>(species)];
  PlaceAnimalNum = species;

  // A cell outside the cage: the refusal with its code.
  Click(80, 136);
  ASSERT_NE(Box(), nullptr);
  EXPECT_EQ(Box()->FMessageText, Translator.GetTR("[MESSAGE animal put 3]"));
  Press(Box()->yesButton);
  EXPECT_EQ(MessageBoxWindow, nullptr);

  // Water: an animal is never put into it.
  Click(72, 132);
  ASSERT_NE(Box(), nullptr);
  EXPECT_EQ(Box()->FMessageText, Translator.GetTR("[MESSAGE animal put 2]"));
  Press(Box()->yesButton);

  // A free cell: the sex choice, closed without choosing.
  const int64_t money = GameState.money;
  Click(70, 129);
  ASSERT_NE(Box(), nullptr);
  EXPECT_EQ(Box()->FMessageText, Translator.GetTR("[MESSAGE choose animal sex]"));
  EXPECT_EQ(TargetCellX, 70);
  ASSERT_NE(Box()->closeButton, nullptr);
  Press(Box()->closeButton);
  EXPECT_EQ(MessageBoxWindow, nullptr);
  EXPECT_EQ(TargetCellX, -1);
  EXPECT_EQ(AnimalCount(), 0);

  // Again: a female, named as offered, confirmed.
  Click(70, 129);
  ASSERT_NE(Box(), nullptr);
  Press(Box()->noButton);  // the second button: female
  EXPECT_EQ(MessageBoxWindow, nullptr);
  ASSERT_NE(Question(), nullptr);
  EXPECT_EQ(BuyAnimalSex, 2);
  EXPECT_EQ(Question()->InputText(), BuyAnimalName);
  EXPECT_EQ(GameState.money, money) << "nothing is paid before yes";
  Press(Question()->yesButton);
  EXPECT_EQ(ConfirmWindow, nullptr);
  ASSERT_EQ(AnimalCount(), 1);
  const TAnimal* bought = AnimalList->GetItem(0);
  EXPECT_TRUE(bought->properties.female);
  EXPECT_EQ(bought->GivenName(), BuyAnimalName);
  EXPECT_EQ(bought->properties.cageID, cageID);
  EXPECT_EQ(GameState.money, money - s.Price);

  // Clicking on it selects it; clicking on empty ground lets it go.
  PlaceAnimalNum = -1;
  Click(bought->properties.curMapX, bought->properties.curMapY);
  EXPECT_EQ(SelectedAnimal, bought);
  EXPECT_EQ(SelectedCage, nullptr) << "an animal selected selects no cage";
  Click(80, 136);
  EXPECT_EQ(SelectedAnimal, nullptr);
}

TEST_F(AnimalSessionTest, MovingWithTheConfirmation) {
  int32_t id = -1;
  ASSERT_TRUE(BuyAnimal(species, 70, 129, 1, "Moved", &id).Done());
  ASSERT_TRUE(StartMoveAnimal(id).Done());
  // The overlay tells where it may go.
  MouseX = ScreenX(72, 132);
  MouseY = ScreenY(72, 132);
  EXPECT_TRUE(ComputeOverlayArea().blocked) << "water";
  MouseX = ScreenX(69, 133);
  MouseY = ScreenY(69, 133);
  EXPECT_FALSE(ComputeOverlayArea().blocked);
  zoo.RenderFrame();  // the ghost and the cell marker are drawn

  // No: it goes back where it was.
  Click(69, 133);
  ASSERT_NE(Question(), nullptr);
  Press(Question()->noButton);
  EXPECT_EQ(MovingAnimal, -1);
  EXPECT_EQ(
      AnimalList->Find(id)->properties.DestMapX == 69 && AnimalList->Find(id)->properties.DestMapY == 133,
      false);

  // Yes: it stands on the new cell.
  ASSERT_TRUE(StartMoveAnimal(id).Done());
  Click(69, 133);
  ASSERT_NE(Question(), nullptr);
  Press(Question()->yesButton);
  EXPECT_EQ(MovingAnimal, -1);
  EXPECT_EQ(AnimalList->Find(id)->properties.PrevMapX, 69);
  EXPECT_EQ(AnimalList->Find(id)->properties.PrevMapY, 133);
  EXPECT_TRUE(AnimalList->Find(id)->Visible);
}

TEST_F(AnimalSessionTest, TheCageQuestionWarnsWithoutAResearchedSpecies) {
  GameState.freePlay = 0;
  SoilTypeName = "Arctic";
  FenceNum = fence;
  Send(plat::TEventType::MouseMove, ScreenX(78, 126), ScreenY(78, 126));
  Send(plat::TEventType::MouseDown, ScreenX(78, 126), ScreenY(78, 126));
  Send(plat::TEventType::MouseMove, ScreenX(81, 129), ScreenY(81, 129));
  Send(plat::TEventType::MouseUp, ScreenX(81, 129), ScreenY(81, 129));
  ASSERT_NE(Question(), nullptr);
  EXPECT_NE(Question()->FMessageText.find(Translator.GetTR("[MESSAGE dont have researched animal]")),
            std::string::npos);
  Press(Question()->noButton);
}

TEST_F(AnimalSessionTest, TheZooDrawsItsAnimals) {
  // A mother with her cub beside her, a father, and one in the water.
  int32_t mother = -1, father = -1;
  ASSERT_TRUE(BuyAnimal(species, 70, 129, 2, "Mother", &mother).Done());
  ASSERT_TRUE(BuyAnimal(species, 71, 130, 1, "Father", &father).Done());
  TAnimal* cub = AnimalList->GetItem(AnimalList->PutAnimal(70, 130, species, 1, true, "Cub"));
  ASSERT_NE(cub, nullptr);
  for (int i = 0; i < 300; ++i) ProcessStep();
  for (float zoom : {1.0f, 0.5f}) {
    zoo.SetZoomAndCentre(zoom, TileCentreWorldX(72, 130), TileCentreWorldY(72, 130));
    zoo.SetTime(12, 0);
    zoo.RenderFrame();
    for (const TAnimal* a : AnimalList->Items()) {
      EXPECT_TRUE(a->isOnScreen()) << a->GivenName() << " at zoom " << zoom;
      // Whatever its scale, the point (64, 96) of its picture (its feet) is
      // 16 pixels below the middle of the cell it stands on.
      const plat::TRectF r = a->DrawRect();
      EXPECT_NEAR(r.x + 64 * a->ScaleX + ViewX, a->X + 64, 0.01) << a->GivenName();
      EXPECT_NEAR(r.y + 96 * a->ScaleY + ViewY, a->properties.curY + 16 + (a->Y - (a->properties.curY - 80)),
                  0.01)
          << a->GivenName();
    }
  }
  EXPECT_FLOAT_EQ(cub->ScaleX, AnimalDefs[static_cast<size_t>(species)].SpecData[skCub].Scale);
}

}  // namespace
