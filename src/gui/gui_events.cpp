// Generic handlers, window holders and hints.
#include "gui/gui_events.h"

#include <algorithm>

#include "gui/gui_controls.h"
#include "gui/gui_elements.h"

// Handler object stored by the HUD setup; the generic handlers below are static and do not use it.
TGUIMouseEvents* GuiEvents = nullptr;

// Each holder is nulled by ForgetGuiObject when its window is destroyed; ClearWindowHolder, used
// on close, skips LoadingWindow and InfoBox.
TGUIeWindow* MainMenuWindow = nullptr;
TGUIeWindow* LoadingWindow = nullptr;
TGUIeWindow* BuyPanel = nullptr;
TGUIeWindow* StatusPanel = nullptr;
TGUIeWindow* ResearchPanel = nullptr;
TGUIeWindow* MissionPanel = nullptr;
TGUIeWindow* InfoBox = nullptr;
TGUIeWindow* VadadVovWindow = nullptr;
TGUIeWindow* DailyReportWindow = nullptr;
TGUIeWindow* MessageBoxWindow = nullptr;
TGUIeWindow* MenuMessageBox = nullptr;
TGUIeWindow* ConfirmWindow = nullptr;

// Replaced on every hint timer tick; also nulled by ForgetGuiObject when the hint element is
// destroyed.
TGUIeHint* HintWindow = nullptr;
TGUITimer* HintTimer = nullptr;
TGUIHintOnTimer* HintOnTimer = nullptr;

namespace {
// Checks IsButton before the static_cast, so non-button senders give nullptr and the button
// handlers do nothing for them.
TGUIeButton* AsButton(TGUIObject* obj) {
  return obj != nullptr && obj->IsButton() ? static_cast<TGUIeButton*>(obj) : nullptr;
}

// The close box is the 20 by 20 square at the top right, bounds inclusive: a window at X=100 with
// Width=200 and Y=50 closes for MX 280..300 and MY 50..70.
bool InCloseBox(const TGUIObject* w, int MX, int MY) {
  return w->X() + w->Width - 20 <= MX && MX <= w->X() + w->Width && w->Y() <= MY && MY <= w->Y() + 20;
}

// Removes the window from Gui, then nulls any holder still pointing at it, so the holder reads as
// closed.
void CloseWindow(TGUIObject* Sender) {
  if (Gui != nullptr) Gui->Remove(Sender);
  TGUIMouseEvents::ClearWindowHolder(Sender);
}
}  // namespace

void TGUIMouseEvents::TopWindowClick(TGUIObject* Sender, int MX, int MY, TMouseButton, TShiftState) {
  if (Sender == nullptr || Gui == nullptr) return;
  // The window is raised before the close-box test, so a press anywhere on it brings it to the
  // front.
  Gui->BringToFront(Sender);
  if (InCloseBox(Sender, MX, MY)) CloseWindow(Sender);
}

void TGUIMouseEvents::DragCloseClick(TGUIObject* Sender, int MX, int MY, TMouseButton, TShiftState) {
  if (Sender == nullptr || Gui == nullptr) return;
  Gui->BringToFront(Sender);
  // The close box is tested first; the column at X+Width-20 belongs to both ranges and so closes
  // rather than drags.
  if (InCloseBox(Sender, MX, MY)) {
    CloseWindow(Sender);
  } else if (Sender->X() <= MX && MX <= Sender->X() + Sender->Width - 20 && Sender->Y() <= MY &&
             MY <= Sender->Y() + 20) {
    // The press point is kept so that DragRelease can move the window by the distance the pointer
    // travelled.
    Sender->Dragging = true;
    Sender->DragX = MX;
    Sender->DragY = MY;
  }
}

void TGUIMouseEvents::DragCloseRelatedWindowsClick(TGUIObject* Sender, int MX, int MY, TMouseButton Button,
                                                   TShiftState Shift) {
  // Behaves exactly as DragCloseClick.
  DragCloseClick(Sender, MX, MY, Button, Shift);
}

void TGUIMouseEvents::DragRelease(TGUIObject* Sender, int MX, int MY, TMouseButton, TShiftState) {
  if (Sender == nullptr) return;
  // The release point is clamped to 0..ClientWidth-40 and 0..ClientHeight-40 (ClientWidth 800
  // turns MX 900 into 760); without Gui only the lower bound 0 applies.
  const int maxX = Gui != nullptr ? Gui->ClientWidth - 40 : MX;
  const int maxY = Gui != nullptr ? Gui->ClientHeight - 40 : MY;
  MX = std::min(std::max(MX, 0), maxX);
  MY = std::min(std::max(MY, 0), maxY);
  if (Sender->Dragging) {
    Sender->Dragging = false;
    // The window moves by release minus press: X=100, DragX=150, MX=250 gives X=200.
    Sender->SetX(Sender->X() - Sender->DragX + MX);
    Sender->SetY(Sender->Y() - Sender->DragY + MY);
  }
}

void TGUIMouseEvents::ButtonDown(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  // Disabled buttons ignore the press.
  if (TGUIeButton* b = AsButton(Sender); b != nullptr && b->ObjectEnabled) b->ImageChangeClick();
}

void TGUIMouseEvents::ButtonRelease(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  if (TGUIeButton* b = AsButton(Sender); b != nullptr && b->ObjectEnabled) {
    b->ImageChangeClickNoSound();
    // Pressed is set on release here, while ButtonDownEvent sets it already on the press.
    b->Pressed = true;
  }
}

void TGUIMouseEvents::ButtonDownEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  if (TGUIeButton* b = AsButton(Sender); b != nullptr && b->ObjectEnabled) {
    b->ImageChangeClick();
    b->Pressed = true;
  }
}

void TGUIMouseEvents::ButtonReleaseEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  // No enabled check is needed: ImageChangeNormal picks the disabled picture itself.
  if (TGUIeButton* b = AsButton(Sender)) b->ImageChangeNormal();
}

void TGUIMouseEvents::VoidMouseDown(TGUIObject*, int, int, TMouseButton, TShiftState) {}

void TGUIMouseEvents::ClearWindowHolder(TGUIObject* Sender) {
  // LoadingWindow and InfoBox are left out of this list, unlike in ForgetGuiObject.
  for (TGUIeWindow** holder :
       {&MainMenuWindow, &BuyPanel, &StatusPanel, &ResearchPanel, &MissionPanel, &VadadVovWindow,
        &DailyReportWindow, &MessageBoxWindow, &MenuMessageBox, &ConfirmWindow})
    if (*holder != nullptr && static_cast<TGUIObject*>(*holder) == Sender) *holder = nullptr;
}

void ForgetGuiObject(const TGUIObject* obj) {
  // All twelve holders plus HintWindow are cleared, so no reference outlives the destroyed
  // element.
  for (TGUIeWindow** holder :
       {&MainMenuWindow, &LoadingWindow, &BuyPanel, &StatusPanel, &ResearchPanel, &MissionPanel, &InfoBox,
        &VadadVovWindow, &DailyReportWindow, &MessageBoxWindow, &MenuMessageBox, &ConfirmWindow})
    if (*holder != nullptr && static_cast<const TGUIObject*>(*holder) == obj) *holder = nullptr;
  if (HintWindow != nullptr && static_cast<const TGUIObject*>(HintWindow) == obj) HintWindow = nullptr;
}

void TGUIHintOnTimer::OnTimer() {
  if (Gui == nullptr) return;
  if (HintWindow != nullptr) {
    // The holder is nulled before Remove; every tick drops the old hint, even if the new text is
    // unchanged.
    TGUIeHint* old = HintWindow;
    HintWindow = nullptr;
    Gui->Remove(old);
  }
  // The hint text is asked for at the current mouse position; an empty result shows no hint.
  const std::string text = Gui->MouseHint(Gui->MouseX, Gui->MouseY);
  // A hint of one blank hides the hint of whatever lies behind the element.
  if (text.empty() || text == " ") return;
  // The hint is placed 20 px right of and below the pointer.
  auto* hint = new TGUIeHint(Gui->MouseX + 20, Gui->MouseY + 20, 0, text);
  Gui->Add(hint);
  HintWindow = hint;
}

void CreateHintTimer() {
  // Each object is created only once; repeated calls keep the existing ones.
  if (HintOnTimer == nullptr) HintOnTimer = new TGUIHintOnTimer();
  if (HintTimer == nullptr)
    HintTimer = new TGUITimer(
        500, [] { HintOnTimer->OnTimer(); }, true);
}

void DestroyHintTimer() {
  // Both are nulled after deletion, so CreateHintTimer can build them again.
  delete HintTimer;
  HintTimer = nullptr;
  delete HintOnTimer;
  HintOnTimer = nullptr;
}
