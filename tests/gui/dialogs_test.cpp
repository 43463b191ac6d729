// Message box and confirmation dialog: layout, modality, the yes / no paths with and without
// the confirm-windows setting, and the name input line.
#include "core/translate.h"
#include "gui_fixture.h"

namespace {

class DialogsTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // The panel size sets every layout number below: (1024 - 701) / 2 = 161.5 across and (768 -
    // 266) / 2 = 251 down. The fourth argument is the pattern count, as the button patterns used
    // later show.
    MakeImage("gui.asvfgui_panel_701x266", 701, 266, 1, {0xFF336633});
    MakeImage("gui_icons_20x20", 20, 20, 53);
    MakeImage("hud_294x24", 294, 24, 2);
    // Both images are kept because every dialog constructor below takes them as arguments.
    bigIcon = MakeImage("gui_64x64", 64, 64, 3);
    buttons = MakeImage("btn_64x32", 64, 32, 8);
  }

  TGUIpConfirmBuy* Confirm(bool input, const std::string& name = "Rex") {
    auto* d = new TGUIpConfirmBuy(7, -1, nullptr, 0, bigIcon, buttons, 0, 4, "[GUI header confirmation]",
                                  "Buy this animal?", 51, 0, 1, name, "Lion", "1200", "name", "species",
                                  "price", input);
    Gui->Add(d);
    ConfirmWindow = d;
    return d;
  }
  // The usual yes / no handlers of the game: record and close the dialog.
  TMouseClickEvent Closing(const std::string& what) {
    // what is captured by value, so the returned handler stays valid after Closing returns.
    // Nulling ConfirmWindow after the removal is what the tests check with ConfirmWindow ==
    // nullptr.
    return [this, what](TGUIObject*, int, int, TMouseButton, TShiftState) {
      answers.push_back(what);
      Gui->Remove(ConfirmWindow);
      ConfirmWindow = nullptr;
    };
  }
  // Aims 10 pixels inside the button's top-left corner, so the point lands within the 64 x 32
  // button picture. Both press and release are sent because the sound comes on the press and the
  // handlers run on the release.
  void ClickButton(TGUIeButton* b) {
    const int x = static_cast<int>(b->X()) + 10, y = static_cast<int>(b->Y()) + 10;
    Press(x, y);
    Release(x, y);
  }

  plat::TImage* bigIcon = nullptr;
  plat::TImage* buttons = nullptr;
  std::vector<std::string> answers;
};

TEST_F(DialogsTest, MessageBoxLayoutAndButtons) {
  // A noPattern of -1 means the box gets no No button. Then the Yes button sits at offset 316
  // instead of 284, and only with a No button is that button placed at offset 353.
  struct Case {
    int noPattern;
    float yesX;
  } cases[] = {{-1, 316}, {4, 284}};
  for (const Case& c : cases) {
    auto* box = new TGUIeMessageBox(3, -1, nullptr, 0, bigIcon, buttons, 0, c.noPattern,
                                    "[GUI header message]", "Not enough money.");
    Gui->Add(box);
    EXPECT_EQ(box->Z, 10002);
    EXPECT_FLOAT_EQ(box->X(), 162);  // centred on 1024 x 768, rounded
    EXPECT_FLOAT_EQ(box->Y(), 251);
    EXPECT_FLOAT_EQ(box->yesButton->X(), 162 + c.yesX);
    // The Yes button's bottom edge is 30 pixels above the panel bottom: 251 + 266 - 32 - 30 = 455.
    EXPECT_FLOAT_EQ(box->yesButton->Y(), 251 + 266 - 32 - 30);
    EXPECT_EQ(box->noButton != nullptr, c.noPattern != -1);
    if (box->noButton != nullptr) {
      EXPECT_FLOAT_EQ(box->noButton->X(), 162 + 353);
    }
    EXPECT_FLOAT_EQ(box->messageLabel->X(), 162 + 104);
    // The blocker is one Z below its box (10001 under 10002), so it catches presses everywhere
    // except on the box.
    EXPECT_EQ(box->clickBlock->Z, 10001);
    EXPECT_TRUE(Gui->Contains(box->clickBlock));
    Gui->Remove(box);
    EXPECT_EQ(Gui->Count(), 0);  // the click blocker went with it
  }
}

TEST_F(DialogsTest, MessageBoxHandlersGetTheButtonAndItsParent) {
  auto* box = new TGUIeMessageBox(3, -1, nullptr, 0, bigIcon, buttons, 0, 4, "", "Quit?");
  Gui->Add(box);
  MessageBoxWindow = box;
  TGUIObject* sender = nullptr;
  box->NoButtonClick = [&](TGUIObject* s, int, int, TMouseButton, TShiftState) {
    sender = s;
    // The sender is the button, so the box itself is reached through its parent.
    Gui->Remove(s->parent);
  };
  clicks = 0;
  ClickButton(box->noButton);
  EXPECT_EQ(clicks, 1);  // click sound on the press
  EXPECT_EQ(Gui->Count(), 0);
  EXPECT_EQ(MessageBoxWindow, nullptr);
  EXPECT_NE(sender, nullptr);
}

TEST_F(DialogsTest, OpenDialogBlocksEverythingBehindIt) {
  Recorder rec;
  auto* behind = new TGUIeWindow(0, 0, 1024, 768, -1, nullptr, 2, "", false, false, false);
  behind->MouseDownEvent = rec.Down("behind");
  behind->HintText = "behind";
  Gui->Add(behind);
  Confirm(false);
  // The root list is only reordered during a frame. Without this Render the blocker would not yet
  // be in front of the window behind.
  Gui->Render(nullptr, -1);  // sort by Z
  EXPECT_TRUE(Press(5, 5));  // taken by the blocker
  EXPECT_TRUE(rec.log.empty());
  // The hint comes from the blocker's one-blank hint and not from "behind". A one-blank hint hides
  // whatever hint lies under it.
  EXPECT_EQ(Gui->MouseHint(5, 5), " ");
}

TEST_F(DialogsTest, ConfirmationLayoutRows) {
  TGUIpConfirmBuy* d = Confirm(false);
  // Unlike the message box (Z 10002, X rounded to 162), the confirmation uses Z 6000 and keeps the
  // half pixel.
  EXPECT_EQ(d->Z, 6000);
  EXPECT_FLOAT_EQ(d->X(), 161.5f);  // not rounded
  EXPECT_FLOAT_EQ(d->Y(), 251);
  for (int k = 0; k < 3; ++k) {
    ASSERT_NE(d->rowLabels[k], nullptr);
    EXPECT_FLOAT_EQ(d->rowLabels[k]->X(), 161.5f + 213.5f);
    // Rows are 25 pixels apart from Y + 114, giving 365, 390 and 415.
    EXPECT_FLOAT_EQ(d->rowLabels[k]->Y(), 251 + 50 + 64 + k * 25);
  }
  EXPECT_EQ(d->inputCursor, nullptr);
  EXPECT_EQ(Gui->activeObject, nullptr);
  // A -1 in the second of the three numbers leaves row 1 without a label. This dialog is never
  // added to Gui, so it is deleted directly.
  auto* missingRow = new TGUIpConfirmBuy(7, -1, nullptr, 0, bigIcon, buttons, 0, 4, "", "", 1, -1, -1, "a",
                                         "", "", "", "", "", false);
  EXPECT_EQ(missingRow->rowLabels[1], nullptr);
  delete missingRow;
}

TEST_F(DialogsTest, YesAndNoPathsWithConfirmationsOn) {
  for (bool yes : {true, false}) {
    answers.clear();
    TGUIpConfirmBuy* d = Confirm(false);
    d->NoButtonClick = Closing("no");
    // The yes handler goes through SetYesButtonClick and is not assigned directly. With
    // confirmations off, that call runs the handler at once, as the next test shows.
    d->SetYesButtonClick(Closing("yes"));
    EXPECT_TRUE(answers.empty());  // waits for the player
    ClickButton(yes ? d->yesButton : d->noButton);
    EXPECT_EQ(answers, std::vector<std::string>{yes ? "yes" : "no"});
    EXPECT_EQ(ConfirmWindow, nullptr);
    EXPECT_EQ(Gui->Count(), 0);
  }
}

TEST_F(DialogsTest, WithConfirmationsOffTheDialogConfirmsItselfUnlessForced) {
  // With the setting off, SetYesButtonClick calls the handler immediately with the dialog as
  // sender and (0, 0) as coordinates, without waiting for any click.
  GuiConfirmWindowsOn = false;
  TGUIpConfirmBuy* d = Confirm(false);
  d->NoButtonClick = Closing("no");
  TGUIObject* sender = nullptr;
  d->SetYesButtonClick([&](TGUIObject* s, int x, int y, TMouseButton b, TShiftState sh) {
    sender = s;
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    Closing("yes")(s, x, y, b, sh);
  });
  EXPECT_EQ(answers, std::vector<std::string>{"yes"});
  EXPECT_EQ(sender, d);
  EXPECT_EQ(Gui->Count(), 0);

  answers.clear();
  TGUIpConfirmBuy* forced = Confirm(true);
  // forceShow must be set before SetYesButtonClick. Only then does the forced dialog stay open and
  // wait for a real click on its Yes button.
  forced->forceShow = true;
  forced->SetYesButtonClick(Closing("yes"));
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(ConfirmWindow, forced);
  ClickButton(forced->yesButton);
  EXPECT_EQ(answers, std::vector<std::string>{"yes"});
}

TEST_F(DialogsTest, NameInputLine) {
  TGUIpConfirmBuy* d = Confirm(true, "Rex");
  ASSERT_NE(d->inputCursor, nullptr);
  // An input dialog makes its label the active object as soon as it opens, so keys reach it
  // without a click.
  EXPECT_EQ(Gui->activeObject, d->inputLabel);
  EXPECT_EQ(d->inputLabel->skinNum, 3);
  EXPECT_TRUE(d->inputCursor->Flash);
  auto cursorAtEnd = [&] { EXPECT_FLOAT_EQ(d->inputCursor->X(), d->inputLabel->X() + d->inputLabel->Width); };
  cursorAtEnd();

  // Backspace removes the last character, leaving "Re". The two-byte "ü" is then added as one
  // character.
  Gui->KeyDown(plat::keys::Back, 0);  // backspace comes as a key-down
  Gui->KeyUp(plat::keys::Back, 0);
  Gui->TextInput("ü");
  EXPECT_EQ(d->InputText(), "Reü");
  cursorAtEnd();
  Gui->KeyPress(13);  // Enter and other control characters are not typed
  Gui->KeyPress(27);
  EXPECT_EQ(d->InputText(), "Reü");
  // Three backspaces remove ü, e and R, one whole character each. So the backspaces work per
  // character and not per byte.
  for (int i = 0; i < 3; ++i) Gui->KeyPress(8);
  Gui->KeyPress(8);  // empty: nothing to delete
  EXPECT_EQ(d->InputText(), "");

  // The width limit: below 215 pixels. With 8-pixel glyphs, 26 characters would be 208 but the
  // length limit stops at 25.
  for (int i = 0; i < 30; ++i) Gui->KeyPress('a');
  EXPECT_EQ(Utf8Count(d->InputText()), 25u);
  cursorAtEnd();
  // Another press on the dialog does not take the keyboard away.
  Press(static_cast<int>(d->X()) + 5, static_cast<int>(d->Y()) + 5);
  EXPECT_EQ(Gui->activeObject, d->inputLabel);
  Gui->Remove(d);
  // Removing the dialog also clears the active object that pointed at its label.
  EXPECT_EQ(Gui->activeObject, nullptr);
}

TEST_F(DialogsTest, InputWidthLimitAndNoInputLanguages) {
  fonts->SetKerning(0, 1);  // 9 pixels per character (kerning between glyphs)
  TGUIpConfirmBuy* d = Confirm(true, "");
  for (int i = 0; i < 30; ++i) Gui->KeyPress('w');
  // 24 characters: 24 * 8 + 23 = 215 is not below 215.
  EXPECT_EQ(Utf8Count(d->InputText()), 23u);

  Gui->Remove(d);
  // With noInput set, both typing and backspace are ignored. The flag is reset at the end of the
  // test so later tests are not affected.
  Translator.noInput = true;
  TGUIpConfirmBuy* silent = Confirm(true, "Rex");
  Gui->KeyPress('x');
  Gui->KeyPress(8);
  EXPECT_EQ(silent->InputText(), "Rex");
  Translator.noInput = false;
}

}  // namespace
