// The language question of a first start, for tests that start the game:
// either the player chose a language at an earlier start (settings.dat names
// it), or the player answers the language window with Enter on the
// preselected default language.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/helpers.h"
#include "core/settings.h"
#include "platform/events.h"

namespace testsession {

// settings.dat in userFolder (default: the game's user folder) names the
// language; its other options stay as they are (the defaults when the file
// is missing or unreadable).
inline void ChooseLanguageBeforeStart(const std::string& language = "eng", std::string userFolder = {}) {
  if (userFolder.empty()) userFolder = FindUserDir();
  const std::filesystem::path file = std::filesystem::path(userFolder) / "settings.dat";
  TSettings settings = DefaultSettings();
  std::ifstream in(file, std::ios::binary);
  if (in) {
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!DecodeSettingsFile(bytes, settings, error)) settings = DefaultSettings();
  }
  in.close();
  settings.language.Set(language);
  std::filesystem::create_directories(file.parent_path());
  const std::vector<uint8_t> out = EncodeSettingsFile(settings, 0);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

// The language window, when it shows, is answered with Enter: the
// preselected default language.
inline void AnswerLanguageWindowWithEnter() {
  plat::TEvent e;
  e.type = plat::TEventType::KeyDown;
  e.key = plat::keys::Return;
  plat::QueueEvent(e);
}

// Drops what a language window that did not show left in the queue; the
// number of events dropped.
inline size_t DropQueuedEvents() {
  size_t n = 0;
  plat::TEvent e;
  while (plat::QueuedEventCount() > 0 && plat::PollEvent(e)) ++n;
  return n;
}

}  // namespace testsession
