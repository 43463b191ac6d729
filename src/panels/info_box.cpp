/*
 * Turns the info log's stored lines into displayed rows and shows them in a scrollable box. Each
 * TInfoData carries six texts, a picture, a type number and a target ID. ComposeInfoLine maps the
 * type to one or two rows of plain and marked pieces plus an optional icon, and BuildSlot turns
 * that into labels and images. TGUIpInfoBox keeps the newest line at index 0, shows FboxLines rows
 * from firstItem, and rebuilds every slot widget in ResetData after any change to the lines, the
 * scroll position or the size. Clicking a line centres the view on its target, found by kind, or
 * for lines without a kind by ID and picture archive.
 */
#include "panels/info_box.h"

#include <cstdio>
#include <cstdlib>

#include "core/datetime.h"
#include "core/definitions.h"
#include "core/globals.h"
#include "core/rounding.h"
#include "core/translate.h"
#include "core/view.h"
#include "sim/animal.h"
#include "sim/guest.h"
#include "sim/keeper.h"
#include "sim/zoo_object.h"

namespace {

std::string TR(const std::string& key) {
  return Translator.GetTR(key);
}

// Text n (1..6) as stored.
std::string T(const TInfoData& d, int n) {
  // n is 1-based: text 1 is lineText[0].
  return d.lineText[n - 1].Get();
}
// Text n read as a dictionary key.
std::string K(const TInfoData& d, int n) {
  const std::string t = T(d, n);
  // An empty text stays empty instead of being looked up as a key.
  return t.empty() ? t : TR(t);
}
bool Set(const TInfoData& d, int n) {
  return d.lineText[n - 1].length > 0;
}

// The number a text holds, -1 when it holds none.
int NumberIn(const std::string& text) {
  if (text.empty()) return -1;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // The whole text must parse as a decimal number in 0..100000: "12" gives 12, while "12a", "-3"
  // and "" give -1.
  if (end == text.c_str() || *end != '\0' || v < 0 || v > 100000) return -1;
  return static_cast<int>(v);
}

std::string Article() {
  return TR("[MESSAGE animal - article between given name and species]");
}

// " " + text, built by appending (g++ 12 warns falsely on a one-character
// literal put in front of a temporary string).
std::string Blank(const std::string& text) {
  std::string s = " ";
  s += text;
  return s;
}

void Add(std::vector<TInfoPiece>& line, const std::string& text, bool marked = false) {
  // Empty texts add no piece, so no zero-width label is created.
  if (text.empty()) return;
  line.push_back({text, marked});
}

std::string TwoDigits(int v) {
  char buf[16];
  // For example 7 gives "07".
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

// Whether the line's picture is one of the sprite's: it comes from the
// sprite's archive.
bool PictureOf(const TInfoData& d, const std::string& media) {
  // A prefix comparison of the line's picture name with the sprite's media name; an empty media
  // name never matches.
  return !media.empty() && d.imageName.Get().compare(0, media.size(), media) == 0;
}

// A line loaded from a save has its target's ID but not its kind, and IDs are
// unique only within a kind (an animal and a zoo object may both be 7). Its
// target is whatever now has that ID and a picture from the archive of the
// line's picture; one that has gone meanwhile is not found.
plat::TSprite* FindLoadedInfoTarget(const TInfoData& d) {
  const int32_t id = d.targetID;
  if (id < 0) return nullptr;
  // Candidates are tried in the order animal, zoo object, keeper, guest, and the first whose
  // picture matches is used; removed or dead sprites are skipped.
  if (TAnimal* a = AnimalList ? AnimalList->Find(id) : nullptr;
      a && !a->Removed() && PictureOf(d, a->properties.MediaFileName.Get()))
    return a;
  if (TZooObject* o = ZooObjectList ? ZooObjectList->GetItem(ZooObjectList->GetNum(id)) : nullptr;
      o && !o->IsDead() && PictureOf(d, o->properties.MediaFileName.Get()))
    return o;
  // Keepers and guests share their IDs.
  TPeople* person = KeeperList ? KeeperList->Find(id) : nullptr;
  // The guest list is searched only when no keeper has the ID.
  if (!person && GuestList) person = GuestList->Find(id);
  if (person && !person->Removed() && PictureOf(d, person->properties.MediaFileName.Get())) return person;
  return nullptr;
}

// The sprite a line points at, nullptr when it has gone.
plat::TSprite* FindInfoTarget(TInfoTarget kind, int32_t id) {
  // A negative ID or an unknown kind gives nullptr; removed or dead sprites count as gone.
  if (id < 0) return nullptr;
  switch (kind) {
    case TInfoTarget::Keeper:
      if (KeeperList) {
        TKeeper* k = KeeperList->Find(id);
        if (k && !k->Removed()) return k;
      }
      return nullptr;
    case TInfoTarget::Guest:
      if (GuestList) {
        TGuest* g = GuestList->Find(id);
        if (g && !g->Removed()) return g;
      }
      return nullptr;
    case TInfoTarget::ZooObject:
      if (ZooObjectList) {
        TZooObject* o = ZooObjectList->GetItem(ZooObjectList->GetNum(id));
        if (o && !o->IsDead()) return o;
      }
      return nullptr;
    case TInfoTarget::Animal:
      if (AnimalList) {
        TAnimal* a = AnimalList->Find(id);
        if (a && !a->Removed()) return a;
      }
      return nullptr;
    default:
      return nullptr;
  }
}

}  // namespace

std::string InfoTimeStamp(TDateTime t) {
  // Day prefix, day number and suffix, the weekday's name, a <br> marker, then the time as HH:MM
  // with a trailing space; for example 9:05 on day 3 gives "…3… <weekday> <br> 09:05 ".
  return TR("[GUI day prefix]") + std::to_string(DayNumber(t)) + TR("[GUI day suffix]") + " " +
         TR("[GUI weekday " + std::to_string(DayOfTheWeek(t)) + "]") + " <br> " + TwoDigits(HourOf(t)) + ":" +
         TwoDigits(MinuteOf(t)) + " ";
}

// Row a is the upper row and row b the lower; marked pieces get a different font in BuildSlot.
// Types of 100 and more share layouts with lower types but get their own window style and flash.
// Any unknown type gives an empty look with no icon.
TInfoLineLook ComposeInfoLine(const TInfoData& d) {
  TInfoLineLook look;
  auto& A = look.a;
  auto& B = look.b;
  const int type = d.infoType;
  // Text 1 is read as the pattern of the gui_64x64 icon. Without a number there is no icon, unless
  // always is set, which uses pattern 0; for example "3" gives pattern 3.
  auto bigIcon = [&](bool always) {
    const int n = NumberIn(T(d, 1));
    if (n >= 0 || always) {
      look.iconImage = "gui_64x64";
      look.iconPattern = n < 0 ? 0 : n;
    }
  };
  switch (type) {
    case 0:
    case 100:
      bigIcon(false);
      // A single row is drawn vertically centred in the slot instead of as two rows.
      look.oneLine = true;
      Add(A, K(d, 2));
      break;
    case 1:
    case 101:
      bigIcon(false);
      Add(A, K(d, 2) + " ");
      Add(B, K(d, 3) + " ");
      if (Set(d, 4)) Add(B, K(d, 4), true);
      if (Set(d, 5)) {
        Add(B, " - ");
        Add(B, K(d, 5), true);
      }
      break;
    case 2:
      Add(A, K(d, 1) + " ");
      Add(A, K(d, 2), true);
      Add(A, ".");
      Add(B, K(d, 3) + ": ");
      Add(B, T(d, 4), true);
      break;
    case 3:
      if (Set(d, 1)) Add(A, K(d, 1) + " ");
      if (Set(d, 5)) {
        Add(A, T(d, 5), true);
        Add(A, Blank(Article()) + " ");
      }
      Add(A, K(d, 2), true);
      // Text 6 ("ready for the wild", "back in the wild") is kept as a key,
      // so the line reads in the language of the moment.
      if (Set(d, 6)) Add(A, Blank(K(d, 6)));
      Add(A, ".");
      if (Set(d, 3)) Add(B, K(d, 3) + (Set(d, 4) ? ": " : ""));
      if (Set(d, 4)) {
        const std::string t4 = T(d, 4);
        // Text 4 is known to be non-empty here; when it starts with '[' it is translated as a key,
        // otherwise shown as stored.
        Add(B, t4[0] == '[' ? K(d, 4) : t4, true);
        Add(B, ".");
      }
      break;
    case 4: {
      Add(A, K(d, 1) + " ");
      const std::string t5 = T(d, 5);
      if (!t5.empty()) Add(A, t5, true);
      // The species (text 2) follows the name (text 5) only when they differ, joined by " - " when
      // a name exists; with no name, only the species is shown.
      if (t5 != K(d, 2)) {
        if (!t5.empty()) Add(A, " - ");
        Add(A, K(d, 2), true);
        Add(A, ".");
      }
      Add(B, K(d, 3) + ": ");
      Add(B, T(d, 4), true);
      break;
    }
    case 5:
      Add(A, K(d, 1));
      if (Set(d, 2)) Add(A, Blank(T(d, 2)), true);
      Add(A, ".");
      Add(B, K(d, 3) + ": ");
      Add(B, T(d, 4), true);
      break;
    case 6:
      Add(A, K(d, 1));
      Add(A, Blank(T(d, 2)), true);
      Add(A, ".");
      Add(B, K(d, 3) + ": ");
      Add(B, T(d, 4), true);
      break;
    case 7:
      look.iconImage = "gui_icons_20x20";
      look.iconPattern = 47;
      look.iconNatural = true;
      Add(A, K(d, 1));
      Add(A, Blank(K(d, 2)), true);
      Add(A, ".");
      Add(B, K(d, 3));
      if (Set(d, 4)) {
        Add(B, ": ");
        Add(B, T(d, 4), true);
      }
      break;
    case 8:
      // Text 1 chooses the pattern of the 128 x 128 image; texts 5 and 4 are appended untranslated
      // after the keys of texts 2 and 3.
      if (const int n = NumberIn(T(d, 1)); n >= 0) {
        look.iconImage = "gui.asvfuncle_vov_128x128";
        look.iconPattern = n;
      }
      Add(A, K(d, 2) + T(d, 5) + " ");
      Add(B, K(d, 3) + T(d, 4) + " ");
      break;
    case 9:
    case 102:
      bigIcon(false);
      Add(A, K(d, 2) + " ");
      Add(B, K(d, 3) + " ");
      if (Set(d, 4)) Add(B, K(d, 4), true);
      if (Set(d, 5)) Add(B, Blank(K(d, 5)) + " ");
      if (Set(d, 6)) Add(B, K(d, 6), true);
      break;
    case 10:
    case 103:
      bigIcon(true);
      Add(A, K(d, 2));
      Add(B, K(d, 3));
      break;
    case 11:
      Add(A, K(d, 1));
      Add(A, Blank(K(d, 2)), true);
      Add(A, ".");
      Add(B, K(d, 3));
      if (Set(d, 4)) {
        Add(B, Blank(T(d, 4)), true);
        Add(B, ".");
      }
      break;
    case 104:
      // Text 3 is the newborn's name, text 4 its species key, and texts 1 and 2 the parents.
      Add(A, TR("[MESSAGE animal born text]") + " ");
      Add(A, T(d, 3), true);
      Add(A, Blank(Article()) + " ");
      Add(A, K(d, 4), true);
      Add(A, "!");
      Add(B, TR("[MESSAGE animal born parents]") + " ");
      Add(B, T(d, 1), true);
      Add(B, Blank(TR("[MESSAGE animal born and]")) + " ");
      Add(B, T(d, 2), true);
      Add(B, ".");
      break;
    case 200:
      if (Set(d, 1)) {
        Add(A, T(d, 1), true);
        Add(A, Blank(Article()) + " ");
      }
      Add(A, K(d, 2) + " ", true);
      Add(A, K(d, 3) + ".");
      Add(B, K(d, 4));
      break;
    case 201:
      Add(A, K(d, 1) + " ", true);
      Add(A, K(d, 2) + " ");
      Add(A, T(d, 3), true);
      Add(B, K(d, 4));
      break;
    case 203:
      // This type always has an icon, pattern 0, whatever text 1 holds.
      look.iconImage = "gui_64x64";
      look.iconPattern = 0;
      Add(A, T(d, 1), true);
      Add(A, Blank(K(d, 2)));
      Add(B, K(d, 3));
      break;
    default:
      break;
  }
  return look;
}

// --- The box -------------------------------------------------------------------------

TGUIpInfoBox::TGUIpInfoBox(float setFixX, float setFixY, std::vector<TInfoLine>* lines)
    : TGUIeWindow(setFixX >= 0 && setFixY >= 0 ? setFixX : 0, setFixX >= 0 && setFixY >= 0 ? setFixY : 0, 800,
                  1, -1, nullptr, 7, "", false, false, false),
      fixX(setFixX),
      fixY(setFixY),
      infoLines(lines ? *lines : ownLines) {
  // Without fixed coordinates (either negative) the box starts at 0,0, and ResetData moves it to
  // the bottom centre.
  Z = 1000;
  // The frame lies under the lines: its dark middle is what the lines'
  // see-through backgrounds are read against, wherever the box stands.
  container->Add(new TGUIeImage(X() - 6, Y() - 6, GuiFindImage("gui.asvfinfo_frame_812x163"), 0));
  // MainPanel holds every slot widget; ResetData empties and refills it.
  MainPanel = new TGUIeWindow(X(), Y(), Width, Height, -1, nullptr, 255, "", false, true, true);
  container->Add(MainPanel);
  // downButton is still null at this point, and ResetData skips it when it is null.
  writeBoxLines(4);
  plat::TImage* arrows = GuiFindImage("btn_16x16");
  upButton = new TGUIeButton(X() + Width - 18, Y() + 2, 255, arrows, 0);
  downButton = new TGUIeButton(X() + Width - 18, Y() + Height - 18, 255, arrows, 4);
  for (TGUIeButton* b : {upButton, downButton}) {
    b->MouseUpEvent = TGUIMouseEvents::ButtonReleaseEvent;
    b->ClickSound = 1;
    container->Add(b);
  }
  // Scrolling happens on press; the release uses the generic button handler.
  upButton->MouseDownEvent = BindClick(this, &TGUIpInfoBox::UpButtonClickEvent);
  downButton->MouseDownEvent = BindClick(this, &TGUIpInfoBox::DownButtonClickEvent);
}

TGUIpInfoBox::~TGUIpInfoBox() = default;

void TGUIpInfoBox::AddLine(const TInfoLineRequest& r) {
  // The log grows only when it is empty, or when it is below the maximum and its oldest line (the
  // back) is less than 3 days old. Otherwise its length stays the same and the shift below drops
  // the oldest line; for example a full log, or one whose last line is 5 days old.
  const bool grow =
      infoLines.empty() || (static_cast<int>(infoLines.size()) < kInfoBoxMaxLines &&
                            DaysBetween(infoLines.back().infoData.timeStamp, GameState.gameTime) < 3);
  if (grow) infoLines.emplace_back();
  // The shift runs from the end down to 1, then slot 0 receives the new line; the size is at least
  // 1 here, so the loop's unsigned index cannot wrap.
  for (size_t i = infoLines.size() - 1; i > 0; --i) infoLines[i] = infoLines[i - 1];
  TInfoLine line;
  TInfoData& d = line.infoData;
  d.timeStamp = GameState.gameTime;
  for (int i = 0; i < 6; ++i) d.lineText[i].Set(FixedText(r.text[i], kFixedString50));
  d.imageName.Set(FixedText(r.imageName, kFixedString));
  d.imageIndex = r.imageIndex;
  d.infoType = static_cast<uint8_t>(r.infoType);
  // A line either has both a kind and an ID of 0 or more, or neither, so kind None always pairs
  // with ID -1 for new lines.
  d.targetID = r.targetKind == TInfoTarget::None ? -1 : r.targetID;
  line.targetKind = d.targetID < 0 ? TInfoTarget::None : r.targetKind;
  line.flashDone = false;
  infoLines[0] = line;
  // firstItem is kept, so rows in view move down one line as the new line enters at the top.
  ResetData();
}

void TGUIpInfoBox::Clear() {
  infoLines.clear();
  firstItem = 0;
  ResetData();
}

void TGUIpInfoBox::writeBoxLines(uint8_t blines) {
  FboxLines = blines;
  // Slot pointers stay null until ResetData's BuildSlot calls fill them.
  itemWindow.assign(blines, nullptr);
  ResetData();
}

void TGUIpInfoBox::ResetData() {
  // For example 4 rows give 4 * kInfoLineHeight + 5 pixels.
  Height = FboxLines * kInfoLineHeight + 5;
  if (fixX < 0 && fixY < 0) {
    const int cw = Gui ? Gui->ClientWidth : ClientWidth, ch = Gui ? Gui->ClientHeight : ClientHeight;
    // Unfixed, the 800-pixel box is centred horizontally and touches the bottom edge, using Gui's
    // client size when there is a Gui.
    SetX(static_cast<float>(cw / 2 - 400));
    SetY(static_cast<float>(ch - Height));
  }
  MainPanel->Width = Width;
  MainPanel->Height = Height;
  if (downButton) downButton->SetY(Y() + Height - 18);
  const int last = static_cast<int>(infoLines.size()) - 1;
  // A position beyond the last line moves back by one screenful, then is clamped to 0; for example
  // 3 lines, firstItem 5 and 4 rows give 2 - 4 = -2, so 0. An empty log also ends at 0.
  if (firstItem > last) firstItem = last - FboxLines;
  if (firstItem < 0) firstItem = 0;
  // Every slot is rebuilt from scratch; the old widgets go with the container and itemWindow gets
  // the new ones.
  MainPanel->container->Clear();
  for (int i = 0; i < FboxLines; ++i) BuildSlot(i);
}

void TGUIpInfoBox::BuildSlot(int slot) {
  const float x = X();
  const float t = Y() + kInfoLineHeight * slot;
  const int n = firstItem + slot;
  TGUIObjectList& items = *MainPanel->container;
  const bool exists = n >= 0 && n < static_cast<int>(infoLines.size());
  const TInfoData* d = exists ? &infoLines[static_cast<size_t>(n)].infoData : nullptr;
  auto* w = new TGUIeWindow(x + 2, t + 2, Width - 21, kInfoLineHeight, -1, nullptr,
                            d && d->infoType > 99 ? 9 : 7, "", false, false, false);
  items.Add(w);
  itemWindow[static_cast<size_t>(slot)] = w;
  if (!d) {
    // An empty slot gets ID -1 and no click handler.
    w->ID = -1;
    return;
  }
  // The ID is the line's index in infoLines, which lineClickEvent checks and reads.
  w->ID = n;
  w->MouseDownEvent = BindClick(this, &TGUIpInfoBox::lineClickEvent);
  items.Add(new TGUIeWindow(x + 4, t + 4, 34, 34, -1, nullptr, 7, "", false, false, false));

  // A picture scaled into 32 x 32, keeping its proportions.
  auto picture = [&](plat::TImage* img, int pattern) {
    if (!img) return;
    const int pw = guidraw::PatternWidth(img), ph = guidraw::PatternHeight(img);
    if (pw <= 0 || ph <= 0) return;
    int fw = 32, fh = 32;
    // The longer side becomes 32 and the other is scaled and centred; for example a 64 x 32
    // pattern is drawn 32 x 16 with a vertical offset of 8.
    if (ph < pw)
      fh = RoundHalfEven(ph * 32.0 / pw);
    else
      fw = RoundHalfEven(pw * 32.0 / ph);
    const int ox = RoundHalfEven((32 - fw) / 2.0), oy = RoundHalfEven((32 - fh) / 2.0);
    items.Add(new TGUIeImage(x + 5 + ox, t + 5 + oy, img, pattern, "", false, plat::clWhite, fw, fh));
  };

  const TInfoLineLook look = ComposeInfoLine(*d);
  if (!look.iconImage.empty()) {
    plat::TImage* icon = GuiFindImage(look.iconImage);
    if (look.iconNatural) {
      // An icon flagged natural keeps its own size at a fixed offset instead of being scaled.
      if (icon) items.Add(new TGUIeImage(x + 11, t + 11, icon, look.iconPattern));
    } else {
      picture(icon, look.iconPattern);
    }
  }
  // The line's own picture is drawn after the icon, in the same 32 x 32 area.
  if (d->imageIndex >= 0 && d->imageName.length > 0) picture(GuiFindImage(d->imageName.Get()), d->imageIndex);

  float textX = x + 42;
  if (showTimeStamp) {
    auto* stamp = new TGUIeFragmentedLabel(x + 42, t + 5, 120, 40, 3, InfoTimeStamp(d->timeStamp));
    items.Add(stamp);
    // With time stamps shown, the text starts 2 pixels after the stamp's width instead of at 42.
    textX = x + 42 + stamp->Width + 2;
  }
  auto pieces = [&](const std::vector<TInfoPiece>& line, float y) {
    float px = textX;
    for (const TInfoPiece& p : line) {
      // Each piece is its own label, placed right after the previous one's width; marked pieces
      // use font 1, the others font 7.
      auto* label = new TGUIeLabel(px, y, p.marked ? 1 : 7, p.text);
      items.Add(label);
      px += label->Width;
    }
  };
  // One row sits at 13 pixels; two rows sit at 5 and 21.
  if (look.oneLine) {
    pieces(look.a, t + 13);
  } else {
    pieces(look.a, t + 5);
    pieces(look.b, t + 21);
  }
}

void TGUIpInfoBox::SetFlash() {
  // A line flashes for 20 seconds times the speed, expressed in days of game time; speed 0 counts
  // as 1, so at speed 5 the window is 100 / 86400 days.
  const double flashDays = (GameState.speed == 0 ? 1 : GameState.speed) * 20.0 / 86400.0;
  for (int i = 0; i < FboxLines; ++i) {
    TGUIeWindow* w = itemWindow[static_cast<size_t>(i)];
    const int n = firstItem + i;
    if (!w || n < 0 || n >= static_cast<int>(infoLines.size())) continue;
    TInfoLine& line = infoLines[static_cast<size_t>(n)];
    // Types below 100 never flash. flashDone latches, so a line that stopped flashing never
    // flashes again, even after scrolling; only visible slots are checked.
    const bool finished = line.infoData.infoType < 100 ||
                          GameState.gameTime - line.infoData.timeStamp >= flashDays - 1e-9 || line.flashDone;
    if (finished) {
      w->Flash = false;
      line.flashDone = true;
    } else {
      w->Flash = true;
    }
  }
}

void TGUIpInfoBox::UpButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  auto* b = dynamic_cast<TGUIeButton*>(Sender);
  if (!b || !b->ObjectEnabled) return;
  b->ImageChangeClick();
  // Up moves toward newer lines, stopping at index 0; the box is rebuilt either way.
  if (firstItem > 0) --firstItem;
  ResetData();
}

void TGUIpInfoBox::DownButtonClickEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  auto* b = dynamic_cast<TGUIeButton*>(Sender);
  if (!b || !b->ObjectEnabled) return;
  b->ImageChangeClick();
  const int last = static_cast<int>(infoLines.size()) - 1;
  if (last - firstItem >= FboxLines) ++firstItem;
  ResetData();
}

void TGUIpInfoBox::lineClickEvent(TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
  // The slot's ID is checked against the current log size before use.
  if (!Sender || Sender->ID < 0 || Sender->ID >= static_cast<int>(infoLines.size())) return;
  const TInfoLine& line = infoLines[static_cast<size_t>(Sender->ID)];
  // A line without a kind is treated as loaded from a save and searched by ID and picture; one
  // whose target has gone does nothing.
  plat::TSprite* target = line.targetKind == TInfoTarget::None
                              ? FindLoadedInfoTarget(line.infoData)
                              : FindInfoTarget(line.targetKind, line.infoData.targetID);
  if (!target) return;
  const int cw = Gui ? Gui->ClientWidth : ClientWidth, ch = Gui ? Gui->ClientHeight : ClientHeight;
  // The view's origin is set so that the middle of the target's pattern lands at the middle of the
  // client area.
  SetView(target->X + target->PatternWidth() / 2.0f - cw / 2.0f,
          target->Y + target->PatternHeight() / 2.0f - ch / 2.0f);
}

TGUIpInfoBox* MainInfoBox() {
  // nullptr when InfoBox is not an info box of this class.
  return dynamic_cast<TGUIpInfoBox*>(InfoBox);
}
