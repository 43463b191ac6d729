// Message box and confirmation dialog.
#include "gui/gui_dialogs.h"

#include "core/rounding.h"
#include "gui/gui_draw.h"
#include "gui/gui_events.h"
#include "platform/images.h"

namespace {
// The panel is 701 x 266 pixels; the centring offsets 350.5 and 133 used below are half of these.
constexpr int kPanelWidth = 701;
constexpr int kPanelHeight = 266;
const char* const kPanelImage = "gui.asvfgui_panel_701x266";

// A full-screen, translucent layer under a dialog that swallows presses and hints.
TGUIeWindow* MakeClickBlock(int z) {
  // Without Gui the blocker assumes a 1024 x 768 client area, the same fallback both dialogs use
  // when centring.
  const int w = Gui != nullptr ? Gui->ClientWidth : 1024;
  const int h = Gui != nullptr ? Gui->ClientHeight : 768;
  // Positional arguments: no header pattern or image, skin 8, no header text, header hidden, frame
  // and background drawn.
  auto* block = new TGUIeWindow(0, 0, w, h, -1, nullptr, 8, "", false, false, false);
  // Callers pass one less than their own Z (10001 under 10002, 5999 under 6000), so the blocker
  // sits directly below its dialog.
  block->Z = z;
  // Press and release both go to the void handler, so a click outside the dialog is consumed here.
  block->MouseDownEvent = TGUIMouseEvents::VoidMouseDown;
  block->MouseUpEvent = TGUIMouseEvents::VoidMouseDown;
  block->HintText.assign(1, ' ');  // one blank: no hint shows through
  // Without Gui the block is never added and stays with the caller; RemoveClickBlock deletes it in
  // that case.
  if (Gui != nullptr) Gui->Add(block);
  return block;
}

// Takes the pointer by reference and clears it, so a second call on the same holder does nothing.
void RemoveClickBlock(TGUIeWindow*& block) {
  if (block == nullptr) return;
  // The blocker lives in Gui; when Gui is being cleared it may already be gone.
  if (Gui != nullptr) {
    // The Contains check skips an object that Gui has already dropped while clearing itself.
    if (Gui->Contains(block)) Gui->Remove(block);
  } else {
    delete block;  // never added: there was no Gui
  }
  block = nullptr;
}

// Yes / no buttons at the bottom of a 701 x 266 dialog: one centred, or two side by side.
void PlaceButtons(TGUIeWindow* dlg, plat::TImage* image, int yesPattern, int noPattern, TGUIeButton*& yes,
                  TGUIeButton*& no) {
  // Buttons share one row: the dialog's bottom edge minus the button pattern height minus a
  // 30-pixel margin. This reads the dialog's final Y and Height, so callers position the dialog
  // first.
  const float by = dlg->Y() + dlg->Height - guidraw::PatternHeight(image) - 30;
  // A noPattern of -1 means a single yes button.
  const bool two = noPattern != -1;
  // Each button uses four consecutive patterns from its first one (normal, hover, clicked,
  // disabled); yes is at 316 when alone, or at 284 beside no at 353.
  yes = new TGUIeButton(dlg->X() + (two ? 284 : 316), by, 255, image, yesPattern, yesPattern + 1,
                        yesPattern + 2, yesPattern + 3, false, true);
  // Setting parent lets a handler reach the dialog from the Sender button.
  yes->parent = dlg;
  dlg->container->Add(yes);
  // With one button, no is left as the caller passed it (nullptr in both dialogs).
  if (two) {
    no = new TGUIeButton(dlg->X() + 353, by, 255, image, noPattern, noPattern + 1, noPattern + 2,
                         noPattern + 3, false, true);
    no->parent = dlg;
    dlg->container->Add(no);
  }
}

// Calls a dialog handler through a copy: the handler usually destroys the dialog that holds it.
void CallHandler(const TMouseClickEvent& handler, TGUIObject* Sender, int X, int Y, TMouseButton Button,
                 TShiftState Shift) {
  if (!handler) return;
  // Copying keeps the std::function alive while it runs, even if the handler destroys the dialog
  // that owns the original.
  TMouseClickEvent ev = handler;
  ev(Sender, X, Y, Button, Shift);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// TGUIeMessageBox

TGUIeMessageBox::TGUIeMessageBox(uint8_t, int headerImagePattern, plat::TImage* headerImage, int iconPattern,
                                 plat::TImage* iconImage, plat::TImage* buttonImage, int yesPattern,
                                 int noPattern, const std::string& headerText, const std::string& messageText,
                                 plat::TImage* closeImage, int closePattern)
    : TGUIeWindow(0, 0, 0, 0, headerImagePattern, headerImage, 7, headerText, false, true, true),
      FHeaderText(headerText),
      FMessageText(messageText) {
  // One level above the blocker created next.
  Z = 10002;
  clickBlock = MakeClickBlock(10001);
  // The panel is added first so the icon and text added after it draw on top.
  container->Add(new TGUIeImage(0, 0, GuiFindImage(kPanelImage), 0));
  images = new TGUIeImage(30, 30, iconImage, iconPattern);
  container->Add(images);
  messageLabel =
      new TGUIeFragmentedLabel(30 + guidraw::PatternWidth(iconImage) + 10, 35, 570, 70, 7, messageText);
  container->Add(messageLabel);
  // Size is set here because the base constructor was given 0 x 0.
  Width = kPanelWidth;
  Height = kPanelHeight;
  const int cw = Gui != nullptr ? Gui->ClientWidth : 1024;
  const int ch = Gui != nullptr ? Gui->ClientHeight : 768;
  // Centred on the client area: at 1024 x 768, X = RoundHalfEven(512 - 350.5) = 162 and Y = 384 -
  // 133 = 251.
  SetX(RoundHalfEven(cw / 2.0 - 350.5));
  SetY(RoundHalfEven(ch / 2.0 - 133));

  // Must follow SetY and the Height assignment, since PlaceButtons reads both.
  PlaceButtons(this, buttonImage, yesPattern, noPattern, yesButton, noButton);
  yesButton->MouseDownEvent = TGUIMouseEvents::ButtonDown;
  yesButton->ClickSound = 3;
  // The handler is read through this at release time, so YesButtonClick may be assigned after
  // construction.
  yesButton->MouseUpEvent = [this](TGUIObject* s, int x, int y, TMouseButton b, TShiftState sh) {
    CallHandler(YesButtonClick, s, x, y, b, sh);
  };
  if (noButton != nullptr) {
    noButton->MouseDownEvent = TGUIMouseEvents::ButtonDown;
    noButton->ClickSound = 3;
    noButton->MouseUpEvent = [this](TGUIObject* s, int x, int y, TMouseButton b, TShiftState sh) {
      CallHandler(NoButtonClick, s, x, y, b, sh);
    };
  }
  // The close button appears only when both an image and a non-negative pattern are given; it sits
  // 34 pixels in from the right edge, on the top line.
  if (closeImage != nullptr && closePattern >= 0) {
    closeButton = new TGUIeButton(X() + Width - 34, Y(), 255, closeImage, closePattern);
    closeButton->parent = this;
    closeButton->MouseDownEvent = TGUIMouseEvents::ButtonDown;
    closeButton->ClickSound = 2;
    closeButton->MouseUpEvent = [this](TGUIObject* s, int x, int y, TMouseButton b, TShiftState sh) {
      CallHandler(CloseButtonClick, s, x, y, b, sh);
    };
    container->Add(closeButton);
  }
  if (clickBlock != nullptr) clickBlock->SetPosition(0, 0);
}

TGUIeMessageBox::~TGUIeMessageBox() {
  // Clearing the active object keeps keyboard input from being routed to a control of the box
  // being destroyed.
  if (Gui != nullptr) Gui->activeObject = nullptr;
  RemoveClickBlock(clickBlock);
}

// ---------------------------------------------------------------------------------------------
// TGUIpConfirmBuy

TGUIpConfirmBuy::TGUIpConfirmBuy(uint8_t skinNum, int headerImagePattern, plat::TImage* headerImage,
                                 int iconPattern, plat::TImage* iconImage, plat::TImage* buttonImage,
                                 int yesPattern, int noPattern, const std::string& headerText,
                                 const std::string& messageText, int icon1, int icon2, int icon3,
                                 const std::string& text1, const std::string& text2, const std::string& text3,
                                 const std::string& hint1, const std::string& hint2, const std::string& hint3,
                                 bool inputBox)
    : TGUIeWindow(0, 0, kPanelWidth, kPanelHeight, headerImagePattern, headerImage, skinNum, headerText,
                  false, true, true),
      FHeaderText(headerText),
      FMessageText(messageText) {
  // Uses lower levels than the message box (6000 and 5999 against 10002 and 10001).
  Z = 6000;
  const int cw = Gui != nullptr ? Gui->ClientWidth : 1024;
  const int ch = Gui != nullptr ? Gui->ClientHeight : 768;
  // The position is stored unrounded before any child exists, and every child below is placed at
  // absolute coordinates from it.
  FX = cw / 2.0f - 350.5f;
  FY = ch / 2.0f - 133.0f;
  clickBlock = MakeClickBlock(5999);

  const float x = FX, y = FY;
  container->Add(new TGUIeImage(x, y, GuiFindImage(kPanelImage), 0));
  images = new TGUIeImage(x + 30, y + 30, iconImage, iconPattern);
  container->Add(images);
  messageLabel = new TGUIeFragmentedLabel(x + 30 + guidraw::PatternWidth(iconImage) + 10, y + 35, 570, 70,
                                          skinNum, messageText);
  container->Add(messageLabel);

  plat::TImage* rowIcons = GuiFindImage("gui_icons_20x20");
  plat::TImage* rowBack = GuiFindImage("hud_294x24");
  // Row spacing falls back to 20 pixels when the row icon image is missing.
  const int rowIconHeight = rowIcons != nullptr ? rowIcons->PatternHeight() : 20;
  const int icons[3] = {icon1, icon2, icon3};
  const std::string* texts[3] = {&text1, &text2, &text3};
  const std::string* hints[3] = {&hint1, &hint2, &hint3};
  // An input line needs the first row, since row 0 is the one that becomes editable.
  const bool withInput = inputBox && icon1 >= 0;
  for (int k = 0; k < 3; ++k) {
    // A row with a negative icon is skipped but keeps its slot: rowY still uses k, so later rows
    // leave a gap and rowLabels[k] stays nullptr.
    if (icons[k] < 0) continue;
    // Example: with a 64-pixel-high icon image and 20-pixel row icons, rows start 114, 139 and 164
    // pixels below the dialog top.
    const float rowY = 50 + guidraw::PatternHeight(iconImage) + k * (rowIconHeight + 5);
    const bool input = withInput && k == 0;
    container->Add(
        new TGUIeImage(x + kPanelWidth / 2.0f - 157 + 20 - 2, y + rowY - 2, rowBack, input ? 1 : 0));
    auto* label = new TGUIeIconLabel(x + kPanelWidth / 2.0f - 157 + 20, y + rowY, input ? 3 : 7, *texts[k],
                                     rowIcons, icons[k], *hints[k], 5);
    container->Add(label);
    rowLabels[k] = label;
    // inputLabel is set whenever row 0 exists, even without input, so InputText then returns that
    // row's fixed text.
    if (k == 0) inputLabel = label;
  }
  if (withInput) {
    // The flashing cursor starts just past the right end of the row text, at the label's text top.
    inputCursor =
        new TGUIeLabel(inputLabel->X() + inputLabel->Width, inputLabel->Y() + inputLabel->TextTop(), 3, "_");
    inputCursor->Flash = true;
    container->Add(inputCursor);
    inputLabel->canBeActive = true;
    // Typed characters go to InputBoxKeyPress, and the empty KeyPressAllEvent swallows raw key
    // codes.
    inputLabel->KeyPressEvent = [this](TGUIObject* s, uint32_t key) { InputBoxKeyPress(s, key); };
    inputLabel->KeyPressAllEvent = [](TGUIObject*, uint16_t, TShiftState) {};
    // Focus goes to the input line so typing works without clicking it first.
    if (Gui != nullptr) Gui->activeObject = inputLabel;
  }

  PlaceButtons(this, buttonImage, yesPattern, noPattern, yesButton, noButton);
  yesButton->MouseDownEvent = TGUIMouseEvents::ButtonDownEvent;
  yesButton->MouseUpEvent = [this](TGUIObject* s, int mx, int my, TMouseButton b, TShiftState sh) {
    // ImageChangeClick shows the clicked pattern and plays the click sound before the handler may
    // destroy the dialog.
    if (s != nullptr && s->IsButton()) static_cast<TGUIeButton*>(s)->ImageChangeClick();
    CallHandler(FYesButtonClick, s, mx, my, b, sh);
  };
  if (noButton != nullptr) {
    noButton->MouseDownEvent = TGUIMouseEvents::ButtonDownEvent;
    noButton->MouseUpEvent = [this](TGUIObject* s, int mx, int my, TMouseButton b, TShiftState sh) {
      if (s != nullptr && s->IsButton()) static_cast<TGUIeButton*>(s)->ImageChangeClick();
      CallHandler(NoButtonClick, s, mx, my, b, sh);
    };
  }
}

TGUIpConfirmBuy::~TGUIpConfirmBuy() {
  if (Gui != nullptr) Gui->activeObject = nullptr;
  RemoveClickBlock(clickBlock);
}

void TGUIpConfirmBuy::SetYesButtonClick(TMouseClickEvent handler) {
  FYesButtonClick = std::move(handler);
  // With confirmations off and forceShow false, the yes handler runs at once with the dialog as
  // Sender, left button and no shift; it may delete this, so the call is the setter's last action.
  if (!GuiConfirmWindows() && !forceShow && FYesButtonClick) {
    // The dialog confirms itself; the handler closes (destroys) it, so nothing here may follow.
    CallHandler(FYesButtonClick, this, 0, 0, plat::mbLeft, 0);
  }
}

void TGUIpConfirmBuy::InputBoxKeyPress(TGUIObject*, uint32_t Key) {
  // Keys are ignored when the language has no text input or there is no first row.
  if (GuiNoTextInput() || inputLabel == nullptr) return;
  std::string text = inputLabel->OutText();
  // Key 8 (backspace) removes the last whole code point, not the last byte.
  if (Key == 8) {
    Utf8PopBack(text);
  } else {
    // Control characters (Enter, Escape, Tab ...) never become part of a name.
    if (Key < 32 || Key == 127) return;
    const std::string ch = Utf8Encode(Key);
    if (ch.empty()) return;
    // Both limits are checked before appending: the new text must measure under 215 pixels, and
    // the old one must hold fewer than 25 code points, so at most 25 fit; a rejected key leaves
    // the text unchanged.
    if (guidraw::TextWidth(inputLabel->Fonts, inputLabel->FontNum, text + ch) < kInputMaxWidth &&
        Utf8Count(text) < static_cast<size_t>(kInputMaxChars))
      text += ch;
  }
  inputLabel->setText(text);
  // The cursor follows the text end, which moves as setText changes the label width.
  if (inputCursor != nullptr) inputCursor->SetX(inputLabel->X() + inputLabel->Width);
}
