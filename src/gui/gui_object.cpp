// GUI object model and the root dispatcher.
#include "gui/gui_object.h"

#include <algorithm>
#include <unordered_map>

#include "gui/gui_controls.h"
#include "gui/gui_draw.h"
#include "gui/gui_events.h"
#include "platform/device.h"
#include "platform/images.h"

// The single root dispatcher; element constructors copy its fonts, font number and canvas when it
// is set, and the TGUI destructor resets it to nullptr only when it points at that instance.
TGUI* Gui = nullptr;

namespace {
// Live elements and their serial numbers: a handler may destroy the element it was called for,
// and the dispatcher must not touch it afterwards.
std::unordered_map<const TGUIObject*, uint64_t>& LiveObjects() {
  // Function-local static so the registry exists on first use, whatever order globals are built
  // in; each constructor adds its element here and each destructor erases it last.
  static std::unordered_map<const TGUIObject*, uint64_t> live;
  return live;
}
// Pre-increment makes the first serial 1, so a serial of 0 (the default in TMousePress) never
// matches a live element.
uint64_t NextSerial() {
  static uint64_t serial = 0;
  return ++serial;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Skins. Columns: 0 frame of windows, header underline and close box; 1 window background;
// 2 highlighted background; 3, 4 text colour (top, bottom); 5 frame around a button;
// 6, 7 highlighted text colour (top, bottom); 8 frame of a disabled window; 9 its background.
const plat::TColor SkinColors[SkinCount][10] = {
    {0xCC11FF11, 0xAA113311, 0xFFA7EFAC, 0xFF55FF66, 0xFF77FF77, 0xCC11FF11, 0xFF26763E, 0xFFFFFFFF,
     0xCCFF1111, 0xF5002200},
    {0xCCE7E8E8, 0xF5858383, 0xFFE7E8E8, 0xFFFAA644, 0xFFFEE7AA, 0xCC111111, 0xFF6B6B6B, 0xFFFFFFFF,
     0xCC111111, 0xF5000000},
    {0xFF3D629A, 0xEE6791B1, 0xFFDEFAF3, 0xFFCCFFFF, 0xFFFFFFFF, 0xCC1111FF, 0xFF1E6694, 0xFFFFFFFF,
     0xCCFF1111, 0xF5000022},
    {0xCCFF1111, 0xF5331111, 0xFFFF9E9E, 0xFFFF5555, 0xFFFF6677, 0xCCFF1111, 0xFF941E2C, 0xFFFFFFFF,
     0xCCFF1111, 0xF5220000},
    {0xCC222222, 0xF5333333, 0xFFC9C9C9, 0xFF444444, 0xFF555555, 0xCC111111, 0xFF6B6B6B, 0xFFFFFFFF,
     0xCC111111, 0xF5000000},
    {0xFF3D629A, 0x996791B1, 0xFFDEFAF3, 0xFFCCFFFF, 0xFFFFFFFF, 0xCC1111FF, 0xFF1E6694, 0xFFFFFFFF,
     0xCCFF1111, 0xF5000022},
    {0xFF3D629A, 0xBBA33333, 0x00DEFAF3, 0xFFCCFFFF, 0xFFFFFFFF, 0xCC1111FF, 0xFF1E6694, 0xFFFFFFFF,
     0xCCFF1111, 0xF5000022},
    {0x99FAE1C7, 0x666D5B02, 0xDDFDE25D, 0xFFFAE1C7, 0xFFFAE1C7, 0xCC1111FF, 0xFFFAE1C7, 0xFFFAE1C7,
     0xCCFF1111, 0xF5000022},
    {0xCC222222, 0x99000000, 0xFFC9C9C9, 0xFF444444, 0xFF555555, 0xCC111111, 0xFF6B6B6B, 0xFFFFFFFF,
     0xCC111111, 0xF5000000},
    {0x99FF1111, 0x66331111, 0xFFFF9E9E, 0xFFFF5555, 0xFFFF6677, 0xCCFF1111, 0xFF941E2C, 0xFFFFFFFF,
     0xCCFF1111, 0xF5220000},
    {0xCC222222, 0x99000000, 0x00000000, 0xFF444444, 0xFF555555, 0xCC111111, 0xFF6B6B6B, 0xFFFFFFFF,
     0xCC111111, 0xF5000000},
    {0xFFFAE1C7, 0xDD6D5B02, 0xDDFDE25D, 0xFFFAE1C7, 0xFFFAE1C7, 0xCC1111FF, 0xFFFAE1C7, 0xFFFAE1C7,
     0xCCFF1111, 0xF5000022},
    {0xFFFAE1C7, 0x00000000, 0xDDFDE25D, 0xFFFAE1C7, 0xFFFAE1C7, 0xCC1111FF, 0xFFFAE1C7, 0xFFFAE1C7,
     0xCCFF1111, 0xF5000022},
};

// A column outside 0..9 gives colour 0 for any skin. Otherwise the skin is clamped to the last
// row: SkinColor(20, 3) and SkinColor(-1, 3) both read row 12, column 3, since SkinCount is 13.
plat::TColor SkinColor(int skin, int column) {
  if (column < 0 || column > 9) return 0;
  // Skins past the table (windows with a see-through background) take the last row's
  // frame and text colours.
  if (skin < 0 || skin >= SkinCount) skin = SkinCount - 1;
  return SkinColors[skin][column];
}

// Returns nullptr when Gui is not set yet; a name found in both collections always comes from
// Images.
plat::TImage* GuiFindImage(const std::string& name) {
  if (Gui == nullptr) return nullptr;
  plat::TImage* image = Gui->Images != nullptr ? Gui->Images->Find(name) : nullptr;
  if (image == nullptr && Gui->ContentImages != nullptr) image = Gui->ContentImages->Find(name);
  return image;
}

// ---------------------------------------------------------------------------------------------
// TGUIObject

TGUIObject::TGUIObject(const std::string& hintText) : HintText(hintText), FSerial(NextSerial()) {
  // Without Gui the element keeps null fonts and canvas until a list's Add stamps its own on it.
  if (Gui != nullptr) {
    Fonts = Gui->Fonts;
    FontNum = Gui->FontNum;
    GameCanvas = Gui->GameCanvas;
  }
  // The child list gets this element's fonts so that Add can stamp them on every child put into
  // it.
  container = new TGUIObjectList(Fonts, FontNum, GameCanvas);
  // Registered under the fresh serial so that Alive can tell this element from a later one made at
  // the same address.
  LiveObjects()[this] = FSerial;
}

TGUIObject::~TGUIObject() {
  if (Gui != nullptr) {
    // A held press on this element stops repeating, and the timer goes back to the 500 ms first
    // delay that MouseUp also restores.
    if (Gui->MousePress.GUIObject == this) {
      Gui->MousePress.Timer.SetEnabled(false);
      Gui->MousePress.Timer.SetInterval(500);
      Gui->MousePress.GUIObject = nullptr;
    }
    // Keyboard routing goes through activeObject, so it must not keep pointing at this element.
    if (Gui->activeObject == this) Gui->activeObject = nullptr;
  }
  // Holders and the hint window must never point at a destroyed element.
  ForgetGuiObject(this);
  // The pointer is cleared before the children are destroyed, so any loop of this element that
  // tests container for nullptr skips the half-destroyed list.
  TGUIObjectList* children = container;
  container = nullptr;
  delete children;
  // Erased only after the children are gone.
  LiveObjects().erase(this);
}

// Both the address and the serial must match: an element built at the address of a destroyed one
// gets a new serial, so an old (pointer, serial) pair held by the dispatcher or the remove queue
// reads as dead.
bool TGUIObject::Alive(const TGUIObject* obj, uint64_t serial) {
  if (obj == nullptr) return false;
  auto it = LiveObjects().find(obj);
  return it != LiveObjects().end() && it->second == serial;
}

// Coordinates are absolute, so children move by the same difference and recurse into their own
// children before the new value is stored. Example: element at 100 with a child at 130; SetX(150)
// gives delta 50 and the child goes to 180.
void TGUIObject::SetX(float value) {
  const float delta = value - FX;
  if (container != nullptr)
    for (int i = 0; i < container->Count(); ++i) {
      TGUIObject* c = container->Get(i);
      c->SetX(c->X() + delta);
    }
  FX = value;
}

void TGUIObject::SetY(float value) {
  const float delta = value - FY;
  if (container != nullptr)
    for (int i = 0; i < container->Count(); ++i) {
      TGUIObject* c = container->Get(i);
      c->SetY(c->Y() + delta);
    }
  FY = value;
}

// The value overwrites every descendant's flag, so showing a parent also shows children that were
// hidden on their own.
void TGUIObject::SetObjectVisible(bool value) {
  FObjectVisible = value;
  if (container != nullptr)
    for (int i = 0; i < container->Count(); ++i) container->Get(i)->SetObjectVisible(value);
}

// Children are drawn in list order, so a later child is painted over an earlier one.
void TGUIObject::RenderChildren(plat::TDevice* GameDevice, int RenderTarget) {
  for (int i = 0; container != nullptr && i < container->Count(); ++i)
    container->Get(i)->Render(GameDevice, RenderTarget);
}

void TGUIObject::Render(plat::TDevice* GameDevice, int RenderTarget) {
  // A hidden element skips its whole subtree.
  if (!FObjectVisible) return;
  RenderChildren(GameDevice, RenderTarget);
}

void TGUIObject::RenderToTarget(TGUIObject*) {}

bool TGUIObject::StandardMouseUpHandle(int MX, int MY) {
  // A release counts only on an enabled element with the pointer inside its rectangle; subclasses
  // may override this test.
  return ObjectEnabled && Inside(MX, MY);
}

void TGUIObject::MouseMove(int MX, int MY, TGUIObject*& GUIObj) {
  BaseMouseMove(MX, MY, GUIObj);
}

void TGUIObject::BaseMouseMove(int MX, int MY, TGUIObject*& GUIObj) {
  // A hidden element leaves GUIObj untouched and passes nothing to its children.
  if (!FObjectVisible) return;
  GUIObj = this;
  // A custom move handler replaces the clamping, dragging and child pass entirely; it is copied
  // first because the handler may reassign the field or destroy the element.
  if (MouseMoveEvent) {
    TMouseMoveEvent ev = MouseMoveEvent;
    ev(this, MX, MY);
    return;
  }
  // With Gui the pointer is clamped to 0..ClientWidth-40 and 0..ClientHeight-40, so a dragged
  // window cannot be pulled fully off screen: with ClientWidth 1024, MX 1100 becomes 984 and MX -5
  // becomes 0. Without Gui both bounds collapse and the values pass unchanged.
  const int maxX = Gui != nullptr ? Gui->ClientWidth - 40 : MX;
  const int maxY = Gui != nullptr ? Gui->ClientHeight - 40 : MY;
  MX = std::min(std::max(MX, 0), maxX);
  MY = std::min(std::max(MY, 0), maxY);
  // The element moves by how far the pointer went since the last anchor, then the anchor follows.
  // Example: FX 200, DragX 50, MX 60 gives SetX(210) and DragX 60.
  if (Dragging) {
    SetX(FX - DragX + MX);
    SetY(FY - DragY + MY);
    DragX = MX;
    DragY = MY;
  }
  // Every child gets the clamped position whether the pointer is over it or not; what the children
  // report is dropped.
  for (int i = 0; container != nullptr && i < container->Count(); ++i) {
    TGUIObject* o = nullptr;
    container->Get(i)->MouseMove(MX, MY, o);
  }
}

const TMouseClickEvent* TGUIObject::MouseDown(int MX, int MY, TMouseButton Button, TShiftState Shift,
                                              TGUIObject*& GUIObj) {
  if (!FObjectVisible) return nullptr;
  const TMouseClickEvent* result = nullptr;
  GUIObj = nullptr;
  // The element competes only with a press handler and the pointer inside it.
  if (MouseDownEvent && Inside(MX, MY)) {
    result = &MouseDownEvent;
    GUIObj = this;
  }
  // Children are searched after the element itself, and each later hit replaces the result, so the
  // last hit in list order (the one drawn on top) wins. A child can win outside its parent's
  // rectangle, because nothing here tests the parent's bounds for children.
  for (int i = 0; i < container->Count(); ++i) {
    TGUIObject* o = nullptr;
    const TMouseClickEvent* r = container->Get(i)->MouseDown(MX, MY, Button, Shift, o);
    if (r != nullptr) {
      result = r;
      GUIObj = o;
    }
  }
  return result;
}

const TMouseClickEvent* TGUIObject::MouseUp(int MX, int MY, TMouseButton Button, TShiftState Shift,
                                            TGUIObject*& GUIObj) {
  if (!FObjectVisible) return nullptr;
  const TMouseClickEvent* result = nullptr;
  GUIObj = nullptr;
  // Once a button has claimed the release, plain elements below it in the list cannot take it.
  bool claimedByButton = false;
  // An element that is a button claims the release through its handler alone, even when it misses
  // the hit test, and so blocks later plain siblings.
  if (MouseUpEvent) {
    if (IsButton()) claimedByButton = true;
    if (StandardMouseUpHandle(MX, MY)) {
      result = &MouseUpEvent;
      GUIObj = this;
    }
  }
  for (int i = 0; i < container->Count(); ++i) {
    TGUIObject* e = nullptr;
    const TMouseClickEvent* r = container->Get(i)->MouseUp(MX, MY, Button, Shift, e);
    // r and e come from the child's own subtree search, so e may be a grandchild rather than the
    // child itself.
    if (r == nullptr || e == nullptr) continue;
    // A button result always replaces an earlier one; a plain element wins only while no button
    // has claimed the release in this pass. With siblings [button A, label B] both hit, A wins and
    // B is refused; with [label B, button A], B is taken first and A then replaces it.
    if (e->IsButton()) {
      claimedByButton = true;
      if (e->StandardMouseUpHandle(MX, MY)) {
        result = &e->MouseUpEvent;
        GUIObj = e;
      }
    } else if (!claimedByButton && e->StandardMouseUpHandle(MX, MY)) {
      result = &e->MouseUpEvent;
      GUIObj = e;
    }
  }
  return result;
}

std::string TGUIObject::MouseHint(int MX, int MY, TGUIObject*& GUIObj) {
  // A hidden subtree, or hints switched off in Gui, gives no text at all.
  if (!FObjectVisible || (Gui != nullptr && !Gui->showHint)) return std::string();
  std::string text;
  if (Inside(MX, MY)) {
    text = HintText;
    // GUIObj names the hinted element only when it also has a press handler.
    if (MouseDownEvent) GUIObj = this;
  }
  for (int i = 0; i < container->Count(); ++i) {
    TGUIObject* o = nullptr;
    std::string s = container->Get(i)->MouseHint(MX, MY, o);
    // A child with an empty hint does not clear the text already found, and a later child with
    // text wins. GUIObj follows that child's report, which may be nullptr.
    if (!s.empty()) {
      text = std::move(s);
      GUIObj = o;
    }
  }
  return text;
}

// ---------------------------------------------------------------------------------------------
// TGUIObjectList

TGUIObjectList::TGUIObjectList(plat::TFontList* fonts, int fontNum, plat::TCanvas* canvas)
    : Fonts(fonts), FontNum(fontNum), GameCanvas(canvas) {}

TGUIObjectList::~TGUIObjectList() {
  // The list owns its items, so destroying it destroys every child.
  Clear();
}

// Null is refused with -1. The same pointer is not checked for, so it can be held twice. Fonts go
// onto the item and its own child list but not onto grandchildren that are already there.
int TGUIObjectList::Add(TGUIObject* item) {
  if (item == nullptr) return -1;
  FItems.push_back(item);
  item->Fonts = Fonts;
  item->FontNum = FontNum;
  item->GameCanvas = GameCanvas;
  if (item->container != nullptr) {
    item->container->Fonts = Fonts;
    item->container->FontNum = FontNum;
    item->container->GameCanvas = GameCanvas;
  }
  return static_cast<int>(FItems.size()) - 1;
}

int TGUIObjectList::IndexOf(const TGUIObject* item) const {
  // Linear search that finds the first occurrence; -1 when the item is absent.
  auto it = std::find(FItems.begin(), FItems.end(), item);
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TGUIObjectList::Remove(TGUIObject* item) {
  // An item this list does not hold is neither taken out nor destroyed.
  if (Extract(item)) delete item;
}

bool TGUIObjectList::Extract(TGUIObject* item) {
  int i = IndexOf(item);
  if (i < 0) return false;
  FItems.erase(FItems.begin() + i);
  return true;
}

void TGUIObjectList::Insert(int index, TGUIObject* item) {
  if (item == nullptr) return;
  // The index is clamped against the count before the item is appended: with 4 items, Insert(99)
  // lands at 4 and Insert(-3) at 0. Add is used only to stamp fonts; its appended copy is then
  // moved to the index.
  index = std::clamp(index, 0, Count());
  Add(item);
  FItems.pop_back();
  FItems.insert(FItems.begin() + index, item);
}

void TGUIObjectList::BringToFront(TGUIObject* item) {
  // Items not held here are ignored by both moves.
  if (Extract(item)) FItems.push_back(item);
}

void TGUIObjectList::SendToBack(TGUIObject* item) {
  if (Extract(item)) FItems.insert(FItems.begin(), item);
}

void TGUIObjectList::Set(int index, TGUIObject* item) {
  // An index out of range leaves the list unchanged, and the new item is not adopted. Unlike Add,
  // no fonts are stamped. Setting the same pointer again does not destroy it.
  if (index < 0 || index >= Count()) return;
  TGUIObject* old = FItems[index];
  FItems[index] = item;
  if (old != item) delete old;
}

void TGUIObjectList::Clear() {
  // One at a time: a destructor may remove further items (a dialog takes its click blocker
  // out of Gui).
  while (!FItems.empty()) {
    // Each item is unlinked before its destructor runs, so removals made from within that
    // destructor see a list that no longer holds it; the loop then re-tests emptiness.
    TGUIObject* item = FItems.front();
    FItems.erase(FItems.begin());
    delete item;
  }
}

// ---------------------------------------------------------------------------------------------
// TGUI

TGUI::TGUI(plat::TFontList* fonts, int fontNum, plat::TCanvas* canvas)
    : TGUIObjectList(fonts, fontNum, canvas) {
  // The timer is a member of TGUI and takes itself off the timer registry when it is destroyed, so
  // the captured this is not polled after destruction.
  MousePress.Timer.OnTimer = [this] { MousePressTimerOnTimer(); };
}

TGUI::~TGUI() {
  // Stops the held-press repeat before the elements it may name are destroyed.
  MousePress.Timer.SetEnabled(false);
  FRemoveLater.clear();  // still held: Clear destroys them
  Clear();
  // Clears the global only when it names this instance.
  if (Gui == this) Gui = nullptr;
}

void TGUI::Render(plat::TDevice* GameDevice, int RenderTarget) {
  // Timers fire here, at the start of the frame, so their handlers never run inside a mouse or key
  // handler.
  PollGuiTimers();
  // One bubble pass: an item that must go forward goes all the way, equal Z keeps its order.
  for (int i = Count() - 1; i >= 1; --i)
    if (FItems[i]->Z < FItems[i - 1]->Z) std::swap(FItems[i], FItems[i - 1]);
  auto draw = [&] {
    for (int i = 0; i < Count(); ++i) FItems[i]->Render(GameDevice, RenderTarget);
  };
  // The elements' fields are public and change without notice, so the drawing
  // is recorded every frame; the target is drawn again only when this
  // frame's calls differ from the last.
  if (GameDevice != nullptr && RenderTarget >= 0)
    GameDevice->RenderToIfChanged(RenderTarget, draw, 0);
  else
    draw();
  // Windows that asked RemoveLater during this frame's drawing are destroyed only after the whole
  // list is drawn.
  FlushRemoved();
  // The flash pulse steps at 30 per second of real time.
  const uint64_t now = GuiNow();
  // The first frame, or a clock that ran backwards (for example a test clock set back), only sets
  // the baseline.
  if (FFlashLast == 0 || now < FFlashLast) {
    FFlashLast = now;
    return;
  }
  // Elapsed milliseconds times 30, counted in thousandths of a step. Example: 50 ms gives 1500, so
  // 1 step and 500 kept; another 50 ms gives 2000, so 2 steps.
  FFlashAcc += (now - FFlashLast) * 30;
  FFlashLast = now;
  int steps = static_cast<int>(FFlashAcc / 1000);
  FFlashAcc %= 1000;
  // At most 32 steps per frame, so a long stall does not run the pulse for hundreds of steps.
  for (int i = 0; i < std::min(steps, 32); ++i) AdvanceFlash();
}

void TGUI::RemoveLater(TGUIObject* item) {
  // Only items held directly by Gui can be queued, each once.
  if (item == nullptr || !Contains(item)) return;
  for (const auto& queued : FRemoveLater)
    if (queued.first == item) return;
  // Hidden at once: hidden elements are neither drawn nor found by the hit searches, so the window
  // stops reacting before it is destroyed.
  item->SetObjectVisible(false);
  FRemoveLater.emplace_back(item, item->Serial());
}

void TGUI::FlushRemoved() {
  while (!FRemoveLater.empty()) {
    // The entry is taken off before Remove runs, so a destructor that queues further windows
    // extends the same loop.
    auto [item, serial] = FRemoveLater.front();
    FRemoveLater.erase(FRemoveLater.begin());
    // Destroyed meanwhile by someone else: nothing left to do.
    if (TGUIObject::Alive(item, serial)) Remove(item);
  }
}

// The value snaps to a limit one step before it would pass it, then turns: from 115 with direction
// -10 it goes to 105, and since 95 would be below 100 it is set to 100 and the direction becomes
// +10. From 255 the direction becomes -FlashSpeed.
void TGUI::AdvanceFlash() {
  FlashValue += FlashDir;
  if (FlashValue + FlashDir > FlashMax) FlashValue = FlashMax;
  if (FlashValue + FlashDir < FlashMin) FlashValue = FlashMin;
  if (FlashValue >= FlashMax) FlashDir = -FlashSpeed;
  if (FlashValue <= FlashMin) FlashDir = FlashSpeed;
}

bool TGUI::MouseDown(int MX, int MY, TMouseButton Button, TShiftState Shift) {
  const TMouseClickEvent* winner = nullptr;
  TGUIObject* winnerObj = nullptr;
  // Items are ordered by Z after Render's sorting, so a later hit lies in front and replaces an
  // earlier one.
  for (int i = 0; i < Count(); ++i) {
    TGUIObject* o = nullptr;
    const TMouseClickEvent* r = FItems[i]->MouseDown(MX, MY, Button, Shift, o);
    if (r != nullptr) {
      winner = r;
      winnerObj = o;
    }
    // o is non-null only on a hit, so activeObject becomes the last hit element that can be
    // active; a press that hits none of them leaves it unchanged.
    if (o != nullptr && o->canBeActive) activeObject = o;
  }
  if (winnerObj != nullptr && winnerObj->canBeActive) activeObject = winnerObj;
  if (winner == nullptr || winnerObj == nullptr) return false;
  // The serial is taken before the handler runs, so the check afterwards can tell whether the
  // handler destroyed the element.
  TMouseClickEvent ev = *winner;  // the handler may destroy the element that holds it
  const uint64_t serial = winnerObj->Serial();
  ev(winnerObj, MX, MY, Button, Shift);
  // Windows the handler queued for removal are destroyed before the repeat is armed.
  FlushRemoved();
  // The repeat is armed only for a survivor; the timer's current interval (500 ms after
  // construction or a release) is the first delay. True is returned either way.
  if (TGUIObject::Alive(winnerObj, serial)) {
    MousePress.GUIObject = winnerObj;
    MousePress.GUIObjectSerial = serial;
    MousePress.MX = MX;
    MousePress.MY = MY;
    MousePress.Button = Button;
    MousePress.Shift = Shift;
    MousePress.Timer.SetEnabled(true);
  }
  return true;
}

// The hit search runs again from the held element at the press position, not the current pointer,
// and its winner's handler is copied before being called.
void TGUI::MousePressTimerOnTimer() {
  TGUIObject* held = MousePress.GUIObject;
  if (held != nullptr && TGUIObject::Alive(held, MousePress.GUIObjectSerial)) {
    TGUIObject* o = nullptr;
    const TMouseClickEvent* r =
        held->MouseDown(MousePress.MX, MousePress.MY, MousePress.Button, MousePress.Shift, o);
    // A window being dragged by its title strip is not a held button: repeating its press would
    // put the drag anchor back to where the press began and make the window jump.
    if (r != nullptr && o != nullptr && !o->Dragging) {
      TMouseClickEvent ev = *r;
      ev(o, MousePress.MX, MousePress.MY, MousePress.Button, MousePress.Shift);
    }
  }
  // After the first fire the repeat runs every 100 ms until MouseUp resets it, whether or not the
  // held element is still alive.
  MousePress.Timer.SetInterval(100);
}

bool TGUI::MouseUp(int MX, int MY, TMouseButton Button, TShiftState Shift) {
  const TMouseClickEvent* winner = nullptr;
  TGUIObject* winnerObj = nullptr;
  for (int i = 0; i < Count(); ++i) {
    TGUIObject* o = nullptr;
    const TMouseClickEvent* r = FItems[i]->MouseUp(MX, MY, Button, Shift, o);
    // The last top item with a hit wins, which is the front-most after Z sorting.
    if (r != nullptr && o != nullptr) {
      winner = r;
      winnerObj = o;
    }
  }
  bool result = false;
  if (winner != nullptr) {
    TMouseClickEvent ev = *winner;
    ev(winnerObj, MX, MY, Button, Shift);
    FlushRemoved();
    result = true;
  }
  // Every release stops the repeat and restores the 500 ms first delay, whether or not a handler
  // ran.
  MousePress.Timer.SetEnabled(false);
  MousePress.Timer.SetInterval(500);
  MousePress.GUIObject = nullptr;
  // A release ends every drag, also one whose pointer was stopped at the client edge and so
  // left the window before the button came up.
  for (int i = 0; i < Count(); ++i) FItems[i]->Dragging = false;
  return result;
}

void TGUI::MouseMove(int MX, int MY) {
  MouseX = MX;
  MouseY = MY;
  // Every top item gets the move, so hover pictures and drags update even under other windows.
  for (int i = 0; i < Count(); ++i) {
    TGUIObject* o = nullptr;
    FItems[i]->MouseMove(MX, MY, o);
  }
  // The hint window follows the pointer 20 pixels to the right and below.
  if (HintWindow != nullptr) HintWindow->SetPosition(MouseX + 20, MouseY + 20);
}

void TGUI::KeyDown(uint16_t Key, TShiftState Shift) {
  // Repeated key-downs of a held key are not recorded twice, so the list holds each key once in
  // first-press order.
  if (!IsKeyDown(Key)) KeyPressList.push_back(Key);
  // The active element's key-down handler also receives the repeats; it is copied before the call.
  if (activeObject != nullptr && activeObject->KeyPressAllEvent) {
    TKeyPressAllEvent ev = activeObject->KeyPressAllEvent;
    ev(activeObject, Key, Shift);
  }
  // The window's text input delivers printable characters only; backspace arrives as a
  // key-down (also when held and repeated) and is typed from here.
  if (Key == plat::keys::Back) KeyPress(8);
}

void TGUI::KeyUp(uint16_t Key, TShiftState) {
  // Takes every copy of the key off the list; an unknown key changes nothing.
  KeyPressList.erase(std::remove(KeyPressList.begin(), KeyPressList.end(), Key), KeyPressList.end());
}

bool TGUI::IsKeyDown(uint16_t Key) const {
  return std::find(KeyPressList.begin(), KeyPressList.end(), Key) != KeyPressList.end();
}

void TGUI::KeyPress(uint32_t Key) {
  // Overwrites any key GetKeyPress has not read yet.
  KeyPressed.Key = Key;
  KeyPressed.processed = false;
  if (activeObject != nullptr && activeObject->KeyPressEvent) {
    TKeyPressEvent ev = activeObject->KeyPressEvent;
    ev(activeObject, Key);
  }
}

void TGUI::TextInput(const std::string& utf8) {
  size_t pos = 0;
  while (pos < utf8.size()) {
    // Utf8Next decodes the code point at pos and advances pos, so the loop ends. The replacement
    // character and controls below 32 are dropped; "é", two bytes, becomes one KeyPress(0xE9).
    const uint32_t cp = Utf8Next(utf8, pos);
    if (cp != 0xFFFD && cp >= 32) KeyPress(cp);
  }
}

bool TGUI::GetKeyPress(uint32_t& Key) {
  // The last key is always returned; true only on the first read after a KeyPress. KeyPress('a'),
  // then two reads: true with 'a', then false with 'a'.
  Key = KeyPressed.Key;
  const bool fresh = !KeyPressed.processed;
  KeyPressed.processed = true;
  return fresh;
}

std::string TGUI::MouseHint(int MX, int MY) {
  std::string text;
  for (int i = 0; i < Count(); ++i) {
    TGUIObject* o = nullptr;
    std::string s = FItems[i]->MouseHint(MX, MY, o);
    // The last top item with a non-empty hint wins, which is the front-most.
    if (!s.empty()) text = std::move(s);
  }
  return text;
}
