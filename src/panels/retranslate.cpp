/*
 * Pushes a language change to what is on screen. The HUD's hint step and figures are refreshed
 * first. Then each panel or window whose holder returns an object rebuilds its data from the
 * dictionary. Holders that return nullptr are skipped, so nothing closed gets opened.
 */
#include "panels/retranslate.h"

#include "panels/buy_panel.h"
#include "panels/hud.h"
#include "panels/info_box.h"
#include "panels/research_panel.h"
#include "panels/status_panel.h"
#include "panels/story_windows.h"

void RetranslateOpenPanels() {
  HudHintStep();
  UpdateHudFigures();
  if (TGUIpBuy* buy = BuyPanelObject()) buy->ResetData();
  if (TGUIpStatus* status = StatusPanelObject()) status->ResetData();
  if (TGUIpResearch* research = ResearchPanelObject()) research->ResetData();
  if (TGUIpVadadVov* goals = GoalsWindowObject()) goals->ResetData();
  if (TGUIpMission* mission = MissionPanelObject()) mission->ResetData();
  if (TGUIpRescueAnimal* rescue = RescueWindowObject()) rescue->ResetData();
  if (TGUIpInfoBox* box = MainInfoBox()) box->ResetData();
}
