#include "shell/game_notices.h"

#include "audio/sound.h"
#include "core/globals.h"
#include "panels/buy_panel.h"
#include "panels/daily_report.h"
#include "panels/info_box.h"
#include "panels/map_displays.h"
#include "shell/app.h"

void TGameNotices::InfoLine(const TInfoLineRequest& line) {
  if (TGUIpInfoBox* box = MainInfoBox()) box->AddLine(line);
}

void TGameNotices::CloseZooObjectPanels(int32_t zooObjectID) {
  CloseZooObjectDisplays(zooObjectID);
}

void TGameNotices::ZooObjectDisplayChanged() {
  // The open object panel reads its object every frame.
}

void TGameNotices::Sound(const std::string& fileName) {
  PlaySound(fileName, 0);
}

void TGameNotices::SoundOnSlot(const std::string& fileName, int slot) {
  PlaySound(fileName, slot);
}

void TGameNotices::Jingle(const std::string& fileName, int slot) {
  PlayJingle(fileName, slot);
}

void TGameNotices::AnimalCall(const std::string& fileName, int visibilityPercent) {
  PlayAnimalCall(fileName, visibilityPercent);
}

void TGameNotices::BuyPanelChanged() {
  if (TGUIpBuy* panel = BuyPanelObject()) panel->doResetData = true;
}

void TGameNotices::OverlaysChanged() {
  RefreshOverlays();
}

void TGameNotices::MarkersReset() {
  ResetMarkerFade();
}

void TGameNotices::CloseSelectedDisplays() {
  CloseObjectDisplay();
  SelectedZooObject = nullptr;
}

void TGameNotices::DayClosed() {
  OpenDailyReport();
  if (fMain) fMain->DayCloseFrame();
}
