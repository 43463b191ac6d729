// The game's sounds and music. Short effects play on five numbered slots, the
// animals' calls on a pool of six slots whose loudness follows how central the
// animal is on screen, a looping ambience follows the time of day and the zoom,
// the menu has its own looping music, and the game music plays day or night
// tracks on two channels that cross-fade. Jingles fade the game music out; it
// comes back with the next track however the jingle ends (played out, cut by
// another sound on its slot, or not playable at all).
//
// Everything runs on the game's thread: the platform reports slide and stream
// ends from AudioUpdate(), which the main window calls every frame. When the
// audio device cannot start, every call here does nothing.
#pragma once

#include <string>

#include "platform/audio.h"

constexpr int kEffectSlots =
    5;  // 0 clicks and building, 1 animal calls, 2 coins and pick-up, 3 pop-ups, 4 jingles
constexpr int kPoolSlots = 6;

// The streams in use (0 = none).
extern plat::TStreamHandle EffectSlots[kEffectSlots];
extern plat::TStreamHandle PoolSlots[kPoolSlots];
extern plat::TStreamHandle AmbienceStream;
extern plat::TStreamHandle MenuMusic;
extern plat::TStreamHandle GameMusic[3];  // channels A and B are [1] and [2]
// The night tracks are playing.
extern bool NightMusic;

// --- Start and stop ----------------------------------------------------------
// Opens the default output device at 44100 Hz. Sound files are looked for below
// rootFolder ("" = the working folder). False with the message to show the
// player ("AudioInit fails, error code: 1" or "AudioStart fails, error code: 2");
// the game then runs silent.
bool StartAudio(const std::string& rootFolder, std::string& message);
// Stops every sound and closes the device.
void StopAudio();
bool AudioActive();
// The platform binding (for tests and the settings page's checks).
plat::TAudio& AudioBinding();
// Advances the slides and runs the end notices that are due. Once a frame.
void AudioUpdate();
// The same on a given clock in milliseconds (tests).
void AudioUpdateAt(double nowMs);
// The file a stream plays, as the game named it; empty for none.
std::string StreamFile(plat::TStreamHandle stream);

// --- Effects -----------------------------------------------------------------
// The slot's old sound stops; the file plays once at the sound volume.
void PlaySound(const std::string& fileName, int slot);
// A jingle: the game music fades out over a second while it plays on the slot,
// and the next track starts when it is over (unless the main menu is open).
void PlayJingle(const std::string& fileName, int slot);
// On the highest free pool slot at percent of the sound volume; dropped when
// all six are busy.
void PlayPooledSound(const std::string& fileName, int percent);
// An animal's call at the loudness its place on screen gives it
// (visibilityPercent / 3 x zoom); not heard at speed 50 or off screen.
void PlayAnimalCall(const std::string& fileName, int visibilityPercent);
// The toolkit's sounds by number: button clicks 1..5, window appear sounds 1..7
// (3..7 are jingles); other numbers are silent.
void PlayButtonClickSound(int number);
void PlayWindowAppearSound(int number);
// The file of a click or appear sound number, empty when silent.
std::string ButtonClickSoundFile(int number);
std::string WindowAppearSoundFile(int number);

// --- Ambience ------------------------------------------------------------------
// Birds by day (05:00 to 18:59), the night sounds otherwise, looping at the
// sound volume times the zoom.
void StartAmbience();
// After a zoom change.
void UpdateAmbienceVolume();
void StopAmbience();

// --- Music ---------------------------------------------------------------------
// The main menu opened: the ambience stops, the game music fades out over two
// seconds and the menu music plays (or comes back if it was fading out).
void StartMenuMusic();
// The next game track: the ambience starts, the menu music fades out, and a day
// track (one of five at random) or the night track starts on the free channel
// while the other fades out.
void NextGameMusic();
// Called after the zoo's clock moved: crossing 05:00 or 19:00 changes the
// music to the day or night tracks.
void CheckDayNightMusic();
// The music volume setting changed (settings page, main menu open): the
// playing menu music follows at once.
void MusicVolumeChanged();
