// Resource loading: opening the archives under DATA/graphics, registering every
// image under its name, building the fonts, feeding every definition text file to
// the parsers of core/definitions and preparing the splash sequence.
//
// Image names: images of the main and font archives keep their record key;
// images of a content archive are archive file name + file-name part of the key
// ("gui.asvf" + "btn_close_32x32" = "gui.asvfbtn_close_32x32"); splash images
// are "splash-" + key.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/definitions.h"

namespace plat {
class TArchive;
class TDevice;
class TImageList;
class TFontList;
}  // namespace plat

// Working folder that holds DATA/ (empty = the current directory).
extern std::string ResourceRoot;

// The three fixed archives; SplashArchive stays empty when splash.asvf is missing.
extern std::shared_ptr<plat::TArchive> MainArchive;
extern std::shared_ptr<plat::TArchive> FontArchive;
extern std::shared_ptr<plat::TArchive> SplashArchive;

// Font indices, -1 before loading.
extern int FontNormal;
extern int FontDigits;
extern int FontSmall;

// Splash sequence: names of the splash images and the one shown (-1 none).
extern std::vector<std::string> SplashImages;
extern int SplashIndex;

// Path of a file below the working folder ("DATA/graphics/faunora.asvf").
std::string ResourcePath(const std::string& relative);

// One place the game looks for DATA/: the folder that would hold it, and what
// that folder is to the player.
struct TContentPlace {
  std::string folder;  // absolute and normalised
  std::string what;    // "the working folder", "beside the game", "the installed content"
};
// The places in the order they are tried: the working folder, the folder of
// the executable, and ../share/faunora from there (where an install puts the
// content). Without an executable folder only the working folder; a folder
// that comes twice is tried once.
std::vector<TContentPlace> ContentPlaces(const std::string& workingFolder,
                                         const std::string& executableFolder);
// True when folder holds the main archive, DATA/graphics/faunora.asvf.
bool HoldsContent(const std::string& folder);
// Makes ResourceRoot the first of the places that holds the content. False
// when none does, with the message that names the main archive and every
// place looked in ("Content data files missing: ...").
bool LocateContent(const std::string& workingFolder, const std::string& executableFolder,
                   std::string& message);

// Sorted names of the files in folder matching a simple "*" mask (for example
// "an*.asvf"); not recursive. Sorting keeps definition indices the same on every
// machine.
std::vector<std::string> ListArchiveFiles(const std::string& folder, const std::string& mask);

// Opening the archives (platform created, steps 2..5). False with the message
// of the first failure ("Content data files missing: animals." ..., or
// "Content data files damaged: " naming a content archive that cannot be read).
bool OpenResourceArchives(std::string& error);

// Loading the content (device created, steps 3..9 without the fonts): images
// registered in the image lists when they exist, definitions parsed per archive
// in listing order, derived values, translation fallbacks, content checks,
// splash images. False with the message of the first content error in loading
// order; the rest is still read, so every unknown key and refused value is
// collected in issues when given.
bool LoadContent(std::string& error, TDefIssues* issues = nullptr);

// The platform callbacks: the archives (OnPlatformCreate), then the fonts and
// the content on the device with the fonts' kerning (OnDeviceCreate). Any
// failure shows an error message box with the message and ends the program
// with exit code 1.
void OnPlatformCreate();
void OnDeviceCreate();

// Error message box (error icon, OK), then exit(1).
[[noreturn]] void FatalContentError(const std::string& message);

// Frees the archives, image lists and fonts (main window destroyed).
void FreeResources();

// --- Image lists and fonts ---------------------------------------------------

// The device the lists draw with (set by OnPlatformCreate; not owned here).
extern plat::TDevice* GameDevice;
// Main archive, fonts and splash (GUI, HUD, markers, icons).
extern std::unique_ptr<plat::TImageList> GuiImages;
// Animal, zoo object and people archives; both sprite engines draw from it.
extern std::unique_ptr<plat::TImageList> ContentImages;
// Fonts drawn from GuiImages.
extern std::unique_ptr<plat::TFontList> Fonts;

// What loading the content noticed besides the definitions themselves.
struct TContentReport {
  TDefIssues issues;                        // unknown keys and refused values
  std::vector<std::string> guiImages;       // names registered in GuiImages, in order
  std::vector<std::string> contentImages;   // names registered in ContentImages, in order
  std::vector<std::string> skippedRecords;  // records that could not be read
};
// LoadContent filling a full report. Images are registered in the lists only
// when they exist; the names are reported either way.
bool LoadContent(std::string& error, TContentReport& report);

// Creates GuiImages, ContentImages and Fonts on a device (antialiasing and
// mip-mapping of the canvas off); OnPlatformCreate does this first.
void CreateResourceLists(plat::TDevice& device);
// OnPlatformCreate on a device created by the caller (the main window's or a
// headless one).
void OnPlatformCreate(plat::TDevice& device);
// Builds the three fonts from FontArchive into Fonts (device created, step 2).
// False with a message when an image or a glyph table is missing.
bool LoadFonts(std::string& error);
