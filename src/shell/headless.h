// The game's content without a window: a headless device with DATA/ loaded
// through the resource loading, for the tool commands and the tests that run
// on the real content. Freed again (FreeResources) when it goes.
#pragma once

#include <string>

#include "platform/device.h"

class THeadlessContent {
 public:
  THeadlessContent() = default;
  THeadlessContent(const THeadlessContent&) = delete;
  THeadlessContent& operator=(const THeadlessContent&) = delete;
  ~THeadlessContent();

  // dataFolder must be a folder named DATA; ResourceRoot becomes the folder
  // that holds it. Creates the device (width x height) and loads the content
  // on it (LoadHeadlessContent). False with the message of the first failure.
  bool Load(const std::string& dataFolder, int width, int height, bool translations, std::string& error);
  // The resources loaded by Load are freed; the device stays.
  void Free();

  plat::TDevice& Device() { return device_; }

 private:
  plat::TDevice device_;
  bool loaded_ = false;
};

// Loads DATA/ under ResourceRoot onto a headless device: the resource lists,
// with translations the default language's dictionary, the archives and the
// content. False with the message of the first failure.
bool LoadHeadlessContent(plat::TDevice& device, bool translations, std::string& error);

