/*
 * Implements both notice interfaces and routes each notice from the simulation and the world to a
 * panel, a message box, a sound or the status panel. Most methods forward to a single panel or
 * sound function. Those that look up a box, panel or animal first check for null and do nothing
 * when it is missing. Messages are assembled from translator keys with literal separators, so the
 * order of the pieces sets the sentence. The status-panel notices only mark pages for rebuilding,
 * and fMain is used only at day close, where it may be null.
 */
#include "shell/game_notices.h"

#include "audio/sound.h"
#include "core/globals.h"
#include "core/translate.h"
#include "panels/buy_panel.h"
#include "panels/daily_report.h"
#include "panels/dialogs.h"
#include "panels/hud.h"
#include "panels/info_box.h"
#include "panels/map_displays.h"
#include "panels/research_panel.h"
#include "panels/story_windows.h"
#include "panels/status_panel.h"
#include "shell/app.h"
#include "sim/animal.h"
#include "sim/guest.h"
#include "core/definitions.h"
#include "core/rounding.h"
#include "gui/gui.h"
#include "world/missions.h"
#include "world/player_actions.h"

void TGameNotices::InfoLine(const TInfoLineRequest& line) {
  // The line is dropped when there is no main info box.
  if (TGUIpInfoBox* box = MainInfoBox()) box->AddLine(line);
}

void TGameNotices::CloseZooObjectPanels(int32_t zooObjectID) {
  CloseZooObjectDisplays(zooObjectID);
  // The research panel is tied to a building, so it closes only when that building is the object
  // going away; another building's research stays open.
  if (TGUIpResearch* panel = ResearchPanelObject(); panel && panel->buildingID == zooObjectID) CloseResearchPanel();
}

void TGameNotices::ZooObjectDisplayChanged() {
  // The open object panel reads its object every frame.
}

void TGameNotices::Sound(const std::string& fileName) {
  // This always plays on slot 0; callers that need another slot use SoundOnSlot.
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
  // This only flags the buy panel to reload its data, and does nothing when the panel does not
  // exist.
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
  // SelectedZooObject is cleared together with the display so that the two stay in step.
  SelectedZooObject = nullptr;
}

void TGameNotices::DayClosed() {
  OpenDailyReport();
  // fMain is null when the notices were installed without a main window; then only the day-close
  // frame is skipped, and the daily report still opens.
  if (fMain) fMain->DayCloseFrame();
}

void TGameNotices::AnimalDiedOfAge(const std::string& name, const std::string& speciesKey) {
  const auto tr = [](const std::string& key) { return Translator.GetTR(key); };
  // With a given name "Rex" this reads "Rex <article> <species> <died age>. <br> <text>": the name
  // stays untranslated, the article key sits between name and species, and "<br>" breaks the line
  // in the message box.
  ShowMessage(name + " " + tr("[MESSAGE animal - article between given name and species]") + " " + tr(speciesKey) +
                  " " + tr("[MESSAGE animal died age]") + ". <br> " + tr("[MESSAGE animal died age text]"),
              1);
}

void TGameNotices::AskReleaseAnimal(int32_t animalID, int64_t reward) {
  // A missing AnimalList or an unknown ID drops the question without any message.
  const TAnimal* animal = AnimalList ? AnimalList->Find(animalID) : nullptr;
  if (!animal) return;
  const TConfirmRow rows[3] = {
      {animal->properties.female ? 51 : 15, animal->GivenName(), "[HINT GUI animal name]"},
      {19, animal->SpeciesKeyWithSex(), "[ANIMAL species]"},
      {1, std::to_string(reward), "[HINT GUI animal rehab price]"}};
  // The question names the animal by its ID: gone meanwhile, "yes" does nothing.
  AskConfirmation(
      -1, -1, Translator.GetTR("[GUI CONFIRM animal rehab popup]"), rows, false,
      [animalID] {
        ReleaseAnimal(animalID);
        // Both answers end by closing the dialog, so the confirmation is never left open.
        CloseConfirmation();
      },
      [] { CloseConfirmation(); });
}

void TGameNotices::AnimalGone(int32_t animalID) {
  // The displays of the vanished animal close before the status panel is told to rebuild.
  CloseAnimalDisplays(animalID);
  StatusPanelChanged();
}

void TGameNotices::GuestGone(int32_t guestID) {
  CloseGuestDisplays(guestID);
  StatusPanelChanged();
}

void TGameNotices::SpeedChanged() {
  ShowSpeedButtons();
}

void TGameNotices::ResearchDone(const std::string& species, int type, int levelBefore, int, bool messageBox) {
  // With messageBox false, a finished research shows nothing here.
  if (!messageBox) return;
  const auto tr = [](const std::string& key) { return Translator.GetTR(key); };
  // The type number picks the keys: type 2 with levelBefore 1 reads "[MESSAGE research ready 2]"
  // and "[MESSAGE research ready text 2 1]", and the species is wrapped in brackets to form its
  // own key; levelAfter is ignored.
  const std::string t = std::to_string(type);
  ShowMessage(tr("[MESSAGE research ready " + t + "]") + " " + tr("[" + species + "]") + ". <br> " +
                  tr("[MESSAGE research ready text " + t + " " + std::to_string(levelBefore) + "]"),
              1);
}

void TGameNotices::VedarAru(const std::string& key, int iconPattern, int goal, int appearSound) {
  // VedarAruText builds the text from the key and the goal before it is shown.
  ShowVedarAruMessage(iconPattern, VedarAruText(key, goal), appearSound);
}

void TGameNotices::Welcome() {
  OpenMissionPanel();
}

void TGameNotices::MissionChanged(int mission) {
  // Only missions 1 to 16 open the panel; 0, 17 or any other number changes nothing on screen.
  if (mission >= 1 && mission <= 16) OpenMissionPanel();
}

void TGameNotices::TutorialEnded() {
  CloseMissionPanel();
  HudMode = 0;
  MainMenuButtonsDown();
}

void TGameNotices::ShowGoals() {
  OpenGoalsWindow();
}

void TGameNotices::RescueOffered() {
  OpenRescueWindow(true);
}

void TGameNotices::RescueArrived(int32_t, bool messageBox) {
  // The animal ID is ignored, and the fixed message shows only when messageBox is set.
  if (messageBox) ShowMessage("[MESSAGE rescue animal success]", 1);
}

void TGameNotices::RescueFailed(const std::string&, bool messageBox) {
  // The species is ignored, and the fixed message shows only when messageBox is set.
  if (messageBox) ShowMessage("[MESSAGE rescue animal fail]", 0);
}

void TGameNotices::KeepersQuitBox() {
  // Unlike the other messages here, this uses ShowMessage's default second argument.
  ShowMessage("[MESSAGE keeper quit popup]");
}

// The status panel rebuilds before it is drawn next when it shows what changed
// (a page whose animal, guest or cage has gone closes then).
void TGameNotices::AnimalChanged(int32_t animalID) {
  // A change to an animal that is not selected marks no animal page, but the keeper page is marked
  // either way.
  if (SelectedAnimal && SelectedAnimal->ID() == animalID) StatusPanelChanged(pageAnimal);
  StatusPanelChanged(pageKeeper);  // the rehabilitation a keeper works on
}

void TGameNotices::GuestChanged(int32_t guestID) {
  // Only the selected guest's page is marked; a change to any other guest does nothing.
  if (SelectedGuest && SelectedGuest->ID() == guestID) StatusPanelChanged(pageGuest);
}

void TGameNotices::CageChanged() {
  StatusPanelChanged(pageCage);
  // A cage change also marks the keeper page, as AnimalChanged does.
  StatusPanelChanged(pageKeeper);
}

void TGameNotices::KeepersChanged() {
  StatusPanelChanged(pageKeeper);
}

// The keeper ID and the reason are ignored, and the whole keeper page is marked.
void TGameNotices::KeeperGone(int32_t, int) {
  StatusPanelChanged(pageKeeper);
}

void TGameNotices::StatusPageChanged(int page) {
  StatusPanelChanged(page);
}
