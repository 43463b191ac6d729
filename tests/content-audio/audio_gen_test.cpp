// The audio generator's pieces: recipe parsing and its errors, music theory,
// species call names and voices, loops, levels and deterministic encoding.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "audio.h"

namespace fs = std::filesystem;
using namespace audiogen;

namespace {

// A scratch content folder, removed afterwards.
struct TempContent {
  fs::path root;
  TempContent() {
    // The folder name joins the run's random seed and the current test's name, so each test in a
    // run works in a folder of its own.
    root = fs::temp_directory_path() /
           ("faunora-audio-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears whatever an earlier run with the same seed and test name left behind, so every test
    // starts from an empty folder.
    fs::remove_all(root);
    fs::create_directories(root);
  }
  // Runs even when an ASSERT ends the test early, so a failing test still removes its folder.
  ~TempContent() { fs::remove_all(root); }
  // Paths may be nested; the parent folders are made first. The stream is a temporary, so the file
  // is flushed and closed at the end of the statement, before anything reads it.
  void Write(const std::string& rel, const std::string& text) const {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
  }
};

// Matches by substring, so a test can check one telling fragment of a message instead of its whole
// text; an empty list gives false.
bool AnyContains(const std::vector<std::string>& errors, const std::string& part) {
  for (const std::string& e : errors)
    if (e.find(part) != std::string::npos) return true;
  return false;
}

// Only key and mode are set; every other field keeps its default, which is enough for chord and
// degree lookups.
Track CMajor() {
  Track t;
  t.key = "C";
  t.mode = "major";
  return t;
}

// The archive name is cut at its first dot, so "an.lion.asvf" gives "an.wav"; a name with no dot
// is kept whole, and "x." gives "x.wav".
TEST(AudioNames, CallFileIsTheArchiveNameUpToItsFirstDotPlusWav) {
  const std::pair<const char*, const char*> cases[] = {
      {"anlion.asvf", "anlion.wav"}, {"an.lion.asvf", "an.wav"}, {"anzebra", "anzebra.wav"}, {"x.", "x.wav"}};
  for (const auto& [archive, call] : cases) EXPECT_EQ(CallFileName(archive), call) << archive;
}

// Only the .txt files in the species folder count, so notes.md is skipped. Big Cat's size of 90 is
// scale 1.5 times torso.len 60; the scale under @female is ignored.
TEST(AudioNames, SpeciesAndDefinitionSoundsComeFromTheContentFolder) {
  TempContent c;
  c.Write("creatures/species/bigcat.txt",
          "[NAME] Big Cat\n[STRENGTH] 4\nscale = 1.5\ntorso.len = 60\n@female\nscale = 0.2\n");
  c.Write("creatures/species/mouse.txt", "[NAME] Mouse\n[STRENGTH] 1\n");
  c.Write("creatures/species/notes.md", "not a species");
  c.Write("creatures/people/keeper.txt",
          "[CLICKSOUND MALE] k_m.wav\n[HIRESOUND FEMALE]  k_f.wav \n[CLICKSOUND FEMALE]\n");
  c.Write("world/objects.txt", "== bench\n[PLACESOUND] sub/bench.wav\n[CLICKSOUND] k_m.wav\n");
  const std::vector<SpeciesSound> species = ListSpecies(c.root.string());
  ASSERT_EQ(species.size(), 2u);
  EXPECT_EQ(species[0].archive, "anbigcat.asvf");
  EXPECT_EQ(species[0].soundFile, "anbigcat.wav");
  EXPECT_DOUBLE_EQ(species[0].size, 90.0);  // the female look does not count
  EXPECT_EQ(species[1].soundFile, "anmouse.wav");
  EXPECT_DOUBLE_EQ(species[1].size, 15.0);  // no art size: by strength
  // The expected list is sorted and has no duplicates: k_m.wav appears twice but once here, the
  // spaces around k_f.wav are trimmed, the empty FEMALE click adds nothing, and sub/bench.wav
  // keeps its folder.
  EXPECT_EQ(DefinitionSounds(c.root.string()),
            (std::vector<std::string>{"k_f.wav", "k_m.wav", "sub/bench.wav"}));
}

// Sizes are split by the default line's thresholds 40 and 80: the vole at 20 gets tiny (len 0.2),
// and the whale at 100 gets big (len 1). A whale of 300 is expected to get a lower pitch than one
// of 100.
TEST(AudioVoices, TableEntriesWinAndOthersGetAVoiceForTheirSize) {
  VoiceTable table;
  std::vector<std::string> errors;
  ASSERT_TRUE(
      ParseVoices("voice tiny len=0.2 pitch=800\nvoice mid len=0.4 pitch=200\nvoice big len=1 pitch=100\n"
                  "voice roar len=1.5 pitch=120,180,80\n"
                  "default small=tiny medium=mid large=big below=40,80\nspecies lion roar\n",
                  "v.txt", table, errors))
      << errors.front();
  // The lion's size of 10 would fall under the small voice, but its species line names roar, so
  // the table entry wins and yields roar's three pitches.
  SpeciesSound lion{"lion", "anlion.asvf", "anlion.wav", 10};
  EXPECT_EQ(table.For(lion).pitch, (std::vector<double>{120, 180, 80}));
  SpeciesSound small{"vole", "", "", 20}, big{"whale", "", "", 100}, bigger{"whale", "", "", 300};
  EXPECT_DOUBLE_EQ(table.For(small).len, 0.2);
  EXPECT_DOUBLE_EQ(table.For(big).len, 1.0);
  EXPECT_LT(table.For(bigger).pitch[0], table.For(big).pitch[0]);
}

// Each text must fail to parse and give an error holding the fragment. The first two fragments
// include the "file:line:" prefix, which shows how errors name their line.
TEST(AudioVoices, ParseErrorsNameTheLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"voice a pitch=100\nspecies lion nosuch\n", "v.txt:2: no voice named \"nosuch\""},
      {"voice a pitch=abc\n", "v.txt:1: bad value \"abc\" for pitch"},
      {"voice a formants=100/200\n", "bad value"},
      {"voice a wings=2\n", "unknown voice key \"wings\""},
      {"voice a\nvoice a\n", "defined twice"},
      {"roar loudly\n", "expected"},
      {"voice a\ndefault small=b\n", "no voice named \"b\""},
  };
  for (const auto& [text, error] : cases) {
    VoiceTable t;
    std::vector<std::string> errors;
    EXPECT_FALSE(ParseVoices(text, "v.txt", t, errors)) << text;
    EXPECT_TRUE(AnyContains(errors, error))
        << text << " gave " << (errors.empty() ? "nothing" : errors.front());
  }
}

// The cases cover an unknown wave name, a negative frequency, a zero length, an unknown key, a
// recipe with no layer, a duplicate file, a path that leaves the folder, text before the first
// "==" header, and a bad repeat value.
TEST(AudioEffects, ParseErrorsNameTheLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"== a.wav\nkazoo f=100\n", "e.txt:2: unknown wave \"kazoo\""},
      {"== a.wav\nsine f=-5\n", "bad value \"-5\" for f"},
      {"== a.wav\nsine len=0\n", "layer length"},
      {"== a.wav\nsine wobble=3\n", "unknown layer key"},
      {"== a.wav\n", "has no layer"},
      {"== a.wav\nsine\n== a.wav\nsine\n", "defined twice"},
      {"== ../a.wav\nsine\n", "plain .wav file name"},
      {"sine\n== a.wav\nsine\n", "text before the first"},
      {"== a.wav\nsine repeat=0,0.1\n", "bad value"},
  };
  for (const auto& [text, error] : cases) {
    std::vector<EffectRecipe> out;
    std::vector<std::string> errors;
    EXPECT_FALSE(ParseEffects(text, "e.txt", out, errors)) << text;
    EXPECT_TRUE(AnyContains(errors, error))
        << text << " gave " << (errors.empty() ? "nothing" : errors.front());
  }
}

// Attack and release of zero plus a gain of 5 would make a click at both ends. The render must
// still start and end on exactly 0 and peak no higher than -3 dBFS, which is about 0.708.
TEST(AudioEffects, RenderStartsAndEndsOnZeroUnderTheCeiling) {
  std::vector<EffectRecipe> out;
  std::vector<std::string> errors;
  // A square wave that starts at full level: the fades must still remove the click.
  ASSERT_TRUE(ParseEffects("== a.wav\nsquare f=440 len=0.2 a=0 r=0 gain=5\nnoise len=0.1 at=0.15\nlevel=-6\n",
                           "e.txt", out, errors));
  const std::vector<float> s = RenderEffect(out[0]);
  // The noise layer starts at 0.15 s and lasts 0.1 s, so the effect runs at least 0.25 s.
  ASSERT_GT(s.size(), static_cast<size_t>(0.25 * kRate));
  EXPECT_EQ(s.front(), 0.0f);
  EXPECT_EQ(s.back(), 0.0f);
  EXPECT_LE(MeasureLevel(s).peak, std::pow(10.0, -3.0 / 20.0) + 1e-6);
}

// Notes are MIDI numbers placed around base 60: in C major, vi is A-C-E at 57, 60, 64, and V7 is
// rooted on G at 55. In Bb major, ii is C minor at 60, 63, 67.
TEST(AudioMusic, ChordSymbolsInTheKey) {
  struct Case {
    const char* key;
    const char* mode;
    const char* symbol;
    std::vector<int> notes;  // from base 60
  };
  const Case cases[] = {
      {"C", "major", "I", {60, 64, 67}},           {"C", "major", "vi", {57, 60, 64}},
      {"C", "major", "V7", {55, 59, 62, 65}},      {"C", "major", "bVII", {58, 62, 65}},
      {"C", "major", "IVmaj7", {65, 69, 72, 76}},  {"C", "major", "Vsus4", {55, 60, 62}},
      {"C", "major", "viidim", {59, 62, 65}},      {"A", "minor", "i", {57, 60, 64}},
      {"A", "minor", "V", {64, 68, 71}},           {"A", "minor", "VI", {65, 69, 72}},
      {"C", "mixolydian", "I7", {60, 64, 67, 70}}, {"Bb", "major", "ii", {60, 63, 67}},
  };
  for (const Case& c : cases) {
    Track t;
    t.key = c.key;
    t.mode = c.mode;
    std::vector<int> notes;
    ASSERT_TRUE(ChordNotes(t, c.symbol, 60, notes)) << c.symbol;
    EXPECT_EQ(notes, c.notes) << c.key << " " << c.mode << " " << c.symbol;
  }
  // An empty symbol, a letter that is no numeral, a mixed-case numeral, an unknown extension and
  // an out-of-range numeral must all be refused.
  std::vector<int> notes;
  for (const char* bad : {"", "X", "Iv", "I13", "VIII"})
    EXPECT_FALSE(ChordNotes(CMajor(), bad, 60, notes)) << bad;
}

// Base 72 is degree 1. An apostrophe raises a note an octave and a comma lowers it; b and # move
// it a semitone. For example, "7''" is B at 83 plus 24, which is 107.
TEST(AudioMusic, MelodyDegrees) {
  const std::pair<const char*, int> cases[] = {{"1", 72},  {"5", 79},  {"1'", 84},  {"5,", 67},
                                               {"b3", 75}, {"#4", 78}, {"7''", 107}};
  for (const auto& [token, midi] : cases) {
    int m = 0;
    ASSERT_TRUE(DegreeToMidi(CMajor(), token, 72, m)) << token;
    EXPECT_EQ(m, midi) << token;
  }
  int m;
  // The refused tokens are a degree past 7, a zero, rest and hold signs, trailing junk, and an
  // accidental with no degree.
  for (const char* bad : {"8", "0", "-", ".", "1x", "b"})
    EXPECT_FALSE(DegreeToMidi(CMajor(), bad, 72, m)) << bad;
}

// CheckTrack looks up instrument names in this map, so the four kinds are parsed first.
TEST(AudioMusic, TrackErrorsNameTheSectionAndBar) {
  std::map<std::string, Instrument> ins;
  std::vector<std::string> errors;
  ASSERT_TRUE(
      ParseInstruments("== lead\nkind=lead\n== pad\nkind=pad\n== bass\nkind=bass\n== pluck\nkind=pluck\n",
                       "i.txt", ins, errors));
  // A file line and a form line are the least ParseTrack accepts; the first list passes that step
  // and only fails in CheckTrack.
  const std::string head = "file = t.ogg\nform = A\n";
  const std::pair<std::string, const char*> cases[] = {
      {head + "section A\nchords = I | Q\n", "section A bar 2: unknown chord \"Q\""},
      {head + "section A\nchords = I\nmelody = 1 2 3\n", "section A bar 1: 3 steps, the grid is 8"},
      {head + "section A\nchords = I | V\nmelody = 1 - - - - - - -\n", "1 melody bars for 2 chord bars"},
      {head + "section A\nchords = I\nmelody = 1 - - 9 - - - -\n", "bad note \"9\""},
      {"file = t.ogg\nform = A B\nsection A\nchords = I\n", "unknown section \"B\""},
      {head + "lead = kazoo\nsection A\nchords = I\n", "no instrument named \"kazoo\""},
      {head + "section A\nchords = I I I\n", "1, 2 or 4 chords per bar"},
  };
  for (const auto& [text, error] : cases) {
    Track t;
    errors.clear();
    ASSERT_TRUE(ParseTrack(text, "t.txt", t, errors)) << text;
    EXPECT_FALSE(CheckTrack(t, ins, errors)) << text;
    EXPECT_TRUE(AnyContains(errors, error))
        << text << " gave " << (errors.empty() ? "nothing" : errors.front());
  }
  const std::pair<std::string, const char*> parseCases[] = {
      {"form = A\n", "no \"file = <name>.ogg\""},
      {"file = t.ogg\n", "no \"form = ...\""},
      {head + "tempo = 500\n", "tempo must be 30..240"},
      {head + "key = H major\n", "key = "},
      {head + "style = polka\n", "unknown style"},
      {head + "section A\ndrums = loud\n", "drums = full, light or none"},
      {head + "volume = 3\n", "t.txt:3: unknown track key"},
      {head + "lift = 1.5\n", "lift must be a whole number"},
  };
  for (const auto& [text, error] : parseCases) {
    Track t;
    errors.clear();
    EXPECT_FALSE(ParseTrack(text, "t.txt", t, errors)) << text;
    EXPECT_TRUE(AnyContains(errors, error))
        << text << " gave " << (errors.empty() ? "nothing" : errors.front());
  }
}

// At 240 bpm, two four-beat bars last 2 s. The loop render is that many frames times two channels,
// while the ending render runs to 3 s.
TEST(AudioMusic, ALoopingTrackJoinsAndAnEndingRingsOut) {
  std::map<std::string, Instrument> ins;
  std::vector<std::string> errors;
  ASSERT_TRUE(ParseInstruments(
      "== lead\nkind=lead r=0.5\n== pad\nkind=pad r=1\n== bass\nkind=bass\n== pluck\nkind=pluck\n", "i.txt",
      ins, errors));
  const std::string body =
      "key = G major\ntempo = 240\nform = A\nsection A\nchords = I | V\n"
      "melody = 1 - 3 - 5 - 1' - | 7 - - - - - - -\n";
  Track loop, ending;
  ASSERT_TRUE(ParseTrack("file = l.ogg\nloop = yes\n" + body, "l.txt", loop, errors));
  ASSERT_TRUE(ParseTrack("file = e.ogg\nending = 1\n" + body, "e.txt", ending, errors));
  ASSERT_TRUE(CheckTrack(loop, ins, errors) && CheckTrack(ending, ins, errors));
  TrackInfo info;
  const std::vector<float> l = RenderTrack(loop, ins, &info);
  // The render is stereo and interleaved, so the size is frames times two.
  EXPECT_EQ(l.size(), static_cast<size_t>(std::llround(2.0 * kRate)) * 2);  // two bars at 240 bpm, stereo
  EXPECT_EQ(info.bars, 2);
  // The held last note rings over the loop point into the start: no jump at the join.
  for (int c = 0; c < 2; ++c) EXPECT_LT(std::fabs(l[c] - l[l.size() - 2 + c]), 0.05) << "channel " << c;
  const std::vector<float> e = RenderTrack(ending, ins);
  EXPECT_EQ(e.size(), static_cast<size_t>(3.0 * kRate) * 2);
  EXPECT_EQ(e.back(), 0.0f);
  // The ending must finish on exact zero and stay below 0.9 everywhere, leaving headroom.
  for (float x : e) ASSERT_LT(std::fabs(x), 0.9f);
}

// 441.3 Hz does not fit evenly into 10000 samples, so cutting there plainly jumps by more than
// 0.1. The extra 2000 samples give CrossfadeLoop material to fade across the join.
TEST(AudioLoops, CrossfadeLoopAndWrapTailJoinWithoutAJump) {
  // A tone whose period does not divide the loop: cut plainly, it jumps.
  const size_t loop = 10000, extra = 2000;
  std::vector<float> s(loop + extra);
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<float>(0.5 * std::sin(2 * M_PI * 441.3 * i / kRate));
  EXPECT_GT(std::fabs(s[loop - 1] - s[0]), 0.1);
  std::vector<float> faded = s;
  CrossfadeLoop(faded, 1, loop, extra);
  ASSERT_EQ(faded.size(), loop);
  // A sine of amplitude 0.5 moves at most 0.5·2π·f/rate per sample, which is about 0.031 here. The
  // join may exceed that by only 10%.
  const double step = 2 * M_PI * 441.3 / kRate * 0.5;  // largest step of the tone
  EXPECT_LE(std::fabs(faded[loop - 1] - faded[0]), step * 1.1);

  // The impulse sits 3 samples past the loop end; after wrapping, it must land on sample 3, and
  // the buffer is cut to the loop length.
  std::vector<float> impulse(loop + 10, 0.0f);
  impulse[loop + 3] = 1.0f;
  WrapTail(impulse, 1, loop);
  ASSERT_EQ(impulse.size(), loop);
  EXPECT_EQ(impulse[3], 1.0f);
}

// The quiet sine is raised to -20 dB RMS. The sparse spikes would pass -3 dBFS before reaching -10
// dB RMS, so their peak stops at the ceiling. Silence must stay at zero rather than be scaled.
TEST(AudioLevels, NormaliseHitsTheTargetOrTheCeilingAndKeepsSilence) {
  std::vector<float> quiet(kRate, 0.0f), spiky(kRate, 0.0f), silence(1000, 0.0f);
  for (size_t i = 0; i < quiet.size(); ++i) quiet[i] = static_cast<float>(0.01 * std::sin(i * 0.05));
  for (size_t i = 0; i < spiky.size(); i += 4000) spiky[i] = 0.02f;
  Normalise(quiet, -20, -3);
  EXPECT_NEAR(20 * std::log10(MeasureLevel(quiet).rms), -20, 0.2);
  Normalise(spiky, -10, -3);
  EXPECT_NEAR(20 * std::log10(MeasureLevel(spiky).peak), -3, 0.01);
  Normalise(silence, -10, -3);
  EXPECT_EQ(MeasureLevel(silence).peak, 0.0);
}

TEST(AudioFilesOut, WavAndOggAreDeterministicAndDecodeToTheSameLength) {
  std::vector<float> stereo(2 * 30000);
  for (size_t i = 0; i < stereo.size(); ++i) stereo[i] = static_cast<float>(0.3 * std::sin(i * 0.01));
  const std::vector<uint8_t> wav = EncodeWav(stereo, 2);
  // The WAV is a 44-byte header plus two bytes for each 16-bit sample, with little-endian channels
  // at byte 22 and rate at byte 24.
  ASSERT_EQ(wav.size(), 44 + stereo.size() * 2);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(wav[22], 2);                                         // channels
  EXPECT_EQ(wav[24] | (wav[25] << 8) | (wav[26] << 16), 44100);  // rate

  std::vector<uint8_t> a, b, c;
  std::string error;
  // Encoding the same samples with the same serial 1234 twice must give identical bytes; serial 99
  // must change them.
  ASSERT_TRUE(EncodeOgg(stereo, 2, 0.3f, 1234, a, error)) << error;
  ASSERT_TRUE(EncodeOgg(stereo, 2, 0.3f, 1234, b, error));
  ASSERT_TRUE(EncodeOgg(stereo, 2, 0.3f, 99, c, error));
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);  // the serial number is in every page

  // vorbisfile opens by path here, so the Ogg bytes go through a temporary file, which is removed
  // afterwards.
  const fs::path tmp = fs::temp_directory_path() / "faunora-audio-test.ogg";
  std::ofstream(tmp, std::ios::binary).write(reinterpret_cast<const char*>(a.data()), a.size());
  OggVorbis_File vf;
  ASSERT_EQ(ov_fopen(tmp.string().c_str(), &vf), 0);
  // ov_pcm_total counts frames per channel, so 60000 interleaved floats decode to 30000.
  EXPECT_EQ(ov_pcm_total(&vf, -1), 30000);
  ov_clear(&vf);
  fs::remove(tmp);
}

// Only the recipes are copied; the click path climbs two folders up. The run must fail with that
// error and must not create DATA at all.
TEST(AudioRun, DefinitionSoundsOutsideTheSoundFolderAreRefused) {
  TempContent c;
  fs::copy(std::string(FAUNORA_SOURCE_DIR) + "/content/audio", c.root / "audio", fs::copy_options::recursive);
  c.Write("creatures/people/keeper.txt", "[CLICKSOUND MALE] ../../evil.wav\n");
  RunReport report;
  RunOptions o{c.root.string(), (c.root / "DATA").string(), 1, ""};
  EXPECT_FALSE(audiogen::Run(o, report));
  EXPECT_TRUE(AnyContains(report.errors, "\"../../evil.wav\" points outside DATA/sound"));
  EXPECT_FALSE(fs::exists(c.root / "DATA"));
}

TEST(AudioRun, AnUnlistedDefinitionSoundIsMadeFromThePlaceSound) {
  TempContent c;
  fs::copy(std::string(FAUNORA_SOURCE_DIR) + "/content/audio", c.root / "audio", fs::copy_options::recursive);
  c.Write("world/things.txt", "== bench\n[PLACESOUND] bench_drop.wav\n");
  RunReport report;
  // With the last option set to bench_drop.wav, the run writes only that file. It has no recipe of
  // its own and is expected to be made from Put_Other.wav.
  RunOptions o{c.root.string(), (c.root / "DATA").string(), 1, "bench_drop.wav"};
  ASSERT_TRUE(audiogen::Run(o, report)) << (report.errors.empty() ? "" : report.errors.front());
  EXPECT_EQ(report.written, (std::vector<std::string>{"sound/bench_drop.wav"}));
  EXPECT_TRUE(fs::is_regular_file(c.root / "DATA/sound/bench_drop.wav"));
  EXPECT_TRUE(AnyContains(report.notes, "made from Put_Other.wav"));
}

// Only four recipe files are copied, and ambience is emptied with no music, so the run makes
// little beyond the calls.
TEST(AudioRun, CallsFollowTheSpeciesListAndGoneSpeciesLoseTheirs) {
  TempContent c;
  fs::create_directories(c.root / "audio/music");
  for (const char* f : {"effects.txt", "voices.txt", "ambience.txt", "instruments.txt"})
    fs::copy(std::string(FAUNORA_SOURCE_DIR) + "/content/audio/" + f, c.root / "audio" / f);
  std::ofstream(c.root / "audio/ambience.txt", std::ios::trunc) << "";
  c.Write("creatures/species/lion.txt", "[NAME] Lion\nscale = 1.3\ntorso.len = 60\n");
  c.Write("creatures/species/wombat.txt", "[NAME] Wombat\nscale = 1\ntorso.len = 30\n");
  // andodo.wav matches no species in the list and must be deleted; readme.txt is not a .wav and
  // must survive.
  c.Write("DATA/sound/animals/andodo.wav", "old");
  c.Write("DATA/sound/animals/readme.txt", "not a call");
  RunReport report;
  RunOptions o{c.root.string(), (c.root / "DATA").string(), 2, ""};
  ASSERT_TRUE(audiogen::Run(o, report)) << (report.errors.empty() ? "" : report.errors.front());
  EXPECT_TRUE(fs::is_regular_file(c.root / "DATA/sound/animals/anlion.wav"));
  EXPECT_TRUE(fs::is_regular_file(c.root / "DATA/sound/animals/anwombat.wav"));
  EXPECT_FALSE(fs::exists(c.root / "DATA/sound/animals/andodo.wav"));
  EXPECT_TRUE(fs::exists(c.root / "DATA/sound/animals/readme.txt"));
  EXPECT_TRUE(AnyContains(report.notes, "anwombat.wav: default voice"));
}

// Both broken files must be reported in a single run, each error naming its own source. Nothing
// may be written to DATA.
TEST(AudioRun, BrokenRecipesStopTheRunWithEveryError) {
  TempContent c;
  fs::copy(std::string(FAUNORA_SOURCE_DIR) + "/content/audio", c.root / "audio", fs::copy_options::recursive);
  c.Write("audio/effects.txt", "== a.wav\nkazoo\n");
  c.Write("audio/music/zz.txt", "file = zz.ogg\nform = A\nsection A\nchords = I | nope\n");
  RunReport report;
  RunOptions o{c.root.string(), (c.root / "DATA").string(), 1, ""};
  EXPECT_FALSE(audiogen::Run(o, report));
  EXPECT_TRUE(AnyContains(report.errors, "audio/effects.txt:2: unknown wave"));
  EXPECT_TRUE(AnyContains(report.errors, "unknown chord \"nope\""));
  EXPECT_FALSE(fs::exists(c.root / "DATA"));
}

}  // namespace
