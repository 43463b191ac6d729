// Every fixed text of the screen fits the element it is drawn in, in every
// installed language: the HUD, every panel, page and window that
// faunora-tool render opens, the main menu's pages and the language window,
// measured with the game's own fonts on the real GUI tree of a zoo with
// animals, guests, cages, keepers and a research station.
//
// A label fits the element it sits on (the smallest button, picture or
// window of its own panel that holds it; the panel itself when nothing
// smaller does); a word-wrapped text has no word wider than its lines and
// loses no line to its height limit; a window's title and a bar's text fit
// the window and the bar. Text on nothing that gives a width is free and is
// not measured.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/translate.h"
#include "gui/gui.h"
#include "gui/gui_controls.h"
#include "gui/gui_draw.h"
#include "gui/gui_elements.h"
#include "gui/gui_events.h"
#include "gui/gui_labels.h"
#include "open_window.h"
#include "panels/daily_report.h"
#include "panels/dialogs.h"
#include "panels/hud.h"
#include "panels/retranslate.h"
#include "panels/story_windows.h"
#include "platform/device.h"
#include "platform/fonts.h"
#include "platform/images.h"
#include "shell/language_window.h"
#include "shell/main_menu.h"
#include "shell/render_scene.h"
#include "shell/resources.h"
#include "world/missions.h"
#include "zoo_run.h"

namespace {

// What did not fit, one line each.
class TFitCheck {
 public:
  std::vector<std::string> problems;
  std::string language, where;
  int measured = 0;  // texts measured

  // Dictionary texts back to their keys, for the report.
  void IndexDictionary() {
    keyOf.clear();
    for (size_t i = 0; i < Translator.Findex.size() && i < Translator.Flines.size(); ++i)
      keyOf[Translator.Flines[i]] = Translator.Findex[i];
  }

  void Walk(TGUIObject* owner, std::vector<TGUIObject*>& owners) {
    owners.push_back(owner);
    TGUIObjectList* list = owner->container;
    for (int i = 0; i < list->Count(); ++i) {
      TGUIObject* o = list->Get(i);
      if (!o->ObjectVisible()) continue;
      if (auto* f = dynamic_cast<TGUIeFragmentedLabel*>(o)) {
        Fragmented(f);
        continue;
      }
      if (auto* l = dynamic_cast<TGUIeLabel*>(o)) Label(l, list, owners);
      if (auto* w = dynamic_cast<TGUIeWindow*>(o); w && w->HeaderVisible && !w->HeaderText.empty())
        Text(GuiText(w->HeaderText), Width(w, GuiText(w->HeaderText)), static_cast<float>(w->Width), "title");
      if (auto* p = dynamic_cast<TGUIeProgressbar*>(o); p && !p->outText.empty())
        Text(p->outText, Width(p, p->outText), static_cast<float>(p->Width), "bar");
      Walk(o, owners);
    }
    owners.pop_back();
  }
  // Everything on the screen; a label on the screen itself is free text.
  void WalkGui() {
    std::vector<TGUIObject*> owners;
    for (int i = 0; i < Gui->Count(); ++i) {
      TGUIObject* o = Gui->Get(i);
      if (!o->ObjectVisible()) continue;
      if (auto* f = dynamic_cast<TGUIeFragmentedLabel*>(o)) {
        Fragmented(f);
        continue;
      }
      Walk(o, owners);
    }
  }

  // The language window's lines and button.
  void LanguageWindow() {
    TLanguageChooser chooser(Translator.LanguageList, Translator.DirList, Translator.defaultLanguage);
    for (int line = 0; line < static_cast<int>(chooser.Languages().size()); ++line) {
      const std::string& name = chooser.Languages()[static_cast<size_t>(line)];
      Text(name, guidraw::TextWidth(Gui->Fonts, FontNormal, name),
           static_cast<float>(chooser.LineBox(line).w - 12), "language list line");
    }
    Text("OK", guidraw::TextWidth(Gui->Fonts, FontNormal, "OK"), static_cast<float>(chooser.OkButton().w - 8),
         "OK button");
  }

 private:
  std::map<std::string, std::string> keyOf;
  std::set<std::string> reported;

  static float Width(const TGUIObject* o, const std::string& text) {
    return guidraw::TextWidth(o->Fonts ? o->Fonts : Gui->Fonts, o->Fonts ? o->FontNum : FontNormal, text);
  }
  std::string Name(const std::string& text) const {
    const auto k = keyOf.find(text);
    return k != keyOf.end() ? k->second : "\"" + text + "\"";
  }
  // A text that does not fit in several places is named once, with the first.
  void Report(const std::string& text, const std::string& what) {
    const std::string problem = Name(text) + " in " + language + ": " + what;
    if (reported.insert(problem).second) problems.push_back(where + ": " + problem);
  }
  void Text(const std::string& text, float width, float room, const char* what) {
    ++measured;
    if (width > room + 0.5f)
      Report(text, std::string(what) + " " + std::to_string(std::lround(width)) + " px wide, room " +
                       std::to_string(std::lround(room)) + " px");
  }
  static bool Blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

  // The smallest element beside the label (not a text) that holds its middle
  // or its start; else the nearest owner holding it; nullptr for free text.
  static const TGUIObject* Holder(const TGUIeLabel* l, TGUIObjectList* siblings,
                                  const std::vector<TGUIObject*>& owners) {
    const float cy = l->Y() + l->Height / 2.0f;
    const float cx = l->X() + l->Width / 2.0f, left = l->X() + 1;
    auto holds = [&](const TGUIObject* o) {
      return o->Width > 0 && o->Height > 0 && o->Y() <= cy && cy <= o->Y() + o->Height &&
             ((o->X() <= cx && cx <= o->X() + o->Width) || (o->X() <= left && left <= o->X() + o->Width));
    };
    const TGUIObject* best = nullptr;
    for (int i = 0; i < siblings->Count(); ++i) {
      const TGUIObject* o = siblings->Get(i);
      if (o == l || !o->ObjectVisible() || dynamic_cast<const TGUIeLabel*>(o) ||
          dynamic_cast<const TGUIeFragmentedLabel*>(o) || !holds(o))
        continue;
      if (!best || o->Width * o->Height < best->Width * best->Height) best = o;
    }
    if (best) return best;
    for (auto it = owners.rbegin(); it != owners.rend(); ++it)
      if (holds(*it)) return *it;
    return nullptr;
  }

  void Label(TGUIeLabel* l, TGUIObjectList* siblings, const std::vector<TGUIObject*>& owners) {
    const std::string text = GuiText(l->OutText());
    if (Blank(text)) return;
    const TGUIObject* holder = Holder(l, siblings, owners);
    if (!holder) return;
    const float middle = l->X() + l->Width / 2.0f, holderMiddle = holder->X() + holder->Width / 2.0f;
    const bool centred = std::abs(middle - holderMiddle) <= 2.0f;
    const float room = centred ? static_cast<float>(holder->Width) : holder->X() + holder->Width - l->X();
    Text(text, static_cast<float>(l->Width), room, centred ? "centred text" : "text");
  }

  void Fragmented(TGUIeFragmentedLabel* f) {
    const std::string text = GuiText(f->OutText());
    if (Blank(text)) return;
    ++measured;
    std::istringstream words(text);
    std::string word, all;
    while (words >> word) {
      if (word == "<br>") continue;
      all += word;
      const float w = Width(f, word);
      if (w > f->maxWidth + 0.5f)
        Report(text, "the word \"" + word + "\" is " + std::to_string(std::lround(w)) + " px wide, lines " +
                         std::to_string(f->maxWidth) + " px");
    }
    if (f->startLine > 0) return;
    std::string shown;
    for (int i = 0; i < f->container->Count(); ++i)
      if (auto* line = dynamic_cast<TGUIeLabel*>(f->container->Get(i))) shown += line->OutText();
    shown.erase(std::remove(shown.begin(), shown.end(), ' '), shown.end());
    if (shown != all)
      Report(text, "cut after " + std::to_string(f->container->Count()) + " lines (" +
                       std::to_string(f->maxHeight) + " px high, " + std::to_string(f->maxWidth) + " px wide)");
  }
};

class TextFit : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string data = ChooseDataDir(FAUNORA_DATA_DIR);
    if (!DataDirUsable(data)) GTEST_SKIP() << "no built content in " << data;
    THeadlessZooOptions o;
    o.dataDir = data;
    o.seed = 1;
    o.hud = true;
    std::string error;
    ASSERT_TRUE(zoo.Open(o, error)) << error;
    opened = true;
    GiveWelcome();
    CloseWaitingWindows();
    // The status panel's zoo with a research station beside it.
    std::ifstream in(std::string(FAUNORA_SOURCE_DIR) + "/tests/panels/status_zoo.json");
    nlohmann::json j = nlohmann::json::parse(in);
    TScenario scenario;
    ASSERT_TRUE(ParseScenario(j, scenario, error)) << error;
    TToolError failure;
    ASSERT_TRUE(ApplyScenario(scenario, failure)) << failure.message;
    bool station = false;
    for (int y = 110; y < 150 && !station; y += 4)
      for (int x = 56; x < 96 && !station; x += 4) {
        TScenario s;
        nlohmann::json one = {{"objects", {{{"name", "African Research Station"}, {"at", {x, y}}}}}};
        station = ParseScenario(one, s, error) && ApplyScenario(s, failure);
      }
    ASSERT_TRUE(station) << "no room for the research station";
    zoo.SetTime(10, 0);
    zoo.SetZoomAndCentre(1.0f, zoo.EntranceWorldX(), zoo.EntranceWorldY());
  }
  void TearDown() override {
    if (opened) zoo.Close();
  }
  // With FAUNORA_FIT_PICTURES naming a folder, each screen measured is kept
  // there as <what>-<language>.png, to look at.
  void Picture(const std::string& where, const std::string& language) {
    const char* folder = std::getenv("FAUNORA_FIT_PICTURES");
    if (!folder || !*folder) return;
    std::string name = where;
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '-');
    std::string error;
    EXPECT_TRUE(zoo.Device().SaveToPng(-1, std::string(folder) + "/" + name + "-" + language + ".png", error))
        << error;
  }
  static void CloseAll() {
    CloseMainPanels();
    CloseDailyReport();
    CloseMessageBox();
    CloseConfirmation();
    CloseStoryWindows();
    if (MainMenu()) RemoveMainMenu();
  }

  THeadlessZoo zoo;
  bool opened = false;
};

TEST_F(TextFit, EveryFixedTextFitsItsElementInEveryLanguage) {
  ASSERT_FALSE(Translator.DirList.empty());
  TFitCheck check;
  const std::vector<std::string> languages = Translator.DirList;
  for (const std::string& language : languages) {
    Translator.LoadDictionary(Translator.GetLangID(language));
    for (int i = 0; i < static_cast<int>(AnimalDefs.size()); ++i) AddSpeciesTranslationFallbacks(i);
    check.IndexDictionary();
    check.language = language;
    CloseAll();
    RetranslateOpenPanels();

    check.where = "HUD";
    zoo.RenderFrame();
    check.WalkGui();
    Picture(check.where, language);

    for (const std::string& window : OpenableWindowNames()) {
      SCOPED_TRACE(window + " in " + language);
      CloseAll();
      const uint8_t mission = GameState.mission;
      if (window == "mission") GameState.mission = 1;
      std::string problem;
      ASSERT_TRUE(OpenWindowNamed(window, -1, problem)) << problem;
      zoo.RenderFrame();
      check.where = window;
      check.WalkGui();
      Picture(window, language);
      CloseAll();
      GameState.mission = mission;
    }

    static const char* const kPages[] = {"menu", "menu:new game", "menu:load", "menu:save", "menu:settings",
                                         "menu:credits"};
    for (int page = 0; page < 6; ++page) {
      CloseAll();
      OpenMainMenu();
      TGUIpMainMenu* menu = MainMenu();
      ASSERT_NE(menu, nullptr);
      menu->actualPage = static_cast<TMenuPage>(page);
      menu->ResetData();
      zoo.RenderFrame();
      check.where = kPages[page];
      check.WalkGui();
      Picture(check.where, language);
    }
    // The quit question over the menu.
    MainMenu()->actualPage = pageMainMenu;
    MainMenu()->ResetData();
    MainMenu()->MenuButton(6);
    zoo.RenderFrame();
    check.where = "menu:quit question";
    check.WalkGui();
    Picture(check.where, language);
    if (MenuMessageBox) Gui->Remove(MenuMessageBox);
    MenuMessageBox = nullptr;
    CloseAll();

    check.where = "language window";
    check.LanguageWindow();
    if (std::getenv("FAUNORA_FIT_PICTURES") && GuiImages && Fonts) {
      TLanguageChooser chooser(Translator.LanguageList, Translator.DirList, language);
      DrawLanguageWindow(zoo.Device(), *Fonts, *GuiImages, chooser);
      Picture(check.where, language);
    }
  }
  EXPECT_GT(check.measured, 200) << "the walk found the screen's texts";
  std::string all;
  for (const std::string& p : check.problems) all += "\n  " + p;
  EXPECT_TRUE(check.problems.empty()) << check.problems.size() << " texts do not fit:" << all;
}

}  // namespace
