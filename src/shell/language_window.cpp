/*
 * Shows a start-up window for choosing a language when the translator offers more than one and the
 * settings name none. TLanguageChooser keeps the names, their ids, the selected index and the top
 * visible line. It derives every layout box from the fixed window size and turns platform events
 * into None, Confirmed or Closed. DrawLanguageWindow paints only from the chooser's state.
 * ShowLanguageWindow owns a separate hidden device with one font and a logo, and loops draw,
 * present and wait until a result arrives. LoadStartLanguage loads the dictionary for the stored
 * setting first and reloads it after a choice.
 */
#include "shell/language_window.h"

#include <algorithm>

#include "core/definitions.h"
#include "platform/archive.h"
#include "platform/canvas.h"
#include "platform/device.h"
#include "platform/events.h"
#include "platform/fonts.h"
#include "platform/images.h"

namespace {

// Layout: a picture band on top, the list, the OK button at the bottom right.
constexpr int kMargin = 8;
// With an 8 px margin the list starts at y = 58 + 8 = 66.
constexpr int kHeaderHeight = 58;  // room for the logo to be read
constexpr int kLineHeight = 20;
constexpr int kButtonWidth = 72;
constexpr int kButtonHeight = 26;

// Colours of the window, in the game's greens.
constexpr plat::TColor kBackground = plat::ARGB(255, 36, 58, 40);
constexpr plat::TColor kHeader = plat::ARGB(255, 58, 96, 52);
constexpr plat::TColor kListFill = plat::ARGB(255, 244, 238, 214);
constexpr plat::TColor kListBorder = plat::ARGB(255, 20, 32, 22);
constexpr plat::TColor kSelection = plat::ARGB(255, 214, 160, 62);
constexpr plat::TColor kTextDark = plat::ARGB(255, 30, 36, 28);
constexpr plat::TColor kTextLight = plat::ARGB(255, 255, 250, 232);
constexpr plat::TColor kButton = plat::ARGB(255, 92, 140, 70);
constexpr plat::TColor kButtonHover = plat::ARGB(255, 116, 168, 86);
constexpr plat::TColor kButtonDisabled = plat::ARGB(255, 90, 98, 88);

}  // namespace

// A single language leaves nothing to choose, so at least two are needed and the setting must be
// empty.
bool LanguageChoiceNeeded(const TTranslate& translator, const std::string& settingsLanguage) {
  return translator.LanguageList.size() > 1 && settingsLanguage.empty();
}

TLanguageChooser::TLanguageChooser(std::vector<std::string> languages, std::vector<std::string> ids,
                                   const std::string& defaultLanguage)
    : fLanguages(std::move(languages)), fIDs(std::move(ids)) {
  // Ids are resized to the number of names so every selected index is valid in fIDs: missing ids
  // become empty strings and extras are dropped. The selection starts at 0, or at -1 for an empty
  // list, then moves to the first id equal to the default.
  fIDs.resize(fLanguages.size());
  fSelected = fLanguages.empty() ? -1 : 0;
  for (size_t i = 0; i < fIDs.size(); ++i) {
    if (fIDs[i] == defaultLanguage) {
      fSelected = static_cast<int>(i);
      break;
    }
  }
  ScrollToSelection();
}

int TLanguageChooser::VisibleLines() const {
  // The list's inner height (2 px border each side) divided into 20 px rows, never below 1. For
  // example, a 200 px list gives (200 - 4) / 20 = 9 lines.
  return std::max(1, (ListBox().h - 4) / kLineHeight);
}

void TLanguageChooser::Select(int line) {
  if (fLanguages.empty()) {
    fSelected = -1;
    return;
  }
  fSelected = std::clamp(line, 0, static_cast<int>(fLanguages.size()) - 1);
  ScrollToSelection();
}

void TLanguageChooser::ScrollToSelection() {
  if (fSelected < 0) return;
  if (fSelected < fTop) fTop = fSelected;
  if (fSelected >= fTop + VisibleLines()) fTop = fSelected - VisibleLines() + 1;
}

bool TLanguageChooser::Confirm(std::string& languageID) const {
  // With no valid selection it returns false and leaves languageID untouched; otherwise the id is
  // passed through FixedText with kSettingsLanguageLength.
  if (fSelected < 0 || fSelected >= static_cast<int>(fIDs.size())) return false;
  languageID = FixedText(fIDs[fSelected], kSettingsLanguageLength);
  return true;
}

TLanguageChooser::TBox TLanguageChooser::ListBox() const {
  int top = kHeaderHeight + kMargin;
  // The list runs from below the header to above the button row: its bottom is the window height
  // minus 8 + 26 + 8 = 42.
  int bottom = kLanguageWindowHeight - kMargin - kButtonHeight - kMargin;
  return {kMargin, top, kLanguageWindowWidth - 2 * kMargin, bottom - top};
}

TLanguageChooser::TBox TLanguageChooser::OkButton() const {
  return {kLanguageWindowWidth - kMargin - kButtonWidth, kLanguageWindowHeight - kMargin - kButtonHeight,
          kButtonWidth, kButtonHeight};
}

TLanguageChooser::TBox TLanguageChooser::LineBox(int line) const {
  TBox list = ListBox();
  // Rows are placed relative to fTop, so lines above it get negative offsets; callers draw only
  // lines from fTop through the visible count.
  return {list.x + 2, list.y + 2 + (line - fTop) * kLineHeight, list.w - 4, kLineHeight};
}

int TLanguageChooser::LineAt(int x, int y) const {
  TBox list = ListBox();
  if (!list.Contains(x, y)) return -1;
  // For example, with fTop 3 a click 45 px below the inner top gives 3 + 45 / 20 = 5.
  int line = fTop + (y - list.y - 2) / kLineHeight;
  // The separate negative check is needed because integer division truncates towards zero: a click
  // in the 2 px top border (offset -1) would otherwise map to fTop. Rows past the last language or
  // below the last full visible row give -1.
  if (y - list.y - 2 < 0 || line >= static_cast<int>(fLanguages.size()) || line >= fTop + VisibleLines())
    return -1;
  return line;
}

TLanguageChooser::TResult TLanguageChooser::HandleEvent(const plat::TEvent& event, std::string& languageID) {
  using plat::TEventType;
  switch (event.type) {
    case TEventType::Quit:
      return TResult::Closed;
    case TEventType::MouseMove:
      fOkHover = OkButton().Contains(event.x, event.y);
      return TResult::None;
    case TEventType::MouseDown: {
      if (event.button != plat::mbLeft) return TResult::None;
      // A press on OK only arms the button; confirmation waits for the release, so dragging off
      // the button cancels it.
      if (OkButton().Contains(event.x, event.y)) {
        fOkDown = true;
        return TResult::None;
      }
      int line = LineAt(event.x, event.y);
      if (line >= 0) {
        Select(line);
        // A double click on a line is OK on it.
        if ((event.shift & plat::ssDouble) && Confirm(languageID)) return TResult::Confirmed;
      }
      return TResult::None;
    }
    case TEventType::MouseUp: {
      bool clicked = fOkDown && OkButton().Contains(event.x, event.y);
      // Every release disarms the button, wherever it happens.
      fOkDown = false;
      if (clicked && Confirm(languageID)) return TResult::Confirmed;
      return TResult::None;
    }
    case TEventType::MouseWheel: {
      // One wheel notch of 120 moves one line, and a positive delta scrolls up. maxTop keeps the
      // last page full: 12 languages with 9 visible lines give maxTop 3. The selection does not
      // move, so it can scroll out of view.
      int maxTop = std::max(0, static_cast<int>(fLanguages.size()) - VisibleLines());
      fTop = std::clamp(fTop - event.wheelDelta / 120, 0, maxTop);
      return TResult::None;
    }
    case TEventType::KeyDown: {
      switch (event.key) {
        case plat::keys::Up:
          Select(fSelected - 1);
          break;
        case plat::keys::Down:
          Select(fSelected + 1);
          break;
        case plat::keys::Home:
          Select(0);
          break;
        case plat::keys::End:
          Select(static_cast<int>(fLanguages.size()) - 1);
          break;
        case plat::keys::Return:
          if (Confirm(languageID)) return TResult::Confirmed;
          break;
        default:
          break;
      }
      return TResult::None;
    }
    default:
      return TResult::None;
  }
}

void DrawLanguageWindow(plat::TDevice& device, plat::TFontList& fonts, plat::TImageList& images,
                        const TLanguageChooser& chooser) {
  // Everything is painted inside RenderBackBuffer, with kBackground as the clear colour.
  device.RenderBackBuffer(
      [&] {
        plat::TCanvas& canvas = device.Canvas();
        const float w = kLanguageWindowWidth, h = kLanguageWindowHeight;
        canvas.FillRect({0, 0, w, h}, kBackground);
        canvas.FillRect({0, 0, w, static_cast<float>(kHeaderHeight)}, kHeader);
        if (plat::TImage* logo = images.Find("main_logo")) {
          // The logo fitted into the header band, keeping its proportions.
          float ph = static_cast<float>(logo->PatternHeight()), pw = static_cast<float>(logo->PatternWidth());
          // The smaller of the height fit and the width fit keeps the logo inside the band. A 104
          // px high logo gets at most (58 - 6) / 104 = 0.5. A zero pattern height gives scale 0.
          float scale =
              ph > 0 ? std::min((kHeaderHeight - 6) / ph, (w - 2 * kMargin) / std::max(pw, 1.0f)) : 0;
          float dw = pw * scale, dh = ph * scale;
          canvas.DrawStretched(logo, 0, {(w - dw) / 2, (kHeaderHeight - dh) / 2, dw, dh});
        }
        canvas.FrameRect({0, 0, w, h}, kListBorder);

        // Font 0 is used when any font loaded. Otherwise all text is skipped and textY treats the
        // text height as 0.
        const int font = fonts.Count() > 0 ? 0 : -1;
        auto textY = [&](float top, float height) {
          float th = font >= 0 ? fonts.TextHeight(font, "Ag") : 0;
          return top + (height - th) / 2;
        };

        TLanguageChooser::TBox list = chooser.ListBox();
        canvas.Rectangle({static_cast<float>(list.x), static_cast<float>(list.y), static_cast<float>(list.w),
                          static_cast<float>(list.h)},
                         kListFill, kListBorder);
        // Clipping inside the border keeps highlights and text off the frame.
        canvas.SetClipRect({list.x + 1, list.y + 1, list.w - 2, list.h - 2});
        const int count = static_cast<int>(chooser.Languages().size());
        for (int line = chooser.TopLine(); line < count && line < chooser.TopLine() + chooser.VisibleLines();
             ++line) {
          TLanguageChooser::TBox box = chooser.LineBox(line);
          bool selected = line == chooser.Selected();
          if (selected)
            canvas.FillRect({static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.w),
                             static_cast<float>(box.h)},
                            kSelection);
          if (font >= 0) {
            plat::TColor c = selected ? kTextLight : kTextDark;
            fonts.TextOut(font, chooser.Languages()[line], static_cast<float>(box.x + 6),
                          textY(static_cast<float>(box.y), static_cast<float>(box.h)), c, c);
          }
        }
        canvas.ResetClipRect();
        // A scroll mark when more languages than lines exist.
        if (count > chooser.VisibleLines()) {
          float track = static_cast<float>(list.h - 4);
          // The thumb is proportional: with a 196 px track and 9 of 12 lines visible it is 147 px,
          // and at fTop 3 it starts 196 * 3 / 12 = 49 px down.
          float thumb = track * chooser.VisibleLines() / count;
          float y = list.y + 2 + track * chooser.TopLine() / count;
          canvas.FillRect({static_cast<float>(list.x + list.w - 6), y, 4, thumb}, kHeader);
        }

        TLanguageChooser::TBox ok = chooser.OkButton();
        // OK is drawn greyed whenever nothing is selected, matching Confirm refusing then.
        plat::TColor fill = chooser.Selected() < 0 ? kButtonDisabled
                            : chooser.OkHover()    ? kButtonHover
                                                   : kButton;
        canvas.Rectangle({static_cast<float>(ok.x), static_cast<float>(ok.y), static_cast<float>(ok.w),
                          static_cast<float>(ok.h)},
                         fill, kListBorder);
        if (font >= 0) {
          float tw = fonts.TextWidth(font, "OK");
          fonts.TextOut(font, "OK", ok.x + (ok.w - tw) / 2,
                        textY(static_cast<float>(ok.y), static_cast<float>(ok.h)), kTextLight, kTextLight);
        }
      },
      kBackground);
}

TLanguageAnswer ShowLanguageWindow(const TTranslate& translator, std::string& chosen, const std::string& rootFolder) {
  TLanguageChooser chooser(translator.LanguageList, translator.DirList, translator.defaultLanguage);
  std::string graphics = (rootFolder.empty() ? std::string() : rootFolder + "/") + "DATA/graphics/";

  plat::TDevice device;
  plat::TDeviceOptions options;
  options.title = "Faunora";
  options.width = options.minWidth = kLanguageWindowWidth;
  options.height = options.minHeight = kLanguageWindowHeight;
  options.hidden = true;
  std::string error;
  // The window is created hidden, centred on the screen, then shown. If creation fails, NoWindow
  // is returned before anything is loaded.
  if (!device.Create(options, error)) return TLanguageAnswer::NoWindow;
  plat::TPoint screen = device.ScreenSize();
  device.SetWindowPosition((screen.x - kLanguageWindowWidth) / 2, (screen.y - kLanguageWindowHeight) / 2);

  plat::TImageList images(device);
  plat::TFontList fonts(images, device.Canvas());
  plat::TArchive fontArchive, mainArchive;
  // Missing archives or records are not fatal: the window still works without the font (no text)
  // or without the logo.
  if (fontArchive.Open(graphics + "fonts.asvf", error)) {
    int record = fontArchive.IndexOf("font-normal.image");
    if (record >= 0 && images.AddFromArchive(fontArchive, record, "font-normal.image"))
      fonts.InsertFromArchive(fontArchive, "font-normal.xml", "font-normal.image");
  }
  if (mainArchive.Open(graphics + "faunora.asvf", error)) {
    int record = mainArchive.IndexOf("main_logo");
    if (record >= 0) images.AddFromArchive(mainArchive, record, "main_logo");
  }

  device.Show();
  device.Raise();
  chosen.clear();
  bool done = false;
  while (!done) {
    DrawLanguageWindow(device, fonts, images, chooser);
    device.Present();
    plat::TEvent event;
    // The window is redrawn each turn, and the wait has a timeout of 100 so redraws continue
    // without events. After one event arrives, the queued ones are drained with PollEvent until a
    // result ends the loop.
    if (!plat::WaitEvent(event, 100)) continue;
    do {
      std::string id;
      switch (chooser.HandleEvent(event, id)) {
        case TLanguageChooser::TResult::Confirmed:
          chosen = id;
          done = true;
          break;
        case TLanguageChooser::TResult::Closed:
          done = true;
          break;
        default:
          break;
      }
    } while (!done && plat::PollEvent(event));
  }
  // Fonts and images are released before the device they were created on is destroyed.
  fonts.Clear();
  images.Clear();
  device.Destroy();
  // An empty chosen id counts as Closed, even after a confirmation.
  return chosen.empty() ? TLanguageAnswer::Closed : TLanguageAnswer::Chosen;
}

// NoWindow falls back to the dictionary already loaded from the setting. Closed is passed up to
// the caller. A choice is stored in settingsLanguage and the translator is re-initialised and
// reloaded with it.
TStartLanguage LoadStartLanguage(TTranslate& translator, std::string& settingsLanguage) {
  translator.Init();
  translator.LoadDictionary(translator.GetLangID(settingsLanguage));
  if (!LanguageChoiceNeeded(translator, settingsLanguage)) return TStartLanguage::Loaded;
  std::string chosen;
  switch (ShowLanguageWindow(translator, chosen, translator.rootFolder)) {
    case TLanguageAnswer::Closed:
      return TStartLanguage::Closed;
    case TLanguageAnswer::NoWindow:
      return TStartLanguage::Loaded;
    case TLanguageAnswer::Chosen:
      break;
  }
  settingsLanguage = chosen;
  translator.Init();
  translator.LoadDictionary(translator.GetLangID(settingsLanguage));
  return TStartLanguage::Chosen;
}
