// Generic window and button handlers (TGUIMouseEvents, one instance GuiEvents), the holders of
// the singleton windows, and the hint machinery (HintWindow, HintTimer and its handler).
#pragma once

#include <string>

#include "gui/gui_object.h"

class TGUIeWindow;
class TGUIeHint;

// The generic handlers are stateless, so they are static: assign them directly
// (button->MouseDownEvent = TGUIMouseEvents::ButtonDown). The HUD adds its own handlers in a
// derived class whose instance the HUD setup stores in GuiEvents.
class TGUIMouseEvents {
 public:
  virtual ~TGUIMouseEvents() = default;

  // Press handler of pop-up windows: raises the window; a press in its close box closes it.
  static void TopWindowClick(TGUIObject* Sender, int MX, int MY, TMouseButton Button, TShiftState Shift);
  // Press handler of draggable windows: as TopWindowClick, and the title strip starts a drag.
  static void DragCloseClick(TGUIObject* Sender, int MX, int MY, TMouseButton Button, TShiftState Shift);
  // Release handler of draggable windows: ends the drag.
  static void DragRelease(TGUIObject* Sender, int MX, int MY, TMouseButton Button, TShiftState Shift);
  static void DragCloseRelatedWindowsClick(TGUIObject* Sender, int MX, int MY, TMouseButton Button,
                                           TShiftState Shift);
  // Press handler of buttons: clicked picture with sound.
  static void ButtonDown(TGUIObject* Sender, int MX, int MY, TMouseButton Button, TShiftState Shift);
  // Clicked picture without sound, Pressed set.
  static void ButtonRelease(TGUIObject* Sender, int MX, int MY, TMouseButton Button, TShiftState Shift);
  // Press handler of dialog buttons: clicked picture with sound, Pressed set.
  static void ButtonDownEvent(TGUIObject* Sender, int MX, int MY, TMouseButton Button, TShiftState Shift);
  // Normal (or disabled) picture.
  static void ButtonReleaseEvent(TGUIObject* Sender, int MX, int MY, TMouseButton Button, TShiftState Shift);
  // Does nothing; assigned, it makes an element swallow presses.
  static void VoidMouseDown(TGUIObject* Sender, int MX, int MY, TMouseButton Button, TShiftState Shift);
  // Clears every window holder (but LoadingWindow and InfoBox) that refers to Sender.
  static void ClearWindowHolder(TGUIObject* Sender);
};

extern TGUIMouseEvents* GuiEvents;

// Binds a handler method of an object as a click event.
template <class T>
TMouseClickEvent BindClick(T* obj, void (T::*method)(TGUIObject*, int, int, TMouseButton, TShiftState)) {
  return [obj, method](TGUIObject* s, int x, int y, TMouseButton b, TShiftState sh) {
    (obj->*method)(s, x, y, b, sh);
  };
}

// Holders of the singleton windows: nil while the window is closed.
extern TGUIeWindow* MainMenuWindow;
extern TGUIeWindow* LoadingWindow;
extern TGUIeWindow* BuyPanel;
extern TGUIeWindow* StatusPanel;
extern TGUIeWindow* ResearchPanel;
extern TGUIeWindow* MissionPanel;
extern TGUIeWindow* InfoBox;
extern TGUIeWindow* VadadVovWindow;
extern TGUIeWindow* DailyReportWindow;
extern TGUIeWindow* MessageBoxWindow;
extern TGUIeWindow* MenuMessageBox;
extern TGUIeWindow* ConfirmWindow;

// Called by every element as it is destroyed: no holder and no hint reference may outlive it.
void ForgetGuiObject(const TGUIObject* obj);

// The hint shown now (nil none), the 500 ms timer that rebuilds it, and the timer's handler.
extern TGUIeHint* HintWindow;
extern TGUITimer* HintTimer;

class TGUIHintOnTimer {
 public:
  void OnTimer();
};
extern TGUIHintOnTimer* HintOnTimer;

// Made by the HUD setup right after Gui: the handler object and the running 500 ms timer.
void CreateHintTimer();
void DestroyHintTimer();
