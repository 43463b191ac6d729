/*
 * Tests the start-up language choice. One set of tests covers when the chooser must be shown and
 * which line it preselects. Another drives TLanguageChooser with synthetic mouse and key events
 * and checks its selection, scrolling and results. LoadStartLanguage is run against a temporary
 * DATA folder, and the drawn window is checked on a headless device when one can be created.
 */
#include "shell/language_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "defs_fixture.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/device.h"
#include "platform/events.h"
#include "platform/fonts.h"
#include "platform/images.h"

namespace {

using defs_test::TempFolder;
using defs_test::WriteText;

// Builds a mouse event at window coordinates; shift carries modifiers such as the double-click
// flag.
plat::TEvent Mouse(plat::TEventType type, int x, int y, plat::TShiftState shift = 0) {
  plat::TEvent e;
  e.type = type;
  e.x = x;
  e.y = y;
  e.shift = shift;
  return e;
}
plat::TEvent Key(uint16_t key) {
  plat::TEvent e;
  e.type = plat::TEventType::KeyDown;
  e.key = key;
  return e;
}

// The chooser is needed only with at least two installed languages and an empty settings value.
// Any stored value, even an ID that is not installed, suppresses it.
TEST(LanguageWindow, ShownOnlyWithSeveralLanguagesAndNoneChosen) {
  struct Case {
    int installed;
    const char* settings;
    bool needed;
  } cases[] = {{0, "", false}, {1, "", false}, {2, "", true}, {2, "eng", false}, {3, "xyz", false}};
  for (const Case& c : cases) {
    TTranslate t;
    for (int i = 0; i < c.installed; ++i) {
      const std::string n = std::to_string(i);
      t.LanguageList.push_back(std::string("Language ").append(n));
      t.DirList.push_back(std::string("id").append(n));
    }
    EXPECT_EQ(LanguageChoiceNeeded(t, c.settings), c.needed) << c.installed << " '" << c.settings << "'";
  }
}

TEST(LanguageWindow, PreselectsTheDefaultLanguageExactly) {
  EXPECT_EQ(TLanguageChooser({"Deutsch", "English"}, {"deu", "eng"}, "eng").Selected(), 1);
  EXPECT_EQ(TLanguageChooser({"Deutsch", "English"}, {"deu", "eng"}, "ENG").Selected(), 0);
  EXPECT_EQ(TLanguageChooser({"Deutsch", "English"}, {"deu", "eng"}, "").Selected(), 0);
  EXPECT_EQ(TLanguageChooser({}, {}, "eng").Selected(), -1);
}

TEST(LanguageWindow, OkStoresTheIDCutTo20Characters) {
  std::string id = "unchanged";
  TLanguageChooser none({}, {}, "eng");
  EXPECT_FALSE(none.Confirm(id));  // nothing selected: nothing happens
  EXPECT_EQ(id, "unchanged");
  TLanguageChooser chooser({"Long"}, {"a-very-long-language-identifier"}, "");
  // The stored ID is cut to its first 20 characters. With no selection Confirm returns false and
  // leaves the ID untouched.
  ASSERT_TRUE(chooser.Confirm(id));
  EXPECT_EQ(id, "a-very-long-language");
}

TEST(LanguageWindow, MouseAndKeys) {
  std::vector<std::string> names, ids;
  for (int i = 0; i < 12; ++i) {
    names.push_back("Language " + std::to_string(i));
    ids.push_back("id" + std::to_string(i));
  }
  // Twelve languages are more than fit on screen, so the keys below must scroll the list.
  TLanguageChooser chooser(names, ids, "id0");
  std::string id;
  using R = TLanguageChooser::TResult;
  using plat::TEventType;

  // A click on the third visible line selects it.
  auto line2 = chooser.LineBox(2);
  EXPECT_EQ(chooser.HandleEvent(Mouse(TEventType::MouseDown, line2.x + 3, line2.y + 3), id), R::None);
  EXPECT_EQ(chooser.Selected(), 2);
  // Keys move the selection and scroll the list to keep it visible.
  chooser.HandleEvent(Key(plat::keys::End), id);
  EXPECT_EQ(chooser.Selected(), 11);
  // End selects the last line and scrolls so that it is the bottom visible line. Down at the end
  // stays there.
  EXPECT_EQ(chooser.TopLine(), 12 - chooser.VisibleLines());
  chooser.HandleEvent(Key(plat::keys::Down), id);
  EXPECT_EQ(chooser.Selected(), 11);
  chooser.HandleEvent(Key(plat::keys::Home), id);
  EXPECT_EQ(chooser.Selected(), 0);
  EXPECT_EQ(chooser.TopLine(), 0);
  chooser.HandleEvent(Key(plat::keys::Down), id);
  EXPECT_EQ(chooser.Selected(), 1);
  // Outside the list nothing changes.
  EXPECT_EQ(chooser.LineAt(1, 1), -1);
  // OK is a press and a release on the button.
  auto ok = chooser.OkButton();
  EXPECT_EQ(chooser.HandleEvent(Mouse(TEventType::MouseDown, ok.x + 2, ok.y + 2), id), R::None);
  // Confirmation needs both the press and the release to land on the button. The release here lies
  // inside the button at a different point.
  EXPECT_EQ(chooser.HandleEvent(Mouse(TEventType::MouseUp, ok.x + 3, ok.y + 3), id), R::Confirmed);
  EXPECT_EQ(id, "id1");
  // A release elsewhere is no click.
  chooser.HandleEvent(Mouse(TEventType::MouseDown, ok.x + 2, ok.y + 2), id);
  EXPECT_EQ(chooser.HandleEvent(Mouse(TEventType::MouseUp, 1, 1), id), R::None);
  // Enter and a double click confirm too; closing the window does not choose.
  id.clear();
  EXPECT_EQ(chooser.HandleEvent(Key(plat::keys::Return), id), R::Confirmed);
  EXPECT_EQ(id, "id1");
  auto line0 = chooser.LineBox(chooser.TopLine());
  // A double click on a line selects it and confirms at once, so the ID changes to that line's ID.
  EXPECT_EQ(chooser.HandleEvent(Mouse(TEventType::MouseDown, line0.x + 1, line0.y + 1, plat::ssDouble), id),
            R::Confirmed);
  EXPECT_EQ(id, "id0");
  plat::TEvent quit;
  quit.type = TEventType::Quit;
  // Quit gives Closed, which makes no choice.
  EXPECT_EQ(chooser.HandleEvent(quit, id), R::Closed);
}

TEST(LanguageWindow, SingleLanguageIsLoadedWithoutAsking) {
  TempFolder root;
  // The first line of main.txt is the display name and the second is the language ID. The
  // remaining lines are translations.
  WriteText(root / "DATA/text/eng/main.txt", "English\neng\n[GAME title] Faunora\n");
  TTranslate t;
  t.rootFolder = root.Path();
  std::string settings;
  EXPECT_EQ(LoadStartLanguage(t, settings), TStartLanguage::Loaded);
  // With a single language it is loaded without asking, and the settings string stays empty.
  EXPECT_EQ(settings, "");
  EXPECT_EQ(t.selectedLanguage, 0);
  EXPECT_EQ(t.GetTR("[GAME title]"), "Faunora");

  // With two languages the settings' choice is loaded without asking.
  WriteText(root / "DATA/text/deu/main.txt", "Deutsch\ndeu\n[GAME title] Faunora DE\n");
  settings = "eng";
  // With two languages and "eng" in the settings, that language is loaded and the German file is
  // not used.
  EXPECT_EQ(LoadStartLanguage(t, settings), TStartLanguage::Loaded);
  EXPECT_EQ(t.GetTR("[GAME title]"), "Faunora");
}

TEST(LanguageWindow, DrawsTheSelectedLine) {
  plat::TDevice device;
  std::string error;
  // Without a headless renderer the drawing test is skipped instead of failing.
  if (!device.CreateHeadless(kLanguageWindowWidth, kLanguageWindowHeight, error))
    GTEST_SKIP() << "no headless renderer: " << error;
  plat::TImageList images(device);
  plat::TFontList fonts(images, device.Canvas());
  TLanguageChooser chooser({"Deutsch", "English", "Francais"}, {"deu", "eng", "fra"}, "eng");
  DrawLanguageWindow(device, fonts, images, chooser);
  plat::TBitmap shot;
  ASSERT_TRUE(device.ReadPixels(-1, shot));
  auto selected = chooser.LineBox(1);
  auto other = chooser.LineBox(0);
  // Near the right end of each line, the selected line's pixel must differ from an unselected
  // line's, which shows that the selection is drawn.
  EXPECT_NE(shot.Pixel(selected.x + selected.w - 4, selected.y + selected.h / 2),
            shot.Pixel(other.x + other.w - 4, other.y + other.h / 2));
  auto ok = chooser.OkButton();
  // The OK button's pixel must differ from a point near the window's bottom-left corner.
  EXPECT_NE(shot.Pixel(ok.x + ok.w / 2, ok.y + 3), shot.Pixel(2, kLanguageWindowHeight - 3));
}

}  // namespace
