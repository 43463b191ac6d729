// A zoo drawn without a window: the content of a DATA folder loaded onto a
// headless device, the entity lists and both sprite engines made, and a new
// zoo built as every headless zoo is (StartHeadlessGame), so the same seed
// gives the same zoo as faunora-tool newzoo and simulate. faunora-tool render,
// the render tests and the benchmarks use it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/gameplay_file.h"

namespace plat {
class TDevice;
}

struct THeadlessZooOptions {
  std::string dataDir;  // the DATA folder
  int width = 1024;
  int height = 768;
  int difficulty = 1;
  bool freePlay = false;
  int64_t seed = -1;                       // -1: random
  std::optional<TGameplayTable> gameplay;  // none: the built-in table
  // The game's HUD on the zoo's GUI, with the game's notices installed
  // before the zoo is built (so the info box has the welcome).
  bool hud = false;
};

class THeadlessZoo {
 public:
  THeadlessZoo();
  ~THeadlessZoo();
  THeadlessZoo(const THeadlessZoo&) = delete;
  THeadlessZoo& operator=(const THeadlessZoo&) = delete;

  // Loads the content and builds the new zoo; false with a reason.
  bool Open(const THeadlessZooOptions& options, std::string& error);
  // Frees the zoo, the lists, the engines, the GUI and the content.
  void Close();
  plat::TDevice& Device();

  // Sets the clock (keeps the date) and the zoom, and centres the view on the
  // world point.
  void SetTime(int hour, int minute);
  void SetZoomAndCentre(float zoom, int worldX, int worldY);
  // World centre of the main entrance cell.
  int EntranceWorldX() const;
  int EntranceWorldY() const;
  // One frame: map layers (ground only when dirty), GUI layer, composition.
  void RenderFrame();

 private:
  struct Impl;
  Impl* fImpl;
};

// "DATA" folder to use: $FAUNORA_DATA_DIR when set, else the given default.
std::string ChooseDataDir(const std::string& fallback);
// Whether a DATA folder holds what a zoo needs (main archive and zoo objects).
bool DataDirUsable(const std::string& dataDir);
