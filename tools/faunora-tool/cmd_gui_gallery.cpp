// faunora-tool gui-gallery --out FILE.png [--data DIR]
//
// Draws one of each GUI element in its states with the real content (DATA/graphics/faunora.asvf,
// objects/gui.asvf and fonts.asvf) on a headless device: windows with headers and skins,
// buttons up / hover / down / disabled, labels (plain, highlighted, wrapped with line breaks,
// with icons), a name input with its cursor, spin edits in the four styles, progress bars,
// charts, a hint, a message box and a confirmation dialog. The dialogs' full-screen click
// blockers are hidden so that everything else stays readable.
#include <cstdio>
#include <string>
#include <vector>

#include "command.h"
#include "gui/gui.h"
#include "platform/archive.h"
#include "platform/canvas.h"
#include "platform/device.h"
#include "platform/fonts.h"
#include "platform/images.h"

namespace {

constexpr int kWidth = 1460;
constexpr int kHeight = 1000;

// Registers every image record of an archive under prefix + key.
int AddImages(plat::TImageList& images, const plat::TArchive& archive, const std::string& prefix) {
  int n = 0;
  for (int i = 0; i < archive.RecordCount(); ++i)
    if (archive.Type(i) == plat::RecordKind::Image &&
        images.AddFromArchive(archive, i, prefix + archive.Key(i)))
      ++n;
  return n;
}

TGUIeWindow* Panel(float x, float y, int w, int h, uint8_t skin, const std::string& title) {
  auto* win = new TGUIeWindow(x, y, w, h, -1, nullptr, skin, title, true, false, false);
  win->MouseDownEvent = TGUIMouseEvents::DragCloseClick;
  win->MouseUpEvent = TGUIMouseEvents::DragRelease;
  Gui->Add(win);
  return win;
}

TGUIeLabel* Caption(TGUIObject* parent, float x, float y, const std::string& text, uint8_t skin = 7) {
  auto* l = new TGUIeLabel(x, y, skin, text);
  parent->container->Add(l);
  return l;
}

// A row of one button in its four states with a caption under each.
void ButtonStates(TGUIObject* parent, float x, float y, plat::TImage* image, int base, int step) {
  const char* names[] = {"up", "hover", "down", "disabled"};
  for (int s = 0; s < 4; ++s) {
    auto* b = new TGUIeButton(x + s * step, y, 255, image, base);
    if (s == 1) b->ImageChangeHoover();
    if (s == 2) b->ImageChangeClickNoSound();
    if (s == 3) b->SetButtonEnabled(false);
    parent->container->Add(b);
    Caption(parent, x + s * step, y + b->Height + 2, names[s]);
  }
}

int RunGuiGallery(const std::vector<std::string>& args) {
  std::string out, data = "DATA";
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--out" && i + 1 < args.size()) {
      out = args[++i];
    } else if (args[i] == "--data" && i + 1 < args.size()) {
      data = args[++i];
    } else {
      std::fprintf(stderr, "gui-gallery: unexpected argument %s\n", args[i].c_str());
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: faunora-tool gui-gallery --out FILE.png [--data DIR]\n");
    return 2;
  }

  std::string error;
  plat::TDevice device;
  if (!device.CreateHeadless(kWidth, kHeight, error)) {
    std::fprintf(stderr, "gui-gallery: %s\n", error.c_str());
    return 1;
  }
  const int target = device.AddRenderTarget(kWidth, kHeight, plat::TPixelFormat::A8R8G8B8);
  plat::TImageList images(device);
  plat::TFontList fonts(images, device.Canvas());

  // Content: a missing archive is reported, and its pictures are simply not drawn.
  plat::TArchive mainArchive, guiArchive, fontArchive;
  const std::string graphics = data + "/graphics/";
  if (mainArchive.Open(graphics + "faunora.asvf", error))
    AddImages(images, mainArchive, "");
  else
    std::fprintf(stderr, "gui-gallery: %s\n", error.c_str());
  if (guiArchive.Open(graphics + "objects/gui.asvf", error))
    AddImages(images, guiArchive, "gui.asvf");
  else
    std::fprintf(stderr, "gui-gallery: %s\n", error.c_str());
  int font = -1;
  if (fontArchive.Open(graphics + "fonts.asvf", error)) {
    AddImages(images, fontArchive, "");
    font = fonts.InsertFromArchive(fontArchive, "font-normal.xml", "font-normal.image", &error);
    if (font < 0)
      std::fprintf(stderr, "gui-gallery: %s\n", error.c_str());
    else
      fonts.SetKerning(font, -1);
  } else {
    std::fprintf(stderr, "gui-gallery: %s\n", error.c_str());
  }

  Gui = new TGUI(&fonts, font < 0 ? 0 : font, &device.Canvas());
  Gui->Images = &images;
  Gui->ClientWidth = kWidth;
  Gui->ClientHeight = kHeight;

  plat::TImage* icons = images.Find("gui_icons_20x20");

  // Buttons in their four states, on a window with a title strip and close box.
  TGUIeWindow* buttons = Panel(20, 20, 330, 270, 2, "Buttons");
  ButtonStates(buttons, 35, 48, images.Find("btn_64x32"), 0, 72);
  ButtonStates(buttons, 35, 105, images.Find("hud_64x64"), 8, 72);
  ButtonStates(buttons, 35, 195, images.Find("gui_buttons_44x44"), 0, 72);

  // Labels: plain, highlighted, flashing, wrapped with line breaks, and icon rows.
  TGUIeWindow* labels = Panel(370, 20, 340, 270, 11, "Labels");
  Caption(labels, 385, 48, "Plain label, skin 11", 11);
  Caption(labels, 385, 68, "Highlighted label", 11)->highlight = true;
  auto* wrapped = new TGUIeFragmentedLabel(385, 95, 300, 120, 11,
                                           "A wrapped block of text that runs over more than one line. <br> "
                                           "After a line break: the lions are hungry and the visitors want "
                                           "ice-cream, Zürich café.");
  labels->container->Add(wrapped);
  auto* row1 = new TGUIeIconLabel(385, 225, 7, "1200", icons, 1, "price");
  labels->container->Add(row1);
  auto* row2 = new TGUIeIconLabel(385, 252, 7, "Savanna", icons, 37, "continent");
  labels->container->Add(row2);
  auto* row3 = new TGUIeIconLabel(540, 225, 7, "Lion", icons, 0, "species");
  labels->container->Add(row3);

  // Spin edits: clock time, number, list entry, and the cage-page style with a suffix.
  TGUIeWindow* spins = Panel(730, 20, 330, 270, 7, "Spin edits");
  plat::TImage* arrows = images.Find("btn_16x16");
  auto* clock = new TGUIeSpinEdit(745, 57, 7, arrows, 0, 4, 1);
  spins->container->Add(clock);
  clock->SetValue(9 * 60 + 35);
  Caption(spins, 835, 67, "style 1: time");
  auto* number = new TGUIeSpinEdit(745, 102, 7, arrows, 0, 4, 2);
  spins->container->Add(number);
  number->SetValue(42);
  Caption(spins, 835, 112, "style 2: number");
  auto* list = new TGUIeSpinEdit(745, 147, 7, arrows, 0, 4, 3, 120, 34);
  list->valueList = {"English", "Deutsch", "Français"};
  spins->container->Add(list);
  list->SetValue(2);
  Caption(spins, 875, 157, "style 3: list");
  auto* percent = new TGUIeSpinEdit(745, 197, 3, arrows, 0, 4, 4, 90, 18);
  percent->Step = 5;
  percent->valueSuffix = std::string(1, '%');  // a literal here trips a false -Wrestrict in g++ 12
  spins->container->Add(percent);
  percent->SetValue(65);
  Caption(spins, 845, 197, "style 4: percent");
  auto* hidden = new TGUIeSpinEdit(745, 227, 2, arrows, 0, 4, 2, -1, -1, true);
  spins->container->Add(hidden);
  hidden->SetValue(7);
  Caption(spins, 835, 237, "no arrows");

  // Window skins: background, highlight, disabled, flashing, see-through.
  TGUIeWindow* skins = Panel(1080, 20, 360, 270, 4, "Skins");
  const uint8_t skinRow[] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12};
  for (int i = 0; i < 12; ++i) {
    auto* w = new TGUIeWindow(1095 + (i % 6) * 56, 52 + (i / 6) * 60, 48, 48, -1, nullptr, skinRow[i], "",
                              false, false, false);
    skins->container->Add(w);
    Caption(skins, 1099 + (i % 6) * 56, 56 + (i / 6) * 60, std::to_string(skinRow[i]),
            skinRow[i] < 4 ? 7 : 0);
  }
  auto* high = new TGUIeWindow(1095, 177, 100, 40, -1, nullptr, 2, "", false, false, false);
  high->highLight = true;
  skins->container->Add(high);
  Caption(skins, 1100, 187, "highlight", 2)->highlight = true;
  auto* disabled = new TGUIeWindow(1205, 177, 100, 40, -1, nullptr, 2, "", false, false, false);
  disabled->ObjectEnabled = false;
  skins->container->Add(disabled);
  Caption(skins, 1210, 187, "disabled", 1);
  auto* flashing = new TGUIeWindow(1315, 177, 110, 40, -1, nullptr, 2, "", false, false, false);
  flashing->Flash = true;
  skins->container->Add(flashing);
  Caption(skins, 1320, 187, "flashing", 4);
  auto* seeThrough = new TGUIeWindow(1095, 230, 330, 25, -1, nullptr, 20, "", false, false, false);
  skins->container->Add(seeThrough);
  Caption(skins, 1100, 234, "skin 20: frame only");

  // Two charts (a week of visitors and of income) and their captions.
  TGUIeWindow* charts = Panel(20, 310, 500, 230, 7, "Charts");
  const std::vector<int32_t> visitors = {120, 180, 90, 240, 310, 280, 150};
  const std::vector<int32_t> income = {800, 450, 1200, 950, 0, 600, 1400};
  auto* c1 = new TGUIeChart(165, 340, 315, 76, 7, visitors);
  charts->container->Add(c1);
  charts->container->Add(new TGUIeFragmentedLabel(40, 350, 95, 64, 7, "Visitors per day"));
  auto* c2 = new TGUIeChart(165, 440, 315, 76, 11, income);
  charts->container->Add(c2);
  charts->container->Add(new TGUIeFragmentedLabel(40, 450, 95, 64, 11, "Income per day"));

  // Progress bars: plain, with text, with min / max and with the frame picture.
  TGUIeWindow* bars = Panel(540, 310, 420, 230, 7, "Progress bars");
  plat::TImage* barFrame = images.Find("gui.asvfprogressbar_220x20");
  bars->container->Add(
      new TGUIeProgressbar(560, 345, 0, 220, 20, 0, 100, 85, false, "%", "", true, false, barFrame));
  bars->container->Add(
      new TGUIeProgressbar(560, 375, 4, 220, 20, 0, 100, 45, false, "%", "", true, false, barFrame));
  bars->container->Add(
      new TGUIeProgressbar(560, 405, 3, 220, 20, 0, 100, 10, false, "%", "", true, false, barFrame));
  bars->container->Add(
      new TGUIeProgressbar(560, 435, 2, 220, 20, 0, 100, 60, false, "", "researching", true));
  bars->container->Add(new TGUIeProgressbar(560, 470, 7, 220, 20, 0, 500, 320, true, "", "", true));
  Caption(bars, 800, 348, "good");
  Caption(bars, 800, 378, "warning");
  Caption(bars, 800, 408, "bad");
  Caption(bars, 800, 438, "text");
  Caption(bars, 560, 505, "with min and max");

  // A hint and an animated coin.
  Gui->Add(new TGUIeHint(990, 320, 0,
                         "Hint window: <br> the hint text wraps at 400 pixels and follows the pointer."));
  auto* coin = new TGUIeAnimatedImage(1000, 440, images.Find("gui.asvfmoney_35x35"), 18, 18, 1.0f, 0, -1);
  Gui->Add(coin);
  auto* coinLabel = new TGUIeLabel(1045, 448, 7, "animated image");
  Gui->Add(coinLabel);

  // The two dialogs, moved apart; their click blockers hidden.
  plat::TImage* bigIcons = images.Find("gui_64x64");
  plat::TImage* yesNo = images.Find("btn_64x32");
  auto* box = new TGUIeMessageBox(3, -1, nullptr, 0, bigIcons, yesNo, 0, -1, "Message",
                                  "Not enough money to build this cage. <br> Sell an animal or wait for the "
                                  "visitors to pay.",
                                  images.Find("gui.asvfbtn_close_32x32"), 0);
  Gui->Add(box);
  box->SetPosition(20, 580);
  box->clickBlock->SetObjectVisible(false);
  auto* confirm = new TGUIpConfirmBuy(7, -1, nullptr, 0, bigIcons, yesNo, 0, 4, "Confirmation",
                                      "Do you want to buy this animal?", 51, 0, 1, "Lea", "Lion (female)",
                                      "1200", "name", "species", "price", true);
  Gui->Add(confirm);
  confirm->SetPosition(740, 580);
  confirm->clickBlock->SetObjectVisible(false);
  Gui->TextInput("na");  // typed into the name line; the cursor follows
  confirm->yesButton->ImageChangeHoover();

  Gui->Render(&device, target);
  device.RenderBackBuffer(
      [&] {
        // A grass-like backdrop so that translucent skins show.
        for (int y = 0; y < kHeight; y += 40)
          for (int x = 0; x < kWidth; x += 40)
            device.Canvas().FillRect(plat::TRectF{float(x), float(y), 40, 40},
                                     ((x + y) / 40) % 2 ? 0xFF3C6E2E : 0xFF447A34);
        device.Canvas().DrawTarget(target, plat::TRectF{0, 0, float(kWidth), float(kHeight)});
      },
      0xFF000000);
  const bool ok = device.SaveToPng(-1, out, error);
  delete Gui;
  Gui = nullptr;
  if (!ok) {
    std::fprintf(stderr, "gui-gallery: %s\n", error.c_str());
    return 1;
  }
  std::printf("gui-gallery: %s\n", out.c_str());
  return 0;
}

FaunoraToolCommand gGuiGallery("gui-gallery", "gui-gallery --out FILE.png [--data DIR]", RunGuiGallery);

}  // namespace
