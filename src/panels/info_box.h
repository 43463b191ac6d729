// The info box: the game's message log at the bottom centre of the screen
// (InfoBox, made by the HUD setup) and the box of problems inside the daily
// report. Up to 100 lines, newest first, four shown at a time with scroll
// buttons. A line's type decides its background, whether it flashes, its icon
// and how its six texts are put together. A line that names a sprite centres
// the view on it when clicked; the target is kept by kind and ID and looked up
// at the click, so a target that has gone meanwhile does nothing. A line
// loaded from a save has lost the kind: its target is what has the ID and a
// picture from the archive of the line's picture.
//
// Offers:
//   ComposeInfoLine      the pieces of text a line shows (its type's rules)
//   TGUIpInfoBox         the box: AddLine, ResetData, SetFlash, scrolling
//   MainInfoBox          the HUD's box (nullptr without a HUD)
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/info_line.h"
#include "gui/gui.h"

// Height of one line slot.
constexpr int kInfoLineHeight = 38;

// One piece of a composed line: a text and whether it is marked (skin 1).
struct TInfoPiece {
  std::string text;
  bool marked = false;
};
// What a line shows besides its picture and time stamp.
struct TInfoLineLook {
  std::string iconImage;  // "" no icon
  int iconPattern = -1;
  bool iconNatural = false;      // drawn at its own size at (X + 11, t + 11) instead of 32 x 32
  bool oneLine = false;          // the single text line sits in the middle
  std::vector<TInfoPiece> a, b;  // text lines A and B
};
// The icon and texts of a line by its type (translated now).
TInfoLineLook ComposeInfoLine(const TInfoData& data);

// The time stamp column: "Day 12 Tuesday <br> 14:35 ".
std::string InfoTimeStamp(TDateTime t);

class TGUIpInfoBox : public TGUIeWindow {
 public:
  // Both negative: the box sits at the bottom centre of the main window and
  // follows it when the window is resized. lines: where the box keeps its
  // lines (the HUD's box keeps InfoHistory); nullptr: a list of its own.
  TGUIpInfoBox(float setFixX, float setFixY, std::vector<TInfoLine>* lines = nullptr);
  ~TGUIpInfoBox() override;

  // Adds a line at the top and rebuilds. When the box is full (100 lines),
  // or its oldest line is three whole days old, the oldest line falls off.
  void AddLine(const TInfoLineRequest& request);
  // Rebuilds the shown lines (and re-places a bottom-centred box).
  void ResetData();
  uint8_t boxLines() const { return FboxLines; }
  void writeBoxLines(uint8_t blines);
  // Important lines flash for a while after they appear.
  void SetFlash();
  // Empties the box (a new game).
  void Clear();

  // Press handlers of the scroll buttons and the line windows.
  void UpButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void DownButtonClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);
  void lineClickEvent(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift);

  float fixX, fixY;
  int32_t firstItem = 0;
  TGUIeWindow* MainPanel = nullptr;
  std::vector<TGUIeWindow*> itemWindow;

 private:
  std::vector<TInfoLine> ownLines;

 public:
  std::vector<TInfoLine>& infoLines;
  bool showTimeStamp = true;
  TGUIeButton* upButton = nullptr;
  TGUIeButton* downButton = nullptr;

 private:
  uint8_t FboxLines = 0;
  void BuildSlot(int slot);
};

// The HUD's info box (InfoBox as its own type); nullptr while there is none.
TGUIpInfoBox* MainInfoBox();
