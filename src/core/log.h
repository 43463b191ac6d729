// The diagnostic log "faunora-game.log" in the working folder. It is built only
// when the game is configured with -DFAUNORA_LOG=ON; otherwise every call
// returns at once and no file is created.
#pragma once

#include <string_view>

// Creates the log empty and writes the start block (start text + " - START").
void LogOpen(std::string_view startText);
// "[" + time + "] " + text + line end.
void LogLine(std::string_view text);
// The text as given.
void LogRaw(std::string_view text);
// Writes the end block ("GAME END") and closes the file.
void LogClose();
// True when this build writes the log.
bool LogEnabled();
