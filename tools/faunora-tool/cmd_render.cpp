// faunora-tool render --newzoo [--difficulty N] [--seed N] [--time HH:MM] [--zoom Z]
//                     [--size WxH] [--cage X1,Y1,X2,Y2] [--hud] [--open WHAT] [--data DIR] --out FILE.png
//
// Builds a new zoo headless and writes one composed frame (ground, sprites,
// overlay, GUI, time-of-day tint) centred on the main entrance. --cage shows
// the cage tool dragged over that cell rectangle (soil "Africa", the cheapest
// cage fence) with its markers and price box. --hud draws the HUD; --open
// opens one window over it: none, buy:N (the buy panel's page N, 1..16) or
// report (the daily report).
#include <cstdio>
#include <string>
#include <vector>

#include "command.h"
#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/map.h"
#include "platform/device.h"
#include "shell/input.h"
#include "shell/render.h"
#include "shell/render_scene.h"
#include "panels/buy_panel.h"
#include "panels/daily_report.h"
#include "panels/hud.h"

namespace {

int Usage() {
  std::fprintf(
      stderr,
      "usage: faunora-tool render --newzoo [--difficulty 0|1|2] [--seed N] [--time HH:MM] [--zoom 0.5..1]\n"
      "                           [--size WxH] [--cage X1,Y1,X2,Y2] [--hud] [--open none|buy:N|report]\n"
      "                           [--data DIR] --out FILE.png\n");
  return 2;
}

// The cheapest fence that is not the zoo's main fence.
int CageFence() {
  int best = -1;
  for (int i = 0; i < static_cast<int>(ZooObjectDefs.size()); ++i) {
    const TZooObjectData& d = ZooObjectDefs[static_cast<size_t>(i)];
    if (d.ObjectType != otFence || i == MainFenceNum) continue;
    if (best < 0 || d.Price < ZooObjectDefs[static_cast<size_t>(best)].Price) best = i;
  }
  return best;
}

// The buy panel on page N as a player reaches it: the categories on the way
// chosen (the first continent, fences, vendors, the food vendors' and the
// animal expenses' charts).
void OpenBuyPage(int page) {
  TGUIpBuy* panel = OpenBuyPanel();
  if (!panel) return;
  const int firstContinent = ContinentList.size() > 1 ? 1 : 0;
  switch (page) {
    case pageConstructContinents:
    case pageConstructItems:
      panel->actualCategory = catFences;
      if (page == pageConstructItems) panel->actualContinent = firstContinent;
      break;
    case pageAnimalsItems:
      panel->actualContinent = firstContinent;
      break;
    case pageZooObjectsItems:
      panel->actualObjectCategory = catVendors;
      break;
    case pageStatVisitors:
      panel->actualCategory = 0;
      break;
    case pageStatVendors:
    case pageStatVendorsTypes:
      panel->actualCategory = 1;
      if (page == pageStatVendorsTypes) panel->actualObjectCategory = 7;
      break;
    case pageStatCages:
      panel->actualCategory = 2;
      break;
    case pageStatFinances:
    case pageStatFinancesTypes:
      panel->actualCategory = 3;
      if (page == pageStatFinancesTypes) panel->actualObjectCategory = 4;
      break;
    default:
      break;
  }
  panel->SetPage(static_cast<TPageType>(page));
  HudMode = page <= 3 ? 1 : page <= 5 ? 2 : page <= 7 ? 3 : page == 8 ? 4 : page == 9 ? 5 : 7;
  MainMenuButtonsDown();
}

int RunRender(const std::vector<std::string>& args) {
  bool newZoo = false;
  long long difficulty = 1, seed = -1;
  int hour = 12, minute = 0, width = 1024, height = 768;
  int cage[4] = {-1, -1, -1, -1};
  float zoom = 1.0f;
  bool hud = false;
  std::string open = "none";
  int buyPage = 0;
  std::string data = "DATA", out;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--newzoo") {
      newZoo = true;
    } else if (a == "--difficulty" && hasValue) {
      if (!ParseWholeNumber(args[++i], difficulty) || difficulty < 0 || difficulty > 2) return Usage();
    } else if (a == "--seed" && hasValue) {
      if (!ParseWholeNumber(args[++i], seed) || seed < 0) return Usage();
    } else if (a == "--time" && hasValue) {
      if (std::sscanf(args[++i].c_str(), "%d:%d", &hour, &minute) != 2 || hour < 0 || hour > 23 ||
          minute < 0 || minute > 59)
        return Usage();
    } else if (a == "--zoom" && hasValue) {
      try {
        zoom = std::stof(args[++i]);
      } catch (...) {
        return Usage();
      }
      if (!(zoom >= 0.5f && zoom <= 1.0f)) {
        std::fprintf(stderr, "render: --zoom takes 0.5 .. 1.0\n");
        return 2;
      }
    } else if (a == "--size" && hasValue) {
      if (std::sscanf(args[++i].c_str(), "%dx%d", &width, &height) != 2 || width < 320 || height < 240 ||
          width > 8192 || height > 8192)
        return Usage();
    } else if (a == "--cage" && hasValue) {
      if (std::sscanf(args[++i].c_str(), "%d,%d,%d,%d", &cage[0], &cage[1], &cage[2], &cage[3]) != 4)
        return Usage();
    } else if (a == "--hud") {
      hud = true;
    } else if (a == "--open" && hasValue) {
      open = args[++i];
      long long n = 0;
      if (open.rfind("buy:", 0) == 0) {
        if (!ParseWholeNumber(open.substr(4), n) || n < 1 || n > 16) {
          std::fprintf(stderr, "render: --open buy:N takes a page 1..16\n");
          return 2;
        }
        buyPage = static_cast<int>(n);
      } else if (open != "none" && open != "report") {
        std::fprintf(stderr, "render: --open %s is not available (none, buy:N, report)\n", open.c_str());
        return 2;
      }
    } else if (a == "--data" && hasValue) {
      data = args[++i];
    } else if (a == "--out" && hasValue) {
      out = args[++i];
    } else {
      std::fprintf(stderr, "render: unexpected argument %s\n", a.c_str());
      return Usage();
    }
  }
  if (!newZoo || out.empty()) return Usage();

  THeadlessZoo zoo;
  THeadlessZooOptions o;
  o.dataDir = data;
  o.width = width;
  o.height = height;
  o.difficulty = static_cast<int>(difficulty);
  o.seed = seed;
  o.hud = hud;
  std::string error;
  if (!zoo.Open(o, error)) {
    std::fprintf(stderr, "render: %s\n", error.c_str());
    return 1;
  }
  zoo.SetTime(hour, minute);
  zoo.SetZoomAndCentre(zoom, zoo.EntranceWorldX(), zoo.EntranceWorldY());
  MouseX = width / 2;
  MouseY = height / 2;
  if (cage[0] >= 0) {
    // The cage tool dragged from the first corner to the second.
    GameState.money = 1000000;
    SoilTypeName = "Africa";
    FenceNum = CageFence();
    MapButtonDown = true;
    ClickCellX = cage[0];
    ClickCellY = cage[1];
    MouseX = static_cast<int>((TileCentreWorldX(cage[2], cage[3]) - ViewX) * CurrentZoom);
    MouseY = static_cast<int>((TileCentreWorldY(cage[2], cage[3]) - ViewY) * CurrentZoom);
  }
  if (buyPage > 0)
    OpenBuyPage(buyPage);
  else if (open == "report")
    OpenDailyReport();
  zoo.RenderFrame();
  int result = 0;
  if (!zoo.Device().SaveToPng(-1, out, error)) {
    std::fprintf(stderr, "render: %s\n", error.c_str());
    result = 1;
  }
  MapButtonDown = false;
  SoilTypeName.clear();
  FenceNum = -1;
  zoo.Close();
  return result;
}

FaunoraToolCommand gRender(
    "render",
    "render --newzoo [--difficulty N] [--seed N] [--time HH:MM] [--zoom Z] [--size WxH] "
    "[--cage X1,Y1,X2,Y2] [--data DIR] --out FILE.png",
    RunRender);

}  // namespace
