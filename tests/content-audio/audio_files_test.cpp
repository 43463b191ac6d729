// Every sound and music file in the built DATA/: decoded on its own (WAV by
// hand, Ogg with vorbisfile), then checked for rate, length, level, clipping,
// clean edges and seamless loop joins.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "audio.h"

namespace fs = std::filesystem;

namespace {

struct Decoded {
  int rate = 0, channels = 0;
  std::vector<float> samples;  // interleaved
  std::string error;
  double Seconds() const { return channels ? double(samples.size()) / channels / rate : 0; }
  size_t Frames() const { return channels ? samples.size() / channels : 0; }
};

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

Decoded ReadWav(const std::string& path) {
  Decoded d;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    d.error = "not a RIFF/WAVE file";
    return d;
  }
  int bits = 0, format = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id(b.begin() + at, b.begin() + at + 4);
    const uint32_t size = Le(b, at + 4, 4);
    if (at + 8 + size > b.size()) {
      d.error = "chunk " + id + " runs past the end";
      return d;
    }
    if (id == "fmt ") {
      format = static_cast<int>(Le(b, at + 8, 2));
      d.channels = static_cast<int>(Le(b, at + 10, 2));
      d.rate = static_cast<int>(Le(b, at + 12, 4));
      bits = static_cast<int>(Le(b, at + 22, 2));
    } else if (id == "data") {
      if (format != 1 || bits != 16) {
        d.error = "not 16-bit PCM";
        return d;
      }
      for (size_t i = 0; i + 1 < size; i += 2)
        d.samples.push_back(static_cast<int16_t>(Le(b, at + 8 + i, 2)) / 32768.0f);
    }
    at += 8 + size + (size & 1);
  }
  if (d.samples.empty() && d.error.empty()) d.error = "no data chunk";
  return d;
}

Decoded ReadOgg(const std::string& path) {
  Decoded d;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) {
    d.error = "vorbisfile cannot open it";
    return d;
  }
  const vorbis_info* vi = ov_info(&vf, -1);
  d.rate = static_cast<int>(vi->rate);
  d.channels = vi->channels;
  int section = 0;
  while (true) {
    float** pcm = nullptr;
    const long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n < 0) {
      d.error = "decode error";
      break;
    }
    if (n == 0) break;
    for (long i = 0; i < n; ++i)
      for (int c = 0; c < d.channels; ++c) d.samples.push_back(pcm[c][i]);
  }
  ov_clear(&vf);
  return d;
}

Decoded Read(const std::string& path) {
  return fs::path(path).extension() == ".ogg" ? ReadOgg(path) : ReadWav(path);
}

struct Level {
  double peak = 0, rms = 0;
};
Level Measure(const Decoded& d) {
  const audiogen::LevelStats s = audiogen::MeasureLevel(d.samples);
  return {s.peak, s.rms};
}
double Db(double x) {
  return 20 * std::log10(std::max(x, 1e-9));
}

// What a file is, and so which checks apply.
enum class Kind { Effect, Call, Ambience, Track, Jingle };
struct Expected {
  std::string path;  // relative to DATA/
  Kind kind;
  bool loops;
};

std::vector<Expected> ExpectedFiles() {
  std::vector<Expected> out;
  std::ifstream req(std::string(FAUNORA_SOURCE_DIR) + "/content/requirements/audio.txt");
  std::string line;
  while (std::getline(req, line)) {
    if (line.rfind("file ", 0) != 0) continue;
    const std::string path = line.substr(5);
    const std::string name = fs::path(path).filename().string();
    Kind kind = Kind::Effect;
    if (name.rfind("Ambience_", 0) == 0)
      kind = Kind::Ambience;
    else if (path.rfind("music/", 0) == 0)
      kind = std::isdigit(static_cast<unsigned char>(name[0])) ? Kind::Track : Kind::Jingle;
    out.push_back({path, kind, kind == Kind::Ambience || name == "01 Faunora Menu Title.ogg"});
  }
  for (const audiogen::SpeciesSound& s : audiogen::ListSpecies(std::string(FAUNORA_SOURCE_DIR) + "/content"))
    out.push_back({"sound/animals/" + s.soundFile, Kind::Call, false});
  for (const std::string& s : audiogen::DefinitionSounds(std::string(FAUNORA_SOURCE_DIR) + "/content"))
    out.push_back({"sound/" + s, Kind::Effect, false});
  return out;
}

// Largest step between neighbouring frames that the file has inside it, per
// channel: the 99.9th percentile, so one odd spike does not set the bar.
double TypicalLargeStep(const Decoded& d, int channel) {
  std::vector<float> steps;
  for (size_t i = 1; i < d.Frames(); ++i)
    steps.push_back(
        std::fabs(d.samples[i * d.channels + channel] - d.samples[(i - 1) * d.channels + channel]));
  std::sort(steps.begin(), steps.end());
  return steps.empty() ? 0 : steps[steps.size() * 999 / 1000];
}

class AudioFile : public ::testing::TestWithParam<Expected> {};

TEST_P(AudioFile, DecodesWithTheRightShapeAndLevel) {
  const Expected& e = GetParam();
  const std::string path = std::string(FAUNORA_DATA_DIR) + "/" + e.path;
  ASSERT_TRUE(fs::is_regular_file(path)) << path << " missing";
  const Decoded d = Read(path);
  ASSERT_TRUE(d.error.empty()) << e.path << ": " << d.error;
  EXPECT_EQ(d.rate, 44100) << e.path;
  ASSERT_TRUE(d.channels == 1 || d.channels == 2) << e.path;

  // Length by kind: effects short, tracks 1.5 to 3 minutes, jingles a few seconds.
  static const std::map<Kind, std::pair<double, double>> lengths = {{Kind::Effect, {0.02, 2.0}},
                                                                    {Kind::Call, {0.2, 4.0}},
                                                                    {Kind::Ambience, {10.0, 60.0}},
                                                                    {Kind::Track, {90.0, 180.0}},
                                                                    {Kind::Jingle, {2.0, 12.0}}};
  const auto [lo, hi] = lengths.at(e.kind);
  EXPECT_GE(d.Seconds(), lo) << e.path;
  EXPECT_LE(d.Seconds(), hi) << e.path;

  const Level level = Measure(d);
  EXPECT_GT(Db(level.rms), -34.0) << e.path << " is (nearly) silent";
  // No clipping: nothing at full scale.
  size_t clipped = 0;
  for (float x : d.samples) clipped += std::fabs(x) >= 0.999f;
  EXPECT_EQ(clipped, 0u) << e.path;
  // Common loudness: music near -16 dBFS RMS on its loud parts (the night a
  // little softer), effects and calls a little below the music peaks.
  if (e.kind == Kind::Track || e.kind == Kind::Jingle) {
    EXPECT_NEAR(Db(level.rms), -16.5, 3.5) << e.path;
  } else if (e.kind != Kind::Ambience) {
    EXPECT_LE(Db(level.peak), -2.5) << e.path;
    EXPECT_NEAR(Db(level.rms), -19.0, 3.5) << e.path;
  }

  // No DC offset: it wastes headroom and thumps when a sound starts or stops.
  for (int c = 0; c < d.channels; ++c) {
    double sum = 0;
    for (size_t i = 0; i < d.Frames(); ++i) sum += d.samples[i * d.channels + c];
    EXPECT_LT(std::fabs(sum / double(d.Frames())), 0.005) << e.path << " channel " << c;
  }

  if (e.loops) {
    // The last frame runs into the first without a jump larger than the
    // file's own large steps.
    for (int c = 0; c < d.channels; ++c) {
      const double join = std::fabs(d.samples[c] - d.samples[(d.Frames() - 1) * d.channels + c]);
      EXPECT_LE(join, std::max(0.01, TypicalLargeStep(d, c))) << e.path << " channel " << c;
    }
  } else {
    // Clean edges: starts and ends on (near) zero, so no click.
    const size_t n = d.samples.size();
    for (int c = 0; c < d.channels; ++c) {
      EXPECT_LT(std::fabs(d.samples[c]), 0.01) << e.path << " starts with a click";
      EXPECT_LT(std::fabs(d.samples[n - d.channels + c]), 0.01) << e.path << " ends with a click";
    }
  }
}

std::string Name(const ::testing::TestParamInfo<Expected>& info) {
  std::string s;
  for (char c : info.param.path) s += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return s;
}

INSTANTIATE_TEST_SUITE_P(Built, AudioFile, ::testing::ValuesIn(ExpectedFiles()), Name);

TEST(AudioFiles, EveryKindIsPresentAndTracksDiffer) {
  const std::vector<Expected> files = ExpectedFiles();
  std::map<Kind, int> count;
  for (const Expected& e : files) ++count[e.kind];
  EXPECT_EQ(count[Kind::Track], 7);
  EXPECT_EQ(count[Kind::Jingle], 6);
  EXPECT_EQ(count[Kind::Ambience], 2);
  EXPECT_GE(count[Kind::Call], 1);
  // Five distinct button clicks, and no two tracks with the same bytes.
  std::set<std::vector<float>> clicks;
  for (const char* b :
       {"Button_v10.wav", "Button_v11.wav", "Button_4_classic.wav", "Button_v9.wav", "Button_v8.wav"})
    clicks.insert(ReadWav(std::string(FAUNORA_DATA_DIR) + "/sound/" + b).samples);
  EXPECT_EQ(clicks.size(), 5u);
  std::set<uintmax_t> sizes;
  int tracks = 0;
  for (const Expected& e : files)
    if (e.kind == Kind::Track) {
      std::error_code ec;
      sizes.insert(fs::file_size(std::string(FAUNORA_DATA_DIR) + "/" + e.path, ec));
      ++tracks;
    }
  EXPECT_EQ(static_cast<int>(sizes.size()), tracks);
}

}  // namespace
