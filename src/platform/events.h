// Window and input events in the game's own terms. Key codes follow the
// classic virtual-key numbering (Escape 27, Enter 13, 'A'..'Z' 65..90, ...)
// so that texts built from them stay stable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

enum class TEventType {
  None,
  MouseDown,
  MouseUp,
  MouseMove,
  MouseWheel,
  KeyDown,
  KeyUp,
  TextInput,      // text: one typed character or composed string, UTF-8
  Pinch,          // two-finger zoom gesture (see pinch* fields)
  WindowResized,  // width/height: the new client size
  WindowMoved,    // x/y: the new window position
  WindowExposed,  // the window must be redrawn
  FocusGained,
  FocusLost,
  Quit,  // the user closed the window
};

enum TMouseButton : uint8_t { mbLeft = 0, mbRight = 1, mbMiddle = 2, mbOther = 3 };

// Modifier and button set (bit flags).
enum TShiftFlag : uint32_t {
  ssShift = 1u << 0,
  ssAlt = 1u << 1,
  ssCtrl = 1u << 2,
  ssLeft = 1u << 3,
  ssRight = 1u << 4,
  ssMiddle = 1u << 5,
  ssDouble = 1u << 6,
  ssTouch = 1u << 7,    // the event comes from a finger
  ssPen = 1u << 8,      // the event comes from a pen
  ssCommand = 1u << 9,  // the Command / Super key
};
using TShiftState = uint32_t;

struct TEvent {
  TEventType type = TEventType::None;
  // Pointer position in client pixels (mouse events), or window position
  // (WindowMoved).
  int x = 0;
  int y = 0;
  TMouseButton button = mbLeft;
  TShiftState shift = 0;
  // Wheel: 120 per notch, positive away from the user (zoom in).
  int wheelDelta = 0;
  // Key events: virtual-key code (0 when the key has none) and auto-repeat.
  uint16_t key = 0;
  bool repeat = false;
  std::string text;
  // Pinch: current finger distance in client pixels, change since the last
  // pinch event, and whether this event starts a new gesture.
  float pinchDistance = 0;
  float pinchDelta = 0;
  bool pinchBegin = false;
  // WindowResized: new client size.
  int width = 0;
  int height = 0;
};

// Takes the next pending event; false when none is waiting.
bool PollEvent(TEvent& event);
// Waits up to timeoutMs for an event (0 = just poll).
bool WaitEvent(TEvent& event, int timeoutMs);
// Queues an event that PollEvent and WaitEvent hand out, in order, before the
// window system's own: a scripted player drives the game's windows this way,
// also a window that waits for its answer inside a call (the language window).
void QueueEvent(const TEvent& event);
// Events queued and not yet handed out.
size_t QueuedEventCount();
// Text input events arrive only between these calls.
void StartTextInput();
void StopTextInput();
// Current modifier keys.
TShiftState ModifierState();

namespace keys {
constexpr uint16_t Back = 8;
constexpr uint16_t Tab = 9;
constexpr uint16_t Return = 13;
constexpr uint16_t Shift = 16;
constexpr uint16_t Control = 17;
constexpr uint16_t Menu = 18;  // Alt
constexpr uint16_t Pause = 19;
constexpr uint16_t Escape = 27;
constexpr uint16_t Space = 32;
constexpr uint16_t Prior = 33;  // Page Up
constexpr uint16_t Next = 34;   // Page Down
constexpr uint16_t End = 35;
constexpr uint16_t Home = 36;
constexpr uint16_t Left = 37;
constexpr uint16_t Up = 38;
constexpr uint16_t Right = 39;
constexpr uint16_t Down = 40;
constexpr uint16_t Insert = 45;
constexpr uint16_t Delete = 46;
// '0'..'9' are 48..57 and 'A'..'Z' are 65..90.
constexpr uint16_t Numpad0 = 96;  // .. Numpad9 = 105
constexpr uint16_t Multiply = 106;
constexpr uint16_t Add = 107;
constexpr uint16_t Subtract = 109;
constexpr uint16_t Decimal = 110;
constexpr uint16_t Divide = 111;
constexpr uint16_t F1 = 112;  // .. F12 = 123
constexpr uint16_t OemPlus = 187;
constexpr uint16_t OemComma = 188;
constexpr uint16_t OemMinus = 189;
constexpr uint16_t OemPeriod = 190;
}  // namespace keys

}  // namespace plat
