// The audio generator (library audiogen): every sound effect, animal call,
// ambience loop and music track of DATA/sound/ and DATA/music/ is synthesised
// here from the recipes under content/audio/.
//
//   effects.txt   layered effect recipes, one "== <file>.wav" block per sound
//   voices.txt    animal voice presets and the species -> voice table
//   ambience.txt  the day-bird and night-cricket loops
//   instruments.txt, music/*.txt   instruments, chord progressions and melodies
//
// Everything is deterministic: seeded generators, fixed Ogg serial numbers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace audiogen {

constexpr int kRate = 44100;

// ---------------------------------------------------------------------------
// Files
// 16-bit PCM WAV of float samples (-1..1, interleaved when channels > 1).
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int channels);
// Ogg Vorbis (VBR quality q) of float samples; serial is the Ogg stream serial
// number, fixed per file so that the same samples give the same bytes.
bool EncodeOgg(const std::vector<float>& samples, int channels, float quality, uint32_t serial,
               std::vector<uint8_t>& out, std::string& error);
// A stable serial number from a file name.
uint32_t SerialFor(const std::string& name);

// ---------------------------------------------------------------------------
// Levels
struct LevelStats {
  double peak = 0;  // largest |sample|
  double rms = 0;   // gated RMS: the loud parts only, so silence in a call does not count
};
LevelStats MeasureLevel(const std::vector<float>& samples);
// Scales to the target gated RMS (dBFS), then lowers the gain so that no peak
// passes the ceiling (dBFS). Silence stays silence.
void Normalise(std::vector<float>& samples, double targetRmsDb, double ceilingDb);
// Linear fade-in and fade-out (seconds) so that a sound starts and ends on zero.
void FadeEdges(std::vector<float>& samples, int channels, double fadeIn, double fadeOut);
// Makes a loop of loopFrames from a render that runs at least `overlap` frames
// past the loop length: the part past the end is cross-faded into the start,
// so the last frame runs straight into the first one. Truncates to loopFrames.
void CrossfadeLoop(std::vector<float>& samples, int channels, size_t loopFrames, size_t overlap);
// Adds the part past loopFrames onto the start (tails of notes that ring over
// the loop point wrap around), then truncates to loopFrames.
void WrapTail(std::vector<float>& samples, int channels, size_t loopFrames);

// ---------------------------------------------------------------------------
// Recipe text: "key=value" words and "== name" blocks.
struct Block {
  std::string name;                // after "=="
  int line = 0;                    // line of the "==" header
  std::vector<std::string> lines;  // content lines (comments and blanks removed)
  std::vector<int> lineNumbers;
};
// Splits a recipe text into blocks. Lines before the first "==" go to a block
// with an empty name. Lines starting with '#' are comments.
std::vector<Block> SplitBlocks(const std::string& text);
// "key=value" words of one line; bare words go to positional.
struct Words {
  std::vector<std::string> positional;
  std::map<std::string, std::string> keys;
  bool Has(const std::string& k) const { return keys.count(k) != 0; }
};
Words SplitWords(const std::string& line);
// Number parsing that reports the offending text.
bool ParseNumber(const std::string& s, double& v);
// "a>b" or "a" (b = a); "a,b,c" lists.
bool ParseRange(const std::string& s, double& a, double& b);
bool ParseList(const std::string& s, std::vector<double>& v, char sep = ',');

// ---------------------------------------------------------------------------
// Effects (effects.txt)
struct Layer {
  enum class Wave { Sine, Triangle, Square, Saw, Noise } wave = Wave::Sine;
  double at = 0, len = 0.1;                          // start and duration in seconds
  double f0 = 440, f1 = 440;                         // pitch glide (exponential)
  double attack = 0.002, decay = 0, release = 0.01;  // decay: time constant (0 = sustain)
  double lp0 = 0, lp1 = 0;                           // low-pass glide (0 = off)
  double hp = 0;                                     // high-pass (0 = off)
  double bp = 0, q = 1;                              // band-pass centre (0 = off) and quality
  double vibRate = 0, vibDepth = 0;                  // vibrato, depth in semitones
  double amRate = 0, amDepth = 0;                    // tremolo
  double duty = 0.5;
  double gain = 1;
  int repeat = 1;  // repeats, `every` seconds apart, each transposed by `step` semitones
  double every = 0, step = 0;
  uint64_t seed = 1;
};
struct EffectRecipe {
  std::string file;  // "Coin.wav"
  std::vector<Layer> layers;
  double level = -18;  // gated RMS target (dBFS)
};
// Parses effects.txt. Errors name the line ("effects.txt:12: ...").
bool ParseEffects(const std::string& text, const std::string& source, std::vector<EffectRecipe>& out,
                  std::vector<std::string>& errors);
std::vector<float> RenderEffect(const EffectRecipe& recipe);
void RenderLayer(const Layer& layer, std::vector<float>& out);

// ---------------------------------------------------------------------------
// Animal calls (voices.txt)
struct Voice {
  std::string name;
  double len = 1.0;                               // seconds of one call
  std::vector<double> pitch{200};                 // pitch contour (Hz), spread evenly over the call
  std::vector<double> formants{700, 1200, 2600};  // at the start
  std::vector<double> formants2;                  // at the end (empty = same)
  double bandwidth = 1.0;                         // formant bandwidth factor
  double noise = 0.1;                             // breath / rasp share 0..1
  double rough = 0;                               // sub-harmonic roughness 0..1
  double jitter = 0.02;                           // random pitch wobble (share of pitch)
  double vibRate = 0, vibDepth = 0;               // vibrato (Hz, semitones)
  double attack = 0.05, release = 0.15;
  double bright = 4000;  // final low-pass
  int calls = 1;         // syllables
  double gap = 0.1;      // silence between syllables
  double fall = 0;       // each later syllable this many semitones lower
  double pulse = 0;      // > 0: source is a pulse train at this duty (nasal, bright)
};
struct SpeciesSound {
  std::string stem;       // content/creatures/species/<stem>.txt
  std::string archive;    // "an<stem>.asvf"
  std::string soundFile;  // "an<stem>.wav"
  double size = 0;        // body size from the art parameters
};
// The call's file name for a species archive: up to and including the first
// "." plus "wav" ("anlion.asvf" -> "anlion.wav"; no dot: name + ".wav").
std::string CallFileName(const std::string& archiveName);
// Reads the species list from content/creatures/species/*.txt.
std::vector<SpeciesSound> ListSpecies(const std::string& contentDir);
struct VoiceTable {
  std::map<std::string, Voice> presets;
  std::map<std::string, std::string> speciesVoice;  // stem -> preset
  // Default presets by body size: below smallBelow, below mediumBelow, else large.
  double smallBelow = 50, mediumBelow = 70;
  std::string smallVoice = "chirp", mediumVoice = "grunt", largeVoice = "bellow";
  // The voice of a species: its table entry, else the default for its size.
  // Size and name scale the pitch a little so that two defaults differ.
  Voice For(const SpeciesSound& s) const;
};
bool ParseVoices(const std::string& text, const std::string& source, VoiceTable& out,
                 std::vector<std::string>& errors);
std::vector<float> RenderVoice(const Voice& v, uint64_t seed);

// ---------------------------------------------------------------------------
// Ambience loops (ambience.txt)
struct Ambience {
  std::string file;
  std::string kind;                    // "birds" or "crickets"
  double len = 20;                     // loop length in seconds
  double density = 1;                  // events per second
  double bed = 0.2;                    // level of the noise bed (wind / leaves)
  double bedLp = 800;                  // its low-pass
  double lowHz = 2000, highHz = 5000;  // pitch range of the calls
  double level = -26;
  uint64_t seed = 1;
};
bool ParseAmbience(const std::string& text, const std::string& source, std::vector<Ambience>& out,
                   std::vector<std::string>& errors);
// Stereo, interleaved, exactly len seconds, seamless when looped.
std::vector<float> RenderAmbience(const Ambience& a);

// ---------------------------------------------------------------------------
// Music (instruments.txt, music/*.txt)
struct Instrument {
  std::string name;
  std::string kind = "pluck";  // pluck, lead, pad, bass, bell, marimba, brass, flute, organ, piano
  double attack = 0.005, decay = 0.3, sustain = 0.6, release = 0.15;
  double cutoff = 4000, cutoffEnv = 0;  // low-pass and its envelope amount (Hz)
  double vibRate = 5, vibDepth = 0;     // semitones
  double detune = 0;                    // cents between the two oscillators
  double duty = 0.5;
  double gain = 1;
  double reverb = 0.2;  // send
};
struct Section {
  std::string name;
  std::string drums = "full";                    // full, light or none
  std::vector<std::vector<std::string>> chords;  // per bar: chord symbols
  std::vector<std::string> melody;               // per bar: the grid tokens
};
struct Track {
  std::string file;
  std::string title;
  std::string key = "C";  // tonic
  bool minor = false;
  std::string mode = "major";
  double tempo = 120;
  int beats = 4;  // beats per bar
  int grid = 8;   // melody steps per bar
  double swing = 0;
  std::string style = "pop";
  std::string lead = "lead", lead2 = "", pad = "pad", bass = "bass", chords = "pluck";
  std::vector<std::string> form;  // section names in order
  std::map<std::string, Section> sections;
  bool loop = false;    // the end wraps into the start
  bool jingle = false;  // short: no drums fill, final chord rings out
  double ending = 2.0;  // seconds of ring-out after the last bar (not for loops)
  int lift = 0;         // the last `lift` sections of the form play a whole step higher
  double level = -16;
  double ceiling = -1;
  uint64_t seed = 1;
};
bool ParseInstruments(const std::string& text, const std::string& source,
                      std::map<std::string, Instrument>& out, std::vector<std::string>& errors);
bool ParseTrack(const std::string& text, const std::string& source, Track& out,
                std::vector<std::string>& errors);
// Pitch of a scale degree token ("5", "b3", "1'", "6,") in the track's key, as
// a MIDI note number around the given base octave; false when it is no degree.
bool DegreeToMidi(const Track& t, const std::string& token, int baseMidi, int& midi);
// Notes (MIDI) of a chord symbol ("I", "vi", "V7", "bVII", "ii7", "IVmaj7",
// "Isus4", "vii°"), root in the octave from baseMidi.
bool ChordNotes(const Track& t, const std::string& symbol, int baseMidi, std::vector<int>& notes);
// Every chord symbol and melody token of the track is known. Errors name the bar.
bool CheckTrack(const Track& t, const std::map<std::string, Instrument>& instruments,
                std::vector<std::string>& errors);
struct TrackInfo {
  double seconds = 0;
  int bars = 0;
};
// Stereo interleaved render, normalised.
std::vector<float> RenderTrack(const Track& t, const std::map<std::string, Instrument>& instruments,
                               TrackInfo* info = nullptr);
double TrackSeconds(const Track& t);

// ---------------------------------------------------------------------------
// The whole run (main): reads content/, writes DATA/sound and DATA/music.
struct RunOptions {
  std::string content, out;
  int threads = 2;
  std::string only;  // a single output file name, for trying one recipe
};
struct RunReport {
  std::vector<std::string> written;  // relative to DATA/
  std::vector<std::string> errors;
  std::vector<std::string> notes;  // "listen-by-numbers" lines
};
bool Run(const RunOptions& options, RunReport& report);
// The sound file names the definitions under content/world and
// content/creatures ask for ([PLACESOUND], [CLICKSOUND ...], [HIRESOUND ...]), sorted.
std::vector<std::string> DefinitionSounds(const std::string& contentDir);

}  // namespace audiogen
