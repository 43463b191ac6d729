// The game's message box and confirmation as every screen uses them: a
// refusal or notice in the message box, a question in the confirmation dialog
// whose "yes" runs the action it was opened for.
#pragma once

#include <functional>
#include <string>

// Shows the message box with the translated key (unless one is open).
void ShowMessage(const std::string& key, int iconPattern = 0);
// A refusal: the message box, unless the confirmation windows are switched off.
void ShowRefusal(const std::string& key);

struct TConfirmRow {
  int icon = -1;
  std::string text;
  std::string hint;
};
// Opens the confirmation (unless one is open) for the cell; yes runs onYes,
// then the dialog closes. Without onNo, "no" is ConfirmBuyNo. Returns false
// when a confirmation was already open.
bool AskConfirmation(int cx, int cy, const std::string& message, const TConfirmRow rows[3], bool inputLine,
                     std::function<void()> onYes, std::function<void()> onNo = nullptr);
// The text typed in the open confirmation's name line ("" when there is none).
std::string ConfirmationInput();
// The confirmation's "no": no target cell, the dialogs close, the touch keyboard hides.
void ConfirmBuyNo();
// Closes the confirmation window (keeps everything else).
void CloseConfirmation();
void CloseMessageBox();
