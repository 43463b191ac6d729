// The two modal dialogs: the message box and the confirmation dialog (icons with texts, an
// optional name input line, yes and no). While one is open its click blocker, just below it,
// takes every press outside it, so neither the map nor other windows react, and the game
// holds (no process step runs) for as long as the dialog exists.
#pragma once

#include <cstdint>
#include <string>

#include "core/game_hold.h"
#include "gui/gui_controls.h"

class TGUIeMessageBox : public TGUIeWindow {
 public:
  TGUIeMessageBox(uint8_t skinNum, int headerImagePattern, plat::TImage* headerImage, int iconPattern,
                  plat::TImage* iconImage, plat::TImage* buttonImage, int yesPattern, int noPattern,
                  const std::string& headerText, const std::string& messageText,
                  plat::TImage* closeImage = nullptr, int closePattern = -1);
  ~TGUIeMessageBox() override;

  std::string FHeaderText;
  std::string FMessageText;
  TGUIeWindow* clickBlock = nullptr;
  // Called with the pressed button as Sender; the button's parent is the box. The handlers do
  // not close the box: the panel's handler removes it from Gui and clears its holder.
  TMouseClickEvent YesButtonClick;
  TMouseClickEvent NoButtonClick;
  TMouseClickEvent CloseButtonClick;
  TGUIeButton* yesButton = nullptr;
  TGUIeButton* noButton = nullptr;
  TGUIeButton* closeButton = nullptr;
  TGUIeFragmentedLabel* messageLabel = nullptr;
  TGUIeImage* images = nullptr;  // the icon

 private:
  TGameHold fHold{THold::MessageBox};  // the game waits while the box is open
};

class TGUIpConfirmBuy : public TGUIeWindow {
 public:
  TGUIpConfirmBuy(uint8_t skinNum, int headerImagePattern, plat::TImage* headerImage, int iconPattern,
                  plat::TImage* iconImage, plat::TImage* buttonImage, int yesPattern, int noPattern,
                  const std::string& headerText, const std::string& messageText, int icon1, int icon2,
                  int icon3, const std::string& text1, const std::string& text2, const std::string& text3,
                  const std::string& hint1, const std::string& hint2, const std::string& hint3,
                  bool inputBox);
  ~TGUIpConfirmBuy() override;

  std::string FHeaderText;
  std::string FMessageText;
  TGUIeWindow* clickBlock = nullptr;
  // Assign NoButtonClick and forceShow first and the yes handler last: with the confirm-windows
  // setting off (and forceShow false) assigning it runs it at once with the dialog as Sender.
  const TMouseClickEvent& YesButtonClick() const { return FYesButtonClick; }
  void SetYesButtonClick(TMouseClickEvent handler);
  TMouseClickEvent NoButtonClick;
  TGUIeButton* yesButton = nullptr;
  TGUIeButton* noButton = nullptr;
  TGUIeFragmentedLabel* messageLabel = nullptr;
  TGUIeImage* images = nullptr;          // the icon
  TGUIeIconLabel* inputLabel = nullptr;  // first row; the input line when there is one
  TGUIeIconLabel* rowLabels[3] = {nullptr, nullptr, nullptr};
  TGUIeLabel* inputCursor = nullptr;
  bool forceShow = false;

  // Key-press handler of the input line (Sender = the input line).
  void InputBoxKeyPress(TGUIObject* Sender, uint32_t Key);
  // The typed text.
  std::string InputText() const { return inputLabel != nullptr ? inputLabel->OutText() : std::string(); }

 private:
  TMouseClickEvent FYesButtonClick;
  TGameHold fHold{THold::Confirmation};  // the game waits while the question is open
};

// Longest input line: characters, and width in pixels (the text must stay below it).
constexpr int kInputMaxChars = 25;
constexpr int kInputMaxWidth = 215;
