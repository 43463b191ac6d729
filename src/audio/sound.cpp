#include "audio/sound.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <vector>

#include "core/datetime.h"
#include "core/game_hold.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/random.h"
#include "core/rounding.h"
#include "core/settings.h"

using plat::TStreamHandle;

TStreamHandle EffectSlots[kEffectSlots] = {};
TStreamHandle PoolSlots[kPoolSlots] = {};
TStreamHandle AmbienceStream = 0;
TStreamHandle MenuMusic = 0;
TStreamHandle GameMusic[3] = {};
bool NightMusic = false;

namespace {

constexpr int kMusicFadeOutMs = 2000;  // track changes and the menu
constexpr int kMusicComeBackMs = 1000;
constexpr int kJingleFadeOutMs = 1000;
// Everything plays a little below full scale, so that music, ambience, a
// jingle and a handful of effects sounding together never clip.
constexpr float kMixHeadroom = 0.6f;

const char* const kMenuTrack = "01 Faunora Menu Title.ogg";
const char* const kNightTrack = "07 A Quiet Night in the Zoo.ogg";
const char* const kDayTracks[] = {"02 Grand Opening.ogg", "03 Thats My Zoo.ogg", "04 Happy Animals.ogg",
                                  "05 Giraffe Boogie.ogg", "06 Lions Shelter.ogg"};

plat::TAudio& Binding() {
  static plat::TAudio audio;
  return audio;
}

std::string gRoot;
// The file each live stream plays, as the game named it.
std::unordered_map<TStreamHandle, std::string> gFiles;
// Jingles still sounding; the game music comes back when the last one is over.
std::set<TStreamHandle> gJingles;
// The menu music is fading out (the menu closed).
bool gMenuFadingOut = false;

bool Active() {
  return Binding().Active();
}

float SoundVolume() {
  return std::min<int>(Settings.soundVolume, 100) / 100.0f;
}

float MusicVolume() {
  return std::min<int>(Settings.musicVolume, 100) / 100.0f;
}

bool NightHour(int hour) {
  return hour > 18 || hour < 5;
}

TStreamHandle Create(const std::string& fileName, bool loop) {
  const std::string path = gRoot.empty() ? fileName : gRoot + "/" + fileName;
  const TStreamHandle h = Binding().CreateStream(path, loop);
  if (h != 0) gFiles[h] = fileName;
  return h;
}

void Free(TStreamHandle& stream) {
  if (stream == 0) return;
  Binding().FreeStream(stream);
  gFiles.erase(stream);
  stream = 0;
}

bool Playing(TStreamHandle stream) {
  return stream != 0 && Binding().Playing(stream);
}

// A fade-out that stops its stream at the end.
void FadeOut(TStreamHandle stream, int ms) {
  Binding().Slide(stream, 0.0f, ms, [](TStreamHandle h) { Binding().Stop(h); });
}

// A jingle is over (played out, cut, or never started): with none left the
// game music comes back, unless the main menu plays its own.
void JingleOver(TStreamHandle jingle) {
  if (gJingles.erase(jingle) == 0) return;
  if (gJingles.empty() && !MainMenuOpen()) NextGameMusic();
}

// Stops and frees the stream of an effect slot. A jingle cut this way is over.
void FreeEffectSlot(int slot) {
  const TStreamHandle old = EffectSlots[slot];
  Free(EffectSlots[slot]);
  if (old != 0 && gJingles.count(old) != 0) JingleOver(old);
}

// A game track played to its end.
void TrackEnded(TStreamHandle) {
  if (!MainMenuOpen()) NextGameMusic();
}

bool ValidSlot(int slot) {
  return slot >= 0 && slot < kEffectSlots;
}

}  // namespace

// --- Start and stop ----------------------------------------------------------------

bool StartAudio(const std::string& rootFolder, std::string& message) {
  gRoot = rootFolder;
  if (Active()) return true;
  const int code = Binding().Init(44100);
  if (code == 0) {
    Binding().SetMasterVolume(kMixHeadroom);
    return true;
  }
  message =
      std::string(code == 1 ? "AudioInit" : "AudioStart") + " fails, error code: " + std::to_string(code);
  return false;
}

void StopAudio() {
  Binding().Shutdown();
  std::fill(std::begin(EffectSlots), std::end(EffectSlots), 0);
  std::fill(std::begin(PoolSlots), std::end(PoolSlots), 0);
  std::fill(std::begin(GameMusic), std::end(GameMusic), 0);
  AmbienceStream = 0;
  MenuMusic = 0;
  NightMusic = false;
  gMenuFadingOut = false;
  gFiles.clear();
  gJingles.clear();
}

bool AudioActive() {
  return Active();
}

plat::TAudio& AudioBinding() {
  return Binding();
}

void AudioUpdate() {
  if (Active()) Binding().Update();
}

void AudioUpdateAt(double nowMs) {
  if (Active()) Binding().UpdateAt(nowMs);
}

std::string StreamFile(TStreamHandle stream) {
  const auto it = gFiles.find(stream);
  return it == gFiles.end() ? std::string() : it->second;
}

// --- Effects -------------------------------------------------------------------------

void PlaySound(const std::string& fileName, int slot) {
  if (!Active() || !ValidSlot(slot)) return;
  FreeEffectSlot(slot);
  const TStreamHandle h = Create(fileName, false);
  EffectSlots[slot] = h;
  if (h == 0) return;
  Binding().SetVolume(h, SoundVolume());
  Binding().Play(h, false);
}

void PlayJingle(const std::string& fileName, int slot) {
  if (!Active() || !ValidSlot(slot)) return;
  // A jingle that cannot be opened leaves the music alone: nothing would
  // bring it back.
  const TStreamHandle h = Create(fileName, false);
  if (h == 0) return;
  for (int d = 1; d <= 2; ++d)
    if (Playing(GameMusic[d])) FadeOut(GameMusic[d], kJingleFadeOutMs);
  // The new jingle takes over from one it cuts on the same slot.
  gJingles.insert(h);
  FreeEffectSlot(slot);
  EffectSlots[slot] = h;
  Binding().SetVolume(h, SoundVolume());
  Binding().SetEndSync(h, [](TStreamHandle ended) { JingleOver(ended); });
  if (!Binding().Play(h, false)) JingleOver(h);
}

void PlayPooledSound(const std::string& fileName, int percent) {
  if (!Active()) return;
  int slot = kPoolSlots - 1;
  while (slot >= 0 && Playing(PoolSlots[slot])) --slot;
  if (slot < 0) return;  // all busy: the call is dropped
  Free(PoolSlots[slot]);
  const TStreamHandle h = Create(fileName, false);
  PoolSlots[slot] = h;
  if (h == 0) return;
  Binding().SetVolume(h, SoundVolume() * std::clamp(percent, 0, 100) / 100.0f);
  Binding().Play(h, false);
}

void PlayAnimalCall(const std::string& fileName, int visibilityPercent) {
  if (!Active() || GameState.speed >= 50 || visibilityPercent <= 0) return;
  const int percent = RoundHalfEven(visibilityPercent / 3.0 * CurrentZoom);
  if (percent <= 0) return;  // too far out to be heard: keep the pool free
  PlayPooledSound(fileName, percent);
}

std::string ButtonClickSoundFile(int number) {
  switch (number) {
    case 1:
      return "DATA/sound/Button_v10.wav";
    case 2:
      return "DATA/sound/Button_v11.wav";
    case 3:
      return "DATA/sound/Button_4_classic.wav";
    case 4:
      return "DATA/sound/Button_v9.wav";
    case 5:
      return "DATA/sound/Button_v8.wav";
    default:
      return {};
  }
}

std::string WindowAppearSoundFile(int number) {
  switch (number) {
    case 1:
      return "DATA/sound/popup.wav";
    case 2:
      return "DATA/sound/New_Mission.wav";
    case 3:
      return "DATA/music/sick.ogg";
    case 4:
      return "DATA/music/heals.ogg";
    case 5:
      return "DATA/music/arrives.ogg";
    case 6:
      return "DATA/music/taken.ogg";
    case 7:
      return "DATA/music/dies.ogg";
    default:
      return {};
  }
}

void PlayButtonClickSound(int number) {
  const std::string file = ButtonClickSoundFile(number);
  if (!file.empty()) PlaySound(file, 0);
}

void PlayWindowAppearSound(int number) {
  const std::string file = WindowAppearSoundFile(number);
  if (file.empty()) return;
  if (number <= 2)
    PlaySound(file, 3);
  else
    PlayJingle(file, 4);
}

// --- Ambience ------------------------------------------------------------------------

void StartAmbience() {
  if (!Active()) return;
  const char* file = NightHour(HourOf(GameState.gameTime)) ? "DATA/sound/Ambience_night.wav"
                                                           : "DATA/sound/Ambience_birds.wav";
  Free(AmbienceStream);
  AmbienceStream = Create(file, true);
  if (AmbienceStream == 0) return;
  Binding().SetVolume(AmbienceStream, SoundVolume() * CurrentZoom);
  Binding().Play(AmbienceStream, true);
}

void UpdateAmbienceVolume() {
  if (Active() && AmbienceStream != 0) Binding().SetVolume(AmbienceStream, SoundVolume() * CurrentZoom);
}

void StopAmbience() {
  if (Active()) Free(AmbienceStream);
}

// --- Music ---------------------------------------------------------------------------

void StartMenuMusic() {
  if (!Active()) return;
  StopAmbience();
  for (int d = 1; d <= 2; ++d)
    if (Playing(GameMusic[d])) FadeOut(GameMusic[d], kMusicFadeOutMs);
  gMenuFadingOut = false;
  if (Playing(MenuMusic)) {
    // Still fading out from the last visit: it comes back.
    Binding().Slide(MenuMusic, MusicVolume(), kMusicComeBackMs);
    return;
  }
  Free(MenuMusic);
  MenuMusic = Create(std::string("DATA/music/") + kMenuTrack, true);
  if (MenuMusic == 0) return;
  Binding().SetVolume(MenuMusic, MusicVolume());
  Binding().Play(MenuMusic, true);
}

void NextGameMusic() {
  if (!Active()) return;
  plat::TAudio& a = Binding();
  // 1. The ambience of the hour.
  StartAmbience();
  // 2. The menu music fades out: this call closes the menu.
  const bool menuClosing = Playing(MenuMusic) && !gMenuFadingOut;
  if (menuClosing) {
    FadeOut(MenuMusic, kMusicFadeOutMs);
    gMenuFadingOut = true;
  }
  // 3. The free channel.
  const TStreamHandle A = GameMusic[1], B = GameMusic[2];
  int d = !Playing(A) ? 1 : !Playing(B) ? 2 : 0;
  // 4. The menu closed while its music was still taking over: the track that
  //    was fading out comes back instead of a new one. (Only for the call that
  //    closes the menu: a day/night switch or a jingle's end during the menu
  //    music's fade-out still changes the track.)
  const bool aSliding = Playing(A) && a.Sliding(A), bSliding = Playing(B) && a.Sliding(B);
  if (menuClosing && (aSliding || bSliding)) {
    const int back = a.Volume(A) > a.Volume(B) ? 1 : 2;
    a.Slide(GameMusic[back], MusicVolume(), kMusicComeBackMs);
    return;
  }
  // 5. The other channel fades out. With both playing, the quieter one is cut
  //    and takes the new track while the louder one fades out (otherwise two
  //    tracks would go on together at full volume).
  if (d == 1) {
    if (Playing(B)) FadeOut(B, kMusicFadeOutMs);
  } else if (d == 2) {
    if (Playing(A)) FadeOut(A, kMusicFadeOutMs);
  } else if (a.Volume(A) >= a.Volume(B)) {
    a.RemoveSlideSync(B);
    a.Stop(B);
    d = 2;
    FadeOut(A, kMusicFadeOutMs);
  } else {
    a.RemoveSlideSync(A);
    a.Stop(A);
    d = 1;
    FadeOut(B, kMusicFadeOutMs);
  }
  // 6. The track of the hour: the night track, or a day track at random. A
  //    track that cannot be opened gives way to the others of its set.
  const bool night = NightHour(HourOf(GameState.gameTime));
  NightMusic = night;
  std::vector<std::string> tracks;
  if (night) {
    tracks.push_back(kNightTrack);
  } else {
    const int first = Random(5);
    for (int i = 0; i < 5; ++i) tracks.push_back(kDayTracks[(first + i) % 5]);
  }
  // 7. It plays on channel d.
  Free(GameMusic[d]);
  for (const std::string& track : tracks) {
    GameMusic[d] = Create("DATA/music/" + track, false);
    if (GameMusic[d] != 0) break;
  }
  const TStreamHandle h = GameMusic[d];
  if (h == 0) return;
  a.SetVolume(h, MusicVolume());
  a.SetEndSync(h, TrackEnded);
  a.Play(h, true);
}

void CheckDayNightMusic() {
  if (!Active() || MainMenuOpen()) return;
  const bool night = NightHour(HourOf(GameState.gameTime));
  if (night != NightMusic) {
    NightMusic = night;
    NextGameMusic();
  }
}

void MusicVolumeChanged() {
  // Only the open menu has a settings page; its music may still be coming
  // back from a fade, which the new volume replaces.
  if (!Active() || !MainMenuOpen() || !Playing(MenuMusic)) return;
  Binding().SetVolume(MenuMusic, MusicVolume());
  Binding().Slide(MenuMusic, MusicVolume(), 0);
}
