// The player's options as the running game uses them. Start-up reads
// settings.dat (StartupGlobals) and applies it; the settings page of the main
// menu changes Settings, then calls these to make the change count and keep it.
#pragma once

#include <string>

#include "core/settings.h"
#include "platform/types.h"

// Applies what can change while the game runs: the confirmation windows, the
// hints (once the GUI exists) and the volume of the playing menu music. The
// settings page's full-screen option counts from the next start; the keys
// switch at once through SetFullScreen.
void ApplySettings();

// Switches the main window between full screen and a window at once and keeps
// the choice in settings.dat: what Alt+Enter and F11 do. A window comes back
// at the size it had (or 1024 x 768); the window's resize event lays the
// screen out anew. When the window cannot switch, the player is told and
// nothing changes (false). Without a window (headless) only the option changes
// and is kept.
bool SetFullScreen(bool on);
// Full screen when the game is in a window, a window when it is full screen.
bool ToggleFullScreen();

// The main window's client size after a resize: while it is not full screen,
// Settings keeps it for the next start (written when the options are next
// saved, and when the game ends).
void RememberWindowSize(int width, int height);
// The client size a window opens with: the size the settings keep (1024 x 768
// when none), made to fit the usable desktop (when known, (0, 0) when not),
// never below 1024 x 768.
plat::TPoint WindowedSize(const TSettings& settings, plat::TPoint desktop);

// The dictionary of Settings.language loaded again, with the species name
// fallbacks, as on leaving the settings page.
void ApplyLanguage();

// Writes Settings to settings.dat in the user folder. A failure is told to the
// player (the options stay in use for this run) and gives false.
bool SaveSettings();
// SaveSettings when Settings differ from what was last read or written (the
// game's end keeps the window size this way). True when nothing needed saving.
bool SaveSettingsIfChanged();

// The options read at start-up: settings.dat into Settings (written anew when
// missing or broken) and gameplay.dat into GameplayParams (the built-in table
// for what is missing or out of range; the game never writes that file).
// Returns the problems found, empty when there were none.
std::string LoadSettingsAtStartup();
