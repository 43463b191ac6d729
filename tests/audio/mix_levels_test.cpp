// Listening by numbers: a minute of play with the game's own sounds and music
// is mixed by SDL's disk audio driver into a file, which is then measured:
// nothing may clip, and the mix must be neither silent nor too loud.
//
// The driver writes faster than real time; the script runs on the clock of
// what has been written, so every sound starts at its moment in the minute.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "audio/sound.h"
#include "common/scoped_env.h"
#include "core/datetime.h"
#include "core/game_hold.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/random.h"
#include "core/settings.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
constexpr double kBytesPerMs = kRate * 2 * 2 / 1000.0;  // 16-bit stereo
constexpr int kMinuteMs = 60000;

double Db(double rms) {
  return rms <= 0 ? -200.0 : 20.0 * std::log10(rms / 32768.0);
}

TEST(MixLevels, AMinuteOfPlayNeitherClipsNorFallsSilent) {
  const fs::path data = FAUNORA_DATA_DIR;
  if (!fs::is_regular_file(data / "sound/Ambience_birds.wav") ||
      !fs::is_regular_file(data / "music/02 Grand Opening.ogg"))
    GTEST_SKIP() << "no built sounds in " << data;
  std::vector<std::string> calls;
  for (const auto& e : fs::directory_iterator(data / "sound/animals"))
    if (e.path().extension() == ".wav") calls.push_back("DATA/sound/animals/" + e.path().filename().string());
  std::sort(calls.begin(), calls.end());
  ASSERT_FALSE(calls.empty());

  const fs::path raw = fs::temp_directory_path() / ("faunora-mix-" + std::to_string(::getpid()) + ".raw");
  fs::remove(raw);
  Settings = DefaultSettings();  // full volumes: the loudest the player can make it
  GameState.gameTime = EncodeDateTime(2013, 1, 1, 12, 0);
  GameState.speed = 1;
  CurrentZoom = 1.0f;
  RandSeed(3);
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", raw.string());
    ScopedEnv delay("SDL_DISKAUDIODELAY", "12");  // about four times real time
    std::string message;
    ASSERT_TRUE(StartAudio(data.parent_path().string(), message)) << message;
  }
  auto writtenMs = [&] {
    std::error_code ec;
    const auto size = fs::file_size(raw, ec);
    return ec ? 0.0 : static_cast<double>(size) / kBytesPerMs;
  };

  // The minute: the menu, the game with its clicks, coins, pop-ups and animal
  // calls, a jingle, the birth jingle cut by a click, the evening and a track
  // change.
  struct Event {
    int at;
    std::function<void()> run;
  };
  std::unique_ptr<TGameHold> menu;
  std::vector<Event> script = {
      {0,
       [&] {
         menu = std::make_unique<TGameHold>(THold::MainMenu);
         StartMenuMusic();
       }},
      {2500, [&] { PlayButtonClickSound(3); }},
      {3000,
       [&] {
         menu.reset();
         NextGameMusic();
       }},
      {20000, [&] { PlayWindowAppearSound(3); }},
      {30000, [&] { PlayJingle("DATA/music/born.ogg", 0); }},
      {31000, [&] { PlayButtonClickSound(1); }},
      {40000,
       [&] {
         GameState.gameTime = EncodeDateTime(2013, 1, 1, 19, 0);
         CheckDayNightMusic();
       }},
      {50000, [&] { NextGameMusic(); }},
  };
  for (int t = 3500; t < kMinuteMs; t += 700) {
    script.push_back({t, [t] { PlayButtonClickSound(1 + (t / 700) % 5); }});
    script.push_back(
        {t + 300, [&, t] { PlayAnimalCall(calls[static_cast<size_t>(t / 700) % calls.size()], 100); }});
  }
  for (int t = 5000; t < kMinuteMs; t += 4000) {
    script.push_back({t, [] { PlaySound("DATA/sound/Coin.wav", 2); }});
    script.push_back({t + 1500, [] { PlayWindowAppearSound(1); }});
    script.push_back({t + 2500, [] { PlaySound("DATA/sound/Put_Other.wav", 0); }});
  }
  std::stable_sort(script.begin(), script.end(), [](const Event& a, const Event& b) { return a.at < b.at; });

  size_t next = 0;
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    const double ms = writtenMs();
    AudioUpdateAt(ms);
    while (next < script.size() && script[next].at <= ms) script[next++].run();
    if (ms >= kMinuteMs) break;
    ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(3)) << "the disk driver stalled";
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  menu.reset();
  StopAudio();

  // The measurements.
  std::vector<int16_t> samples;
  {
    std::ifstream in(raw, std::ios::binary);
    in.seekg(0, std::ios::end);
    const auto bytes = static_cast<size_t>(in.tellg());
    in.seekg(0);
    samples.resize(std::min<size_t>(bytes / 2, static_cast<size_t>(kRate) * 2 * kMinuteMs / 1000));
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
  }
  fs::remove(raw);
  ASSERT_EQ(samples.size(), static_cast<size_t>(kRate) * 2 * 60);

  size_t clipped = 0;
  int peak = 0;
  std::vector<double> secondDb;
  double total = 0;
  for (size_t s = 0; s < 60; ++s) {
    double sum = 0;
    for (size_t i = s * kRate * 2; i < (s + 1) * kRate * 2; ++i) {
      const int v = samples[i];
      peak = std::max(peak, std::abs(v));
      if (v >= 32767 || v <= -32768) ++clipped;
      sum += static_cast<double>(v) * v;
    }
    total += sum;
    secondDb.push_back(Db(std::sqrt(sum / (kRate * 2))));
  }
  const double overallDb = Db(std::sqrt(total / static_cast<double>(samples.size())));
  std::string table;
  for (size_t s = 0; s < secondDb.size(); ++s) {
    char line[64];
    std::snprintf(line, sizeof line, "%2zu s %6.1f dB%s", s, secondDb[s], s % 6 == 5 ? "\n" : " | ");
    table += line;
  }
  std::printf("mix: overall %.1f dBFS RMS, peak %.1f dBFS, %zu clipped samples\n%s", overallDb, Db(peak),
              clipped, table.c_str());

  EXPECT_EQ(clipped, 0u) << "the mix must never clip";
  EXPECT_LT(Db(peak), -1.0) << "headroom left at the loudest moment";
  EXPECT_GT(overallDb, -36.0) << "the game is audible";
  EXPECT_LT(overallDb, -10.0) << "and not deafening";
  // From the game's start on, the ambience alone keeps every second audible.
  for (size_t s = 4; s < 60; ++s) EXPECT_GT(secondDb[s], -50.0) << "second " << s << " is silent";
}

}  // namespace
