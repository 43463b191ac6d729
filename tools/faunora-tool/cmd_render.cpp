// faunora-tool render [zoo arguments of simulate] [--time HH:MM] [--zoom Z] [--size WxH]
//                     [--centre X,Y] [--cage X1,Y1,X2,Y2] --out FILE.png
//
// Builds the zoo as faunora-tool simulate does (new zoo, scenario), runs it
// only when --hours or --days is given (--time sets the clock of a zoo that
// does not run) and writes one composed frame (ground, sprites, overlay, GUI,
// time-of-day tint) centred on the main entrance or on cell --centre. --cage
// shows the cage tool dragged over that cell rectangle (soil "Africa", the
// cheapest cage fence) with its markers and price box. --hud draws the HUD;
// --open opens one window over it: none, buy:N (the buy panel's page N,
// 1..16), report (the daily report), a status page (status:animal, guest,
// cage, keepers, advertise; --select ID picks the animal, guest or cage),
// research (the research panel of the building --select names), goals,
// mission or rescue (asking; an offer is made up when none is pending).
// --language shows the texts in that installed language (default: the
// default language). --newzoo is still accepted and changes nothing.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "command.h"
#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/map.h"
#include "core/settings.h"
#include "core/translate.h"
#include "panels/buy_panel.h"
#include "panels/daily_report.h"
#include "panels/dialogs.h"
#include "panels/hud.h"
#include "panels/map_displays.h"
#include "panels/research_panel.h"
#include "panels/story_windows.h"
#include "sim/research.h"
#include "sim/zoo_object.h"
#include "panels/status_panel.h"
#include "platform/device.h"
#include "shell/input.h"
#include "shell/render.h"
#include "shell/render_scene.h"
#include "sim/animal.h"
#include "sim/cage.h"
#include "sim/guest.h"
#include "world/missions.h"
#include "open_window.h"
#include "zoo_run.h"

namespace {

int Usage(const std::string& problem = "") {
  if (!problem.empty()) std::fprintf(stderr, "render: %s\n", problem.c_str());
  std::fprintf(stderr,
               "usage: faunora-tool render %s\n"
               "    [--time HH:MM] [--zoom 0.5..1] [--size WxH] [--centre X,Y] [--cage X1,Y1,X2,Y2]\n"
               "    [--hud] [--open WHAT] [--select ID] [--language ID] --out FILE.png\n",
               kZooArgsUsage);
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

int RunRender(const std::vector<std::string>& args) {
  TZooArgs zooArgs;
  bool timeGiven = false, centreGiven = false;
  int hour = 12, minute = 0, width = 1024, height = 768, centreX = 0, centreY = 0;
  int cage[4] = {-1, -1, -1, -1};
  float zoom = 1.0f;
  bool hud = false;
  std::string open = "none";
  int buyPage = 0;
  TStatusPageType statusPage = pageStatusNone;
  long long select = -1;
  std::string out, language;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string problem;
    switch (ParseZooArgument(args, i, zooArgs, problem)) {
      case TArgParse::Taken:
        continue;
      case TArgParse::Bad:
        return Usage(problem);
      case TArgParse::NotZooArgument:
        break;
    }
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    char tail = 0;
    if (a == "--newzoo") {
      // The zoo is always a new one; kept for the scripts that still say so.
    } else if (a == "--time" && hasValue) {
      if (std::sscanf(args[++i].c_str(), "%d:%d%c", &hour, &minute, &tail) != 2 || hour < 0 || hour > 23 ||
          minute < 0 || minute > 59)
        return Usage("--time takes HH:MM");
      timeGiven = true;
    } else if (a == "--zoom" && hasValue) {
      try {
        zoom = std::stof(args[++i]);
      } catch (...) {
        return Usage("--zoom takes 0.5 .. 1.0");
      }
      if (!(zoom >= 0.5f && zoom <= 1.0f)) return Usage("--zoom takes 0.5 .. 1.0");
    } else if (a == "--size" && hasValue) {
      if (std::sscanf(args[++i].c_str(), "%dx%d%c", &width, &height, &tail) != 2 || width < 320 ||
          height < 240 || width > 8192 || height > 8192)
        return Usage("--size takes WxH, from 320x240 to 8192x8192");
    } else if (a == "--centre" && hasValue) {
      if (std::sscanf(args[++i].c_str(), "%d,%d%c", &centreX, &centreY, &tail) != 2)
        return Usage("--centre takes a cell X,Y");
      centreGiven = true;
    } else if (a == "--cage" && hasValue) {
      if (std::sscanf(args[++i].c_str(), "%d,%d,%d,%d%c", &cage[0], &cage[1], &cage[2], &cage[3], &tail) != 4)
        return Usage("--cage takes X1,Y1,X2,Y2");
    } else if (a == "--out" && hasValue) {
      out = args[++i];
    } else if (a == "--hud") {
      hud = true;
    } else if (a == "--open" && hasValue) {
      open = args[++i];
      long long n = 0;
      if (open.rfind("buy:", 0) == 0) {
        if (!ParseWholeNumber(open.substr(4), n) || n < 1 || n > 16) return Usage("--open buy:N takes a page 1..16");
        buyPage = static_cast<int>(n);
      } else if ((statusPage = StatusPageNamed(open)) != pageStatusNone) {
        // one of the status panel's pages
      } else if (open != "none" && open != "report" && !IsStoryWindow(open)) {
        return Usage("--open " + open +
                     " is not available yet (none, buy:N, report, status:animal|guest|cage|keepers|advertise, "
                     "research, goals, mission, rescue)");
      }
    } else if (a == "--language" && hasValue) {
      language = args[++i];
      if (language.empty() || language.size() > 20) return Usage("--language takes a language ID (\"eng\", \"deu\")");
    } else if (a == "--select" && hasValue) {
      if (!ParseWholeNumber(args[++i], select) || select < 0 || select > INT32_MAX)
        return Usage("--select takes an ID (0 or more)");
    } else {
      return Usage("unexpected argument " + a);
    }
  }
  if (out.empty()) return Usage("--out FILE.png is missing");
  if (select >= 0 && statusPage != pageAnimal && statusPage != pageGuest && statusPage != pageCage &&
      open != "research")
    return Usage("--select names the animal, guest, cage or research building that --open shows");
  if (std::string problem; !CheckZooArguments(zooArgs, problem)) return Usage(problem);
  if (zooArgs.checkInvariants) return Usage("--check-invariants belongs to simulate");
  if (timeGiven && zooArgs.durationGiven)
    return Usage(
        "--time sets the clock of a zoo that does not run: "
        "give it without --hours or --days");

  TZooFiles files;
  TToolError failure;
  if (!ReadZooFiles(zooArgs, files, failure)) {
    std::fprintf(stderr, "render: %s\n", failure.message.c_str());
    return failure.code;
  }

  // The dictionary of the language asked for (the default one without).
  Settings.language.Set(language);
  THeadlessZoo zoo;
  THeadlessZooOptions o;
  o.dataDir = zooArgs.dataDir;
  o.width = width;
  o.height = height;
  o.difficulty = zooArgs.difficulty;
  o.freePlay = zooArgs.freePlay;
  o.seed = zooArgs.seed;
  o.gameplay = files.gameplay;
  o.hud = hud;
  std::string error;
  if (!zoo.Open(o, error)) {
    std::fprintf(stderr, "render: %s\n", error.c_str());
    return 1;
  }
  if (!language.empty() && Translator.GetLangID(language) < 0) {
    std::string installed;
    for (const std::string& id : Translator.DirList) installed += (installed.empty() ? "" : ", ") + id;
    zoo.Close();
    return Usage("--language " + language + " is not installed (installed: " + installed + ")");
  }
  if (!LoadZooFile(zooArgs, failure)) {
    std::fprintf(stderr, "render: %s\n", failure.message.c_str());
    zoo.Close();
    return failure.code;
  }
  if (centreGiven && !IsMapCell(centreX, centreY)) {
    zoo.Close();
    return Usage("--centre " + std::to_string(centreX) + "," + std::to_string(centreY) + " is off the map");
  }
  // As simulate builds it: right after the welcome.
  GiveWelcome();
  CloseWaitingWindows();
  if (!ApplyScenario(files.scenario, failure)) {
    std::fprintf(stderr, "render: %s\n", failure.message.c_str());
    zoo.Close();
    return failure.code;
  }
  if (zooArgs.durationGiven)
    RunZoo(zooArgs.hours, zooArgs.speed);
  else if (timeGiven || zooArgs.loadFile.empty())
    zoo.SetTime(hour, minute);  // a loaded game keeps its clock unless --time says otherwise

  if (centreGiven)
    zoo.SetZoomAndCentre(zoom, TileCentreWorldX(centreX, centreY), TileCentreWorldY(centreX, centreY));
  else
    zoo.SetZoomAndCentre(zoom, zoo.EntranceWorldX(), zoo.EntranceWorldY());
  MouseX = width / 2;
  MouseY = height / 2;
  if (cage[0] >= 0) {
    // The cage tool dragged from the first corner to the second.
    SetMoneyUnbooked(1000000);
    SoilTypeName = "Africa";
    FenceNum = CageFence();
    MapButtonDown = true;
    ClickCellX = cage[0];
    ClickCellY = cage[1];
    MouseX = static_cast<int>((TileCentreWorldX(cage[2], cage[3]) - ViewX) * CurrentZoom);
    MouseY = static_cast<int>((TileCentreWorldY(cage[2], cage[3]) - ViewY) * CurrentZoom);
  }
  // What the run left open (the day closes' reports, a message) goes first:
  // the frame shows the one window asked for, made now.
  if (hud) {
    CloseMainPanels();
    CloseDailyReport();
    CloseMessageBox();
    CloseConfirmation();
  }
  if (buyPage > 0)
    OpenBuyPage(buyPage);
  else if (open == "report")
    OpenDailyReport();
  else if (IsStoryWindow(open)) {
    if (std::string problem; !OpenStoryWindow(open, static_cast<int32_t>(select), problem)) {
      zoo.Close();
      return Usage(problem);
    }
  }
  if (statusPage != pageStatusNone) {
    std::string problem;
    if (!OpenStatusForRender(statusPage, select, problem)) {
      std::fprintf(stderr, "render: %s\n", problem.c_str());
      zoo.Close();
      return 2;
    }
  }
  zoo.RenderFrame();
  int result = 0;
  if (!SaveZooFile(zooArgs, failure)) {
    std::fprintf(stderr, "render: %s\n", failure.message.c_str());
    result = failure.code;
  }
  if (result == 0 && !zoo.Device().SaveToPng(-1, out, error)) {
    std::fprintf(stderr, "render: %s\n", error.c_str());
    result = 4;
  }
  MapButtonDown = false;
  SoilTypeName.clear();
  FenceNum = -1;
  zoo.Close();
  return result;
}

FaunoraToolCommand gRender(
    "render",
    "render [zoo arguments of simulate] [--time HH:MM] [--zoom Z] [--size WxH] "
    "[--centre X,Y] [--cage X1,Y1,X2,Y2] [--hud] [--open WHAT] [--select ID] [--language ID] --out FILE.png",
    RunRender);

}  // namespace
