// The GUI object model: the base element TGUIObject, the owning list TGUIObjectList, the root
// dispatcher TGUI (one instance, Gui) with its hit testing, press repeat, hints, keyboard routing
// and flash pulse, and the skin colour table every element draws with.
//
// Coordinates are GUI-layer pixels, origin top left. Every element keeps absolute coordinates,
// also as a child: moving an element (SetX / SetY) moves its whole subtree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/gui_types.h"
#include "platform/types.h"

namespace plat {
class TCanvas;
class TDevice;
class TFontList;
class TImage;
class TImageList;
}  // namespace plat

class TGUIObjectList;

class TGUIObject {
 public:
  explicit TGUIObject(const std::string& hintText = "");
  virtual ~TGUIObject();
  TGUIObject(const TGUIObject&) = delete;
  TGUIObject& operator=(const TGUIObject&) = delete;

  // Position: assigning shifts every child by the difference first.
  float X() const { return FX; }
  float Y() const { return FY; }
  void SetX(float value);
  void SetY(float value);
  void SetPosition(float x, float y) {
    SetX(x);
    SetY(y);
  }

  // Visibility propagates to every child; enabled does not.
  bool ObjectVisible() const { return FObjectVisible; }
  void SetObjectVisible(bool value);

  int32_t Z = 0;  // order among the items of Gui (higher = in front)
  int32_t Width = 0;
  int32_t Height = 0;
  plat::TFontList* Fonts = nullptr;
  int32_t FontNum = 0;
  plat::TCanvas* GameCanvas = nullptr;
  bool Dragging = false;
  int32_t DragX = 0;
  int32_t DragY = 0;
  bool ObjectEnabled = true;
  bool Flash = false;
  TMouseClickEvent MouseDownEvent;
  TMouseClickEvent MouseUpEvent;
  TMouseMoveEvent MouseMoveEvent;
  TKeyPressEvent KeyPressEvent;        // typed characters, while this is Gui->activeObject
  TKeyPressAllEvent KeyPressAllEvent;  // key-downs, while this is Gui->activeObject
  TGUIObject* parent = nullptr;        // owning compound control of a button
  TGUIObject* link = nullptr;          // free reference; the toolkit never reads it
  TGUIObjectList* container;           // the children, owned
  int32_t ID = 0;
  std::string HintText;
  bool canBeActive = false;

  // Virtual operations.
  virtual void MouseMove(int MX, int MY, TGUIObject*& GUIObj);
  virtual void Render(plat::TDevice* GameDevice, int RenderTarget);
  virtual bool StandardMouseUpHandle(int MX, int MY);
  // Drawing of the element itself; the base element draws nothing.
  virtual void RenderToTarget(TGUIObject* Sender);
  virtual bool IsButton() const { return false; }

  // Hit search. The result points at the winning element's event (nullptr = none) and stays
  // valid only until the next change to the tree: copy it before calling it.
  const TMouseClickEvent* MouseDown(int MX, int MY, TMouseButton Button, TShiftState Shift,
                                    TGUIObject*& GUIObj);
  const TMouseClickEvent* MouseUp(int MX, int MY, TMouseButton Button, TShiftState Shift,
                                  TGUIObject*& GUIObj);
  std::string MouseHint(int MX, int MY, TGUIObject*& GUIObj);

  // Hit rectangle, right and bottom edges included.
  bool Inside(int MX, int MY) const { return FX <= MX && MX <= FX + Width && FY <= MY && MY <= FY + Height; }

  // Whether obj is a live element (not destroyed since it was made).
  static bool Alive(const TGUIObject* obj, uint64_t serial);
  uint64_t Serial() const { return FSerial; }

 protected:
  void RenderChildren(plat::TDevice* GameDevice, int RenderTarget);
  // Base move behaviour shared by the overrides.
  void BaseMouseMove(int MX, int MY, TGUIObject*& GUIObj);

  float FX = 0;
  float FY = 0;
  bool FObjectVisible = true;

 private:
  uint64_t FSerial;
};

class TGUIObjectList {
 public:
  TGUIObjectList(plat::TFontList* fonts = nullptr, int fontNum = 0, plat::TCanvas* canvas = nullptr);
  virtual ~TGUIObjectList();
  TGUIObjectList(const TGUIObjectList&) = delete;
  TGUIObjectList& operator=(const TGUIObjectList&) = delete;

  // Appends (and takes ownership), stamps the list's fonts and canvas on the item and on its
  // container; returns the index.
  int Add(TGUIObject* item);
  // Takes the item out (first occurrence) and destroys it. Unknown items are left alone.
  void Remove(TGUIObject* item);
  // Takes the item out without destroying it; the caller owns it. False when not held here.
  bool Extract(TGUIObject* item);
  // Puts an item at an index (0 = back) and takes ownership.
  void Insert(int index, TGUIObject* item);
  // Moves a held item to the end (in front of everything of equal Z).
  void BringToFront(TGUIObject* item);
  // Moves a held item to the start (behind everything of equal Z).
  void SendToBack(TGUIObject* item);
  void Clear();
  int Count() const { return static_cast<int>(FItems.size()); }
  int IndexOf(const TGUIObject* item) const;
  bool Contains(const TGUIObject* item) const { return IndexOf(item) >= 0; }
  TGUIObject* Get(int index) const { return FItems[index]; }
  TGUIObject* operator[](int index) const { return FItems[index]; }
  // Replaces the item at an index; the old one is destroyed.
  void Set(int index, TGUIObject* item);

  plat::TFontList* Fonts;
  int32_t FontNum;
  plat::TCanvas* GameCanvas;

 protected:
  std::vector<TGUIObject*> FItems;
};

// State of the held-press repeat.
struct TMousePress {
  TGUITimer Timer{500};
  TGUIObject* GUIObject = nullptr;
  uint64_t GUIObjectSerial = 0;
  int32_t MX = 0;
  int32_t MY = 0;
  TMouseButton Button = plat::mbLeft;
  TShiftState Shift = 0;
};

struct TKeyPress {
  uint32_t Key = 0;
  bool processed = false;
};

class TGUI : public TGUIObjectList {
 public:
  TGUI(plat::TFontList* fonts, int fontNum, plat::TCanvas* canvas);
  ~TGUI() override;

  // Called by the main loop and the main window.
  void Render(plat::TDevice* GameDevice, int RenderTarget);
  bool MouseDown(int MX, int MY, TMouseButton Button, TShiftState Shift);
  bool MouseUp(int MX, int MY, TMouseButton Button, TShiftState Shift);
  void MouseMove(int MX, int MY);
  // Key-downs of the main window (also repeats). Backspace is also typed: KeyPress(8).
  void KeyDown(uint16_t Key, TShiftState Shift);
  void KeyUp(uint16_t Key, TShiftState Shift);
  void KeyPress(uint32_t Key);
  // A text input event of the window (UTF-8): one KeyPress per printable character.
  void TextInput(const std::string& utf8);
  bool GetKeyPress(uint32_t& Key);
  std::string MouseHint(int MX, int MY);
  bool IsKeyDown(uint16_t Key) const;

  // Handler of MousePress.Timer.
  void MousePressTimerOnTimer();
  // For a window that closes itself from its own handler (or while it is being drawn): it is
  // hidden now and taken out and destroyed once the event or the frame being handled is over.
  void RemoveLater(TGUIObject* item);
  // Destroys what RemoveLater queued (the dispatch and the drawing call it when they finish).
  void FlushRemoved();
  // One step of the flash pulse (Render runs one per 1/30 s of real time).
  void AdvanceFlash();

  TSoundEvent Sound_ButtonClick;
  TSoundEvent Sound_WindowAppear;
  TMousePress MousePress;
  TKeyPress KeyPressed;
  std::vector<uint16_t> KeyPressList;  // keys held down, in the order they went down
  float FlashValue = 255.0f;
  float FlashDir = 10.0f;
  float FlashSpeed = 10.0f;
  uint8_t FlashMax = 255;
  uint8_t FlashMin = 100;
  TGUIObject* activeObject = nullptr;
  int32_t MouseX = 0;
  int32_t MouseY = 0;
  bool showHint = true;

  // Main window client size: drag clamping and the centring of dialogs use it.
  int32_t ClientWidth = 1024;
  int32_t ClientHeight = 768;
  // Image collection that compound controls look their own pictures up in (panel background,
  // row icons). Set by the HUD setup; may stay empty, then those pictures are simply not drawn.
  plat::TImageList* Images = nullptr;
  // The content pictures (objects/gui.asvf, the continents, species and zoo objects), looked up
  // when Images has no picture of that name.
  plat::TImageList* ContentImages = nullptr;

 private:
  std::vector<std::pair<TGUIObject*, uint64_t>> FRemoveLater;
  uint64_t FFlashLast = 0;
  uint64_t FFlashAcc = 0;
};

extern TGUI* Gui;

// Skin colour table: 13 skins of ten ARGB colours (see gui_object.cpp for the columns).
constexpr int SkinCount = 13;
extern const plat::TColor SkinColors[SkinCount][10];
// Colour of a column for a skin number; skins past the table use the last row.
plat::TColor SkinColor(int skin, int column);

// Looks an image up in Gui->Images, then in Gui->ContentImages; nullptr when neither has it.
plat::TImage* GuiFindImage(const std::string& name);
