// What the simulation and the world tell the game, turned into what the
// player sees and hears. The main window installs one for its lifetime; each
// notice goes to the part of the screen (or the sound) that shows it. A zoo
// drawn without a window (faunora-tool render --hud) installs one without a
// main window: its screen is the same, only the day close draws no frame.
#pragma once

#include <string>

#include "sim/sim_notify.h"
#include "world/world_notify.h"

class TMain;

class TGameNotices final : public TSimNotify, public TWorldNotify {
 public:
  explicit TGameNotices(TMain* main) : fMain(main) {}

  // --- The simulation ----------------------------------------------------------
  void InfoLine(const TInfoLineRequest& line) override;
  void CloseZooObjectPanels(int32_t zooObjectID) override;
  void ZooObjectDisplayChanged() override;

  // --- Sounds ----------------------------------------------------------------
  void Sound(const std::string& fileName) override;
  void SoundOnSlot(const std::string& fileName, int slot) override;
  void Jingle(const std::string& fileName, int slot) override;
  void AnimalCall(const std::string& fileName, int visibilityPercent) override;

  // --- The world -------------------------------------------------------------
  void BuyPanelChanged() override;
  void OverlaysChanged() override;
  void MarkersReset() override;
  void CloseSelectedDisplays() override;
  void DayClosed() override;

  // --- The story: Vedar Aru, the mission panel, the goals and rescue windows ---
  void Welcome() override;
  void MissionChanged(int mission) override;
  void TutorialEnded() override;
  void ShowGoals() override;
  void RescueOffered() override;
  void RescueArrived(int32_t animalID, bool messageBox) override;
  void RescueFailed(const std::string& species, bool messageBox) override;

  // --- Animals ----------------------------------------------------------------
  void AnimalDiedOfAge(const std::string& name, const std::string& speciesKey) override;
  void AskReleaseAnimal(int32_t animalID, int64_t reward) override;
  void AnimalGone(int32_t animalID) override;
  void GuestGone(int32_t guestID) override;
  void SpeedChanged() override;
  void VedarAru(const std::string& key, int iconPattern, int goal, int appearSound) override;

  // --- Research ---------------------------------------------------------------
  void ResearchDone(const std::string& species, int type, int levelBefore, int levelAfter,
                    bool messageBox) override;

  // --- Keepers ----------------------------------------------------------------
  void KeepersQuitBox() override;

  // --- The status panel shows them ---------------------------------------------
  void AnimalChanged(int32_t animalID) override;
  void GuestChanged(int32_t guestID) override;
  void CageChanged() override;
  void KeepersChanged() override;
  void KeeperGone(int32_t keeperID, int reason) override;
  void StatusPageChanged(int page) override;

 private:
  TMain* fMain;
};
