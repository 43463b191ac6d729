// gui_mockup --data DIR --out PREFIX
//
// Lays the GUI pictures out the way the HUD and the panels use them, with the real toolkit, skins
// and font, and writes three screens for a person to look at:
//   PREFIX-hud.png    the HUD with its figures, the animal page of the status panel and a message box
//   PREFIX-panels.png the buy panel list rows, the keeper and advertise rows and a confirmation with
//                     its name input line
//   PREFIX-menu.png   the main menu page (one button disabled), the daily report and its info box
//   PREFIX-goals.png  the goals window, the research panel on the map and a buy panel column
//   PREFIX-windows.png the rescue window, the mission panel and the credits
// The texts sit where the panels put them, in the skins the panels give them.
#include <cstdio>
#include <string>
#include <vector>

#include "gui/gui.h"
#include "platform/archive.h"
#include "platform/canvas.h"
#include "platform/device.h"
#include "platform/fonts.h"
#include "platform/images.h"

namespace {

// Size of the headless device, of its render target and of every saved screen. The backdrop tiles,
// the stretched menu background and the build number's corner position are all derived from these
// two values.
constexpr int kWidth = 1280;
constexpr int kHeight = 860;

// The three archives are opened once in main and stay open for the whole run, while their images
// are registered and every screen is drawn.
struct Content {
  plat::TArchive main, gui, fonts;
};

// Registers each image record of the archive under prefix plus record key and skips records of
// other kinds. With the prefix "gui.asvf", a record "report_858x642" becomes
// "gui.asvfreport_858x642", which is the name the screen builders pass to GuiFindImage.
void AddImages(plat::TImageList& images, const plat::TArchive& archive, const std::string& prefix) {
  for (int i = 0; i < archive.RecordCount(); ++i)
    if (archive.Type(i) == plat::RecordKind::Image)
      images.AddFromArchive(archive, i, prefix + archive.Key(i));
}

// Looks the picture up by its registered name and attaches it to the parent's container, or
// directly to the global Gui when parent is null. Gui must already exist, so this only works
// inside a screen builder run from main's loop.
TGUIeImage* Picture(TGUIObject* parent, float x, float y, const std::string& name, int pattern = 0) {
  auto* img = new TGUIeImage(x, y, GuiFindImage(name), pattern);
  if (parent)
    parent->container->Add(img);
  else
    Gui->Add(img);
  return img;
}

// Same attachment rule as Picture. The label is returned so callers can read its measured Width or
// Height and move it afterwards.
TGUIeLabel* Label(TGUIObject* parent, float x, float y, uint8_t skin, const std::string& text) {
  auto* l = new TGUIeLabel(x, y, skin, text);
  if (parent)
    parent->container->Add(l);
  else
    Gui->Add(l);
  return l;
}

// A zero-sized window at the origin that only groups the parts of one screen. Its Z value sets how
// the holders stack against each other: HUD 1000, panels 5000, goals and rescue 5500, menu 10000,
// report 10001.
TGUIeWindow* Holder(int z) {
  auto* w = new TGUIeWindow(0, 0, 0, 0, -1, nullptr, 255, "", false, true, true);
  w->Z = z;
  Gui->Add(w);
  return w;
}

void Hud() {
  TGUIeWindow* hud = Holder(1000);
  Picture(hud, 0, 0, "hud_765x120");
  Picture(hud, 0, 120, "hud_100x643");
  plat::TImage* main = GuiFindImage("hud_64x64");
  // Nine side buttons at 70 px steps from y 118. Button i uses pattern 4 * i of hud_64x64, so the
  // patterns run 0, 4, …, 32.
  for (int i = 0; i < 9; ++i) hud->container->Add(new TGUIeButton(2, 118 + 70 * i, 255, main, 4 * i));
  plat::TImage* toggles = GuiFindImage("gui_buttons_44x44");
  const int tx[7] = {177, 228, 279, 345, 396, 447, 513};
  const int tp[7] = {0, 4, 16, 8, 12, 20, 24};
  for (int i = 0; i < 7; ++i) hud->container->Add(new TGUIeButton(tx[i], 57, 255, toggles, tp[i]));
  hud->container->Add(new TGUIeButton(5, 3, 255, GuiFindImage("gui_buttons_83x81"), 0));
  for (int i = 0; i < 3; ++i)
    hud->container->Add(new TGUIeButton(87, 3 + 27 * i, 255, GuiFindImage("gui_buttons_36x27"), 4 * i));
  const char* values[8] = {"Day 12 Tue", "14:35", "128450", "1375", "9", "312", "27", "11"};
  const int lx[4] = {205, 345, 487, 628};
  // Two figures share each display well: i / 2 picks the column and odd i takes the lower row. For
  // example, i = 5 gives x 487, y 30 and the text "312". These are the same wells that the HUD
  // rows of the contrast table sample.
  for (int i = 0; i < 8; ++i) Label(hud, lx[i / 2], (i % 2) ? 30 : 9, 7, values[i]);
}

void StatusAnimalPage() {
  TGUIeWindow* panel = Holder(5000);
  const float X = 102, Y = 162;
  Picture(panel, X, Y, "gui_window_303x520");
  Picture(panel, X + 30, Y + 30, "gui_images_240x171", 2);
  plat::TImage* icons = GuiFindImage("gui_icons_20x20");
  plat::TImage* frame = GuiFindImage("gui.asvfprogressbar_220x20");
  const int barSkin[7] = {0, 2, 0, 1, 3, 0, 4};
  const int barValue[7] = {95, 70, 40, 35, 10, 100, 0};
  // Nine rows on 25 px steps. Rows 0 and 1 are name labels. Rows 2 to 8 get an icon (pattern 18 +
  // r) and a bar, whose skin and value come from index r - 2 of the seven-entry tables.
  for (int r = 0; r < 9; ++r) {
    Picture(panel, X + 28, Y + 209 + 25 * r, "hud_244x24");
    if (r < 2) {
      panel->container->Add(
          new TGUIeIconLabel(X + 30, Y + 211 + 25 * r, 7, r ? "Lion (female)" : "Leana", icons, r ? 19 : 51));
    } else {
      Picture(panel, X + 30, Y + 211 + 25 * r, "gui_icons_20x20", 18 + r);
      // Only the last row, r = 8, whose value is 0, gets the "not possible" text. The other bars
      // pass an empty string.
      panel->container->Add(new TGUIeProgressbar(X + 50, Y + 211 + 25 * r, barSkin[r - 2], 220, 20, 0, 100,
                                                 barValue[r - 2], false, "%", r == 8 ? "not possible" : "",
                                                 true, false, frame));
    }
  }
  plat::TImage* buttons = GuiFindImage("gui_buttons_32x32_panel");
  // Four bottom buttons at x offsets 30, 99, 168 and 237, each with its own pattern of the 32x32
  // sheet, all on the row Y + 449.
  const int bx[4] = {30, 99, 168, 237}, bp[4] = {4, 12, 0, 8};
  for (int i = 0; i < 4; ++i) panel->container->Add(new TGUIeButton(X + bx[i], Y + 449, 255, buttons, bp[i]));
  // The close button sits 34 px in from the right edge of the 303 px wide window, level with its
  // top.
  panel->container->Add(new TGUIeButton(X + 303 - 34, Y, 255, GuiFindImage("gui.asvfbtn_close_32x32"), 0));
}

// The message box is added straight to Gui without a holder. Its text contains a "<br>" marker
// between the two sentences.
void MessageBox() {
  auto* box = new TGUIeMessageBox(3, -1, nullptr, 0, GuiFindImage("gui_64x64"), GuiFindImage("btn_64x32"), 0,
                                  -1, "Message",
                                  "Not enough money to cure this animal. <br> Sell an animal or wait for the "
                                  "visitors to pay.");
  Gui->Add(box);
}

void BuyAndStatusRows() {
  TGUIeWindow* buy = Holder(5000);
  const float X = 89 + 100, Y = 165;  // content window, as the buy panel places it beside its column
  // The window picture begins 27 px left of and 32 px above the content origin, so the rows below
  // are placed relative to the content rather than the frame.
  Picture(buy, X - 27, Y - 32, "gui_window_494x537");
  plat::TImage* icons = GuiFindImage("gui_icons_20x20");
  const char* lines[3] = {"Lion", "2400", "1.5"};
  for (int row = 0; row < 3; ++row) {
    // Product rows are 144 px apart. In each row, three info strips follow on 26 px steps, and
    // each label is drawn 2 px right of and below its strip's corner.
    const float ry = Y + 20 + 144 * row;
    buy->container->Add(new TGUIeButton(X + 10, ry, 255, GuiFindImage("btn_selectbg_128x128"), 0));
    for (int k = 0; k < 3; ++k) {
      Picture(buy, X + 146, ry + 4 + 26 * k, "hud_294x24");
      buy->container->Add(new TGUIeIconLabel(X + 148, ry + 6 + 26 * k, 7, lines[k], icons, k));
    }
  }
  // keeper and advertise rows of the status panel on its shorter window
  TGUIeWindow* status = Holder(5000);
  const float SX = 700, SY = 130;
  Picture(status, SX, SY, "gui_window_303x481");
  for (int i = 0; i < 2; ++i) {
    // Keeper item windows: i = 0 uses skin 3 and i = 1 uses skin 7. These match the "chosen keeper
    // item" and "keeper item" entries of the contrast table. Each window is added to the container
    // ahead of its two strips and its label.
    auto* item =
        new TGUIeWindow(SX + 28, SY + 233 + 55 * i, 246, 51, -1, nullptr, i ? 7 : 3, "", false, false, false);
    status->container->Add(item);
    Picture(status, SX + 29, SY + 234 + 55 * i, "hud_244x24");
    Picture(status, SX + 29, SY + 259 + 55 * i, "hud_244x24");
    status->container->Add(
        new TGUIeIconLabel(SX + 31, SY + 236 + 55 * i, 7, i ? "Mia" : "Tom", icons, 15 + 36 * i));
  }
  for (int i = 0; i < 2; ++i) {
    // Advertise rows start at SY + 345 and repeat every 60 px. The name and the price are 21 px
    // apart and both use skin 2, matching the three advertisement areas sampled on
    // gui_window_303x481.
    const float ry = SY + 345 + 60 * i;
    status->container->Add(new TGUIeIconLabel(SX + 75, ry, 2, "Radio spot", icons, 47));
    status->container->Add(new TGUIeIconLabel(SX + 75, ry + 21, 2, i ? "2000" : "1000", icons, 48));
  }
  auto* confirm = new TGUIpConfirmBuy(7, -1, nullptr, 0, GuiFindImage("gui_64x64"), GuiFindImage("btn_64x32"),
                                      0, 4, "Confirmation", "Do you want to rename this animal?", 51, 19, 1,
                                      "Leana", "Lion (female)", "1200", "name", "species", "price", true);
  Gui->Add(confirm);
  // The confirmation is added to Gui first and moved afterwards. TextInput("na") is called only
  // once the prompt is in place.
  confirm->SetPosition(300, 560);
  Gui->TextInput("na");
}

void MenuAndReport() {
  TGUIeWindow* menu = Holder(10000);
  // The menu background is stretched over the whole kWidth by kHeight screen with a white tint, so
  // nothing of the backdrop shows through it.
  menu->container->Add(
      new TGUIeImage(0, 0, GuiFindImage("mainbg-bg"), 0, "", false, plat::clWhite, kWidth, kHeight));
  const float MX = 60, MY = 100;
  Picture(menu, MX, MY, "gui_window_335x543");
  Picture(menu, MX, MY, "main_logo");
  plat::TImage* btn = GuiFindImage("main_btn");
  const char* texts[7] = {"Continue Game", "New Game", "Load Game", "Save Game",
                          "Settings",      "Credits",  "Quit"};
  const int ys[7] = {154, 195, 259, 300, 359, 400, 459};
  for (int i = 0; i < 7; ++i) {
    // Buttons are centred on the 335 px window: MX + (335 - pattern width) / 2.
    auto* b = new TGUIeButton(MX + (335 - btn->PatternWidth()) / 2.0f, MY + ys[i], 255, btn, 0);
    menu->container->Add(b);
    // Only "Save Game" (i = 3) is disabled and gets the skin 4 label, matching "menu disabled
    // button label". "New Game" (i = 1) shows the hover image instead.
    if (i == 3) b->SetButtonEnabled(false);
    if (i == 1) b->ImageChangeHoover();
    TGUIeLabel* l = Label(menu, 0, MY + ys[i] + 8, i == 3 ? 4 : 7, texts[i]);
    // The label is created first to learn its Width, then centred on the window. For example,
    // Width 100 gives x = 60 + 167.5 - 50 = 177.5, at 8 px below the button top.
    l->SetPosition(MX + 335 / 2.0f - l->Width / 2.0f, MY + ys[i] + 8);
  }
  TGUIeLabel* build = Label(menu, 0, 0, 7, "build 641");
  // Measured the same way, the build number is pinned 5 px in from the bottom right corner of the
  // screen.
  build->SetPosition(kWidth - build->Width - 5, kHeight - build->Height - 5);

  // the daily report with its info box (no time stamps)
  TGUIeWindow* report = Holder(10001);
  const float RX = 410, RY = 110;
  Picture(report, RX, RY, "gui.asvfreport_858x642");
  TGUIeLabel* title = Label(report, 0, RY + 40, 7, "Daily report - Day 12 Tuesday");
  // The title is centred on x 429, the middle of the 858 px report.
  title->SetPosition(RX + 429 - title->Width / 2.0f, RY + 40);
  const int rowY[6] = {120, 155, 190, 235, 270, 330};
  const char* rows[6] = {"Animal points", "Vendor points",  "Bonus points",
                         "Total income",  "Total expenses", "Balance"};
  for (int i = 0; i < 6; ++i) {
    Label(report, RX + 28, RY + rowY[i], 7, rows[i]);
    // Values use skin 1 and carry a trailing space. Each difference starts with a space and sits
    // after an up or down arrow that alternates with i % 2.
    Label(report, RX + 600, RY + rowY[i], 1, std::to_string(1200 + 37 * i) + " ");
    Picture(report, RX + 700, RY + rowY[i], "gui.asvfarrow_18x20", i % 2);
    std::string difference = " ";
    difference += std::to_string(40 + 3 * i);
    Label(report, RX + 720, RY + rowY[i], 7, difference);
  }
  // The info box occupies the lower part of the report, starting 228 px above the report's bottom
  // edge. Four 38 px lines plus 5 px give its height of 157.
  const float IX = RX + 29, IY = RY + 642 - 228;
  auto* box = new TGUIeWindow(IX, IY, 800, 4 * 38 + 5, -1, nullptr, 7, "", false, false, false);
  report->container->Add(box);
  for (int i = 0; i < 4; ++i) {
    const float t = IY + 38 * i;
    // The second line (i == 1) uses skin 9, like the "info important lines" entry of the contrast
    // table. Every other line uses skin 7, and each line has a 34 px skin 7 square for its icon.
    report->container->Add(
        new TGUIeWindow(IX + 2, t + 2, 800 - 21, 38, -1, nullptr, i == 1 ? 9 : 7, "", false, false, false));
    report->container->Add(new TGUIeWindow(IX + 4, t + 4, 34, 34, -1, nullptr, 7, "", false, false, false));
    Label(report, IX + 42, t + 5, 7, i == 1 ? "Some animals are hungry." : "The habitat is fine.");
    Label(report, IX + 42, t + 21, 7, "Feed them more often: ");
    Label(report, IX + 200, t + 21, 1, "Lions");
  }
  // The frame picture is placed 6 px up and left of the box and is added to the container after
  // all the line windows.
  Picture(report, IX - 6, IY - 6, "gui.asvfinfo_frame_812x163");
  report->container->Add(new TGUIeButton(RX + 429 - 11, RY + 642 - 61, 255, GuiFindImage("btn_64x32"), 0));
}

void GoalsAndResearch() {
  TGUIeWindow* goals = Holder(5500);
  const float GX = 10, GY = 10;
  Picture(goals, GX, GY, "gui.asvfgui_achiev_844x642");
  Picture(goals, GX + 40, GY + 50, "gui.asvfuncle_vov_128x128");
  // Fragmented labels wrap their text inside the given width and height and use "<br>" markers to
  // split it.
  goals->container->Add(new TGUIeFragmentedLabel(GX + 190, GY + 60, 600, 100, 7,
                                                 "Welcome to your zoo! <br> Reach these goals and the "
                                                 "zoo will grow with new animals and visitors."));
  for (int i = 0; i < 7; ++i) {
    // Seven goals on 56 px steps, with the goal icon alternating between patterns 0 and 1.
    Picture(goals, GX + 60, GY + 190 + 56 * i, "gui.asvficon_achiev_44x44", i % 2);
    std::string goal = "#";
    goal += std::to_string(i + 1);
    goal += ": Keep ten animals <br> Reward: 5000 points";
    goals->container->Add(new TGUIeFragmentedLabel(GX + 115, GY + 196 + 56 * i, 600, 40, 7, goal));
  }
  TGUIeWindow* research = Holder(5000);
  // The research corner at the right of the HUD: the kind button with a skin 7 progress bar under
  // it, then the list column with a name in skin 7 and a price in skin 1.
  Picture(research, 880, 20, "hud_141x76");
  research->container->Add(new TGUIeButton(952, 25, 255, GuiFindImage("research_64x64_panel"), 16));
  research->container->Add(new TGUIeProgressbar(958, 72, 7, 52, 18, 0, 100, 40, false, "%"));
  Picture(research, 880, 120, "hud_168x428");
  Label(research, 895, 170, 7, "Lion");
  Label(research, 895, 190, 1, "2400");
  Picture(research, 1080, 20, "gui.asvfgui_panel_3");
}

// The rescue window, the mission panel and the credits picture sit side by side under one holder.
void RescueMissionCredits() {
  TGUIeWindow* w = Holder(5500);
  Picture(w, 10, 10, "gui_window_489x724");
  w->container->Add(new TGUIeFragmentedLabel(
      45, 300, 420, 300, 7,
      "A female Lion that was found alone after a storm. <br> Can you give her a home? The rescue "
      "team arrives in 12 hours."));
  Picture(w, 520, 10, "gui_window_335x543");
  Label(w, 560, 60, 7, "Mission 3: Habitat");
  w->container->Add(new TGUIeFragmentedLabel(560, 90, 260, 200, 7,
                                             "Plant trees and lay grass in the lion's cage until the "
                                             "habitat bar is full."));
  Label(w, 560, 300, 1, "Hint");
  Picture(w, 900, 10, "credits");
}

bool Render(plat::TDevice& device, int target, const std::string& file, std::string& error) {
  // The GUI is drawn into the offscreen target first. The back buffer then gets the backdrop and,
  // on top of it, the whole target.
  Gui->Render(&device, target);
  device.RenderBackBuffer(
      [&] {
        // A map-like backdrop: lawn with sandy paths, so translucent skins show what they do in the game.
        for (int y = 0; y < kHeight; y += 64)
          for (int x = 0; x < kWidth; x += 128)
            device.Canvas().FillRect(plat::TRectF{float(x), float(y), 128, 64},
                                     ((x / 128 + y / 64) % 3) ? 0xFF5E9A44 : 0xFFD9C48E);
        device.Canvas().DrawTarget(target, plat::TRectF{0, 0, float(kWidth), float(kHeight)});
      },
      0xFF000000);
  return device.SaveToPng(-1, file, error);
}

}  // namespace

int main(int argc, char** argv) {
  std::string data = "DATA", out = "mockup";
  // Arguments are read in pairs. An unknown flag is skipped together with its value, and a lone
  // trailing argument is ignored. The defaults are "DATA" and "mockup".
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--data")
      data = argv[i + 1];
    else if (a == "--out")
      out = argv[i + 1];
  }
  std::string error;
  plat::TDevice device;
  if (!device.CreateHeadless(kWidth, kHeight, error)) {
    std::fprintf(stderr, "gui_mockup: %s\n", error.c_str());
    return 1;
  }
  const int target = device.AddRenderTarget(kWidth, kHeight, plat::TPixelFormat::A8R8G8B8);
  plat::TImageList images(device);
  plat::TFontList fonts(images, device.Canvas());
  Content c;
  const std::string graphics = data + "/graphics/";
  // Opening stops at the first archive that fails, and its message is printed.
  if (!c.main.Open(graphics + "faunora.asvf", error) || !c.gui.Open(graphics + "objects/gui.asvf", error) ||
      !c.fonts.Open(graphics + "fonts.asvf", error)) {
    std::fprintf(stderr, "gui_mockup: %s\n", error.c_str());
    return 1;
  }
  AddImages(images, c.main, "");
  // Only the GUI archive gets the "gui.asvf" prefix. The main and font archives register under
  // their bare keys.
  AddImages(images, c.gui, "gui.asvf");
  AddImages(images, c.fonts, "");
  const int font = fonts.InsertFromArchive(c.fonts, "font-normal.xml", "font-normal.image", &error);
  if (font < 0) {
    std::fprintf(stderr, "gui_mockup: %s\n", error.c_str());
    return 1;
  }
  // The font is taken from the fonts archive, and its kerning is tightened by one before any label
  // is measured.
  fonts.SetKerning(font, -1);

  // Each output suffix pairs with a builder. The HUD is built for both the -hud and the -panels
  // screens.
  const std::vector<std::pair<std::string, void (*)()>> screens = {
      {"-hud.png",
       [] {
         Hud();
         StatusAnimalPage();
         MessageBox();
       }},
      {"-panels.png",
       [] {
         Hud();
         BuyAndStatusRows();
       }},
      {"-menu.png", [] { MenuAndReport(); }},
      {"-goals.png", [] { GoalsAndResearch(); }},
      {"-windows.png", [] { RescueMissionCredits(); }},
  };
  for (const auto& [suffix, build] : screens) {
    // Each screen gets a fresh TGUI because the builders add to the global Gui. Deleting it after
    // rendering leaves the next screen empty. A render error ends the run, but files already
    // written stay.
    Gui = new TGUI(&fonts, font, &device.Canvas());
    Gui->Images = &images;
    Gui->ClientWidth = kWidth;
    Gui->ClientHeight = kHeight;
    build();
    const bool ok = Render(device, target, out + suffix, error);
    delete Gui;
    Gui = nullptr;
    if (!ok) {
      std::fprintf(stderr, "gui_mockup: %s\n", error.c_str());
      return 1;
    }
    std::printf("gui_mockup: %s%s\n", out.c_str(), suffix.c_str());
  }
  return 0;
}
