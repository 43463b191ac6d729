// Audio on the dummy driver: streams, volumes, slides and end callbacks.
#include "platform/audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using plat::TAudio;
using plat::TStreamHandle;

namespace {

// A mono 16-bit WAV of `samples` silent samples at 22050 Hz.
std::vector<uint8_t> SilentWav(uint32_t samples) {
  std::vector<uint8_t> b(44 + static_cast<size_t>(samples) * 2, 0);
  auto u32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  auto u16 = [&](size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  auto tag = [&](size_t at, const char* t) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(t[i]);
  };
  tag(0, "RIFF");
  u32(4, 36 + samples * 2);
  tag(8, "WAVE");
  tag(12, "fmt ");
  u32(16, 16);
  u16(20, 1);      // PCM
  u16(22, 1);      // mono
  u32(24, 22050);  // rate
  u32(28, 44100);  // bytes per second
  u16(32, 2);      // block size
  u16(34, 16);     // bits
  tag(36, "data");
  u32(40, samples * 2);
  return b;
}

struct AudioTest : ::testing::Test {
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card needed
    ASSERT_EQ(audio.Init(44100), 0) << audio.LastError();
  }
  TAudio audio;
};

TEST_F(AudioTest, MissingOrBrokenFilesGiveNoStream) {
  EXPECT_EQ(audio.CreateStream("/no/such/sound.wav"), 0u);
  EXPECT_FALSE(audio.LastError().empty());
  EXPECT_EQ(audio.CreateStreamFromMemory({1, 2, 3, 4}), 0u);
  EXPECT_FALSE(audio.Play(0));
  EXPECT_FALSE(audio.Playing(12345));
  audio.SetVolume(12345, 0.5f);  // unknown handles are ignored
  audio.FreeStream(12345);
}

TEST_F(AudioTest, SlidesChangeTheVolumeOverTimeAndReportTheirEnd) {
  TStreamHandle s = audio.CreateStreamFromMemory(SilentWav(22050), true);
  ASSERT_NE(s, 0u) << audio.LastError();
  ASSERT_TRUE(audio.Play(s));
  EXPECT_TRUE(audio.Playing(s));
  audio.UpdateAt(0);
  audio.SetVolume(s, 1.0f);
  int done = 0;
  audio.Slide(s, 0.0f, 2000, [&](TStreamHandle h) {
    EXPECT_EQ(h, s);
    ++done;
    audio.Stop(h);  // what a fade-out's end does
  });
  EXPECT_TRUE(audio.Sliding(s));
  audio.UpdateAt(500);
  EXPECT_NEAR(audio.Volume(s), 0.75f, 1e-4);
  audio.UpdateAt(1000);
  EXPECT_NEAR(audio.Volume(s), 0.5f, 1e-4);
  EXPECT_EQ(done, 0);
  audio.UpdateAt(2000);
  EXPECT_FLOAT_EQ(audio.Volume(s), 0.0f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(audio.Sliding(s));
  EXPECT_FALSE(audio.Playing(s));
  audio.UpdateAt(3000);
  EXPECT_EQ(done, 1) << "a slide reports once";

  // Removing the sync keeps the slide but drops the callback.
  ASSERT_TRUE(audio.Play(s));
  audio.Slide(s, 1.0f, 100, [&](TStreamHandle) { ++done; });
  audio.RemoveSlideSync(s);
  audio.UpdateAt(3200);
  EXPECT_FLOAT_EQ(audio.Volume(s), 1.0f);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(audio.Playing(s));
  audio.FreeStream(s);
  EXPECT_FALSE(audio.Exists(s));
}

TEST_F(AudioTest, EndSyncRunsWhenAStreamPlaysOutButNotWhenStopped) {
  TStreamHandle shortOne = audio.CreateStreamFromMemory(SilentWav(441));  // 20 ms
  TStreamHandle stopped = audio.CreateStreamFromMemory(SilentWav(22050));
  ASSERT_NE(shortOne, 0u);
  ASSERT_NE(stopped, 0u);
  int ended = 0, stoppedEnded = 0;
  audio.SetEndSync(shortOne, [&](TStreamHandle) { ++ended; });
  audio.SetEndSync(stopped, [&](TStreamHandle) { ++stoppedEnded; });
  ASSERT_TRUE(audio.Play(shortOne));
  ASSERT_TRUE(audio.Play(stopped));
  audio.Stop(stopped);
  // The dummy device plays in real time; wait for the short sound to finish.
  for (int i = 0; i < 300 && ended == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    audio.Update();
  }
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(stoppedEnded, 0);
  EXPECT_FALSE(audio.Playing(shortOne));
  // A stream can be played again after its end.
  EXPECT_TRUE(audio.Play(shortOne));
}

TEST_F(AudioTest, ManyStreamsCanPlayAtOnce) {
  std::vector<TStreamHandle> streams;
  const auto wav = SilentWav(22050);
  for (int i = 0; i < 40; ++i) {
    streams.push_back(audio.CreateStreamFromMemory(wav, true));
    ASSERT_TRUE(audio.Play(streams.back())) << i;
  }
  for (TStreamHandle s : streams) EXPECT_TRUE(audio.Playing(s));
  audio.SetMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.5f);
}

}  // namespace
