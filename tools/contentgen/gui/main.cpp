// contentgen_gui: writes the GUI part of DATA/: graphics/faunora.asvf,
// graphics/objects/gui.asvf, graphics/splash.asvf, graphics/fonts.asvf and
// graphics/cursor.png, from the recipes in content/gui/ and the drawing code here.
// With --icons it writes the desktop icons instead (they are installed beside
// the game, not read by it).
#include <cstdio>
#include <string>

#include "contentgen.h"
#include "fonts.h"
#include "gui_art.h"

namespace {

// Returns an empty string when the file cannot be read, so a missing credits.txt gives an empty
// credits list instead of stopping the run.
std::string ReadText(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!cg::ReadFile(path, bytes)) return {};
  return std::string(bytes.begin(), bytes.end());
}

// Reports a failed archive write on stderr with the tool prefix and returns false, so main can
// stop with exit code 1 at the first archive that fails.
bool Save(const cg::ArchiveBuilder& ar, const std::string& path) {
  std::string error;
  if (!ar.Save(path, error)) {
    std::fprintf(stderr, "contentgen_gui: %s\n", error.c_str());
    return false;
  }
  return true;
}

// --icons DIR --icon-name NAME: only the desktop icons, as the hicolor theme
// lays them out (DIR/hicolor/<n>x<n>/apps/NAME.png).
int WriteIcons(const std::string& dir, const std::string& name) {
  // Stops at the first icon that fails and returns 1. For size 48 and the default name the path is
  // DIR/hicolor/48x48/apps/faunora.png.
  std::string error;
  for (int size : gui::AppIconSizes()) {
    const std::string n = std::to_string(size);
    const std::string path = dir + "/hicolor/" + n + "x" + n + "/apps/" + name + ".png";
    if (!cg::WriteFileIfChanged(path, gui::BuildAppIcon(size), error)) {
      std::fprintf(stderr, "contentgen_gui: %s\n", error.c_str());
      return 1;
    }
  }
  std::printf("contentgen_gui: %zu desktop icons in %s\n", gui::AppIconSizes().size(), dir.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string iconDir, iconName = "faunora";
  // The loop stops at argc - 1, so each flag is read only when a value follows it. A flag given
  // last is ignored, and a repeated flag keeps its last value.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--icons") iconDir = argv[i + 1];
    if (std::string(argv[i]) == "--icon-name") iconName = argv[i + 1];
  }
  // Icon mode returns before ParseArgs runs, so an icon run needs none of the arguments that
  // ParseArgs checks.
  if (!iconDir.empty()) return WriteIcons(iconDir, iconName);

  cg::Args args;
  std::string error;
  if (!cg::ParseArgs(argc, argv, args, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    // Exit code 2 marks bad arguments; every build or write failure below returns 1.
    return 2;
  }
  cg::Timer timer;
  const std::string graphics = args.out + "/graphics";
  gui::Sources src;
  src.credits = ReadText(args.content + "/gui/credits.txt");

  cg::ArchiveBuilder mainArchive;
  // Both calls add into the same archive, so faunora.asvf holds the general GUI images and the
  // menu art together.
  gui::BuildMainArchive(mainArchive);
  gui::BuildMenuArt(mainArchive, src);
  if (!Save(mainArchive, graphics + "/faunora.asvf")) return 1;

  cg::ArchiveBuilder guiArchive;
  gui::BuildGuiArchive(guiArchive);
  if (!Save(guiArchive, graphics + "/objects/gui.asvf")) return 1;

  cg::ArchiveBuilder splash;
  gui::BuildSplash(splash);
  if (!Save(splash, graphics + "/splash.asvf")) return 1;

  // The cursor is written as a bare PNG file, not packed into an archive.
  if (!cg::WriteFileIfChanged(graphics + "/cursor.png", gui::BuildCursor(), error)) {
    std::fprintf(stderr, "contentgen_gui: %s\n", error.c_str());
    return 1;
  }

  std::vector<gui::FontRecipe> recipes;
  const std::string recipePath = args.content + "/gui/fonts.txt";
  if (!gui::ParseFontRecipes(ReadText(recipePath), recipes, error)) {
    std::fprintf(stderr, "contentgen_gui: %s: %s\n", recipePath.c_str(), error.c_str());
    return 1;
  }
  cg::ArchiveBuilder fonts;
  // The fonts are baked from a fixed system DejaVu directory; the first recipe that fails ends the
  // run before fonts.asvf is saved.
  for (const gui::FontRecipe& r : recipes)
    if (!gui::BakeFont(r, "/usr/share/fonts/truetype/dejavu", fonts, error)) {
      std::fprintf(stderr, "contentgen_gui: %s\n", error.c_str());
      return 1;
    }
  if (!Save(fonts, graphics + "/fonts.asvf")) return 1;

  // The splash archive and the cursor are not part of these counts.
  std::printf("contentgen_gui: %zu GUI images, %zu content images, %zu font records in %.2f s\n",
              mainArchive.Count(), guiArchive.Count(), fonts.Count(), timer.Seconds());
  return 0;
}
