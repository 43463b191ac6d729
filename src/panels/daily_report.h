// The daily report (DailyReportWindow): opened at each day close, it compares
// today's income and expenses with yesterday's and lists the zoo's problems of
// the day in its own info box. It shades the screen behind it and holds the
// game until OK.
//
// Offers:
//   TGUIpDailyReport                   the window
//   TReportRow, DailyReportRows        the six comparison rows (today, yesterday)
//   OpenDailyReport, CloseDailyReport  the holder's life
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_hold.h"
#include "panels/info_box.h"

// One comparison row: its title key, today's and yesterday's figures.
struct TReportRow {
  int rowY;  // from the window's top
  std::string titleKey;
  int64_t today;
  int64_t yesterday;
};
// The six rows for the day of gameTime (yesterday of Monday is Sunday).
std::vector<TReportRow> DailyReportRows();

class TGUIpDailyReport : public TGUIeWindow {
 public:
  TGUIpDailyReport();
  ~TGUIpDailyReport() override;

  // Press handler of OK: speed 1 again, the report closes.
  void OKButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  // A problem line: type 10 with a picture number (the "all fine" lines), else 103.
  void SendAnimalMessage(int msgNum, int imgNum);
  void SendVisitorMessage(int msgNum, int imgNum);

  TGUIeWindow* clickBlock = nullptr;  // shades the screen, takes every press outside
  TGUIpInfoBox* infoBox = nullptr;
  TGUIeButton* okButton = nullptr;
  TGUIeLabel* title = nullptr;

 private:
  TGameHold fHold{THold::DailyReport};  // the game waits for OK
};

TGUIpDailyReport* DailyReportObject();
// Opens the report unless one is open (with its appear sound).
TGUIpDailyReport* OpenDailyReport();
void CloseDailyReport();
