// Modal message boxes. Without a display the text goes to stderr instead.
#pragma once

#include <string>

namespace plat {

enum class TMessageKind { Error, Warning, Information };

// Shows a modal box with an OK button and waits for it to be closed.
void ShowMessageBox(TMessageKind kind, const std::string& title, const std::string& text);
inline void ShowError(const std::string& title, const std::string& text) {
  ShowMessageBox(TMessageKind::Error, title, text);
}
inline void ShowInfo(const std::string& title, const std::string& text) {
  ShowMessageBox(TMessageKind::Information, title, text);
}
// Shows an error box; the caller ends the program afterwards.
inline void ShowFatal(const std::string& title, const std::string& text) {
  ShowMessageBox(TMessageKind::Error, title, text);
}

}  // namespace plat
