// The player's options as the running game uses them. Start-up reads
// settings.dat (StartupGlobals) and applies it; the settings page of the main
// menu changes Settings, then calls these to make the change count and keep it.
#pragma once

#include <string>

// Applies what can change while the game runs: the confirmation windows, the
// hints (once the GUI exists) and the volume of the playing menu music. The
// full-screen option counts from the next start.
void ApplySettings();

// The dictionary of Settings.language loaded again, with the species name
// fallbacks, as on leaving the settings page.
void ApplyLanguage();

// Writes Settings to settings.dat in the user folder. A failure is told to the
// player (the options stay in use for this run) and gives false.
bool SaveSettings();

// The options read at start-up: settings.dat into Settings (written anew when
// missing or broken) and gameplay.dat into GameplayParams (the built-in table
// for what is missing or out of range; the game never writes that file).
// Returns the problems found, empty when there were none.
std::string LoadSettingsAtStartup();
