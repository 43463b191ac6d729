/*
 * Turns SDL input and window events into TEvent values. PollEvent and WaitEvent first hand out
 * events added with QueueEvent, then pull SDL events, skipping those Translate rejects. Translate
 * keeps state across calls, the fingers currently down and whether a pinch is in progress, from
 * which it makes Pinch events. Key codes map to virtual keys, and modifier keys and held mouse
 * buttons merge into one TShiftState.
 */
#include "platform/events.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <deque>
#include <map>

namespace plat {
namespace {

// Events of a scripted player, handed out before the window system's.
std::deque<TEvent> gQueued;

// Letters and digits map to their uppercase ASCII codes and F1 to F12 to consecutive codes from
// keys::F1; keys not listed give 0.
uint16_t VirtualKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<uint16_t>('A' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<uint16_t>('0' + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<uint16_t>(keys::F1 + (k - SDLK_F1));
  // Keypad 1 to 9 count up from keys::Numpad0, so SDLK_KP_5 gives Numpad0+5.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<uint16_t>(keys::Numpad0 + 1 + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_BACKSPACE:
      return keys::Back;
    case SDLK_TAB:
      return keys::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return keys::Return;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return keys::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return keys::Control;
    case SDLK_LALT:
    case SDLK_RALT:
      // Either Alt key maps to Menu.
      return keys::Menu;
    case SDLK_PAUSE:
      return keys::Pause;
    case SDLK_ESCAPE:
      return keys::Escape;
    case SDLK_SPACE:
      return keys::Space;
    case SDLK_PAGEUP:
      return keys::Prior;
    case SDLK_PAGEDOWN:
      return keys::Next;
    case SDLK_END:
      return keys::End;
    case SDLK_HOME:
      return keys::Home;
    case SDLK_LEFT:
      return keys::Left;
    case SDLK_UP:
      return keys::Up;
    case SDLK_RIGHT:
      return keys::Right;
    case SDLK_DOWN:
      return keys::Down;
    case SDLK_INSERT:
      return keys::Insert;
    case SDLK_DELETE:
      return keys::Delete;
    case SDLK_KP_0:
      return keys::Numpad0;
    case SDLK_KP_MULTIPLY:
      return keys::Multiply;
    case SDLK_KP_PLUS:
      return keys::Add;
    case SDLK_KP_MINUS:
      return keys::Subtract;
    case SDLK_KP_PERIOD:
      return keys::Decimal;
    case SDLK_KP_DIVIDE:
      return keys::Divide;
    case SDLK_PLUS:
    // Plus and equals share one key.
    case SDLK_EQUALS:
      return keys::OemPlus;
    case SDLK_COMMA:
      return keys::OemComma;
    case SDLK_MINUS:
      return keys::OemMinus;
    case SDLK_PERIOD:
      return keys::OemPeriod;
    default:
      return 0;
  }
}

// Left or right modifier keys set the same flag; the GUI key becomes ssCommand.
TShiftState Modifiers(Uint16 mod) {
  TShiftState s = 0;
  if (mod & KMOD_SHIFT) s |= ssShift;
  if (mod & KMOD_ALT) s |= ssAlt;
  if (mod & KMOD_CTRL) s |= ssCtrl;
  if (mod & KMOD_GUI) s |= ssCommand;
  return s;
}

// Held mouse buttons, as bits in the same shift state as the modifiers.
TShiftState Buttons(Uint32 state) {
  TShiftState s = 0;
  if (state & SDL_BUTTON_LMASK) s |= ssLeft;
  if (state & SDL_BUTTON_RMASK) s |= ssRight;
  if (state & SDL_BUTTON_MMASK) s |= ssMiddle;
  return s;
}

TMouseButton Button(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return mbLeft;
    case SDL_BUTTON_RIGHT:
      return mbRight;
    case SDL_BUTTON_MIDDLE:
      return mbMiddle;
    default:
      return mbOther;
  }
}

// Fingers down, for the two-finger zoom gesture (positions in pixels).
struct Finger {
  float x, y;
};
// Keyed by SDL finger id; down and motion events add or update an entry, up removes it.
std::map<SDL_FingerID, Finger> gFingers;
// True once the current pair of fingers has produced a Pinch event, so later ones report a change
// from gPinchDistance.
bool gPinching = false;
float gPinchDistance = 0;

// Touch positions are fractions of the window from 0 to 1; x 0.5 in an 800-wide window becomes
// 400. With no window found, 1024x768 is used.
bool FingerPixels(const SDL_TouchFingerEvent& f, float& x, float& y) {
  SDL_Window* w = SDL_GetWindowFromID(f.windowID);
  if (!w) w = SDL_GetMouseFocus();
  int ww = 1024, wh = 768;
  if (w) SDL_GetWindowSize(w, &ww, &wh);
  x = f.x * ww;
  y = f.y * wh;
  return true;
}

// Called only while exactly two fingers are down; measures between the two map entries.
float FingerDistance() {
  auto it = gFingers.begin();
  const Finger a = it->second;
  const Finger b = (++it)->second;
  return std::hypot(a.x - b.x, a.y - b.y);
}

// Turns one SDL event into ours; false for events the game does not use.
bool Translate(const SDL_Event& e, TEvent& out) {
  // Reset first so fields from an earlier event never carry over.
  out = TEvent{};
  switch (e.type) {
    case SDL_QUIT:
      out.type = TEventType::Quit;
      return true;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          out.type = TEventType::WindowResized;
          out.width = e.window.data1;
          out.height = e.window.data2;
          return true;
        case SDL_WINDOWEVENT_MOVED:
          out.type = TEventType::WindowMoved;
          out.x = e.window.data1;
          out.y = e.window.data2;
          return true;
        case SDL_WINDOWEVENT_EXPOSED:
          out.type = TEventType::WindowExposed;
          return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          out.type = TEventType::FocusGained;
          return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          out.type = TEventType::FocusLost;
          return true;
        default:
          return false;
      }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      out.type = e.type == SDL_MOUSEBUTTONDOWN ? TEventType::MouseDown : TEventType::MouseUp;
      out.x = e.button.x;
      out.y = e.button.y;
      out.button = Button(e.button.button);
      // Modifiers and buttons are read when the event is translated, not taken from the event.
      out.shift = Modifiers(SDL_GetModState()) | Buttons(SDL_GetMouseState(nullptr, nullptr));
      // Two or more clicks mark a double click.
      if (e.button.clicks >= 2) out.shift |= ssDouble;
      if (e.button.which == SDL_TOUCH_MOUSEID) out.shift |= ssTouch;
      return true;
    case SDL_MOUSEMOTION:
      out.type = TEventType::MouseMove;
      out.x = e.motion.x;
      out.y = e.motion.y;
      out.shift = Modifiers(SDL_GetModState()) | Buttons(e.motion.state);
      if (e.motion.which == SDL_TOUCH_MOUSEID) out.shift |= ssTouch;
      return true;
    case SDL_MOUSEWHEEL: {
      out.type = TEventType::MouseWheel;
      SDL_GetMouseState(&out.x, &out.y);
      int dy = e.wheel.y;
      // Flipped wheels are negated so the sign keeps one meaning.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
      // Each wheel step becomes 120: two steps give 240.
      out.wheelDelta = dy * 120;
      out.shift = Modifiers(SDL_GetModState()) | Buttons(SDL_GetMouseState(nullptr, nullptr));
      if (e.wheel.which == SDL_TOUCH_MOUSEID) out.shift |= ssTouch;
      // Events with no vertical movement are dropped.
      return out.wheelDelta != 0;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      out.type = e.type == SDL_KEYDOWN ? TEventType::KeyDown : TEventType::KeyUp;
      out.key = VirtualKey(e.key.keysym.sym);
      out.repeat = e.key.repeat != 0;
      out.shift = Modifiers(e.key.keysym.mod);
      return true;
    case SDL_TEXTINPUT:
      out.type = TEventType::TextInput;
      out.text = e.text.text;
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      float x = 0, y = 0;
      FingerPixels(e.tfinger, x, y);
      // Lifting a finger ends the pinch unless exactly two fingers remain.
      if (e.type == SDL_FINGERUP) {
        gFingers.erase(e.tfinger.fingerId);
        if (gFingers.size() != 2) gPinching = false;
        return false;
      }
      gFingers[e.tfinger.fingerId] = {x, y};
      // A pinch exists only while exactly two fingers are down, so a third finger ends it.
      if (gFingers.size() != 2) {
        gPinching = false;
        return false;
      }
      const float distance = FingerDistance();
      out.type = TEventType::Pinch;
      out.shift = ssTouch;
      out.pinchDistance = distance;
      // The first event of a pinch has delta 0; later ones give the change in distance, so 300
      // then 320 gives 20.
      out.pinchBegin = !gPinching;
      out.pinchDelta = gPinching ? distance - gPinchDistance : 0;
      gPinching = true;
      gPinchDistance = distance;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

void QueueEvent(const TEvent& event) {
  gQueued.push_back(event);
}

size_t QueuedEventCount() {
  return gQueued.size();
}

// SDL is polled only once the queue is empty and events have been started. Rejected events are
// consumed until one is accepted or SDL has no more.
bool PollEvent(TEvent& event) {
  if (!gQueued.empty()) {
    event = gQueued.front();
    gQueued.pop_front();
    return true;
  }
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return false;
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (Translate(e, event)) return true;
  return false;
}

// A timeout of 0 or less just polls. The deadline is fixed at the start, so skipped events do not
// lengthen the wait.
bool WaitEvent(TEvent& event, int timeoutMs) {
  if (!gQueued.empty()) return PollEvent(event);
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return false;
  SDL_Event e;
  if (timeoutMs <= 0) return PollEvent(event);
  const Uint32 until = SDL_GetTicks() + static_cast<Uint32>(timeoutMs);
  for (;;) {
    // Unsigned subtraction keeps the remaining time right even when the tick counter wraps.
    const int left = static_cast<int>(until - SDL_GetTicks());
    if (left <= 0) return PollEvent(event);
    // SDL_WaitEventTimeout returns 0 on timeout or error, which ends the wait with false.
    if (!SDL_WaitEventTimeout(&e, left)) return false;
    if (Translate(e, event)) return true;
  }
}

void StartTextInput() {
  // Text input needs video; before it starts, these do nothing.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}
void StopTextInput() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

// Current modifiers and held mouse buttons, or 0 before video starts.
TShiftState ModifierState() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return 0;
  return Modifiers(SDL_GetModState()) | Buttons(SDL_GetMouseState(nullptr, nullptr));
}

}  // namespace plat
