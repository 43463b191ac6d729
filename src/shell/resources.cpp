/*
 * Finds the content folder, opens its archives and turns them into image lists, fonts and
 * definitions. Start-up runs in order. CreateResourceLists makes the image and font lists on a
 * device. OpenResourceArchives opens the main, font and optional splash archives plus every
 * animal, object and people archive. LoadFonts builds the three fonts. LoadContent registers the
 * images and parses every text record into the definition tables. The results live in globals
 * shared with the rest of the program; FreeResources clears them, and the platform callbacks turn
 * any failure into a fatal message box.
 */
#include "shell/resources.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <unordered_map>

#include "core/random.h"
#include "core/translate.h"
#include "platform/archive.h"
#include "platform/canvas.h"
#include "platform/device.h"
#include "platform/fonts.h"
#include "platform/images.h"
#include "platform/messagebox.h"

namespace fs = std::filesystem;

std::string ResourceRoot;

std::shared_ptr<plat::TArchive> MainArchive;
std::shared_ptr<plat::TArchive> FontArchive;
std::shared_ptr<plat::TArchive> SplashArchive;

int FontNormal = -1;
int FontDigits = -1;
int FontSmall = -1;

std::vector<std::string> SplashImages;
int SplashIndex = -1;


plat::TDevice* GameDevice = nullptr;
std::unique_ptr<plat::TImageList> GuiImages;
std::unique_ptr<plat::TImageList> ContentImages;
std::unique_ptr<plat::TFontList> Fonts;

namespace {

constexpr const char* kGraphics = "DATA/graphics";

// The three fonts: glyph sheet image and glyph table of each.
struct FontFiles {
  const char* image;
  const char* table;
  // Global font index that LoadFonts fills in; a font not reached because of an earlier failure
  // stays at -1.
  int* index;
};
const FontFiles kFonts[] = {
    {"font-normal.image", "font-normal.xml", &FontNormal},
    {"font-digits.image", "font-digits.xml", &FontDigits},
    {"fonts-small.image", "fonts-small.xml", &FontSmall},
};

// "*" matches any run of characters; letters match in any case, as archive
// names do on the systems the content is made on.
bool MatchMask(std::string_view name, std::string_view mask) {
  // Wildcard matching with backtracking. starM and starN remember the last '*' and the name
  // position where it was met; on a mismatch the star absorbs one more character and matching
  // resumes after it. For example, "an*.asvf" matches "anLion.asvf", while "lion.asvf" fails on
  // its first letter because no star has been seen yet.
  size_t n = 0, m = 0, starM = std::string_view::npos, starN = 0;
  auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      starM = m++;
      starN = n;
    } else if (m < mask.size() && (mask[m] == '?' || same(mask[m], name[n]))) {
      ++m;
      ++n;
    } else if (starM != std::string_view::npos) {
      m = starM + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

// File-name part of a record key ("sub/lion_walk" -> "lion_walk").
std::string FileNamePart(const std::string& key) {
  // Both slash kinds count as separators; a key with neither is returned whole.
  size_t slash = key.find_last_of("/\\");
  return slash == std::string::npos ? key : key.substr(slash + 1);
}

std::shared_ptr<plat::TArchive> OpenArchive(const std::string& path, std::string& error) {
  auto archive = std::make_shared<plat::TArchive>();
  // On failure the archive's own message is left in error and null is returned; callers test the
  // pointer.
  if (!archive->Open(path, error)) return nullptr;
  return archive;
}

// Registers an image record under a name: in the list when there is one, and
// always in the report.
void RegisterImage(plat::TImageList* list, const plat::TArchive& archive, int index, const std::string& name,
                   std::vector<std::string>* names) {
  if (list) list->AddFromArchive(archive, index, name);
  // The name is reported even when no list exists, so the report lists every image either way.
  if (names) names->push_back(name);
}

// Reads a file record as text lines. False (and noted) when the record cannot be read.
bool ReadRecordLines(const plat::TArchive& archive, int index, std::vector<std::string>& lines,
                     TContentReport& report) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!archive.Read(index, bytes, &error)) {
    // The skipped record is noted as "archive | key" plus any error text, and the caller moves on
    // to the next record.
    report.skippedRecords.push_back(archive.FileName() + " | " + archive.Key(index) +
                                    (error.empty() ? std::string() : ": " + error));
    return false;
  }
  lines = DecodeTextLines(bytes);
  return true;
}

std::string SourceName(const char* folder, const std::string& archiveName, const std::string& key) {
  // Source tag for parse issues, for example "DATA/graphics/objects/bench.asvf | bench".
  return std::string(kGraphics) + "/" + folder + "/" + archiveName + " | " + key;
}

// Images of a content archive go to ContentImages as archive file name + the
// file-name part of the key; heights are kept for the modY adjustment.
void RegisterContentImages(const plat::TArchive& archive, const std::string& archiveName,
                           TContentReport& report, std::unordered_map<std::string, int>& heights) {
  for (int r = 0; r < archive.RecordCount(); ++r) {
    if (archive.Type(r) != plat::RecordKind::Image) continue;
    // For example, archive "anlion.asvf" with key "sub/walk" gives the name "anlion.asvfwalk".
    std::string name = archiveName + FileNamePart(archive.Key(r));
    RegisterImage(ContentImages.get(), archive, r, name, &report.contentImages);
    // A later image with the same name overwrites the stored height; AdjustZooObjectModY reads
    // these heights by name.
    heights[name] = archive.Record(r).patternHeight;
  }
}

}  // namespace

std::string ResourcePath(const std::string& relative) {
  // With no root set, paths stay relative to the current directory.
  if (ResourceRoot.empty()) return relative;
  return ResourceRoot + "/" + relative;
}

std::vector<TContentPlace> ContentPlaces(const std::string& workingFolder,
                                         const std::string& executableFolder) {
  std::vector<TContentPlace> places;
  auto add = [&](const fs::path& folder, const char* what) {
    std::error_code ec;
    fs::path full = fs::absolute(folder, ec).lexically_normal();
    // If making the path absolute fails, it is only normalised and may stay relative.
    if (ec) full = folder.lexically_normal();
    std::string name = full.string();
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    for (const TContentPlace& p : places)
      if (p.folder == name) return;
    places.push_back({name, what});
  };
  add(workingFolder.empty() ? fs::path(".") : fs::path(workingFolder), "the working folder");
  if (!executableFolder.empty()) {
    add(executableFolder, "beside the game");
    // For example, an executable folder "/usr/bin" gives "/usr/share/faunora" once normalised.
    add(fs::path(executableFolder) / ".." / "share" / "faunora", "the installed content");
  }
  return places;
}

bool HoldsContent(const std::string& folder) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(folder) / "DATA" / "graphics" / "faunora.asvf", ec);
}

bool LocateContent(const std::string& workingFolder, const std::string& executableFolder,
                   std::string& message) {
  const std::vector<TContentPlace> places = ContentPlaces(workingFolder, executableFolder);
  for (const TContentPlace& place : places) {
    // Only the main archive decides; the first place holding it wins even if other archives are
    // missing there.
    if (!HoldsContent(place.folder)) continue;
    ResourceRoot = place.folder;
    return true;
  }
  message = std::string("Content data files missing: main archive (") + kGraphics +
            "/faunora.asvf). The game looked for its DATA folder in:";
  for (const TContentPlace& place : places) message += "\n  " + place.folder + "/DATA (" + place.what + ")";
  return false;
}

std::vector<std::string> ListArchiveFiles(const std::string& folder, const std::string& mask) {
  std::vector<std::string> names;
  std::error_code ec;
  // An unreadable folder gives an empty list, which OpenResourceArchives then reports as missing
  // content for that kind.
  fs::directory_iterator it(folder, ec), end;
  if (ec) return names;
  for (; it != end; it.increment(ec)) {
    // An error while iterating ends the listing with the names found so far.
    if (ec) break;
    std::error_code tec;
    if (!it->is_regular_file(tec)) continue;
    std::string name = it->path().filename().string();
    if (MatchMask(name, mask)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

void CreateResourceLists(plat::TDevice& device) {
  GameDevice = &device;
  // The font list is dropped before the GuiImages it was built on is replaced.
  Fonts.reset();
  GuiImages = std::make_unique<plat::TImageList>(device);
  ContentImages = std::make_unique<plat::TImageList>(device);
  device.Canvas().SetSmoothScaling(false);
  Fonts = std::make_unique<plat::TFontList>(*GuiImages, device.Canvas());
}

bool OpenResourceArchives(std::string& error) {
  // Earlier definitions and archives are dropped before anything is opened.
  ResetDefinitions();
  MainArchive.reset();
  FontArchive.reset();
  SplashArchive.reset();

  const std::string graphics = ResourcePath(kGraphics);
  std::string why;
  MainArchive = OpenArchive(graphics + "/faunora.asvf", why);
  if (!MainArchive) {
    error = "Content data files missing: main archive (" + why + ").";
    return false;
  }
  FontArchive = OpenArchive(graphics + "/fonts.asvf", why);
  if (!FontArchive) {
    error = "Content data files missing: fonts (" + why + ").";
    return false;
  }
  std::error_code ec;
  if (fs::exists(graphics + "/splash.asvf", ec)) {
    // A broken splash archive only costs the splash pictures.
    SplashArchive = OpenArchive(graphics + "/splash.asvf", why);
  }

  // A content archive that is there but cannot be read (cut short, damaged)
  // stops the start-up with its name: left out, it would only show later as a
  // missing species or object, or not at all.
  auto damaged = [&](const std::string& reason) {
    error = "Content data files damaged: " + reason + ".";
    ResetDefinitions();  // nothing half-opened stays behind
    return false;
  };
  // Each animal archive becomes one species whose ID is its position in the sorted listing; for
  // example, the third file gets ID 2.
  for (const std::string& name : ListArchiveFiles(graphics + "/animals", "an*.asvf")) {
    auto archive = OpenArchive(graphics + "/animals/" + name, why);
    if (!archive) return damaged(why);
    TAnimalData species;
    species.ID = static_cast<int32_t>(AnimalDefs.size());
    species.MediaFileName = name;
    species.MediaFile = archive;
    AnimalDefs.push_back(std::move(species));
  }
  if (AnimalDefs.empty()) {
    error = "Content data files missing: animals.";
    return false;
  }
  for (const char* folder : {"objects", "people"}) {
    // The folder name picks the table: objects go to ZooObjectFiles, people to PeopleFiles.
    auto& files = std::string(folder) == "objects" ? ZooObjectFiles : PeopleFiles;
    for (const std::string& name : ListArchiveFiles(graphics + "/" + folder, "*.asvf")) {
      auto archive = OpenArchive(graphics + "/" + folder + "/" + name, why);
      if (!archive) return damaged(why);
      files.push_back(TZooObjectFile{name, archive});
    }
    // This is checked per folder, so an empty objects folder stops before the people folder is
    // listed.
    if (files.empty()) {
      error = std::string("Content data files missing: ") + folder + ".";
      return false;
    }
  }
  return true;
}

bool LoadFonts(std::string& error) {
  // All three indices are cleared first, so fonts not reached after a failure read -1.
  FontNormal = FontDigits = FontSmall = -1;
  if (!FontArchive || !Fonts || !GuiImages) {
    error = "Content data files missing: fonts.";
    return false;
  }
  for (const FontFiles& f : kFonts) {
    int record = FontArchive->IndexOf(f.image);
    // The glyph sheet goes into GuiImages under its record name before the table is read, since
    // the fonts draw from GuiImages.
    if (record < 0 || !GuiImages->AddFromArchive(*FontArchive, record, f.image)) {
      error = std::string("Content data files missing: fonts (") + f.image + ").";
      return false;
    }
    std::string why;
    *f.index = Fonts->InsertFromArchive(*FontArchive, f.table, f.image, &why);
    // A negative index from InsertFromArchive means the table failed, with the reason left in why.
    if (*f.index < 0) {
      error = std::string("Content data files missing: fonts (") + f.table + ": " + why + ").";
      return false;
    }
  }
  return true;
}

bool LoadContent(std::string& error, TDefIssues* issues) {
  TContentReport report;
  bool ok = LoadContent(error, report);
  // Only the issues of the full report are passed on, appended after whatever issues already
  // holds.
  if (issues) {
    issues->unknownKeys.insert(issues->unknownKeys.end(), report.issues.unknownKeys.begin(),
                               report.issues.unknownKeys.end());
    issues->errors.insert(issues->errors.end(), report.issues.errors.begin(), report.issues.errors.end());
  }
  return ok;
}

bool LoadContent(std::string& error, TContentReport& report) {
  error.clear();
  // Archives are opened here only when a required one or a content list is missing, so archives
  // the caller already opened are kept.
  if (!MainArchive || AnimalDefs.empty() || ZooObjectFiles.empty() || PeopleFiles.empty()) {
    if (!OpenResourceArchives(error)) return false;
  }
  // The whole content is read even after a content error, so that a check
  // lists every problem; the first error in loading order is the one reported.
  std::string failure;
  auto noteErrors = [&]() {
    // Only the first recorded error is taken; later calls keep it, so the failure reported is the
    // first in loading order.
    if (failure.empty() && !report.issues.errors.empty()) failure = report.issues.errors.front();
  };

  // Main archive: every image under its key.
  for (int r = 0; r < MainArchive->RecordCount(); ++r) {
    if (MainArchive->Type(r) == plat::RecordKind::Image)
      RegisterImage(GuiImages.get(), *MainArchive, r, MainArchive->Key(r), &report.guiImages);
  }

  ResetDerivedDefinitions();
  std::unordered_map<std::string, int> heights;
  std::vector<std::string> lines;

  // Species: one per archive, all its text files fill the same record.
  for (int i = 0; i < static_cast<int>(AnimalDefs.size()); ++i) {
    // The species record is reset, then filled by every text file of its archive, with the
    // continent merged after each file.
    ResetAnimalData(i);
    const plat::TArchive& archive = *AnimalDefs[i].MediaFile;
    const std::string archiveName = AnimalDefs[i].MediaFileName;
    RegisterContentImages(archive, archiveName, report, heights);
    for (int r = 0; r < archive.RecordCount(); ++r) {
      if (archive.Type(r) != plat::RecordKind::File) continue;
      if (!ReadRecordLines(archive, r, lines, report)) continue;
      const std::string& key = archive.Key(r);
      ParseAnimalFile(lines, SpeciesFileKind(key), i, &report.issues,
                      SourceName("animals", archiveName, key));
      MergeSpeciesContinent(i);
    }
    // Derived values and translation fallbacks need every file of the species parsed, so they run
    // after the record loop.
    DeriveAnimalData(i);
    AddSpeciesTranslationFallbacks(i);
  }

  // Zoo objects: one per text file, archive order then record order.
  for (int f = 0; f < static_cast<int>(ZooObjectFiles.size()); ++f) {
    const plat::TArchive& archive = *ZooObjectFiles[f].MediaFile;
    const std::string& archiveName = ZooObjectFiles[f].MediaFileName;
    RegisterContentImages(archive, archiveName, report, heights);
    for (int r = 0; r < archive.RecordCount(); ++r) {
      if (archive.Type(r) != plat::RecordKind::File) continue;
      if (!ReadRecordLines(archive, r, lines, report)) continue;
      TZooObjectData object;
      object.MediaFileID = f;
      object.ObjectID = ObjectIDFromKey(archive.Key(r));
      // The entry is added before parsing so the parser can address it by index; every readable
      // text record adds exactly one object.
      ZooObjectDefs.push_back(std::move(object));
      const int i = static_cast<int>(ZooObjectDefs.size()) - 1;
      ParseZooObjectFile(lines, i, &report.issues, SourceName("objects", archiveName, archive.Key(r)));
      MergeZooObjectContinent(i);
    }
  }
  // Heights of animal and object images are known at this point; people images are registered
  // later and are not seen here. An unknown name gives -1.
  AdjustZooObjectModY([&](const std::string& name) {
    auto it = heights.find(name);
    return it == heights.end() ? -1 : it->second;
  });
  noteErrors();
  std::string checkMessage;
  // Parse errors come before the check's message, which becomes the failure only when no parse
  // error was noted.
  if (!CheckContent(checkMessage) && failure.empty()) failure = checkMessage;

  // People: one per text file.
  for (int f = 0; f < static_cast<int>(PeopleFiles.size()); ++f) {
    const plat::TArchive& archive = *PeopleFiles[f].MediaFile;
    const std::string& archiveName = PeopleFiles[f].MediaFileName;
    RegisterContentImages(archive, archiveName, report, heights);
    for (int r = 0; r < archive.RecordCount(); ++r) {
      if (archive.Type(r) != plat::RecordKind::File) continue;
      if (!ReadRecordLines(archive, r, lines, report)) continue;
      TPeopleData person;
      person.MediaFileID = f;
      person.ObjectID = ObjectIDFromKey(archive.Key(r));
      PeopleDefs.push_back(std::move(person));
      const int i = static_cast<int>(PeopleDefs.size()) - 1;
      ParsePeopleFile(lines, i, &report.issues, SourceName("people", archiveName, archive.Key(r)));
    }
  }
  // People parse errors are noted last, so they become the failure only when nothing earlier
  // failed.
  noteErrors();

  // Splash pictures, shown one after the other from the start.
  SplashImages.clear();
  SplashIndex = -1;
  if (SplashArchive) {
    for (int r = 0; r < SplashArchive->RecordCount(); ++r) {
      if (SplashArchive->Type(r) != plat::RecordKind::Image) continue;
      std::string name = "splash-" + SplashArchive->Key(r);
      RegisterImage(GuiImages.get(), *SplashArchive, r, name, &report.guiImages);
      SplashImages.push_back(name);
    }
    // The sequence starts at the first splash image; with none, SplashIndex stays -1.
    if (!SplashImages.empty()) SplashIndex = 0;
  }
  ComputePrices();
  // error is always overwritten, and is empty on success.
  error = failure;
  return failure.empty();
}

void FatalContentError(const std::string& message) {
  // Without a translated title the fixed name is used, so the box can be shown before translations
  // load.
  const std::string title = Translator.HasTR("[GAME title]") ? Translator.GetTR("[GAME title]") : "Faunora";
  plat::ShowFatal(title, message);
  std::exit(1);
}

void OnPlatformCreate(plat::TDevice& device) {
  CreateResourceLists(device);
  OnPlatformCreate();
}

void OnPlatformCreate() {
  std::string error;
  if (!OpenResourceArchives(error)) FatalContentError(error);
}

void OnDeviceCreate() {
  Randomize();
  std::string error;
  // Fonts are loaded only when the font list exists; without it this step is skipped instead of
  // being fatal.
  if (Fonts && !LoadFonts(error)) FatalContentError(error);
  TContentReport report;
  if (!LoadContent(error, report)) FatalContentError(error);
  if (Fonts) {
    if (FontNormal >= 0) Fonts->SetKerning(FontNormal, -1);
    // The normal font is kerned at -1 and the digits font at 0.
    if (FontDigits >= 0) Fonts->SetKerning(FontDigits, 0);
  }
}

void FreeResources() {
  // Fonts are freed before GuiImages, the list their glyph sheets were added to.
  Fonts.reset();
  GuiImages.reset();
  ContentImages.reset();
  MainArchive.reset();
  FontArchive.reset();
  SplashArchive.reset();
  SplashImages.clear();
  SplashIndex = -1;
  FontNormal = FontDigits = FontSmall = -1;
  GameDevice = nullptr;
}
