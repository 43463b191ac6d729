// Audio on the dummy driver: streams, volumes, slides and end callbacks.
#include "platform/audio.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

using plat::TAudio;
using plat::TStreamHandle;

namespace {

// A mono 16-bit WAV of `samples` silent samples at 22050 Hz.
std::vector<uint8_t> SilentWav(uint32_t samples) {
  // The header is 44 bytes, followed by 2 bytes per sample; the zeros already in the vector are
  // the silence.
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
  // The RIFF size counts everything after its first 8 bytes: the 36 remaining header bytes plus
  // the data.
  u32(4, 36 + samples * 2);
  tag(8, "WAVE");
  tag(12, "fmt ");
  // The fmt chunk body is 16 bytes long, as plain PCM requires.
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

// A short mono OGG Vorbis tone made with libvorbis, like the game's music.
std::vector<uint8_t> ToneOgg(int samples) {
  std::vector<uint8_t> out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  // Mono at 22050 Hz, variable bitrate at quality 0.3. If the encoder refuses, the function
  // returns an empty vector, and the caller's size check then fails.
  if (vorbis_encode_init_vbr(&vi, 1, 22050, 0.3f) != 0) return out;
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 7);
  ogg_packet header, comments, codebooks;
  // Vorbis needs its three header packets first; flushing puts them on their own pages before any
  // audio page.
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page page;
  auto put = [&](const ogg_page& p) {
    out.insert(out.end(), p.header, p.header + p.header_len);
    out.insert(out.end(), p.body, p.body + p.body_len);
  };
  while (ogg_stream_flush(&os, &page)) put(page);
  // libvorbis takes the samples in small portions.
  ogg_packet packet;
  // Takes every finished block out of the encoder and writes the resulting packets into pages as
  // soon as each page fills.
  auto drain = [&] {
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page)) put(page);
      }
    }
  };
  // Samples are fed in portions of at most 1024 so the buffer libvorbis hands out stays small.
  for (int done = 0; done < samples;) {
    const int n = std::min(1024, samples - done);
    float** buffer = vorbis_analysis_buffer(&vd, n);
    // The sign flips every 25 samples, which gives a square wave with a 50-sample period: 22050 /
    // 50 = 441 Hz, at amplitude 0.3.
    for (int i = 0; i < n; ++i) buffer[0][i] = 0.3f * static_cast<float>(((done + i) / 25) % 2 ? 1 : -1);
    vorbis_analysis_wrote(&vd, n);
    done += n;
    drain();
  }
  // Writing zero samples marks the end of input, so the last blocks and the end-of-stream packet
  // come out in the drain that follows.
  vorbis_analysis_wrote(&vd, 0);
  drain();
  while (ogg_stream_flush(&os, &page)) put(page);
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

struct AudioTest : ::testing::Test {
  void SetUp() override {
    // The last argument 0 keeps a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card needed
    ASSERT_EQ(audio.Init(44100), 0) << audio.LastError();
  }
  TAudio audio;
};

TEST_F(AudioTest, MissingOrBrokenFilesGiveNoStream) {
  // Handle 0 means no stream, both for a missing file and for bytes that are not a sound.
  EXPECT_EQ(audio.CreateStream("/no/such/sound.wav"), 0u);
  EXPECT_FALSE(audio.LastError().empty());
  EXPECT_EQ(audio.CreateStreamFromMemory({1, 2, 3, 4}), 0u);
  EXPECT_FALSE(audio.Play(0));
  EXPECT_FALSE(audio.Playing(12345));
  audio.SetVolume(12345, 0.5f);  // unknown handles are ignored
  audio.FreeStream(12345);
}

TEST_F(AudioTest, SlidesChangeTheVolumeOverTimeAndReportTheirEnd) {
  // The second argument is true here, as in ManyStreamsCanPlayAtOnce, which creates all of its
  // streams the same way.
  TStreamHandle s = audio.CreateStreamFromMemory(SilentWav(22050), true);
  ASSERT_NE(s, 0u) << audio.LastError();
  ASSERT_TRUE(audio.Play(s));
  EXPECT_TRUE(audio.Playing(s));
  // Time is supplied by hand, so slide values are exact: the slide starts at 0 and runs from 1.0
  // to 0 over 2000 ms, so at 500 the volume is 1 - 500/2000 = 0.75.
  audio.UpdateAt(0);
  audio.SetVolume(s, 1.0f);
  int done = 0;
  audio.Slide(s, 0.0f, 2000, [&](TStreamHandle h) {
    EXPECT_EQ(h, s);
    ++done;
    // The callback may stop its own stream from inside Update.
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
  // A 100 ms slide up to 1.0 starting after the update at 3000; by 3200 it is complete, yet the
  // removed callback never runs.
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
  // 441 samples at 22050 Hz is 20 ms.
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

TEST_F(AudioTest, OggMusicOpensFromAFileAndPlaysToItsEnd) {
  // 2205 samples at 22050 Hz is 0.1 s.
  const std::vector<uint8_t> ogg = ToneOgg(2205);  // 0.1 s
  ASSERT_GT(ogg.size(), 100u);
  const char* home = std::getenv("XDG_DATA_HOME");
  // The file goes under XDG_DATA_HOME when it is set, the same base TempDir uses, and otherwise
  // under /tmp.
  const std::string file = std::string(home ? home : "/tmp") + "/platform-tone.ogg";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(ogg.data()), static_cast<std::streamsize>(ogg.size()));
  }
  // Music decodes in the background; asking it to play before it is ready
  // starts it as soon as it is.
  TStreamHandle s = audio.CreateStream(file);
  ASSERT_NE(s, 0u) << audio.LastError();
  int ended = 0;
  audio.SetEndSync(s, [&](TStreamHandle) { ++ended; });
  audio.SetVolume(s, 0.5f);
  ASSERT_TRUE(audio.Play(s));
  EXPECT_TRUE(audio.Playing(s));
  for (int i = 0; i < 300 && ended == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    audio.Update();
  }
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(audio.Loading(s));
  // The volume set before playback is still in place after the stream ends.
  EXPECT_FLOAT_EQ(audio.Volume(s), 0.5f);

  // Freed or shut down while still decoding: nothing is left behind.
  TStreamHandle a = audio.CreateStream(file), b = audio.CreateStream(file);
  ASSERT_NE(a, 0u);
  audio.Play(b);
  audio.FreeStream(a);
  EXPECT_FALSE(audio.Exists(a));
  audio.Shutdown();
  EXPECT_FALSE(audio.Exists(b));
  // After Shutdown, no stream can be created.
  EXPECT_EQ(audio.CreateStream(file), 0u) << "no device, no streams";
}

TEST_F(AudioTest, BrokenMusicFileGivesASilentStream) {
  const char* home = std::getenv("XDG_DATA_HOME");
  // Only the OGG page signature is present; the stream must still reach an end.
  const std::string file = std::string(home ? home : "/tmp") + "/platform-broken.ogg";
  std::ofstream(file, std::ios::binary) << "OggS but nothing more";
  TStreamHandle s = audio.CreateStream(file);
  if (s == 0) return;  // refused at once: fine too
  int ended = 0;
  audio.SetEndSync(s, [&](TStreamHandle) { ++ended; });
  audio.Play(s);
  // The loop waits up to 200 × 5 ms = 1 s for background decoding to give up, and a final Update
  // delivers the end callback.
  for (int i = 0; i < 200 && audio.Loading(s); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    audio.Update();
  }
  audio.Update();
  EXPECT_FALSE(audio.Loading(s));
  EXPECT_FALSE(audio.Playing(s));
  EXPECT_FALSE(audio.LastError().empty());
  EXPECT_EQ(ended, 1) << "a stream that cannot play is over: its end is reported once";
}

TEST_F(AudioTest, ManyStreamsCanPlayAtOnce) {
  std::vector<TStreamHandle> streams;
  const auto wav = SilentWav(22050);
  // All 40 streams are created from the same WAV bytes and played together, then each one is
  // checked to still be playing.
  for (int i = 0; i < 40; ++i) {
    streams.push_back(audio.CreateStreamFromMemory(wav, true));
    ASSERT_TRUE(audio.Play(streams.back())) << i;
  }
  for (TStreamHandle s : streams) EXPECT_TRUE(audio.Playing(s));
  audio.SetMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.5f);
}

}  // namespace
