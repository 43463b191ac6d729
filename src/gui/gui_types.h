// Basic types of the GUI toolkit: mouse buttons, modifier sets, the event callables that
// elements carry, the GUI clock and the main-thread timers that the toolkit runs on it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/events.h"

class TGUIObject;

// Mouse buttons and modifier sets are the platform's (plat::mbLeft, plat::ssShift, plat::ssTouch ...),
// so the main window passes its events on unchanged.
using TMouseButton = plat::TMouseButton;
using TShiftState = plat::TShiftState;

// Events are callables bound to their receiver; an empty one is "unassigned" and skipped.
using TMouseClickEvent =
    std::function<void(TGUIObject* Sender, int X, int Y, TMouseButton Button, TShiftState Shift)>;
using TMouseMoveEvent = std::function<void(TGUIObject* Sender, int MX, int MY)>;
// Key of a typed character: its Unicode code point (the text input delivers UTF-8, decoded
// by Gui.TextInput, so accented letters arrive whole).
using TKeyPressEvent = std::function<void(TGUIObject* Sender, uint32_t Key)>;
// Key of a key-down: the virtual-key code.
using TKeyPressAllEvent = std::function<void(TGUIObject* Sender, uint16_t Key, TShiftState Shift)>;
using TSoundEvent = std::function<void(TGUIObject* Sender)>;
using TNotifyEvent = std::function<void(TGUIObject* Sender)>;
using TTextEditedEvent = TNotifyEvent;
using TSpinEditChangeEvent = TNotifyEvent;

// ---------------------------------------------------------------------------------------------
// GUI clock. The toolkit's effects (hint delay, held-press repeat, flash pulse and the blinking
// cursor that rides on it) run on real time in milliseconds. Tests replace the clock with one
// they step by hand.
using TGUIClock = std::function<uint64_t()>;
void SetGuiClock(TGUIClock clock);  // empty = the real steady clock again
uint64_t GuiNow();

// A main-thread timer: fires OnTimer once Interval ms have passed since it was enabled, since
// its interval was changed or since it last fired. Timers fire from PollGuiTimers(), which
// Gui.Render calls at the start of every frame, so they never fire inside an event handler.
class TGUITimer {
 public:
  explicit TGUITimer(uint32_t interval = 1000, std::function<void()> onTimer = {}, bool enabled = false);
  ~TGUITimer();
  TGUITimer(const TGUITimer&) = delete;
  TGUITimer& operator=(const TGUITimer&) = delete;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);
  uint32_t Interval() const { return FInterval; }
  void SetInterval(uint32_t value);  // restarts the wait when enabled
  void Poll(uint64_t now);

  std::function<void()> OnTimer;

 private:
  bool FEnabled = false;
  uint32_t FInterval = 1000;
  uint64_t FDue = 0;
};

// Runs every due timer once.
void PollGuiTimers();
