/*
 * Builds the daily report window. It sits centred on the screen and lays out six
 * today-versus-yesterday rows from the week statistics. It then tests every animal not marked
 * Removed, and today's guest averages, posting one info-box line per problem found, or an "all
 * fine" line for each group. A full-screen shade goes into Gui at Z 6999, just under the report's
 * 7000; the destructor takes it out again. OK resets the speed to 1 and closes through
 * CloseDailyReport.
 */
#include "panels/daily_report.h"

#include <cstdlib>

#include "core/datetime.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/translate.h"
#include "core/week_stats.h"
#include "panels/hud.h"
#include "sim/animal.h"

namespace {

std::string TR(const std::string& key) {
  return Translator.GetTR(key);
}

constexpr int kReportWidth = 858;
constexpr int kReportHeight = 642;

}  // namespace

std::vector<TReportRow> DailyReportRows() {
  const int today = DayOfTheWeek(GameState.gameTime);
  // Weekdays run 1..7, so yesterday wraps from 1 to 7: today 3 reads WeekStats[2], today 1 reads
  // WeekStats[7].
  const int yesterday = today == 1 ? 7 : today - 1;
  const TWeekStatsRecord& t = WeekStats[today];
  const TWeekStatsRecord& y = WeekStats[yesterday];
  // The sum row is income minus expenses, so it can be negative.
  auto balance = [](const TWeekStatsRecord& r) { return r.TotalIncome() - r.TotalExpenses(); };
  return {
      {120, "[GUI DAILY REPORT animal points]", t.incomeAnimalPoints, y.incomeAnimalPoints},
      {155, "[GUI DAILY REPORT vendors points]", t.incomeVendorPoints, y.incomeVendorPoints},
      {190, "[GUI DAILY REPORT bonus points]", t.incomeBonusPoints, y.incomeBonusPoints},
      {235, "[GUI DAILY REPORT total income points]", t.TotalIncome(), y.TotalIncome()},
      {270, "[GUI DAILY REPORT total expense points]", t.TotalExpenses(), y.TotalExpenses()},
      {330, "[GUI DAILY REPORT sum points]", balance(t), balance(y)},
  };
}

TGUIpDailyReport::TGUIpDailyReport()
    : TGUIeWindow(0, 0, kReportWidth, kReportHeight, -1, nullptr, 255, "", false, false, false) {
  // Uses the window's own client size when there is no Gui. Centring uses integer division, so a
  // 1024-wide client gives (1024-858)/2 = 83.
  const int cw = Gui ? Gui->ClientWidth : ClientWidth, ch = Gui ? Gui->ClientHeight : ClientHeight;
  SetPosition(static_cast<float>((cw - kReportWidth) / 2), static_cast<float>((ch - kReportHeight) / 2));
  Z = 7000;
  const float x = X(), y = Y();
  container->Add(new TGUIeImage(x, y, GuiFindImage("gui.asvfreport_858x642"), 0));

  // The shade behind: every press outside the report ends here.
  clickBlock = new TGUIeWindow(0, 0, cw, ch, -1, nullptr, 8, "", false, false, false);
  // One below the report's Z, so the shade lies under the report and over lower windows.
  clickBlock->Z = 6999;
  clickBlock->MouseDownEvent = TGUIMouseEvents::VoidMouseDown;
  // Releases are swallowed by the same void handler as presses.
  clickBlock->MouseUpEvent = TGUIMouseEvents::VoidMouseDown;
  clickBlock->HintText = " ";
  if (Gui) Gui->Add(clickBlock);

  infoBox = new TGUIpInfoBox(x + 29, y + kReportHeight - 228);
  infoBox->showTimeStamp = false;
  container->Add(infoBox);

  // Title and the six comparison rows.
  const int today = DayOfTheWeek(GameState.gameTime);
  title = new TGUIeLabel(x, y + 40, 7,
                         TR("[GUI DAILY REPORT title]") + " - " + TR("[GUI day prefix]") +
                             std::to_string(DayNumber(GameState.gameTime)) + TR("[GUI day suffix]") + " " +
                             TR("[GUI weekday " + std::to_string(today) + "]"));
  // Centring needs the label's measured width, so it runs after the label is built with its text.
  title->SetX(x + kReportWidth / 2.0f - title->Width / 2.0f);
  container->Add(title);
  plat::TImage* arrow = GuiFindImage("gui.asvfarrow_18x20");
  for (const TReportRow& row : DailyReportRows()) {
    const float ry = y + row.rowY;
    container->Add(new TGUIeLabel(x + 28, ry, 7, TR(row.titleKey)));
    container->Add(new TGUIeLabel(x + 600, ry, 1, std::to_string(row.today) + " "));
    // Pattern 1 when yesterday matched or beat today, pattern 0 when today is higher.
    auto* a = new TGUIeImage(x + 700, ry, arrow, row.yesterday >= row.today ? 1 : 0);
    container->Add(a);
    // The difference label starts right of the arrow, at the arrow's pattern width, or 18 pixels
    // when the image is missing.
    const float ax = x + 700 + (arrow ? guidraw::PatternWidth(arrow) : 18);
    std::string difference = " ";
    // Only the size of the change is written; the arrow alone shows its direction. Today 40 and
    // yesterday 55 give pattern 1 and " 15".
    difference += std::to_string(std::llabs(row.today - row.yesterday));
    container->Add(new TGUIeLabel(ax, ry, 7, difference));
  }

  // The animals' problems, each told once when any animal has it.
  bool animalsFine = false;
  // With no animals nothing is posted here and animalsFine stays false, so the zoo-ok line below
  // cannot appear.
  if (AnimalList && AnimalList->Count() > 0) {
    struct TProblem {
      int message;
      bool (*has)(const TAnimalProperties&);
    };
    // Each entry pairs a message number with its test; lines are posted in this order.
    static constexpr TProblem kProblems[] = {
        {6, [](const TAnimalProperties& p) { return p.habitat < 90; }},
        {8, [](const TAnimalProperties& p) { return p.habitatItems < 90; }},
        {2, [](const TAnimalProperties& p) { return p.habitatWater < 90; }},
        {1, [](const TAnimalProperties& p) { return p.habitatSpace < 90; }},
        {7, [](const TAnimalProperties& p) { return p.habitatGround == 0; }},
        {9, [](const TAnimalProperties& p) { return p.health < 90 || p.ill != 0; }},
        {3, [](const TAnimalProperties& p) { return p.fed < 50; }},
        {5, [](const TAnimalProperties& p) { return p.alone != 0; }},
        {11, [](const TAnimalProperties& p) { return p.noFood != 0; }},
    };
    bool any = false;
    // Each problem is posted at most once, however many animals share it.
    for (const TProblem& problem : kProblems) {
      bool found = false;
      for (const TAnimal* a : AnimalList->Items())
        if (a && !a->Removed() && problem.has(a->properties)) found = true;
      if (found) {
        SendAnimalMessage(problem.message, 0);
        any = true;
      }
    }
    // The animals' fine line (message 14, picture 1) goes out only when no test matched.
    if (!any) {
      SendAnimalMessage(14, 1);
      animalsFine = true;
    }
  }

  // The guests' problems come from today's statistics (whole-number averages).
  const TWeekStatsRecord& stats = WeekStats[today];
  bool guestsFine = true;
  auto problem = [&](int msg) {
    SendVisitorMessage(msg, 0);
    guestsFine = false;
  };
  // The count check avoids dividing by zero, so a day without visitors posts nothing here. With
  // integer division, 149 over 3 visitors gives 49, which is below 50.
  if (stats.visitorsCount >= 1 && stats.visitorsDecorations / stats.visitorsCount < 50) problem(1);
  const TVendorStats* groups[4] = {&stats.vendorFood, &stats.vendorWater, &stats.vendorGift,
                                   &stats.vendorToilet};
  // The groups map to messages 3..6 in the order food, water, gift, toilet; each passes with an
  // average of at least 80.
  for (int g = 0; g < 4; ++g)
    if (groups[g]->needsCount >= 1 && groups[g]->needsSum / groups[g]->needsCount < 80) problem(3 + g);
  // guestsFine stays true when nothing was counted, so an empty day still posts the guests' fine
  // line.
  if (guestsFine) SendVisitorMessage(100, 1);

  // A zoo with animals where all is well hears it.
  if (animalsFine && guestsFine) {
    // Built by hand because its keys do not follow the "needs" pattern of the Send methods.
    TInfoLineRequest line;
    line.infoType = 10;
    line.text[0] = "1";
    line.text[1] = "[MESSAGE zoo ok report]";
    line.text[2] = "[MESSAGE zoo ok report text]";
    infoBox->AddLine(line);
  }

  // OK sits 61 pixels above the bottom, its left edge 11 pixels left of centre.
  okButton = new TGUIeButton(x + kReportWidth / 2.0f - 11, y + kReportHeight - 61, 255,
                             GuiFindImage("btn_64x32"), 0);
  okButton->MouseDownEvent = BindClick(this, &TGUIpDailyReport::OKButtonClickEvent);
  okButton->MouseUpEvent = TGUIMouseEvents::ButtonReleaseEvent;
  okButton->ClickSound = 1;
  container->Add(okButton);
}

TGUIpDailyReport::~TGUIpDailyReport() {
  // The shade was added to Gui apart from the report, so it is removed here and not with the
  // report's contents.
  if (clickBlock && Gui && Gui->Contains(clickBlock)) Gui->Remove(clickBlock);
  clickBlock = nullptr;
}

void TGUIpDailyReport::SendAnimalMessage(int msgNum, int imgNum) {
  TInfoLineRequest line;
  // Lines with a picture number are type 10, those without are type 103; text[0] carries the
  // number as text.
  line.infoType = imgNum != 0 ? 10 : 103;
  line.text[0] = std::to_string(imgNum);
  line.text[1] = "[MESSAGE animal needs " + std::to_string(msgNum) + " report]";
  line.text[2] = "[MESSAGE animal needs " + std::to_string(msgNum) + " text]";
  infoBox->AddLine(line);
}

void TGUIpDailyReport::SendVisitorMessage(int msgNum, int imgNum) {
  TInfoLineRequest line;
  // Same layout as the animal lines, with the visitor keys.
  line.infoType = imgNum != 0 ? 10 : 103;
  line.text[0] = std::to_string(imgNum);
  line.text[1] = "[MESSAGE visitor needs " + std::to_string(msgNum) + " report]";
  line.text[2] = "[MESSAGE visitor needs " + std::to_string(msgNum) + " text]";
  infoBox->AddLine(line);
}

void TGUIpDailyReport::OKButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  // Only a button sender gets the press image.
  if (Sender && Sender->IsButton()) static_cast<TGUIeButton*>(Sender)->ImageChangeClick();
  // A new day starts at the first speed.
  GameState.speed = 1;
  // The HUD buttons are touched only once built; button 1 goes down without sound and buttons 2
  // and 3 go back up.
  if (Hud.Built()) {
    Hud.SpeedButton1->Down = true;
    Hud.SpeedButton1->ImageChangeClickNoSound();
    for (TGUIeButton* b : {Hud.SpeedButton2, Hud.SpeedButton3}) {
      b->Down = false;
      b->ImageChangeNormal();
    }
  }
  CloseDailyReport();
}

TGUIpDailyReport* DailyReportObject() {
  // Yields nullptr when the holder is empty or holds another window type.
  return dynamic_cast<TGUIpDailyReport*>(DailyReportWindow);
}

TGUIpDailyReport* OpenDailyReport() {
  // An open report is returned rather than building a second one; with no Gui nothing is made.
  if (TGUIpDailyReport* open = DailyReportObject()) return open;
  if (!Gui) return nullptr;
  auto* report = new TGUIpDailyReport();
  Gui->Add(report);
  DailyReportWindow = report;
  report->SetAppearSound(1);
  return report;
}

void CloseDailyReport() {
  if (!DailyReportWindow) return;
  TGUIeWindow* report = DailyReportWindow;
  // The holder is cleared before removal, so DailyReportObject already reports none while the
  // window goes.
  DailyReportWindow = nullptr;
  if (Gui && Gui->Contains(report)) Gui->Remove(report);
}
