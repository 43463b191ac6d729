// The info box: how each line type is put together, the capacity and the
// three-day rule, scrolling, flashing, the byte limit of the texts, where the
// lines stand and what a click on a line does.
#include "panels/info_box.h"

#include <gtest/gtest.h>

#include "core/datetime.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/translate.h"
#include "core/view.h"
#include "panels/panels_fixture.h"
#include "sim/animal.h"
#include "sim/zoo_object.h"
#include "world/player_actions.h"

namespace {

using InfoBoxTest = PanelsTest;

// Copies the texts into slots from index 0 in order; the slots not given keep their default.
TInfoLineRequest Line(int type, std::initializer_list<std::string> texts) {
  TInfoLineRequest r;
  r.infoType = type;
  int i = 0;
  for (const std::string& t : texts) r.text[i++] = t;
  return r;
}

// Builds the stored form directly, so ComposeInfoLine is tested apart from AddLine and its limits.
TInfoData Data(const TInfoLineRequest& r) {
  TInfoData d{};
  d.infoType = static_cast<uint8_t>(r.infoType);
  for (int i = 0; i < 6; ++i) d.lineText[i].Set(r.text[i]);
  return d;
}

// A line as "A|B" with marked pieces in braces.
std::string Shown(const TInfoLineLook& look) {
  auto join = [](const std::vector<TInfoPiece>& line) {
    std::string s;
    for (const TInfoPiece& p : line) s += p.marked ? "{" + p.text + "}" : p.text;
    return s;
  };
  // For example, a type 2 line with texts "[k1]", "[k2]", "[k3]", "450" gives "[k1] {[k2]}.|[k3]:
  // {450}".
  return join(look.a) + "|" + join(look.b);
}

// Keys the dictionary does not know are shown as they are, so the rules of
// composition read plainly.
TEST_F(InfoBoxTest, EachTypeComposesItsTexts) {
  // One key gets a translation, to show that known keys are translated while unknown ones are
  // shown as they are.
  Translator.AddTR("[k6 known]", "six");
  // The article is looked up rather than written in, so the expectations follow the dictionary.
  const std::string art = Translator.GetTR("[MESSAGE animal - article between given name and species]");
  struct Case {
    const char* name;
    TInfoLineRequest line;
    std::string shown;
    std::string icon;
    int pattern;
  };
  // For types 0, 1, 8, 9 and 103 the icon pattern is read from text 0 ("2" gives 2, "0" gives 0).
  // With an empty text 0, type 101 has no icon. Type 4 leaves out the name when text 4 repeats
  // text 1.
  const Case cases[] = {
      {"type 0: one line", Line(0, {"2", "[k2]"}), "[k2]|", "gui_64x64", 2},
      {"type 1 with both marks", Line(1, {"1", "[k2]", "[k3]", "[k4]", "[k5]"}), "[k2] |[k3] {[k4]} - {[k5]}",
       "gui_64x64", 1},
      {"type 1 without", Line(101, {"", "[k2]", "[k3]"}), "[k2] |[k3] ", "", -1},
      {"type 2", Line(2, {"[k1]", "[k2]", "[k3]", "450"}), "[k1] {[k2]}.|[k3]: {450}", "", -1},
      {"type 3 with a name", Line(3, {"[k1]", "[k2]", "[k3]", "Kim", "Leo", "Jr"}),
       "[k1] {Leo} " + art + " {[k2]} Jr.|[k3]: {Kim}.", "", -1},
      {"type 3 with a key", Line(3, {"", "[k2]", "", "[k4]"}), "{[k2]}.|{[k4]}.", "", -1},
      {"type 3 with a key after the name", Line(3, {"", "[k2]", "[k3]", "", "Leo", "[k6 known]"}),
       "{Leo} " + art + " {[k2]} six.|[k3]", "", -1},
      {"type 4 same name", Line(4, {"[k1]", "[k2]", "[k3]", "7", "[k2]"}), "[k1] {[k2]}|[k3]: {7}", "", -1},
      {"type 4 other name", Line(4, {"[k1]", "[k2]", "[k3]", "7", "Zed"}), "[k1] {Zed} - {[k2]}.|[k3]: {7}",
       "", -1},
      {"type 5", Line(5, {"[k1]", "Ann", "[k3]", "9"}), "[k1]{ Ann}.|[k3]: {9}", "", -1},
      {"type 7", Line(7, {"[k1]", "[k2]", "[k3]", "3"}), "[k1]{ [k2]}.|[k3]: {3}", "gui_icons_20x20", 47},
      {"type 8", Line(8, {"1", "[k2]", "[k3]", "T4", "T5"}), "[k2]T5 |[k3]T4 ", "gui.asvfuncle_vov_128x128",
       1},
      {"type 9", Line(9, {"1", "[k2]", "[k3]", "[k4]", "[k5]", "[k6]"}), "[k2] |[k3] {[k4]} [k5] {[k6]}",
       "gui_64x64", 1},
      {"type 103", Line(103, {"0", "[k2]", "[k3]"}), "[k2]|[k3]", "gui_64x64", 0},
      {"type 11", Line(11, {"[k1]", "[k2]", "[k3]", "x"}), "[k1]{ [k2]}.|[k3]{ x}.", "", -1},
      {"type 201", Line(201, {"[k1]", "[k2]", "Bo", "[k4]"}), "{[k1] }[k2] {Bo}|[k4]", "", -1},
      {"type 203", Line(203, {"Tom", "[k2]", "[k3]"}), "{Tom} [k2]|[k3]", "gui_64x64", 0},
      {"unknown type", Line(55, {"[k1]"}), "|", "", -1},
  };
  for (const Case& c : cases) {
    const TInfoLineLook look = ComposeInfoLine(Data(c.line));
    EXPECT_EQ(Shown(look), c.shown) << c.name;
    EXPECT_EQ(look.iconImage, c.icon) << c.name;
    // The icon pattern is checked only when there is an icon.
    if (!c.icon.empty()) {
      EXPECT_EQ(look.iconPattern, c.pattern) << c.name;
    }
  }
}

TEST_F(InfoBoxTest, AHundredLinesAtMostAndNoneOlderThanThreeDays) {
  TGUIpInfoBox* box = MainInfoBox();
  box->Clear();
  const TDateTime start = GameState.gameTime;
  // The texts "0" to "99" fill the box to exactly 100.
  for (int i = 0; i < 100; ++i) box->AddLine(Line(2, {"[k1]", std::to_string(i)}));
  ASSERT_EQ(box->infoLines.size(), 100u);
  // Adding "100" drops "0", so "100" is at the front and "1", now the oldest, is at the back.
  box->AddLine(Line(2, {"[k1]", "100"}));
  EXPECT_EQ(box->infoLines.size(), 100u) << "the 101st replaces the oldest";
  EXPECT_EQ(box->infoLines.front().infoData.lineText[1].Get(), "100");
  EXPECT_EQ(box->infoLines.back().infoData.lineText[1].Get(), "1");

  box->Clear();
  box->AddLine(Line(2, {"[k1]", "old"}));
  // Exactly three days later, the oldest line is dropped when the new one is added.
  GameState.gameTime = IncDay(start, 3);
  box->AddLine(Line(2, {"[k1]", "new"}));
  EXPECT_EQ(box->infoLines.size(), 1u) << "an oldest line three days old gives way";
  // One hour later, the remaining line is only an hour old, so it stays and the count rises to 2.
  GameState.gameTime = IncHour(GameState.gameTime, 1);
  box->AddLine(Line(2, {"[k1]", "newer"}));
  EXPECT_EQ(box->infoLines.size(), 2u);
  // The clock is restored for the tests that follow.
  GameState.gameTime = start;
}

TEST_F(InfoBoxTest, ScrollingStopsAtTheLastLine) {
  TGUIpInfoBox* box = MainInfoBox();
  // Four slots are shown, so the last place is the line count minus 4: 6 lines stop at 2 and 7
  // lines stop at 3.
  for (int lines : {6, 7}) {
    box->Clear();
    for (int i = 0; i < lines; ++i) box->AddLine(Line(2, {"[k1]", std::to_string(i)}));
    Click(box->downButton);
    Click(box->downButton);
    EXPECT_EQ(box->firstItem, 2);
    Click(box->downButton);
    EXPECT_EQ(box->firstItem, lines == 6 ? 2 : 3) << lines << " lines";
  }
  // The box still holds 7 lines at place 3, and one step up gives 2.
  Click(box->upButton);
  EXPECT_EQ(box->firstItem, 2);
  // A new line keeps the reader's place.
  box->AddLine(Line(2, {"[k1]", "x"}));
  EXPECT_EQ(box->firstItem, 2);
  // A list that now ends above the place pulls it back; slots without a line stay empty.
  box->infoLines.resize(2);
  box->ResetData();
  EXPECT_EQ(box->firstItem, 0);
  EXPECT_EQ(box->itemWindow[1]->ID, 1);
  EXPECT_EQ(box->itemWindow[2]->ID, -1) << "the empty slot";
}

TEST_F(InfoBoxTest, ImportantLinesFlashForAWhile) {
  TGUIpInfoBox* box = MainInfoBox();
  box->Clear();
  GameState.speed = 5;
  const TDateTime start = GameState.gameTime;
  // The type 2 line is added last, so it sits in slot 0 and the type 103 line in slot 1.
  box->AddLine(Line(103, {"0", "[k2]", "[k3]"}));
  box->AddLine(Line(2, {"[k1]", "[k2]"}));
  // SetFlash recomputes the flashing at the current game time.
  box->SetFlash();
  EXPECT_FALSE(box->itemWindow[0]->Flash) << "ordinary lines never flash";
  EXPECT_TRUE(box->itemWindow[1]->Flash);
  // At speed 5 the flash lasts 100 game seconds, so it is still on at 99.
  GameState.gameTime = IncSecond(start, 99);
  box->SetFlash();
  EXPECT_TRUE(box->itemWindow[1]->Flash);
  GameState.gameTime = IncSecond(start, 100);
  box->SetFlash();
  EXPECT_FALSE(box->itemWindow[1]->Flash) << "speed 5: 100 game seconds";
  GameState.gameTime = start;
  // Setting the clock back does not restart an expired flash.
  box->SetFlash();
  EXPECT_FALSE(box->itemWindow[1]->Flash) << "once over, it stays over";
  EXPECT_EQ(box->itemWindow[1]->skinNum, 9) << "important lines have their own background";
  GameState.speed = 1;
}

TEST_F(InfoBoxTest, TextsAreCutToFiftyBytesOnACharacter) {
  TGUIpInfoBox* box = MainInfoBox();
  std::string text(49, 'a');
  // The cut drops whole characters, which leaves 49 bytes and no half letter.
  text += "\xC3\xA4\xC3\xA4";  // two 2-byte letters: the first would straddle byte 50
  box->AddLine(Line(2, {"[k1]", text}));
  EXPECT_EQ(box->infoLines[0].infoData.lineText[1].Get(), std::string(49, 'a'));
}

TEST_F(InfoBoxTest, LinesStandInTheirSlots) {
  TGUIpInfoBox* box = MainInfoBox();
  box->Clear();
  box->AddLine(Line(2, {"[k1]", "a"}));
  // x = 512 - 400 = 112 and y = 768 - 157 = 611, where 157 is four 38-pixel slots plus 5.
  const float x = 1024 / 2 - 400, y = 768 - (4 * 38 + 5);
  EXPECT_EQ(box->X(), x);
  EXPECT_EQ(box->Y(), y);
  EXPECT_EQ(box->Height, 157);
  for (int i = 0; i < 4; ++i) {
    // The slots are inset by 2 and stand 38 apart; the scroll buttons sit 18 pixels in from the
    // right and from the bottom edge.
    EXPECT_EQ(box->itemWindow[i]->X(), x + 2);
    EXPECT_EQ(box->itemWindow[i]->Y(), y + 2 + 38 * i);
    EXPECT_EQ(box->itemWindow[i]->Width, 779);
  }
  EXPECT_EQ(box->upButton->X(), x + 800 - 18);
  EXPECT_EQ(box->downButton->Y(), y + 157 - 18);
  // The day number is unpadded, while the time is zero-padded to "09:05". The weekday follows the
  // numbering that makes 2013-01-07 day 1.
  EXPECT_EQ(InfoTimeStamp(EncodeDateTime(2013, 1, 2, 9, 5)),
            Translator.GetTR("[GUI day prefix]") + "2" + Translator.GetTR("[GUI day suffix]") + " " +
                Translator.GetTR("[GUI weekday 3]") + " <br> 09:05 ");
}

// A click on a line centres the view on its target: the object's centre minus half of the 1024 x
// 768 screen, to within half a pixel.
TEST_F(InfoBoxTest, AClickCentresTheViewOnTheTargetWhileItIsThere) {
  TGUIpInfoBox* box = MainInfoBox();
  box->Clear();
  TZooObject* bench = Put(DefOfType(otSee, "Scenery Items"), 79, 133);
  ASSERT_NE(bench, nullptr);
  TInfoLineRequest r = Line(2, {"[k1]", "bench"});
  r.targetKind = TInfoTarget::ZooObject;
  r.targetID = bench->properties.ID;
  box->AddLine(r);
  EXPECT_EQ(box->infoLines[0].infoData.targetID, bench->properties.ID) << "the ID is kept for saving";
  SetView(0, 0);
  Click(box->itemWindow[0]);
  EXPECT_NEAR(ViewXf, bench->X + bench->PatternWidth() / 2.0f - 512, 0.5f);
  EXPECT_NEAR(ViewYf, bench->Y + bench->PatternHeight() / 2.0f - 384, 0.5f);

  // Once the object is gone, its line leads nowhere.
  RemoveZooObject(bench);
  SetView(0, 0);
  Click(box->itemWindow[0]);
  EXPECT_EQ(ViewX, 0);
  EXPECT_EQ(ViewY, 0);
  // A line without a target (as loaded from a save) has none.
  box->AddLine(Line(2, {"[k1]", "plain"}));
  EXPECT_EQ(box->infoLines[0].infoData.targetID, -1);
  Click(box->itemWindow[0]);
  EXPECT_EQ(ViewX, 0);
}

// An animal line centres the view in the same way as an object line, using the animal's position
// and pattern size.
TEST_F(InfoBoxTest, AnAnimalsLineLeadsToItUntilItLeaves) {
  TGUIpInfoBox* box = MainInfoBox();
  box->Clear();
  AfricaCage();
  TAnimal* zebra = BuyAnimalAt("Zebra", 70, 128);
  ASSERT_NE(zebra, nullptr);
  const int32_t id = zebra->ID();
  TInfoLineRequest r = Line(3, {"[k1]", "[Zebra M]"});
  r.targetKind = TInfoTarget::Animal;
  r.targetID = id;
  box->AddLine(r);
  SetView(0, 0);
  Click(box->itemWindow[0]);
  EXPECT_NEAR(ViewXf, zebra->X + zebra->PatternWidth() / 2.0f - 512, 0.5f);
  EXPECT_NEAR(ViewYf, zebra->Y + zebra->PatternHeight() / 2.0f - 384, 0.5f);
  // Sold: the line stays, the click does nothing.
  ASSERT_TRUE(SellAnimal(id).Done());
  // A frame passes after the sale before the line is looked up.
  Frame();
  // Scrolls so that the zebra's line is in slot 0, and ResetData refreshes the slots to match.
  for (int n = 0; n < static_cast<int>(box->infoLines.size()); ++n)
    if (box->infoLines[static_cast<size_t>(n)].infoData.targetID == id) box->firstItem = n;
  box->ResetData();
  SetView(0, 0);
  Click(box->itemWindow[0]);
  EXPECT_EQ(ViewX, 0);
  EXPECT_EQ(ViewY, 0);
}

}  // namespace
