/*
 * Opens and closes the two shared dialogs: the message box held in MessageBoxWindow and the
 * confirmation held in ConfirmWindow. Each opener refuses while its holder is set or there is no
 * Gui, so at most one of each is open. AskConfirmation records the target cell, builds a three-row
 * confirmation and wires its answers. ConfirmBuyNo is the default No and clears the cell and both
 * dialogs. Both closers clear their holder even when the window is no longer in Gui.
 */
#include "panels/dialogs.h"

#include "core/globals.h"
#include "core/helpers.h"
#include "core/translate.h"
#include "gui/gui.h"

namespace {
std::string TR(const std::string& key) {
  return Translator.GetTR(key);
}
}  // namespace

void CloseMessageBox() {
  if (MessageBoxWindow && Gui && Gui->Contains(MessageBoxWindow)) Gui->Remove(MessageBoxWindow);
  MessageBoxWindow = nullptr;
}

void CloseConfirmation() {
  if (ConfirmWindow && Gui && Gui->Contains(ConfirmWindow)) Gui->Remove(ConfirmWindow);
  ConfirmWindow = nullptr;
}

void ShowMessage(const std::string& key, int iconPattern) {
  // A second message while one shows is dropped, not queued.
  if (MessageBoxWindow || !Gui) return;
  auto* box = new TGUIeMessageBox(3, -1, nullptr, iconPattern, GuiFindImage("gui_64x64"),
                                  GuiFindImage("btn_64x32"), 0, -1, TR("[GUI header message]"), TR(key));
  box->YesButtonClick = [](TGUIObject*, int, int, TMouseButton, TShiftState) { CloseMessageBox(); };
  Gui->Add(box);
  MessageBoxWindow = box;
  box->SetAppearSound(1);
}

void ShowRefusal(const std::string& key) {
  // Refusals are shown only while GuiConfirmWindows() is on.
  if (GuiConfirmWindows()) ShowMessage(key);
}

void ConfirmBuyNo() {
  // -1 marks no target cell.
  TargetCellX = TargetCellY = -1;
  CloseMessageBox();
  CloseConfirmation();
  ShowTouchKeyboard(false);
}

std::string ConfirmationInput() {
  auto* dlg = dynamic_cast<TGUIpConfirmBuy*>(ConfirmWindow);
  // Empty when no confirmation is open, when it is another type, or when it has no input label.
  return dlg && dlg->inputLabel ? dlg->InputText() : std::string();
}

bool AskConfirmation(int cx, int cy, const std::string& message, const TConfirmRow rows[3], bool inputLine,
                     std::function<void()> onYes, std::function<void()> onNo) {
  if (ConfirmWindow || !Gui) return false;
  TargetCellX = cx;
  TargetCellY = cy;
  const TConfirmRow none[3];
  // Null rows fall back to three default rows.
  if (!rows) rows = none;
  auto* dlg = new TGUIpConfirmBuy(7, -1, nullptr, 0, GuiFindImage("gui_64x64"), GuiFindImage("btn_64x32"), 0,
                                  4, TR("[GUI header confirmation]"), message, rows[0].icon, rows[1].icon,
                                  rows[2].icon, TR(rows[0].text), TR(rows[1].text), TR(rows[2].text),
                                  TR(rows[0].hint), TR(rows[1].hint), TR(rows[2].hint), inputLine);
  Gui->Add(dlg);
  ConfirmWindow = dlg;
  // Only with confirm windows on does the dialog get a No handler and its sound; Yes is wired
  // either way.
  if (GuiConfirmWindows()) {
    auto no = onNo ? onNo : std::function<void()>(ConfirmBuyNo);
    dlg->NoButtonClick = [no](TGUIObject*, int, int, TMouseButton, TShiftState) {
      const std::function<void()> answer = no;  // the dialog, and this closure, may go with the answer
      answer();
    };
    dlg->SetAppearSound(1);
  }
  dlg->SetYesButtonClick([onYes, dlg](TGUIObject*, int, int, TMouseButton, TShiftState) {
    // The action may close the dialog, which destroys this closure: work on copies.
    TGUIObject* const self = dlg;
    const std::function<void()> action = onYes;
    action();
    // The action closes the dialog itself; one that does not is closed here.
    if (ConfirmWindow == self) CloseConfirmation();
  });
  return true;
}
