// The daily report: today against yesterday, the animals' and the guests'
// problems of the day, where it stands, and OK.
#include "panels/daily_report.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "core/datetime.h"
#include "core/definitions.h"
#include "core/game_hold.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/translate.h"
#include "core/week_stats.h"
#include "panels/hud.h"
#include "panels/panels_fixture.h"
#include "sim/animal.h"

namespace {

// Fixture that starts every test on a Monday evening with empty week stats, so that the report
// reads today from slot 1 and yesterday from slot 7.
class DailyReportTest : public PanelsTest {
 protected:
  void SetUp() override {
    PanelsTest::SetUp();
    // A skipped base setup leaves no panels to drive, so nothing else is prepared.
    if (IsSkipped()) return;
    // The stats are cleared before the clock is set, so figures from an earlier test cannot turn
    // up as today's or yesterday's.
    WeekStats.ClearAll();
    // A Monday evening (2013-01-07).
    GameState.gameTime = EncodeDateTime(2013, 1, 7, 20, 0);
    // Every expectation below assumes weekday 1; if this date encoded to another weekday, the rows
    // would read other slots.
    ASSERT_EQ(DayOfTheWeek(GameState.gameTime), 1);
  }
  void TearDown() override {
    // Closes any report a test left open, including one left open by an assertion that failed
    // midway, before the stats it shows are cleared.
    CloseDailyReport();
    WeekStats.ClearAll();
    PanelsTest::TearDown();
  }
  // The problem lines of the report, newest first: their texts 2 and type.
  static std::vector<std::pair<std::string, int>> Problems(const TGUIpDailyReport& r) {
    // Pairs text index 1 with the info type for each line, in the order infoLines holds them,
    // which the tests treat as newest first.
    std::vector<std::pair<std::string, int>> out;
    for (const TInfoLine& l : r.infoBox->infoLines)
      out.push_back({l.infoData.lineText[1].Get(), l.infoData.infoType});
    return out;
  }
};

TEST_F(DailyReportTest, MondayComparesWithSunday) {
  WeekStats[1].incomeAnimalPoints = 300;
  WeekStats[1].incomeVendorPoints = 40;
  WeekStats[1].expenses[ekCageBuild] = 500;
  WeekStats[7].incomeAnimalPoints = 100;
  WeekStats[7].incomeVendorPoints = 90;
  WeekStats[2].incomeAnimalPoints = 9999;  // tomorrow's old record plays no part
  // Six rows: animal income, vendor income, a row that stays zero here, their total, expenses, and
  // the balance of total minus expenses.
  const std::vector<TReportRow> rows = DailyReportRows();
  ASSERT_EQ(rows.size(), 6u);
  struct Expect {
    int y;
    int64_t today, yesterday;
  };
  // Worked totals: today 300 + 40 = 340 and yesterday 100 + 90 = 190. The balance is 340 - 500 =
  // -160 today and 190 - 0 = 190 yesterday.
  const Expect expect[6] = {{120, 300, 100}, {155, 40, 90}, {190, 0, 0},
                            {235, 340, 190}, {270, 500, 0}, {330, -160, 190}};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(rows[i].rowY, expect[i].y) << i;
    EXPECT_EQ(rows[i].today, expect[i].today) << i;
    EXPECT_EQ(rows[i].yesterday, expect[i].yesterday) << i;
  }
  TGUIpDailyReport* report = OpenDailyReport();
  ASSERT_NE(report, nullptr);
  // Centred in 1024 x 768; the info box and OK where the layout puts them.
  EXPECT_EQ(report->X(), (1024 - 858) / 2);
  EXPECT_EQ(report->Y(), (768 - 642) / 2);
  EXPECT_EQ(report->infoBox->X(), report->X() + 29);
  EXPECT_EQ(report->infoBox->Y(), report->Y() + 642 - 228);
  EXPECT_EQ(report->okButton->X(), report->X() + 858 / 2 - 11);
  EXPECT_EQ(report->okButton->Y(), report->Y() + 642 - 61);
  EXPECT_EQ(report->title->Y(), report->Y() + 40);
  EXPECT_NE(report->title->OutText().find(Translator.GetTR("[GUI weekday 1]")), std::string::npos);
  // Each row: the value, the arrow (down when yesterday was at least as good), the difference.
  int found = 0;
  // Finds each row's arrow by its image and takes the label that follows it in the container as
  // that row's difference.
  for (int i = 0; i < report->container->Count(); ++i) {
    auto* arrow = dynamic_cast<TGUIeImage*>(report->container->Get(i));
    if (!arrow || arrow->Image != GuiFindImage("gui.asvfarrow_18x20")) continue;
    const int row = found++;
    EXPECT_EQ(arrow->X(), report->X() + 700);
    // Equal values count as down: the zero row (0 against 0) expects pattern 1, and so does vendor
    // income (40 against 90). Animal income (300 against 100) expects pattern 0.
    EXPECT_EQ(arrow->Pattern, expect[row].yesterday >= expect[row].today ? 1 : 0) << row;
    auto* difference = dynamic_cast<TGUIeLabel*>(report->container->Get(i + 1));
    ASSERT_NE(difference, nullptr);
    // The difference is shown unsigned after a space. For the balance row, |-160 - 190| gives "
    // 350".
    std::string shown = " ";
    shown += std::to_string(std::llabs(expect[row].today - expect[row].yesterday));
    EXPECT_EQ(difference->OutText(), shown);
  }
  // Exactly one arrow per row, so no row is missing and none is doubled.
  EXPECT_EQ(found, 6);
}

// Even a day without guests yields one guest line, the key numbered 100 with type 10. The
// complaints in these cases come with type 103.
TEST_F(DailyReportTest, TheGuestsProblemsOfTheDay) {
  struct Case {
    const char* name;
    std::function<void(TWeekStatsRecord&)> day;
    std::vector<std::pair<std::string, int>> lines;
  };
  auto need = [](int n) { return "[MESSAGE visitor needs " + std::to_string(n) + " report]"; };
  const Case cases[] = {
      {"a quiet day: no guest, no complaint", [](TWeekStatsRecord&) {}, {{need(100), 10}}},
      {"a plain zoo",
       [](TWeekStatsRecord& r) { r.visitorsCount = 4, r.visitorsDecorations = 100; },
       {{need(1), 103}}},
      {"a pretty zoo",
       [](TWeekStatsRecord& r) { r.visitorsCount = 4, r.visitorsDecorations = 200; },
       {{need(100), 10}}},
      {"hungry and in need of toilets",
       [](TWeekStatsRecord& r) {
         // 300 over 5 gives 60, and the toilets' 150 over 2 gives 75; both draw a complaint, while
         // water at 180 over 2 = 90 does not.
         r.vendorFood = {5, 50, 300, 5};  // 60 on average
         r.vendorToilet = {2, 10, 150, 2};
         r.vendorWater = {2, 10, 180, 2};  // 90: fine
       },
       {{need(6), 103}, {need(3), 103}}},
  };
  for (const Case& c : cases) {
    // Each case starts from cleared stats, so a field set by an earlier case cannot add a
    // complaint.
    WeekStats.ClearAll();
    c.day(WeekStats[1]);
    TGUIpDailyReport* report = OpenDailyReport();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(Problems(*report), c.lines) << c.name;
    for (const TInfoLine& l : report->infoBox->infoLines)
      EXPECT_NE(l.infoData.lineText[1].Get(), "[MESSAGE zoo ok report]") << "no animals: no all-clear";
    // Closed before the next case opens a fresh report.
    CloseDailyReport();
  }
}

TEST_F(DailyReportTest, TheAnimalsProblemsOfTheDay) {
  AfricaCage();
  TAnimal* cow = BuyAnimalAt("African Buffalo", 70, 128, true);
  TAnimal* bull = BuyAnimalAt("African Buffalo", 71, 129);
  ASSERT_NE(cow, nullptr);
  ASSERT_NE(bull, nullptr);
  // Resets every property that any case changes, so each case sees only the faults it sets.
  auto fine = [](TAnimalProperties& p) {
    p.habitat = p.habitatItems = p.habitatWater = p.habitatSpace = 100;
    p.habitatGround = 1;
    p.health = 100;
    p.ill = 0;
    p.fed = 100;
    p.alone = p.noFood = 0;
  };
  struct Case {
    const char* name;
    void (*cow)(TAnimalProperties&);
    void (*bull)(TAnimalProperties&);
    std::vector<std::pair<std::string, int>> lines;  // newest first
  };
  auto animal = [](int n) { return "[MESSAGE animal needs " + std::to_string(n) + " report]"; };
  const std::string guestsFine = "[MESSAGE visitor needs 100 report]";
  const Case cases[] = {
      {"all well: the all-clear",
       [](TAnimalProperties&) {},
       [](TAnimalProperties&) {},
       {{"[MESSAGE zoo ok report]", 10}, {guestsFine, 10}, {animal(14), 10}}},
      {"hungry and lonely: in the order of the checks",
       [](TAnimalProperties& p) { p.fed = 49, p.alone = 1; },
       [](TAnimalProperties& p) { p.alone = 1; },
       {{guestsFine, 10}, {animal(5), 103}, {animal(3), 103}}},
      {"ill at full health, and thirsty",
       [](TAnimalProperties& p) { p.ill = 1; },
       [](TAnimalProperties& p) { p.habitatWater = 89; },
       {{guestsFine, 10}, {animal(9), 103}, {animal(2), 103}}},
      {"wrong ground, no food place",
       [](TAnimalProperties& p) { p.habitatGround = 0; },
       [](TAnimalProperties& p) { p.noFood = 1; },
       {{guestsFine, 10}, {animal(11), 103}, {animal(7), 103}}},
  };
  // Each case starts from two healthy animals and then spoils only the fields it names.
  for (const Case& c : cases) {
    fine(cow->properties);
    fine(bull->properties);
    c.cow(cow->properties);
    c.bull(bull->properties);
    TGUIpDailyReport* report = OpenDailyReport();
    ASSERT_NE(report, nullptr);
    // In the second case three faults give only two lines, because the loneliness that both
    // animals share is reported once.
    EXPECT_EQ(Problems(*report), c.lines) << c.name;
    CloseDailyReport();
  }
  // Guests with a complaint: no all-clear for the zoo, however well the animals are.
  fine(cow->properties);
  fine(bull->properties);
  // Four guests with 100 decorations drew this complaint above; two guests with 10 draw it here
  // too.
  WeekStats[1].visitorsCount = 2;
  WeekStats[1].visitorsDecorations = 10;
  TGUIpDailyReport* report = OpenDailyReport();
  // The animal line stays at type 10, but the guest line is type 103 and no zoo-ok line is added.
  EXPECT_EQ(Problems(*report), (std::vector<std::pair<std::string, int>>{
                                   {"[MESSAGE visitor needs 1 report]", 103}, {animal(14), 10}}));
}

TEST_F(DailyReportTest, OKStartsTheNightAtFirstSpeed) {
  Click(Hud.SpeedButton3);
  // The game starts at top speed, so that the OK button's reset to speed 1 can be seen.
  ASSERT_EQ(GameState.speed, 50);
  TGUIpDailyReport* report = OpenDailyReport();
  // The open report holds the game exactly once.
  EXPECT_EQ(HoldCount(THold::DailyReport), 1);
  EXPECT_TRUE(WindowHoldsGame());
  // The shade takes every press outside the report.
  PlaceObjectNum = DefOfType(otSee, "Scenery Items");
  ClickCell(79, 133);
  EXPECT_EQ(ConfirmWindow, nullptr) << "no purchase is asked for behind the report";
  // The placement is called off by hand so the OK click is not read as a map action.
  PlaceObjectNum = -1;
  Frame();
  Click(report->okButton);
  // OK closes the window and releases its hold.
  EXPECT_EQ(DailyReportWindow, nullptr);
  EXPECT_EQ(HoldCount(THold::DailyReport), 0);
  // OK sets speed 1 and also updates the speed buttons to match.
  EXPECT_EQ(GameState.speed, 1);
  EXPECT_TRUE(Hud.SpeedButton1->Down);
  EXPECT_FALSE(Hud.SpeedButton3->Down);
}

}  // namespace
