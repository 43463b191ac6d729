/*
 * Builds and keeps the displays that sit over the zoo map: marker overlays drawn as sprites on map
 * cells, the map tint, the panel of the selected object, points coins over vendors and animals,
 * research panels over research buildings, and need bubbles over animals and guests. Object,
 * animal and guest displays live in three maps keyed by ID. Build functions make each GUI window
 * once, and update functions move it every frame from world to screen coordinates through ViewX,
 * ViewY and CurrentZoom. UpdateMapDisplays is the per-frame entry; the Sync functions stamp each
 * owner they find with a pass number and drop the entries left unstamped. The overlays write
 * markerLevel per cell (a level or a set of bits) and list the marked cells in MarkerList, so
 * RefreshOverlays clears them before rebuilding.
 */
#include "panels/map_displays.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "core/animal_lock.h"
#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/map.h"
#include "core/markers.h"
#include "core/sprite_base.h"
#include "core/translate.h"
#include "gui/gui.h"
#include "panels/hud.h"
#include "panels/research_panel.h"
#include "sim/animal.h"
#include "sim/guest.h"
#include "sim/zoo_object.h"
#include "world/map_object.h"

// The tint now applied to the map sprites; 0 means none. ApplyMapTint compares against it to skip
// repeats, so it must match what the sprites show.
uint8_t MapTintMode = 0;

namespace {

// Counts the overlay builds that got past their guards; OverlayRefreshCount reads it.
int gOverlayPasses = 0;

std::string TR(const std::string& key) {
  return Translator.GetTR(key);
}

// No bounds check: callers pass cells already checked with IsMapCell or produced by loops bounded
// by MapWidth and MapHeight.
TMap& Cell(int x, int y) {
  return ZooMap[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

// Checks against MapGround's own sizes and returns nullptr outside them, so it accepts any
// coordinates.
TBaseSprite* Ground(int x, int y) {
  if (x < 0 || y < 0 || x >= static_cast<int>(MapGround.size()) ||
      y >= static_cast<int>(MapGround[static_cast<size_t>(x)].size()))
    return nullptr;
  return MapGround[static_cast<size_t>(x)][static_cast<size_t>(y)].ground;
}

// Zoo grounds that guests walk on: soil "zoo" with a ground picture.
bool ZooGroundsCell(int x, int y) {
  return Cell(x, y).properties.SoilIs("zoo") && Ground(x, y) != nullptr;
}

// Hides and kills the slot's sprite and clears the slot, so the next ShowMarker there makes a
// fresh one; an empty slot is left as it is.
void FreeMarker(TMap& cell, int slot) {
  TBaseSprite*& s = cell.MarkerObject[slot];
  if (!s) return;
  s->Visible = false;
  s->Dead();
  s = nullptr;
}

// The overlay sprite of a cell's slot, made when missing, centred on the cell.
void ShowMarker(int x, int y, int slot, const char* image, int pattern, int alpha, int z) {
  if (!SpriteEngine) return;
  TMap& cell = Cell(x, y);
  TBaseSprite*& s = cell.MarkerObject[slot];
  if (!s) {
    s = new TBaseSprite(SpriteEngine);
    s->SetImageName(image);
  } else if (s->ImageName() != image) {
    s->SetImageName(image);
  }
  s->PatternIndex = pattern;
  s->X = static_cast<float>(TileCentreWorldX(x, y)) - s->PatternWidth() / 2.0f;
  s->Y = static_cast<float>(TileCentreWorldY(x, y)) - s->PatternHeight() / 2.0f;
  s->Alpha = std::clamp(alpha, 0, 255);
  s->Visible = true;
  if (s->Z() != z) s->SetZ(z);
}

// MovingZooObject is an index into ZooObjectList; a negative value means nothing is being moved.
TZooObject* MovingObject() {
  if (MovingZooObject < 0 || !ZooObjectList) return nullptr;
  return ZooObjectList->GetItem(MovingZooObject);
}

// The item being placed or moved and the cell it would stand on (a pending
// target first, else the hovered cell); false when there is none.
bool PreviewItem(const TZooObjectData*& def, int& x, int& y) {
  def = nullptr;
  if (PlaceObjectNum >= 0 && PlaceObjectNum < static_cast<int>(ZooObjectDefs.size()) && !WaterMode)
    def = &ZooObjectDefs[static_cast<size_t>(PlaceObjectNum)];
  else if (const TZooObject* m = MovingObject())
    def = m->Def();
  if (!def) return false;
  x = TargetCellX >= 0 ? TargetCellX : HoverCellX;
  y = TargetCellX >= 0 ? TargetCellY : HoverCellY;
  return IsMapCell(x, y);
}

// Visits the (2r+1) by (2r+1) square around the centre, clipped to the map; for example, radius 2
// at (0, 5) visits x 0..2 and y 3..7. Radius 0 visits only the centre.
template <class F>
void ForSquare(int cx, int cy, int radius, F f) {
  for (int x = std::max(0, cx - radius); x <= std::min(MapWidth() - 1, cx + radius); ++x)
    for (int y = std::max(0, cy - radius); y <= std::min(MapHeight() - 1, cy + radius); ++y) f(x, y);
}

// Adds the item's Points to markerLevel on each zoo grounds cell in range and caps the sum at 100,
// so two overlapping items of 60 give 100. Negative Points add nothing. The cells must start at
// zero, which ClearMarkers provides.
void AddScenery(const TZooObjectData& def, int cx, int cy) {
  ForSquare(cx, cy, def.range, [&](int x, int y) {
    if (!ZooGroundsCell(x, y)) return;
    uint8_t& level = Cell(x, y).properties.markerLevel;
    level = static_cast<uint8_t>(std::min(100, level + std::max(0, def.Points)));
  });
}

uint8_t VendorBits(const TZooObjectData& def) {
  // Only the vendors serve the guests: a cage's food places and water are no stands.
  if (def.Category != "Vendors") return 0;
  // Each stand type yields its own cover bit, and a visitor centre yields all four. VendorOverlay
  // reads bit j of markerLevel as marker slot j.
  switch (def.ObjectType) {
    case otFood:
      return kCoverFood;
    case otWater:
      return kCoverWater;
    case otGift:
      return kCoverGift;
    case otToilet:
      return kCoverToilet;
    case otVisitorCenter:
      return kCoverFood | kCoverWater | kCoverGift | kCoverToilet;
    default:
      return 0;
  }
}

// ORs the bits in, so overlapping stands of different kinds combine, and two stands of the same
// kind mark a cell just once.
void AddVendor(uint8_t bits, int range, int cx, int cy) {
  ForSquare(cx, cy, range, [&](int x, int y) {
    if (ZooGroundsCell(x, y)) Cell(x, y).properties.markerLevel |= bits;
  });
}

// --- The object panel, coins and research panels --------------------------------------

struct TObjectDisplays {
  TZooObject* object = nullptr;
  // Panel of the selected object.
  TGUIeWindow* panel = nullptr;
  TGUIeWindow* barWindow = nullptr;
  TGUIeProgressbar* bar = nullptr;
  TGUIeLabel* barText = nullptr;
  TGUIeButton* researchButton = nullptr;  // opens the research panel of an idle building
  // Coin of points to collect.
  TGUIeWindow* coin = nullptr;
  TGUIeWindow* coinBack = nullptr;
  TGUIeLabel* coinLabel = nullptr;
  // Research panel over a research building.
  TGUIeImage* research = nullptr;
  TGUIeImage* researchSpecies = nullptr;
  TGUIeImage* researchKind = nullptr;
  TGUIeProgressbar* researchBar = nullptr;
  TGUIeWindow* researchBack = nullptr;
  TGUIeLabel* researchText = nullptr;
};

// Keyed by the object's ID.
std::map<int32_t, TObjectDisplays> gDisplays;
int32_t gPanelObjectID = -1;  // the object whose panel is open

// Map displays lie under the HUD and every panel.
constexpr int kMapDisplayZ = 100;

// Removes only objects that Gui holds. Children added with AddChild go with their parent, and the
// Drop functions just clear their pointers.
void RemoveFromGui(TGUIObject* o) {
  if (o && Gui && Gui->Contains(o)) Gui->Remove(o);
}

// The bar, its text, its window and the research button are children of the panel, so removing the
// panel is enough.
void DropPanel(TObjectDisplays& d) {
  RemoveFromGui(d.panel);
  d.panel = d.barWindow = nullptr;
  d.bar = nullptr;
  d.barText = nullptr;
  d.researchButton = nullptr;
}
void DropCoin(TObjectDisplays& d) {
  RemoveFromGui(d.coin);
  d.coin = d.coinBack = nullptr;
  d.coinLabel = nullptr;
}
void DropResearch(TObjectDisplays& d) {
  RemoveFromGui(d.research);
  d.research = d.researchSpecies = d.researchKind = nullptr;
  d.researchBar = nullptr;
  d.researchBack = nullptr;
  d.researchText = nullptr;
}
// Erases the entry only when nothing of it is shown any more.
void ForgetIfEmpty(int32_t id) {
  auto it = gDisplays.find(id);
  if (it != gDisplays.end() && !it->second.panel && !it->second.coin && !it->second.research)
    gDisplays.erase(it);
}

// Returns the child with its own type, so the caller can keep the typed pointer.
template <class T>
T* AddChild(TGUIObject* parent, T* child) {
  parent->container->Add(child);
  return child;
}

bool IsDeadForm(int num) {
  return std::find(DeadFormNums.begin(), DeadFormNums.end(), num) != DeadFormNums.end();
}

// An object gets a panel only if it has a still, two-way, four-way or animated picture, is not a
// pathway, dead form or guest spawn, and stands on a map cell whose soil type has a non-zero
// length.
bool HasPanel(const TZooObject* o) {
  const TZooObjectData* def = o->Def();
  if (!def) return false;
  const bool kind = def->imageType == itStill || def->imageType == itRotate2 || def->imageType == itRotate4 ||
                    def->imageType == itAnimate;
  const int x = o->properties.mapX, y = o->properties.mapY;
  return kind && def->Category != "Pathways" && !IsDeadForm(o->properties.ZooObjectNum) && IsMapCell(x, y) &&
         Cell(x, y).properties.soilType.length > 0 && def->ObjectType != otGuestSpawn;
}

// Decided by object type alone, unlike VendorBits, which also requires the Vendors category; so a
// food place of another category gets a coin but no vendor marker.
bool HasCoin(const TZooObjectData& def) {
  return def.ObjectType == otFood || def.ObjectType == otWater || def.ObjectType == otGift ||
         def.ObjectType == otToilet || def.ObjectType == otVisitorCenter;
}

// World to screen: worldX 500 with ViewX 300 and zoom 0.5 gives 100.
float ScreenX(float worldX) {
  return (worldX - ViewX) * CurrentZoom;
}
float ScreenY(float worldY) {
  return (worldY - ViewY) * CurrentZoom;
}

// A null label is ignored, and setText runs only when the text really changes.
void SetLabel(TGUIeLabel* label, const std::string& text) {
  if (label && label->OutText() != text) label->setText(text);
}

// Needs o->Def() to be non-null, which HasPanel checks before OpenObjectDisplay gets here. The
// panel is made at 0,0 and UpdatePanel places it. Only Habitat and Food objects get a bar, and
// UpdatePanel relies on d.bar being null for the others.
void BuildPanel(TObjectDisplays& d) {
  TZooObject* o = d.object;
  const TZooObjectData* def = o->Def();
  auto* panel = new TGUIeWindow(0, 0, 0, 0, -1, nullptr, 255, "", false, true, true);
  panel->Z = kMapDisplayZ;
  Gui->Add(panel);
  d.panel = panel;
  // State bar: the plant's age or the food place's fill, its figures beside it
  // on the same dark strip (text on the bar itself would not read).
  if (def->Category == "Habitat" || def->Category == "Food") {
    d.barWindow = AddChild(panel, new TGUIeWindow(0, 24, 150, 22, -1, nullptr, 4, "", false, false, false));
    d.bar = AddChild(panel, new TGUIeProgressbar(4, 28, 7, 90, 14, 0, 100, 0, false,
                                                 def->Category == "Habitat" ? "%" : "", "", false));
    d.barText = AddChild(panel, new TGUIeLabel(100, 27, 7, ""));
    if (def->Category == "Habitat") d.bar->HintText = TR("[HINT lifespan]");
  }
  // The name is looked up as a bracketed translation key.
  const std::string name = TR("[" + def->Name + "]");
  auto* title = AddChild(panel, new TGUIeWindow(0, 48, 10, 24, -1, nullptr, 4, "", false, false, false));
  auto* label = AddChild(panel, new TGUIeLabel(5, 54, 7, name));
  // The strip is 10 wider than the label, 5 on each side of the text, which starts at 5.
  title->Width = label->Width + 10;
  plat::TImage* buttons = GuiFindImage("gui_buttons_32x32");
  auto* move = AddChild(panel, new TGUIeButton(0, 80, 255, buttons, 32));
  move->HintText = TR("[HINT GUI move item]");
  // The button carries the object's ID, which is how the HUD handler finds the object.
  move->ID = o->properties.ID;
  move->MouseDownEvent = TGUIMouseEvents::ButtonDown;
  move->ClickSound = 1;
  // Without HUD events the button has no release handler, so pressing it does nothing.
  if (HudEvents()) move->MouseUpEvent = BindClick(HudEvents(), &THudEvents::ZooObjectMoveButtonClickEvent);
  // Only pictures that have two or four directions get a rotate button.
  if (def->imageType == itRotate2 || def->imageType == itRotate4) {
    auto* rotate = AddChild(panel, new TGUIeButton(35, 80, 255, buttons, 28));
    rotate->HintText = TR("[HINT GUI rotate item]");
    rotate->ID = o->properties.ID;
    rotate->MouseDownEvent = TGUIMouseEvents::ButtonDown;
    rotate->ClickSound = 1;
    if (HudEvents())
      rotate->MouseUpEvent = BindClick(HudEvents(), &THudEvents::ZooObjectRotateButtonClickEvent);
  }
  if (def->ObjectType == otResearchBuilding) {
    auto* research = AddChild(panel, new TGUIeButton(72, -23, 255, GuiFindImage("research_64x64_panel"), 0));
    research->HintText = TR("[HINT GUI research]");
    research->ID = o->properties.ID;
    research->MouseDownEvent = TGUIMouseEvents::ButtonDown;
    research->ClickSound = 1;
    // Ignores presses while the button is hidden, that is, while the building is researching.
    research->MouseUpEvent = [](TGUIObject* Sender, int, int, TMouseButton, TShiftState) {
      if (Sender && Sender->ObjectVisible()) OpenResearchPanel(Sender->ID);
    };
    d.researchButton = research;
  }
}

// Puts the panel 70 left of and 70 above the object's screen point. For a food place, the amounts
// are rounded up and the percentage rounded down: 7.2 of 20 becomes 8 / 20 and 40 percent. A
// capacity of 0 gives 0 instead of dividing by it. Objects without a bar stop after the research
// button.
void UpdatePanel(TObjectDisplays& d) {
  TZooObject* o = d.object;
  d.panel->SetPosition(std::round(ScreenX(o->X) - 70), std::round(ScreenY(o->Y) - 70));
  // The research button shows while the building is free.
  if (d.researchButton) {
    const bool free = o->properties.researchAnimalID < 0;
    if (d.researchButton->ObjectVisible() != free) d.researchButton->SetObjectVisible(free);
  }
  const TZooObjectData* def = o->Def();
  if (!def || !d.bar) return;
  std::string text;
  if (def->Category == "Habitat") {
    d.bar->currentValue = o->properties.age;
    text = std::to_string(o->properties.age) + "%";
  } else {
    const double amount = std::ceil(o->FoodAmount()), most = std::ceil(o->FoodAmountMax());
    d.bar->currentValue = most > 0 ? static_cast<int>(std::min(100.0, std::floor(amount / most * 100))) : 0;
    text =
        std::to_string(static_cast<long long>(amount)) + " / " + std::to_string(static_cast<long long>(most));
  }
  // The clamp also catches an age outside 0..100.
  d.bar->currentValue = std::clamp(d.bar->currentValue, 0, 100);
  SetLabel(d.barText, text);
}

// A coin: the animated money picture (a press collects) over the number of
// points on a dark strip.
TGUIeWindow* BuildCoinWindow(int32_t ownerID, TMouseClickEvent collect, TGUIeWindow*& back,
                             TGUIeLabel*& label) {
  auto* coin = new TGUIeWindow(0, 0, 35, 35, -1, nullptr, 255, "", false, true, true);
  coin->Z = kMapDisplayZ;
  Gui->Add(coin);
  auto* image = AddChild(coin, new TGUIeAnimatedImage(0, 0, GuiFindImage("gui.asvfmoney_35x35"), 18, 18, 1.0f,
                                                      0, -1, TR("[HINT GUI collect points]")));
  image->ID = ownerID;
  image->MouseDownEvent = std::move(collect);
  // The number sits on a dark strip so it reads over any ground.
  back = AddChild(coin, new TGUIeWindow(0, 0, 10, 10, -1, nullptr, 4, "", false, false, false));
  label = AddChild(coin, new TGUIeLabel(0, 0, 7, ""));
  label->FontNum = GuiDigitsFont;
  return coin;
}

// Shows the coin over its owner's picture while there are points to collect.
void PlaceCoin(TGUIeWindow* coin, TGUIeWindow* back, TGUIeLabel* label, const plat::TSprite& owner,
               int32_t points) {
  const bool show = points > 0 && owner.Visible;
  if (coin->ObjectVisible() != show) coin->SetObjectVisible(show);
  if (!show) return;
  const float x =
      std::round((owner.X + owner.OffsetX - ViewX + owner.PatternWidth() / 2.0f - 17) * CurrentZoom);
  const float y = std::round((owner.Y + owner.OffsetY - ViewY + owner.PatternHeight() / 2.0f) * CurrentZoom);
  coin->SetPosition(x, y);
  SetLabel(label, std::to_string(points));
  const float lx = std::round(x - label->Width / 2.0f + 15), ly = y + 42;
  label->SetPosition(lx, ly);
  back->SetPosition(lx - 3, ly - 2);
  back->Width = label->Width + 6;
  back->Height = label->Height + 4;
}

void BuildCoin(TObjectDisplays& d) {
  TMouseClickEvent collect;
  if (HudEvents()) collect = BindClick(HudEvents(), &THudEvents::ZooObjectCollectPointsButtonClickEvent);
  d.coin = BuildCoinWindow(d.object->properties.ID, std::move(collect), d.coinBack, d.coinLabel);
}

void UpdateCoin(TObjectDisplays& d) {
  PlaceCoin(d.coin, d.coinBack, d.coinLabel, *d.object, d.object->properties.collectedPoints);
}

// Icon of the research kind over a running building.
int ResearchKindPattern(int researchType) {
  switch (researchType) {
    case 1:
      return 28;
    case 2:
      return 24;
    case 3:
      return 20;
    default:
      return 16;
  }
}

// Linear search that returns the first species with that name, or nullptr.
const TAnimalData* SpeciesNamed(const std::string& name) {
  for (const TAnimalData& a : AnimalDefs)
    if (a.speciesName == name) return &a;
  return nullptr;
}

// Builds the research panel on first use and puts it 98 above the object's screen point, 28 above
// the object panel. The project runs only while researchAnimalID is a valid index into
// AnimalLocks. The species picture is added once; when no species matches, it stays null and is
// tried again on the next update.
void UpdateResearch(TObjectDisplays& d) {
  TZooObject* o = d.object;
  if (!d.research) {
    auto* back = new TGUIeImage(0, 0, GuiFindImage("hud_141x76"), 0);
    back->Z = kMapDisplayZ;
    Gui->Add(back);
    d.research = back;
    d.researchKind = AddChild(back, new TGUIeImage(72, 5, GuiFindImage("research_64x64_panel"), 16));
    d.researchBar = AddChild(back, new TGUIeProgressbar(78, 54, 7, 52, 14, 0, 100, 0, false, "%", "", false));
    d.researchBack = AddChild(back, new TGUIeWindow(72, 76, 64, 20, -1, nullptr, 4, "", false, false, false));
    d.researchText = AddChild(back, new TGUIeLabel(78, 78, 7, ""));
  }
  d.research->SetPosition(std::round(ScreenX(o->X) - 70), std::round(ScreenY(o->Y) - 98));
  const int lock = o->properties.researchAnimalID;
  const bool running = lock >= 0 && lock < static_cast<int>(AnimalLocks.size());
  if (!running) {
    // The project ended: the species goes, the panel stays while selected.
    if (d.researchSpecies) {
      d.research->container->Remove(d.researchSpecies);
      d.researchSpecies = nullptr;
    }
    d.researchBar->SetObjectVisible(false);
    d.researchBack->SetObjectVisible(false);
    d.researchText->SetObjectVisible(false);
    return;
  }
  const TAnimalLock& entry = AnimalLocks[static_cast<size_t>(lock)];
  const std::string species = entry.animalName.Get();
  if (!d.researchSpecies) {
    if (const TAnimalData* a = SpeciesNamed(species)) {
      // The picture name joins the species' media file name, the male image prefix and "1dstand".
      const std::string picture = a->MediaFileName + a->SpecData[skMale].imagePrefix + "1dstand";
      d.researchSpecies =
          AddChild(d.research, new TGUIeImage(d.research->X() + 6, d.research->Y() + 5, GuiFindImage(picture),
                                              0, TR("[" + species + "]"), false, plat::clWhite, 64, 64));
    }
  }
  const int type = o->properties.researchType;
  d.researchKind->Pattern = ResearchKindPattern(type);
  const int percent = type < 5 ? entry.lockPercent[type] : 0;
  // Only the bar is clamped; the label shows the raw percentage.
  d.researchBar->currentValue = std::clamp(percent, 0, 100);
  d.researchBar->SetObjectVisible(true);
  d.researchBack->SetObjectVisible(true);
  d.researchText->SetObjectVisible(true);
  SetLabel(d.researchText, std::to_string(percent) + "%");
}

// When the ID is found but holds another object (the ID was reused), the old object's displays are
// dropped and the entry moves to the new object. With make false a missing entry gives nullptr;
// with make true, operator[] creates it.
TObjectDisplays* DisplaysOf(TZooObject* o, bool make) {
  const int32_t id = o->properties.ID;
  auto it = gDisplays.find(id);
  if (it != gDisplays.end()) {
    if (it->second.object != o) {
      // A different object under a reused ID: the old displays go.
      DropPanel(it->second);
      DropCoin(it->second);
      DropResearch(it->second);
      it->second.object = o;
    }
    return &it->second;
  }
  if (!make) return nullptr;
  TObjectDisplays& d = gDisplays[id];
  d.object = o;
  return &d;
}

// --- The animals' displays -------------------------------------------------------------

struct TAnimalDisplays {
  TGUIeImage* bubble = nullptr;
  std::array<int, 8> icons{};  // the patterns shown
  TGUIeWindow* coin = nullptr;
  TGUIeWindow* coinBack = nullptr;
  TGUIeLabel* coinLabel = nullptr;
  uint32_t pass = 0;  // the last sync that found its animal
};
std::map<int32_t, TAnimalDisplays> gAnimalDisplays;
bool gAnimalBubbles = false;  // ShowAnimalBubbles(true) is in force
bool gAnimalCoins = false;    // ShowPointsDisplays(true) is in force

// The bubble's need icons are drawn a little see-through, the bubble more.
constexpr plat::TColor kBubbleColour = 0xDDFFFFFF;
constexpr plat::TColor kNeedColour = 0xE0FFFFFF;
// Gameplay entry: a guest's need at or below it is low.
constexpr int kGuestLowNeed = 12;

void DropBubble(TAnimalDisplays& d) {
  RemoveFromGui(d.bubble);
  d.bubble = nullptr;
}
void DropAnimalCoin(TAnimalDisplays& d) {
  RemoveFromGui(d.coin);
  d.coin = d.coinBack = nullptr;
  d.coinLabel = nullptr;
}

// The bubble is made once and sent behind every window. Its icons start at -1, a value
// AnimalNeedPatterns never returns, so the first pass always builds them. The eight icons lie in
// two rows of four, 21 apart across and 22 down, so k = 5 (row 1, column 1) sits at +35, +26 from
// the bubble's corner, taken at build time.
void RefreshBubble(TAnimalDisplays& d, const TAnimal& a) {
  if (!d.bubble) {
    d.bubble = new TGUIeImage(0, 0, GuiFindImage("gui_bubble_animal"), 0, "", false, kBubbleColour);
    d.bubble->Z = kMapDisplayZ;
    Gui->Add(d.bubble);
    // Below every window: the bubbles belong to the map.
    Gui->SendToBack(d.bubble);
    d.icons.fill(-1);
  }
  // Where it stands: beside the top of the animal's picture.
  const float x = std::round(CurrentZoom * (a.X - ViewX + a.PatternWidth() / 2.0f));
  const float y = std::round(CurrentZoom * (a.Y - ViewY - d.bubble->Height / 2.0f + 14));
  if (d.bubble->X() != x || d.bubble->Y() != y) d.bubble->SetPosition(x, y);
  if (d.bubble->ObjectVisible() != a.Visible) d.bubble->SetObjectVisible(a.Visible);
  // The icons are made anew only when a state changed.
  const std::array<int, 8> icons = AnimalNeedPatterns(a);
  if (icons == d.icons) return;
  d.icons = icons;
  d.bubble->container->Clear();
  plat::TImage* needs = GuiFindImage("gui_needs_animal");
  for (int k = 0; k < 8; ++k) {
    const int row = k / 4, column = k % 4;
    AddChild(d.bubble, new TGUIeImage(d.bubble->X() + 14 + 21.0f * column, d.bubble->Y() + 4 + 22.0f * row,
                                      needs, icons[static_cast<size_t>(k)], "", false, kNeedColour));
  }
  d.bubble->SetObjectVisible(a.Visible);
}

// The coin is made on first use with the animal's ID as its owner and is placed every call.
void RefreshAnimalCoin(TAnimalDisplays& d, const TAnimal& a) {
  if (!d.coin) {
    TMouseClickEvent collect;
    if (HudEvents()) collect = BindClick(HudEvents(), &THudEvents::AnimalCollectPointsButtonClickEvent);
    d.coin = BuildCoinWindow(a.ID(), std::move(collect), d.coinBack, d.coinLabel);
  }
  PlaceCoin(d.coin, d.coinBack, d.coinLabel, a, a.properties.collectedPoints);
}

// Every animal's bubble and coin as the switches want them; the displays of
// animals that have gone go too.
void SyncAnimalDisplays() {
  if (!Gui) return;
  const bool bubbles = gAnimalBubbles && CurrentZoom == 1.0f;
  static uint32_t pass = 0;
  ++pass;
  if ((bubbles || gAnimalCoins) && AnimalList) {
    for (const TAnimal* a : AnimalList->Items()) {
      if (!a || a->Removed() || a->ID() < 0) continue;
      TAnimalDisplays& d = gAnimalDisplays[a->ID()];
      d.pass = pass;
      if (bubbles)
        RefreshBubble(d, *a);
      else
        DropBubble(d);
      if (gAnimalCoins)
        RefreshAnimalCoin(d, *a);
      else
        DropAnimalCoin(d);
    }
  }
  // Animals no longer in the zoo (or every animal, with both switches off).
  for (auto it = gAnimalDisplays.begin(); it != gAnimalDisplays.end();) {
    if (it->second.pass == pass) {
      ++it;
      continue;
    }
    DropBubble(it->second);
    DropAnimalCoin(it->second);
    it = gAnimalDisplays.erase(it);
  }
}

// --- The guests' displays --------------------------------------------------------------

struct TGuestDisplays {
  TGUIeImage* bubble = nullptr;
  std::array<int, 6> icons{};  // the patterns shown
  uint32_t pass = 0;           // the last sync that found its guest
};
std::map<int32_t, TGuestDisplays> gGuestDisplays;
bool gGuestBubbles = false;  // ShowGuestBubbles(true) is in force

void DropGuestBubble(TGuestDisplays& d) {
  RemoveFromGui(d.bubble);
  d.bubble = nullptr;
}

// Icons start at -1 so the first pass builds them. The six icons lie in two rows of three, 21
// apart both ways, so k = 4 sits at +35, +25.
void RefreshGuestBubble(TGuestDisplays& d, const TGuest& g) {
  if (!d.bubble) {
    d.bubble = new TGUIeImage(0, 0, GuiFindImage("gui_bubble_visitor"), 0, "", false, kBubbleColour);
    d.bubble->Z = kMapDisplayZ;
    Gui->Add(d.bubble);
    Gui->SendToBack(d.bubble);
    d.icons.fill(-1);
  }
  // Above the guest's head, its tail pointing down at it (a guest's picture is
  // centred on X; its feet stand on Y).
  const float x = std::round(CurrentZoom * (g.X - d.bubble->Width / 2.0f - ViewX));
  const float y = std::round(CurrentZoom * (g.Y - ViewY - d.bubble->Height - 30));
  if (d.bubble->X() != x || d.bubble->Y() != y) d.bubble->SetPosition(x, y);
  if (d.bubble->ObjectVisible() != g.Visible) d.bubble->SetObjectVisible(g.Visible);
  const std::array<int, 6> icons = GuestNeedPatterns(g);
  if (icons == d.icons) return;
  d.icons = icons;
  d.bubble->container->Clear();
  plat::TImage* needs = GuiFindImage("gui_needs_visitor");
  for (int k = 0; k < 6; ++k) {
    const int row = k / 3, column = k % 3;
    AddChild(d.bubble, new TGUIeImage(d.bubble->X() + 14 + 21.0f * column, d.bubble->Y() + 4 + 21.0f * row,
                                      needs, icons[static_cast<size_t>(k)], "", false, kNeedColour));
  }
  d.bubble->SetObjectVisible(g.Visible);
}

// Every guest's bubble as the toggle wants it (the selected guest shows its
// own either way); the bubbles of guests who left go too.
void SyncGuestDisplays() {
  if (!Gui) return;
  static uint32_t pass = 0;
  ++pass;
  if (CurrentZoom == 1.0f && GuestList) {
    auto show = [](const TGuest* g) {
      if (!g || g->Removed() || g->ID() < 0) return;
      TGuestDisplays& d = gGuestDisplays[g->ID()];
      d.pass = pass;
      RefreshGuestBubble(d, *g);
    };
    if (gGuestBubbles)
      for (int i = 0; i < GuestList->Count(); ++i) show(GuestList->GetItem(i));
    else
      show(SelectedGuest);
  }
  for (auto it = gGuestDisplays.begin(); it != gGuestDisplays.end();) {
    if (it->second.pass == pass) {
      ++it;
      continue;
    }
    DropGuestBubble(it->second);
    it = gGuestDisplays.erase(it);
  }
}

bool IsResearchBuilding(const TZooObject* o) {
  const TZooObjectData* def = o->Def();
  return def && def->ObjectType == otResearchBuilding;
}

}  // namespace

// --- Overlays -------------------------------------------------------------------------------

int OverlayRefreshCount() {
  return gOverlayPasses;
}

// Undoes the overlays on every listed cell: the level goes to zero, the ground shows again, and a
// water cell's object shows again after CageViewOverlay hid it. Marker sprites are not freed here;
// the overlays free the slots they leave unused, and RemoveMarkerSprites frees them all.
void ClearMarkers() {
  if (MarkerList) {
    for (const TMarker& m : MarkerList->Items()) {
      if (!IsMapCell(m.X, m.Y)) continue;
      TMap& cell = Cell(m.X, m.Y);
      cell.properties.markerLevel = 0;
      if (TBaseSprite* g = Ground(m.X, m.Y)) g->Visible = true;
      if (cell.properties.soilProp == kSoilWater && cell.ZooObject) cell.ZooObject->Visible = true;
    }
    MarkerList->Clear();
  }
  BackgroundDirty = true;
}

// Restarts the blink from alpha 200 and puts that alpha on every marker sprite of the listed
// cells.
void ResetMarkerFade() {
  MarkerBlinkStart = 0;
  MarkerAlpha = 200;
  if (!MarkerList) return;
  for (const TMarker& m : MarkerList->Items()) {
    if (!IsMapCell(m.X, m.Y)) continue;
    for (TBaseSprite* s : Cell(m.X, m.Y).MarkerObject)
      if (s) s->Alpha = MarkerAlpha;
  }
}

// Frees all four slots of every cell, listed or not.
void RemoveMarkerSprites() {
  for (auto& column : ZooMap)
    for (TMap& cell : column)
      for (int slot = 0; slot < 4; ++slot) FreeMarker(cell, slot);
}

// Relies on markerLevel starting at zero, because AddScenery adds to it. The item being placed or
// moved counts only if it is scenery too. Only slot 0 is used, so slots 1 to 3 are freed. Alpha is
// the level plus 100, so 40 shows at 140.
void SceneryOverlay() {
  if (ZooMap.empty() || !ZooObjectList || !MarkerList) return;
  ++gOverlayPasses;
  for (const TZooObject* o : ZooObjectList->Items()) {
    const TZooObjectData* def = o->Def();
    if (def && def->ObjectType == otSee && o->Visible && !o->IsDead())
      AddScenery(*def, o->properties.mapX, o->properties.mapY);
  }
  const TZooObjectData* preview;
  int px, py;
  if (PreviewItem(preview, px, py) && preview->ObjectType == otSee) AddScenery(*preview, px, py);
  for (int x = 0; x < MapWidth(); ++x)
    for (int y = 0; y < MapHeight(); ++y) {
      TMap& cell = Cell(x, y);
      for (int slot = 1; slot < 4; ++slot) FreeMarker(cell, slot);
      const int level = cell.properties.markerLevel;
      if (level > 0) {
        MarkerList->Add(x, y);
        ShowMarker(x, y, 0, "gui.asvfindicator128x64", 1, level + 100, 49);
      } else {
        FreeMarker(cell, 0);
      }
    }
}

// Gathers the bits of every visible, living stand and of a stand being placed or moved. Bit j
// lights slot j with pattern j at alpha 200 and a Z far above the other markers, and a cleared bit
// frees its slot.
void VendorOverlay() {
  if (ZooMap.empty() || !ZooObjectList || !MarkerList) return;
  ++gOverlayPasses;
  for (const TZooObject* o : ZooObjectList->Items()) {
    const TZooObjectData* def = o->Def();
    if (!def || !o->Visible || o->IsDead()) continue;
    if (const uint8_t bits = VendorBits(*def))
      AddVendor(bits, def->range, o->properties.mapX, o->properties.mapY);
  }
  const TZooObjectData* preview;
  int px, py;
  if (PreviewItem(preview, px, py))
    if (const uint8_t bits = VendorBits(*preview)) AddVendor(bits, preview->range, px, py);
  for (int x = 0; x < MapWidth(); ++x)
    for (int y = 0; y < MapHeight(); ++y) {
      TMap& cell = Cell(x, y);
      const uint8_t bits = cell.properties.markerLevel;
      if (bits != 0) MarkerList->Add(x, y);
      for (int j = 0; j < 4; ++j) {
        if (bits & (1 << j))
          ShowMarker(x, y, j, "gui.asvfvendors128x64", j, 200, 99999999);
        else
          FreeMarker(cell, j);
      }
    }
}

// Marks what guests see from the paths. Each path tile visits the eight cells around it and
// itself; for each with a cage, the same-cage cells within four of the path go up by one, up to
// 20. One path tile can add several times: three neighbour cells of one cage add 3. Cage cells
// then hide their ground and water object, and a cage cell no path reached gets 255.
void CageViewOverlay() {
  if (ZooMap.empty() || !PathwayList || !MarkerList) return;
  ++gOverlayPasses;
  // Guests on a pathway see the cage cells up to four cells away, for every
  // cage that reaches within one cell of the path.
  for (const TZooObject* p : PathwayList->Items()) {
    if (p->IsDead()) continue;
    const int px = p->properties.mapX, py = p->properties.mapY;
    ForSquare(px, py, 1, [&](int nx, int ny) {
      const int cage = Cell(nx, ny).properties.cageID;
      if (cage < 0) return;
      ForSquare(px, py, 4, [&](int x, int y) {
        uint8_t& level = Cell(x, y).properties.markerLevel;
        if (Cell(x, y).properties.cageID == cage && level < 20) ++level;
      });
    });
  }
  for (int x = 0; x < MapWidth(); ++x)
    for (int y = 0; y < MapHeight(); ++y) {
      TMap& cell = Cell(x, y);
      for (int slot = 1; slot < 4; ++slot) FreeMarker(cell, slot);
      if (cell.properties.cageID >= 0) {
        if (TBaseSprite* g = Ground(x, y)) g->Visible = false;
        if (cell.properties.soilProp == kSoilWater && cell.ZooObject) cell.ZooObject->Visible = false;
        if (cell.properties.markerLevel == 0) cell.properties.markerLevel = 255;
      }
      const int level = cell.properties.markerLevel;
      if (level == 0) {
        FreeMarker(cell, 0);
        continue;
      }
      MarkerList->Add(x, y);
      // 255 marks an unseen cage cell with pattern 0 at alpha 240; a seen cell uses pattern 1 at
      // level * 5 + 140, so level 1 gives 145 and level 20 gives 240.
      if (level == 255)
        ShowMarker(x, y, 0, "gui.asvfindicator128x64", 0, 240, 49);
      else
        ShowMarker(x, y, 0, "gui.asvfindicator128x64", 1, level * 5 + 140, 49);
    }
  BackgroundDirty = true;
}

// Clearing first resets every listed cell's level, which the overlays add into, and shows the
// ground again; then each overlay whose HUD toggle is down is rebuilt in this order.
void RefreshOverlays() {
  ClearMarkers();
  if (ToggleDown(Hud.VendorVisibilityButton)) VendorOverlay();
  if (ToggleDown(Hud.DecorationsVisibilityButton)) SceneryOverlay();
  if (ToggleDown(Hud.CageVisibilityButton)) CageViewOverlay();
}

// --- Map tint -------------------------------------------------------------------------------------

bool MapTintDims(int x, int y) {
  if (MapTintMode == 0 || !IsMapCell(x, y)) return false;
  const TMapProperties& p = Cell(x, y).properties;
  const bool outside = p.soilProp == kSoilOutside;
  switch (MapTintMode) {
    case 1:
      return outside || p.cageID >= 0;
    case 2:
      return outside || p.cageID < 1;
    case 3:
      return outside;
    default:
      return false;
  }
}

// MapTintMode is set before the loop because MapTintDims reads it. Dimmed cells get 180 in all
// four channels and the rest 255; null and dead sprites are skipped.
void ApplyMapTint(uint8_t mode) {
  if (mode == MapTintMode) return;
  MapTintMode = mode;
  for (int x = 0; x < MapWidth(); ++x)
    for (int y = 0; y < MapHeight(); ++y) {
      const int v = MapTintDims(x, y) ? 180 : 255;
      TMap& cell = Cell(x, y);
      auto tint = [v](plat::TSprite* s) {
        if (!s || s->IsDead()) return;
        s->Red = s->Green = s->Blue = s->Alpha = v;
      };
      tint(Ground(x, y));
      tint(cell.MapObject);
      tint(cell.ZooObject);
    }
  BackgroundDirty = true;
}

// --- The object panel --------------------------------------------------------------------------------

void OpenObjectDisplay(TZooObject* object) {
  CloseObjectDisplay();
  if (!object || !Gui || object->IsDead() || object->properties.ID < 0 || !HasPanel(object)) return;
  TObjectDisplays* d = DisplaysOf(object, true);
  if (IsResearchBuilding(object)) UpdateResearch(*d);
  BuildPanel(*d);
  gPanelObjectID = object->properties.ID;
  UpdatePanel(*d);
}

// The ID is cleared before the lookup, so it is reset even when there is no entry. The coin and a
// running research panel stay.
void CloseObjectDisplay() {
  auto it = gDisplays.find(gPanelObjectID);
  gPanelObjectID = -1;
  if (it == gDisplays.end()) return;
  DropPanel(it->second);
  // An idle building's research panel showed only because it was selected.
  if (it->second.research && it->second.object->properties.researchAnimalID < 0) DropResearch(it->second);
  ForgetIfEmpty(it->first);
}

// nullptr when no panel is open.
TGUIeWindow* ObjectDisplayWindow() {
  auto it = gDisplays.find(gPanelObjectID);
  return it == gDisplays.end() ? nullptr : it->second.panel;
}

// nullptr when no panel is open, even if an entry with a coin or research panel remains.
TZooObject* ObjectDisplayObject() {
  auto it = gDisplays.find(gPanelObjectID);
  return it == gDisplays.end() || !it->second.panel ? nullptr : it->second.object;
}

// --- Coins and research panels --------------------------------------------------------------------------

void ShowPointsDisplays(bool on) {
  gAnimalCoins = on;
  SyncAnimalDisplays();
  if (!on) {
    CloseObjectDisplay();
    for (auto& [id, d] : gDisplays) DropCoin(d);
    for (auto it = gDisplays.begin(); it != gDisplays.end();)
      if (!it->second.panel && !it->second.coin && !it->second.research)
        it = gDisplays.erase(it);
      else
        ++it;
    return;
  }
  if (!ZooObjectList || !Gui) return;
  for (TZooObject* o : ZooObjectList->Items()) {
    const TZooObjectData* def = o->Def();
    if (!def || o->IsDead() || !HasCoin(*def) || o->properties.ID < 0) continue;
    TObjectDisplays* d = DisplaysOf(o, true);
    if (!d->coin) BuildCoin(*d);
    UpdateCoin(*d);
  }
}

TGUIeWindow* PointsCoin(int32_t id) {
  auto it = gDisplays.find(id);
  return it == gDisplays.end() ? nullptr : it->second.coin;
}

TGUIeImage* ResearchPanelOf(int32_t id) {
  auto it = gDisplays.find(id);
  return it == gDisplays.end() ? nullptr : it->second.research;
}

// With on, running buildings and the selected one get a research panel, and idle unselected
// buildings lose theirs. With off, every research panel goes. UpdateMapDisplays only updates
// panels that already exist.
void ShowResearchPanels(bool on) {
  if (!on) {
    for (auto& [id, d] : gDisplays) DropResearch(d);
    for (auto it = gDisplays.begin(); it != gDisplays.end();)
      if (!it->second.panel && !it->second.coin && !it->second.research)
        it = gDisplays.erase(it);
      else
        ++it;
    return;
  }
  if (!ZooObjectList || !Gui) return;
  for (TZooObject* o : ZooObjectList->Items()) {
    if (o->IsDead() || !IsResearchBuilding(o) || o->properties.ID < 0) continue;
    const bool running = o->properties.researchAnimalID >= 0;
    const bool selected = o->properties.ID == gPanelObjectID;
    if (running || selected) {
      UpdateResearch(*DisplaysOf(o, true));
    } else if (TObjectDisplays* d = DisplaysOf(o, false)) {
      DropResearch(*d);
      ForgetIfEmpty(o->properties.ID);
    }
  }
}

// --- The animals' bubbles and coins ----------------------------------------------------------

std::array<int, 8> AnimalNeedPatterns(const TAnimal& a) {
  const TAnimalProperties& p = a.properties;
  // Bad, warning or good by the thresholds of each need.
  auto state = [](bool bad, bool warning, int badPattern, int warningPattern, int goodPattern) {
    return bad ? badPattern : warning ? warningPattern : goodPattern;
  };
  return {
      p.female ? 26 : 25,
      state(p.health < 20, p.health < 90 || p.ill, 8, 16, 0),
      state(p.morale < 20, p.morale < 90, 9, 17, 1),
      state(p.age >= 90, p.age >= 80 || p.age < 20, 10, 18, 2),
      state(p.noFood || p.fed < 20, p.fed < 50, 11, 19, 3),
      state(p.habitat < 20, p.habitat < 90, 12, 20, 4),
      state(GameState.gameTime >= p.nextBreeding, !p.isBreeding, 13, 21, 5),
      !p.canRehab                      ? 24
      : p.rehabDoneMessage             ? 15
      : !(p.rehabStarted && p.isRehab) ? 23
                                       : 7,
  };
}

void ShowAnimalBubbles(bool on) {
  gAnimalBubbles = on;
  SyncAnimalDisplays();
}

bool AnimalBubblesOn() {
  return gAnimalBubbles;
}

// nullptr when the animal has no bubble.
TGUIeImage* AnimalBubble(int32_t animalID) {
  auto it = gAnimalDisplays.find(animalID);
  return it == gAnimalDisplays.end() ? nullptr : it->second.bubble;
}

// nullptr when the animal has no coin.
TGUIeWindow* AnimalCoin(int32_t animalID) {
  auto it = gAnimalDisplays.find(animalID);
  return it == gAnimalDisplays.end() ? nullptr : it->second.coin;
}

// Drops one animal's displays at once instead of waiting for the next sync to find the animal
// gone.
void CloseAnimalDisplays(int32_t animalID) {
  auto it = gAnimalDisplays.find(animalID);
  if (it == gAnimalDisplays.end()) return;
  DropBubble(it->second);
  DropAnimalCoin(it->second);
  gAnimalDisplays.erase(it);
}

// --- The guests' bubbles ----------------------------------------------------------------------

std::array<int, 6> GuestNeedPatterns(const TGuest& guest) {
  const TGuestProperties& p = guest.SpecProperties;
  const float low = CurrentGameplay().Single(kGuestLowNeed);
  // Bad, warning and good patterns of a need: bad + 7 warns, bad - 7 is good.
  auto state = [low](int value, int bad) {
    return static_cast<float>(value) <= low ? bad : value <= 80 ? bad + 7 : bad - 7;
  };
  return {state(p.food, 7),   state(p.water, 8), state(p.gift, 9), state(p.toilet, 10),
          state(guest.CalculateBonusPrettyZoo(), 11), state(p.excitement, 12)};
}

void ShowGuestBubbles(bool on) {
  gGuestBubbles = on;
  SyncGuestDisplays();
}

bool GuestBubblesOn() {
  return gGuestBubbles;
}

// nullptr when the guest has no bubble.
TGUIeImage* GuestBubble(int32_t guestID) {
  auto it = gGuestDisplays.find(guestID);
  return it == gGuestDisplays.end() ? nullptr : it->second.bubble;
}

// Drops one guest's bubble at once instead of waiting for the next sync.
void CloseGuestDisplays(int32_t guestID) {
  auto it = gGuestDisplays.find(guestID);
  if (it == gGuestDisplays.end()) return;
  DropGuestBubble(it->second);
  gGuestDisplays.erase(it);
}

// Runs each frame. The open panel follows its object. While the points toggle is down,
// ShowPointsDisplays also syncs the animals; otherwise only the animal sync runs, and the object
// coins are left as they are. Every existing research panel is updated.
void UpdateMapDisplays() {
  if (!Gui) return;
  auto it = gDisplays.find(gPanelObjectID);
  if (it != gDisplays.end() && it->second.panel) UpdatePanel(it->second);
  // Coins (of objects and animals) and bubbles follow their owners.
  if (ToggleDown(Hud.CollectedPointsButton))
    ShowPointsDisplays(true);
  else
    SyncAnimalDisplays();
  SyncGuestDisplays();
  for (auto& [id, d] : gDisplays)
    if (d.research) UpdateResearch(d);
}

// Drops everything of one object and clears the panel ID when that object's panel was open.
void CloseZooObjectDisplays(int32_t id) {
  auto it = gDisplays.find(id);
  if (it == gDisplays.end()) return;
  DropPanel(it->second);
  DropCoin(it->second);
  DropResearch(it->second);
  gDisplays.erase(it);
  if (gPanelObjectID == id) gPanelObjectID = -1;
}

// Removes every display and resets the switches. MapTintMode goes to 0 without retinting any
// sprite, so a following ApplyMapTint(0) does nothing.
void RemoveAllMapDisplays() {
  for (auto& [id, d] : gDisplays) {
    DropPanel(d);
    DropCoin(d);
    DropResearch(d);
  }
  gDisplays.clear();
  gPanelObjectID = -1;
  for (auto& [id, d] : gAnimalDisplays) {
    DropBubble(d);
    DropAnimalCoin(d);
  }
  gAnimalDisplays.clear();
  gAnimalBubbles = gAnimalCoins = false;
  for (auto& [id, d] : gGuestDisplays) DropGuestBubble(d);
  gGuestDisplays.clear();
  gGuestBubbles = false;
  MapTintMode = 0;
}
