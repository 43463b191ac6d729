// The game's sounds on the dummy audio driver: the effect slots, the pool of
// animal calls, the ambience, the menu and game music with their fades, the
// jingles and the day/night switch. The sound files are small WAVs made here
// (the music ones under their .ogg names: the binding reads them by content);
// fades run on a clock the test moves, stream ends on the driver's real time.
#include "audio/sound.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

#include "core/datetime.h"
#include "core/game_hold.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/random.h"
#include "core/settings.h"

namespace fs = std::filesystem;
using plat::TStreamHandle;

namespace {

// A mono 16-bit silent WAV lasting ms milliseconds at 22050 Hz.
std::vector<uint8_t> SilentWav(int ms) {
  // Counted in 64 bits before the division; for example 3000 ms gives 66150 samples, which is
  // 132300 data bytes.
  const uint32_t samples = static_cast<uint32_t>(22050LL * ms / 1000);
  // 44 header bytes, then the samples, which are left at zero and so are silent.
  std::vector<uint8_t> b(44 + static_cast<size_t>(samples) * 2, 0);
  // Both helpers write their value little-endian, lowest byte first, as the WAV header requires.
  auto u32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  auto u16 = [&](size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  auto tag = [&](size_t at, const char* t) { std::memcpy(&b[at], t, 4); };
  tag(0, "RIFF");
  // The RIFF size counts everything after its own 8 bytes: the 36 remaining header bytes plus the
  // data.
  u32(4, 36 + samples * 2);
  tag(8, "WAVE");
  tag(12, "fmt ");
  // A 16-byte fmt chunk: PCM format 1, one channel, 22050 Hz, a byte rate of 22050 × 2 = 44100, a
  // block of 2 bytes and 16 bits per sample.
  u32(16, 16);
  u16(20, 1);
  u16(22, 1);
  u32(24, 22050);
  u32(28, 44100);
  u16(32, 2);
  u16(34, 16);
  tag(36, "data");
  u32(40, samples * 2);
  return b;
}

// The five day tracks; IsDayTrack compares file names exactly against this list.
const char* const kDayTracks[] = {"DATA/music/02 Grand Opening.ogg", "DATA/music/03 Thats My Zoo.ogg",
                                  "DATA/music/04 Happy Animals.ogg", "DATA/music/05 Giraffe Boogie.ogg",
                                  "DATA/music/06 Lions Shelter.ogg"};
const char* const kNightTrack = "DATA/music/07 A Quiet Night in the Zoo.ogg";
const char* const kMenuTrack = "DATA/music/01 Faunora Menu Title.ogg";

bool IsDayTrack(const std::string& file) {
  for (const char* t : kDayTracks)
    if (file == t) return true;
  return false;
}

// The sound folder of this test process.
const fs::path& SoundRoot() {
  // Built once per process on first use; the process id keeps parallel test runs out of each
  // other's folders, and remove_all clears a leftover folder from an earlier process with the same
  // id.
  static const fs::path root = [] {
    const fs::path r = fs::temp_directory_path() / ("faunora-sound-" + std::to_string(::getpid()));
    fs::remove_all(r);
    fs::create_directories(r / "DATA/sound/animals");
    fs::create_directories(r / "DATA/music");
    auto put = [&](const std::string& name, int ms) {
      const auto bytes = SilentWav(ms);
      std::ofstream(r / name, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    // Effects last three seconds, long enough to still be playing when a test checks them right
    // after starting.
    for (const char* s : {"Button_v10", "Button_v11", "Button_4_classic", "Button_v9", "Button_v8", "popup",
                          "New_Mission", "Put_Other", "Coin", "Put_Up"})
      put(std::string("DATA/sound/") + s + ".wav", 3000);
    put("DATA/sound/Ambience_birds.wav", 3000);
    put("DATA/sound/Ambience_night.wav", 3000);
    put("DATA/sound/animals/anlion.wav", 3000);
    // Eight-second music outlasts the two-second fades, so a track is still playing when a test
    // checks it after a fade.
    put(kMenuTrack, 8000);
    for (const char* t : kDayTracks) put(t, 8000);
    put(kNightTrack, 8000);
    // Jingles: short ones that end while the test waits, a long one to cut.
    for (const char* j : {"sick", "heals", "arrives", "taken", "dies"})
      put(std::string("DATA/music/") + j + ".ogg", 250);
    put("DATA/music/born.ogg", 5000);
    // Music that starts like OGG but does not decode.
    std::ofstream(r / "DATA/music/broken.ogg", std::ios::binary) << "OggS and nothing after it";
    return r;
  }();
  return root;
}

struct SoundTest : ::testing::Test {
  void SetUp() override {
    // The last argument 0 keeps any driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Settings = DefaultSettings();
    // These settings give the volumes 0.8 for effects and 0.6 for music that the tests expect.
    Settings.soundVolume = 80;
    Settings.musicVolume = 60;
    GameState.gameTime = EncodeDateTime(2013, 1, 1, 12, 0);
    GameState.speed = 1;
    CurrentZoom = 1.0f;
    RandSeed(7);
    std::string message;
    ASSERT_TRUE(StartAudio(SoundRoot().string(), message)) << message;
    // Each test starts its fades' clock at 0.
    At(0);
  }
  void TearDown() override {
    StopAudio();
    Settings = DefaultSettings();
  }

  // The fades' clock.
  void At(double ms) {
    now = ms;
    AudioUpdateAt(ms);
  }
  void Advance(double ms) { At(now + ms); }
  // Stream ends come from the driver in real time: wait for them (the fades'
  // clock stands still meanwhile).
  bool WaitFor(const std::function<bool()>& done) {
    // Waits up to 400 polls of 10 ms, about four seconds, then checks one last time.
    for (int i = 0; i < 400; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      // Updated with the unchanged now, so stream ends are handled while every slide stays where
      // it was.
      AudioUpdateAt(now);
    }
    return done();
  }

  plat::TAudio& a = AudioBinding();
  double now = 0;

  // Handle 0 stands for an empty slot and is never passed to the binding.
  bool Playing(TStreamHandle h) { return h != 0 && a.Playing(h); }
  // The game channel (1 or 2) playing a track at full music volume, 0 when none.
  int LoudChannel() {
    for (int d = 1; d <= 2; ++d)
      if (Playing(GameMusic[d]) && !a.Sliding(GameMusic[d]) && a.Volume(GameMusic[d]) > 0.59f) return d;
    return 0;
  }
  // Adds the two booleans, so the result is 0, 1 or 2.
  int PlayingChannels() { return Playing(GameMusic[1]) + Playing(GameMusic[2]); }
};

TEST_F(SoundTest, EffectSlotsPlayAtTheSoundVolumeAndReplaceTheirSound) {
  PlaySound("DATA/sound/Coin.wav", 2);
  const TStreamHandle coin = EffectSlots[2];
  ASSERT_NE(coin, 0u);
  EXPECT_EQ(StreamFile(coin), "DATA/sound/Coin.wav");
  EXPECT_TRUE(Playing(coin));
  // The effect volume is the sound volume, 80 out of 100.
  EXPECT_FLOAT_EQ(a.Volume(coin), 0.8f);

  PlaySound("DATA/sound/Put_Up.wav", 2);
  // Exists false means the old handle was freed as well as stopped.
  EXPECT_FALSE(a.Exists(coin)) << "the slot's old sound is stopped and freed";
  EXPECT_EQ(StreamFile(EffectSlots[2]), "DATA/sound/Put_Up.wav");

  // Slots are independent.
  PlaySound("DATA/sound/popup.wav", 3);
  EXPECT_TRUE(Playing(EffectSlots[2]));
  EXPECT_TRUE(Playing(EffectSlots[3]));

  // A file that cannot be opened leaves the slot empty; bad slots do nothing.
  PlaySound("DATA/sound/no such sound.wav", 3);
  // A failed open clears the slot to 0 instead of leaving the old handle in it.
  EXPECT_EQ(EffectSlots[3], 0u);
  PlaySound("DATA/sound/Coin.wav", 5);
  PlaySound("DATA/sound/Coin.wav", -1);
  // Slots 5 and -1 change nothing, so slot 2 still holds its earlier sound.
  EXPECT_EQ(StreamFile(EffectSlots[2]), "DATA/sound/Put_Up.wav");
}

TEST_F(SoundTest, TheToolkitsSoundNumbersPickTheirFilesAndSlots) {
  struct Case {
    int number;
    const char* file;
  };
  const Case clicks[] = {{1, "DATA/sound/Button_v10.wav"},
                         {2, "DATA/sound/Button_v11.wav"},
                         {3, "DATA/sound/Button_4_classic.wav"},
                         {4, "DATA/sound/Button_v9.wav"},
                         {5, "DATA/sound/Button_v8.wav"}};
  for (const Case& c : clicks) {
    PlayButtonClickSound(c.number);
    EXPECT_EQ(StreamFile(EffectSlots[0]), c.file) << c.number;
  }
  // Coin goes into slot 0 first, so the silent numbers 0 and 6 are seen as leaving it there.
  PlaySound("DATA/sound/Coin.wav", 0);
  PlayButtonClickSound(0);
  PlayButtonClickSound(6);
  EXPECT_EQ(StreamFile(EffectSlots[0]), "DATA/sound/Coin.wav") << "other numbers are silent";

  PlayWindowAppearSound(1);
  EXPECT_EQ(StreamFile(EffectSlots[3]), "DATA/sound/popup.wav");
  PlayWindowAppearSound(2);
  EXPECT_EQ(StreamFile(EffectSlots[3]), "DATA/sound/New_Mission.wav");
  const char* jingles[] = {"DATA/music/sick.ogg", "DATA/music/heals.ogg", "DATA/music/arrives.ogg",
                           "DATA/music/taken.ogg", "DATA/music/dies.ogg"};
  // Numbers 3 to 7 give the five jingles in this order; 0 and 8 give an empty name.
  for (int n = 3; n <= 7; ++n) EXPECT_EQ(WindowAppearSoundFile(n), jingles[n - 3]);
  PlayWindowAppearSound(5);
  EXPECT_EQ(StreamFile(EffectSlots[4]), "DATA/music/arrives.ogg") << "jingles play on slot 4";
  EXPECT_EQ(WindowAppearSoundFile(0), "");
  EXPECT_EQ(WindowAppearSoundFile(8), "");
}

TEST_F(SoundTest, ThePoolTakesTheHighestFreeSlotAndDropsCallsWhenFull) {
  const std::string call = "DATA/sound/animals/anlion.wav";
  PlayPooledSound(call, 50);
  // The first call goes into the highest slot, 5.
  ASSERT_NE(PoolSlots[5], 0u);
  // A pooled call plays at the sound volume times its own percentage: 0.8 × 50 / 100 = 0.4.
  EXPECT_FLOAT_EQ(a.Volume(PoolSlots[5]), 0.8f * 0.5f);
  PlayPooledSound(call, 100);
  ASSERT_NE(PoolSlots[4], 0u);
  // These four calls fill the remaining slots, since every slot must be playing below.
  for (int i = 0; i < 4; ++i) PlayPooledSound(call, 10);
  TStreamHandle before[kPoolSlots];
  for (int i = 0; i < kPoolSlots; ++i) {
    ASSERT_TRUE(Playing(PoolSlots[i])) << i;
    before[i] = PoolSlots[i];
  }
  PlayPooledSound(call, 100);
  for (int i = 0; i < kPoolSlots; ++i) EXPECT_EQ(PoolSlots[i], before[i]) << "all busy: the call is dropped";

  // A finished call frees its slot for the next one.
  a.Stop(PoolSlots[2]);
  PlayPooledSound(call, 30);
  EXPECT_NE(PoolSlots[2], before[2]);
  EXPECT_FALSE(a.Exists(before[2]));
  EXPECT_FLOAT_EQ(a.Volume(PoolSlots[2]), 0.8f * 0.3f);
}

TEST_F(SoundTest, AnAnimalsCallFollowsItsPlaceOnScreenAndTheZoom) {
  const std::string call = "DATA/sound/animals/anlion.wav";
  struct Case {
    const char* what;
    int visibility;
    float zoom;
    int speed;
    float volume;  // 0: not played
  };
  // Each expected volume is the sound volume 0.8 times a percentage; less visibility or a smaller
  // zoom lowers it, nothing plays at zero visibility or at visibility 1 at half zoom, and speed 50
  // plays nothing even in full view.
  const Case cases[] = {
      {"central at zoom 1", 100, 1.0f, 1, 0.8f * 33 / 100},
      {"central zoomed out", 90, 0.5f, 5, 0.8f * 15 / 100},
      {"half visible", 45, 1.0f, 1, 0.8f * 15 / 100},
      {"off screen", 0, 1.0f, 1, 0},
      {"too far out to hear", 1, 0.5f, 1, 0},
      {"at speed 50", 100, 1.0f, 50, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Stopping every pool slot makes slot 5 the highest free one for this case's call.
    for (TStreamHandle& h : PoolSlots) a.Stop(h);
    // Kept so that a call that was not played is seen as leaving slot 5 unchanged.
    const TStreamHandle old = PoolSlots[5];
    CurrentZoom = c.zoom;
    GameState.speed = static_cast<uint8_t>(c.speed);
    PlayAnimalCall(call, c.visibility);
    if (c.volume == 0) {
      EXPECT_EQ(PoolSlots[5], old);
      EXPECT_FALSE(Playing(PoolSlots[5]));
    } else {
      ASSERT_TRUE(Playing(PoolSlots[5]));
      EXPECT_NEAR(a.Volume(PoolSlots[5]), c.volume, 1e-5);
    }
  }
}

TEST_F(SoundTest, TheAmbienceFollowsTheHourAndTheZoom) {
  struct Case {
    int hour, minute;
    const char* file;
  };
  // The edges of the switch: 4:59 is still night, 5:00 birds, 18:59 still birds, 19:00 night.
  const Case cases[] = {{12, 0, "DATA/sound/Ambience_birds.wav"}, {4, 59, "DATA/sound/Ambience_night.wav"},
                        {5, 0, "DATA/sound/Ambience_birds.wav"},  {18, 59, "DATA/sound/Ambience_birds.wav"},
                        {19, 0, "DATA/sound/Ambience_night.wav"}, {0, 0, "DATA/sound/Ambience_night.wav"}};
  for (const Case& c : cases) {
    GameState.gameTime = EncodeDateTime(2013, 1, 2, c.hour, c.minute);
    StartAmbience();
    EXPECT_EQ(StreamFile(AmbienceStream), c.file) << c.hour << ":" << c.minute;
    EXPECT_TRUE(Playing(AmbienceStream));
  }
  // At zoom 1 the ambience plays at the full sound volume, 0.8.
  EXPECT_FLOAT_EQ(a.Volume(AmbienceStream), 0.8f);
  CurrentZoom = 0.5f;
  UpdateAmbienceVolume();
  EXPECT_FLOAT_EQ(a.Volume(AmbienceStream), 0.4f) << "at zoom 0.5 half the sound volume";
  // A restart keeps the zoom's scaling and does not go back to 0.8.
  StartAmbience();
  EXPECT_FLOAT_EQ(a.Volume(AmbienceStream), 0.4f);
  const TStreamHandle old = AmbienceStream;
  // Stopping both clears the handle and frees the stream.
  StopAmbience();
  EXPECT_EQ(AmbienceStream, 0u);
  EXPECT_FALSE(a.Exists(old));
}

TEST_F(SoundTest, MenuMusicAndGameMusicHandOverWithTwoSecondFades) {
  TStreamHandle menu = 0;
  {
    // The hold lasts only to the end of this block; while it stands, no ambience plays.
    TGameHold menuOpen(THold::MainMenu);
    StartMenuMusic();
    menu = MenuMusic;
    ASSERT_TRUE(Playing(menu));
    EXPECT_EQ(StreamFile(menu), kMenuTrack);
    EXPECT_FLOAT_EQ(a.Volume(menu), 0.6f);
    EXPECT_EQ(AmbienceStream, 0u);
  }
  // The menu closes.
  NextGameMusic();
  EXPECT_TRUE(Playing(AmbienceStream));
  ASSERT_EQ(LoudChannel(), 1) << "channel A takes the first track";
  EXPECT_TRUE(IsDayTrack(StreamFile(GameMusic[1]))) << StreamFile(GameMusic[1]);
  EXPECT_FALSE(NightMusic);
  EXPECT_TRUE(a.Sliding(menu));
  // The slide is linear: halfway through the two seconds, 0.6 has fallen to 0.3.
  Advance(1000);
  EXPECT_NEAR(a.Volume(menu), 0.3f, 1e-4);
  Advance(1000);
  EXPECT_FALSE(Playing(menu)) << "faded out over two seconds and stopped";

  // The menu opens again: the track fades out over two seconds, the menu music comes.
  const TStreamHandle track = GameMusic[1];
  {
    TGameHold menuOpen(THold::MainMenu);
    StartMenuMusic();
    EXPECT_EQ(AmbienceStream, 0u) << "no ambience in the menu";
    EXPECT_TRUE(Playing(MenuMusic));
    EXPECT_FLOAT_EQ(a.Volume(MenuMusic), 0.6f);
    Advance(1000);
    EXPECT_NEAR(a.Volume(track), 0.3f, 1e-4);
    Advance(1000);
    EXPECT_FALSE(Playing(track));
  }
}

TEST_F(SoundTest, ClosingTheMenuDuringItsFadeBringsTheTrackBack) {
  NextGameMusic();
  const TStreamHandle track = GameMusic[1];
  ASSERT_TRUE(Playing(track));
  {
    TGameHold menuOpen(THold::MainMenu);
    StartMenuMusic();
    // 500 ms into the track's two-second fade-out.
    Advance(500);
  }
  // Closing the menu while the track still plays brings back that same track on channel 1, with
  // channel 2 left silent.
  NextGameMusic();
  EXPECT_EQ(GameMusic[1], track) << "no new track";
  EXPECT_FALSE(Playing(GameMusic[2]));
  Advance(1000);
  EXPECT_TRUE(Playing(track));
  EXPECT_FLOAT_EQ(a.Volume(track), 0.6f) << "back at the music volume within a second";
  Advance(2000);
  EXPECT_TRUE(Playing(track)) << "and it stays";
  EXPECT_FALSE(Playing(MenuMusic));
}

TEST_F(SoundTest, TheEveningRightAfterTheMenuClosedStillBringsTheNightTrack) {
  GameState.gameTime = EncodeDateTime(2013, 1, 1, 18, 59);
  NextGameMusic();
  {
    TGameHold menuOpen(THold::MainMenu);
    StartMenuMusic();
    // Three seconds under the menu, longer than its two-second fade, so the day track is gone by
    // the time the menu closes.
    Advance(3000);
  }
  NextGameMusic();  // the menu closes: a day track, the menu music fades
  // A jingle and a menu fade are still under way when 19:00 arrives; even so, the switch must end
  // with the night track on a channel at full volume.
  PlayJingle("DATA/music/born.ogg", 4);
  Advance(500);
  GameState.gameTime = EncodeDateTime(2013, 1, 1, 19, 0);
  CheckDayNightMusic();
  const int d = LoudChannel();
  ASSERT_NE(d, 0);
  EXPECT_EQ(StreamFile(GameMusic[d]), kNightTrack);
}

TEST_F(SoundTest, ATrackChangeCrossFadesBetweenTheTwoChannels) {
  NextGameMusic();
  const TStreamHandle first = GameMusic[1];
  // The second track goes to the other channel while the first one slides out.
  NextGameMusic();
  EXPECT_EQ(LoudChannel(), 2) << "the new track takes channel B";
  EXPECT_TRUE(a.Sliding(first));
  Advance(1000);
  EXPECT_NEAR(a.Volume(first), 0.3f, 1e-4);
  Advance(1000);
  EXPECT_FALSE(Playing(first));
  NextGameMusic();
  EXPECT_EQ(LoudChannel(), 1) << "and back to A";

  // A change while both still play: one track goes on, the other fades out.
  NextGameMusic();
  Advance(500);
  NextGameMusic();
  EXPECT_EQ(PlayingChannels(), 2);
  EXPECT_NE(LoudChannel(), 0);
  Advance(2000);
  EXPECT_EQ(PlayingChannels(), 1) << "never two tracks at once after the fade";
  EXPECT_NE(LoudChannel(), 0);
}

TEST_F(SoundTest, TheMusicSwitchesAtFiveAndAtNineteen) {
  GameState.gameTime = EncodeDateTime(2013, 1, 1, 18, 59);
  NextGameMusic();
  EXPECT_FALSE(NightMusic);
  const int dayChannel = LoudChannel();
  ASSERT_NE(dayChannel, 0);
  CheckDayNightMusic();
  // CheckDayNightMusic at 18:59 leaves the day track on its channel.
  EXPECT_EQ(LoudChannel(), dayChannel) << "18:59 is still day";

  GameState.gameTime = EncodeDateTime(2013, 1, 1, 19, 0);
  CheckDayNightMusic();
  EXPECT_TRUE(NightMusic);
  const int nightChannel = LoudChannel();
  ASSERT_NE(nightChannel, 0);
  EXPECT_NE(nightChannel, dayChannel) << "cross-faded onto the other channel";
  EXPECT_EQ(StreamFile(GameMusic[nightChannel]), kNightTrack);
  EXPECT_EQ(StreamFile(AmbienceStream), "DATA/sound/Ambience_night.wav");
  Advance(2000);
  EXPECT_FALSE(Playing(GameMusic[dayChannel]));

  // 4:59 is still night, so the night channel stays loud.
  GameState.gameTime = EncodeDateTime(2013, 1, 2, 4, 59);
  CheckDayNightMusic();
  EXPECT_EQ(LoudChannel(), nightChannel);
  GameState.gameTime = EncodeDateTime(2013, 1, 2, 5, 0);
  CheckDayNightMusic();
  EXPECT_FALSE(NightMusic);
  EXPECT_TRUE(IsDayTrack(StreamFile(GameMusic[LoudChannel()])));
  EXPECT_EQ(StreamFile(AmbienceStream), "DATA/sound/Ambience_birds.wav");

  // While the menu is open the clock does not switch the menu's music.
  TGameHold menuOpen(THold::MainMenu);
  StartMenuMusic();
  GameState.gameTime = EncodeDateTime(2013, 1, 2, 20, 0);
  CheckDayNightMusic();
  EXPECT_FALSE(NightMusic);
  EXPECT_EQ(AmbienceStream, 0u);
}

TEST_F(SoundTest, ALoadedNightGameStartsWithTheNightTrackAndSwitchesNoMore) {
  GameState.gameTime = EncodeDateTime(2013, 1, 1, 23, 0);
  // The first track chosen at 23:00 is already the night track.
  NextGameMusic();
  EXPECT_EQ(StreamFile(GameMusic[1]), kNightTrack);
  const TStreamHandle track = GameMusic[1];
  // The night has already begun, so this call leaves channel 1 alone and starts nothing on channel
  // 2.
  CheckDayNightMusic();
  EXPECT_EQ(GameMusic[1], track);
  EXPECT_FALSE(Playing(GameMusic[2])) << "no second start of the same night";
}

TEST_F(SoundTest, AJingleSlidesTheMusicOutAndTheNextTrackFollowsIt) {
  NextGameMusic();
  const TStreamHandle track = GameMusic[1];
  // Number 3 plays sick.ogg on slot 4 and slides the music out.
  PlayWindowAppearSound(3);  // sick.ogg
  ASSERT_NE(EffectSlots[4], 0u);
  EXPECT_TRUE(a.Sliding(track));
  Advance(500);
  // The jingle's slide is twice as fast as a track change: after 500 ms, 0.6 has fallen to 0.3.
  EXPECT_NEAR(a.Volume(track), 0.3f, 1e-4);
  Advance(500);
  EXPECT_FALSE(Playing(track)) << "out within a second";
  // The 250 ms jingle ends on the driver's real time, so this waits for it rather than moving the
  // clock.
  ASSERT_TRUE(WaitFor([&] { return LoudChannel() != 0; })) << "the next track starts when the jingle ends";
  EXPECT_FALSE(Playing(EffectSlots[4]));
}

TEST_F(SoundTest, AJingleEndingUnderTheMenuLeavesTheMenuMusicAlone) {
  NextGameMusic();
  TGameHold menuOpen(THold::MainMenu);
  StartMenuMusic();
  // Number 6 plays taken.ogg, a short jingle that ends while the test waits.
  PlayWindowAppearSound(6);
  ASSERT_TRUE(WaitFor([&] { return !Playing(EffectSlots[4]); }));
  // The jingle has ended, and three more seconds pass; the held menu keeps every game channel
  // silent.
  Advance(3000);
  EXPECT_EQ(PlayingChannels(), 0);
  EXPECT_TRUE(Playing(MenuMusic));
}

// However a jingle ends, the game music comes back.
TEST_F(SoundTest, TheMusicComesBackAfterACutOrBrokenJingle) {
  NextGameMusic();
  // The birth jingle plays on the clicks' slot; the next click cuts it.
  PlayJingle("DATA/music/born.ogg", 0);
  Advance(1000);
  // Within a second no game channel plays any more.
  EXPECT_EQ(PlayingChannels(), 0);
  PlayButtonClickSound(1);
  EXPECT_NE(LoudChannel(), 0) << "a cut jingle brings the music back at once";

  // A jingle cut by another jingle on its slot: the music waits for the new one.
  PlayJingle("DATA/music/born.ogg", 4);
  Advance(1000);
  PlayJingle("DATA/music/sick.ogg", 4);
  // The second jingle keeps the music out until it ends, not just until the first one was cut.
  EXPECT_EQ(LoudChannel(), 0);
  ASSERT_TRUE(WaitFor([&] { return LoudChannel() != 0; }));

  // A jingle that cannot be opened does not silence the music.
  const int channel = LoudChannel();
  // Opening fails, so no slide starts and the loud channel stays as it was.
  PlayJingle("DATA/music/missing.ogg", 4);
  EXPECT_FALSE(a.Sliding(GameMusic[channel]));
  EXPECT_EQ(LoudChannel(), channel);

  // One that opens but turns out not to decode: over as soon as that is known.
  PlayJingle("DATA/music/broken.ogg", 4);
  // The clock moves a second first, so any slide the broken jingle started has run its course
  // before the wait.
  Advance(1000);
  EXPECT_TRUE(WaitFor([&] { return LoudChannel() != 0; }));
}

// Music files taken away for one test and put back afterwards.
struct HiddenFiles {
  // Each hidden file's original path, in the order it was hidden.
  std::vector<std::string> files;
  void Hide(const std::string& file) {
    fs::create_directories(SoundRoot() / "hidden");
    // Each file is moved to hidden under its position in the list, so the destructor can move each
    // one back to its path.
    fs::rename(SoundRoot() / file, SoundRoot() / "hidden" / std::to_string(files.size()));
    files.push_back(file);
  }
  ~HiddenFiles() {
    for (size_t i = 0; i < files.size(); ++i)
      fs::rename(SoundRoot() / "hidden" / std::to_string(i), SoundRoot() / files[i]);
  }
};

TEST_F(SoundTest, MissingTracksGiveWayToTheOthers) {
  HiddenFiles hidden;
  // Four of the five day tracks gone: the one left always plays.
  for (int i = 0; i < 4; ++i) hidden.Hide(kDayTracks[i]);
  // With four of the five hidden, every change lands on the fifth day track.
  for (int n = 0; n < 4; ++n) {
    NextGameMusic();
    const int d = LoudChannel();
    ASSERT_NE(d, 0);
    EXPECT_EQ(StreamFile(GameMusic[d]), kDayTracks[4]);
  }
  // No night track: silence, and nothing waits for it.
  hidden.Hide(kNightTrack);
  GameState.gameTime = EncodeDateTime(2013, 1, 1, 21, 0);
  CheckDayNightMusic();
  Advance(2000);
  EXPECT_EQ(PlayingChannels(), 0);
  // The night switch is marked as done even though no night track could be started.
  EXPECT_TRUE(NightMusic);
}

TEST_F(SoundTest, TheMusicVolumeSettingReachesThePlayingMenuMusic) {
  TGameHold menuOpen(THold::MainMenu);
  StartMenuMusic();
  Settings.musicVolume = 20;
  // The new setting reaches the menu music at once: 20 gives 0.2.
  MusicVolumeChanged();
  EXPECT_FLOAT_EQ(a.Volume(MenuMusic), 0.2f);
  // Even while the music is still coming back from a fade.
  a.SetVolume(MenuMusic, 0.0f);
  a.Slide(MenuMusic, 0.2f, 1000);
  Settings.musicVolume = 70;
  MusicVolumeChanged();
  // The slide is cut to the new volume, and a second later it still stands at 0.7, not at the old
  // target 0.2.
  EXPECT_FLOAT_EQ(a.Volume(MenuMusic), 0.7f);
  Advance(1000);
  EXPECT_FLOAT_EQ(a.Volume(MenuMusic), 0.7f);
  Settings.soundVolume = 150;  // a value from a foreign file counts as 100
  PlaySound("DATA/sound/Put_Other.wav", 0);
  // The volume 150 is capped, so the effect plays at 1.0.
  EXPECT_FLOAT_EQ(a.Volume(EffectSlots[0]), 1.0f);
}

// Without a device the game goes on silently and nothing waits for a sound.
TEST(SoundWithoutDevice, EveryCallDoesNothing) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // Saved, so that the driver choice can be put back as it was before.
  const std::string saved = old ? old : "";
  // Overwrite set to 1, so that whatever driver was chosen before, none can open.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::string message;
  EXPECT_FALSE(StartAudio(SoundRoot().string(), message));
  // An empty saved value means the variable was unset, so it is unset again.
  if (saved.empty())
    unsetenv("SDL_AUDIODRIVER");
  else
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  // Exactly the message StartAudio returns when the device cannot be opened.
  EXPECT_EQ(message, "AudioInit fails, error code: 1");
  EXPECT_FALSE(AudioActive());

  // Every entry point is called once without a device; none may start a stream or block.
  GameState.gameTime = EncodeDateTime(2013, 1, 1, 12, 0);
  StartMenuMusic();
  NextGameMusic();
  PlaySound("DATA/sound/Coin.wav", 2);
  PlayJingle("DATA/music/born.ogg", 0);
  PlayPooledSound("DATA/sound/animals/anlion.wav", 100);
  PlayAnimalCall("DATA/sound/animals/anlion.wav", 100);
  StartAmbience();
  GameState.gameTime = EncodeDateTime(2013, 1, 1, 20, 0);
  CheckDayNightMusic();
  AudioUpdate();
  AudioUpdateAt(5000);
  // No slot or channel ever got a handle.
  for (TStreamHandle h : EffectSlots) EXPECT_EQ(h, 0u);
  for (TStreamHandle h : PoolSlots) EXPECT_EQ(h, 0u);
  EXPECT_EQ(AmbienceStream, 0u);
  EXPECT_EQ(MenuMusic, 0u);
  EXPECT_EQ(GameMusic[1], 0u);
  EXPECT_EQ(GameMusic[2], 0u);
  StopAudio();
}

}  // namespace
