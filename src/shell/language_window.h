// The language window: asked once at start when more than one language is
// installed and the settings name none. A small window lists the installed
// languages by their display names; OK stores the chosen language's ID.
#pragma once

#include <string>
#include <vector>

#include "core/translate.h"

namespace plat {
class TDevice;
class TFontList;
class TImageList;
struct TEvent;
}  // namespace plat

// Window size in pixels.
constexpr int kLanguageWindowWidth = 280;
constexpr int kLanguageWindowHeight = 172;
// Longest language ID the settings keep.
constexpr size_t kSettingsLanguageLength = 20;

// True when the window must be shown: more than one language is installed and
// the settings name none.
bool LanguageChoiceNeeded(const TTranslate& translator, const std::string& settingsLanguage);

// The window's state and layout, without drawing (so it can be tested).
class TLanguageChooser {
 public:
  TLanguageChooser(std::vector<std::string> languages, std::vector<std::string> ids,
                   const std::string& defaultLanguage);

  enum class TResult { None, Confirmed, Closed };

  const std::vector<std::string>& Languages() const { return fLanguages; }
  // Selected line, -1 none. On show: the line whose ID equals the default
  // language exactly, else line 0.
  int Selected() const { return fSelected; }
  void Select(int line);
  // First visible line of the list (it scrolls when the languages do not fit).
  int TopLine() const { return fTop; }
  int VisibleLines() const;

  // OK: with a selection, the chosen ID cut to 20 characters and true; without
  // one, nothing happens and false.
  bool Confirm(std::string& languageID) const;

  // Mouse, wheel and keys (Up, Down, Home, End, Enter, Escape).
  TResult HandleEvent(const plat::TEvent& event, std::string& languageID);

  // Layout in window pixels.
  struct TBox {
    int x, y, w, h;
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  };
  TBox ListBox() const;
  TBox OkButton() const;
  TBox LineBox(int line) const;    // of a visible line
  int LineAt(int x, int y) const;  // -1 outside the list
  bool OkHover() const { return fOkHover; }

 private:
  void ScrollToSelection();
  std::vector<std::string> fLanguages;
  std::vector<std::string> fIDs;
  int fSelected = -1;
  int fTop = 0;
  bool fOkHover = false;
  bool fOkDown = false;
};

// Draws the window into the device's back buffer with the game's fonts
// (font 0 of the list) and, when present, the picture "main_logo".
void DrawLanguageWindow(plat::TDevice& device, plat::TFontList& fonts, plat::TImageList& images,
                        const TLanguageChooser& chooser);

// What became of the language window.
enum class TLanguageAnswer {
  Chosen,    // the player chose a language
  Closed,    // the player closed the window without a choice: the game ends
  NoWindow,  // the window could not be made (the default language serves)
};

// Shows the window modally in its own small window, with the fonts of
// DATA/graphics/fonts.asvf below rootFolder. The chosen ID goes to chosen.
TLanguageAnswer ShowLanguageWindow(const TTranslate& translator, std::string& chosen,
                                   const std::string& rootFolder = {});

// The dictionary at start: Init, load the language the settings name; when a
// choice is needed, show the window, store the choice in settingsLanguage and
// load again (settings.dat must then be written). Loaded when nothing was
// asked or no window could be made.
enum class TStartLanguage { Loaded, Chosen, Closed };
TStartLanguage LoadStartLanguage(TTranslate& translator, std::string& settingsLanguage);
