/*
 * Writes the diagnostic log only when FAUNORA_LOG is defined, flushing after each write so the
 * file holds every line written so far; otherwise the entry points are empty stubs.
 */
#include "core/log.h"

#ifdef FAUNORA_LOG

#include <ctime>
#include <fstream>
#include <string>

namespace {
std::ofstream gLog;
constexpr const char* kDashes = "------------------------------------------";
// Lines end in CR LF on every platform; the binary open keeps them untranslated.
constexpr const char* kEol = "\r\n";

std::string ShortTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[16];
  std::strftime(buf, sizeof buf, "%H:%M", &local);
  return buf;
}
}  // namespace

void LogOpen(std::string_view startText) {
  if (gLog.is_open()) gLog.close();
  gLog.open("faunora-game.log", std::ios::binary | std::ios::trunc);
  // When the open fails the stream stays closed, so later calls return at once.
  if (!gLog) return;
  gLog << kEol << startText << " - START" << kEol << kDashes << kEol << kEol;
  gLog.flush();
}

void LogLine(std::string_view text) {
  if (!gLog.is_open()) return;
  gLog << "[" << ShortTime() << "] " << text << kEol;
  gLog.flush();
}

void LogRaw(std::string_view text) {
  if (!gLog.is_open()) return;
  gLog << text;
  gLog.flush();
}

void LogClose() {
  if (!gLog.is_open()) return;
  gLog << kEol << "GAME END" << kEol << kDashes << kEol << kEol;
  gLog.flush();
  gLog.close();
}

bool LogEnabled() {
  return true;
}

#else

void LogOpen(std::string_view) {}
void LogLine(std::string_view) {}
void LogRaw(std::string_view) {}
void LogClose() {}
bool LogEnabled() {
  return false;
}

#endif
