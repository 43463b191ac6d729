// Music: tracks are written as chord progressions and melodies in scale
// degrees (content/audio/music/*.txt); the style of a track decides how the
// band plays the chords (bass line, comping, drums). Simple instruments from
// content/audio/instruments.txt play it; a reverb send glues it together.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "contentgen.h"
#include "dsp.h"

namespace audiogen {

namespace {

using namespace dsp;

// Strips spaces, tabs and CR from both ends. An all-blank line becomes empty.
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Semitone offsets of the seven degrees from the tonic, indexed by degree - 1. The map is built
// once, on first use.
const std::map<std::string, std::vector<int>>& Scales() {
  static const std::map<std::string, std::vector<int>> scales = {{"major", {0, 2, 4, 5, 7, 9, 11}},
                                                                 {"minor", {0, 2, 3, 5, 7, 8, 10}},
                                                                 {"dorian", {0, 2, 3, 5, 7, 9, 10}},
                                                                 {"mixolydian", {0, 2, 4, 5, 7, 9, 10}}};
  return scales;
}

// Accepts an uppercase letter with at most one 'b' or '#'. The result wraps to 0..11: "Cb" gives
// 11 and "B#" gives 0. Lowercase letters and anything longer give -1.
int PitchClass(const std::string& key) {
  static const std::map<char, int> base = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                           {'G', 7}, {'A', 9}, {'B', 11}};
  if (key.empty() || !base.count(key[0])) return -1;
  int pc = base.at(key[0]);
  if (key.size() == 2 && key[1] == 'b')
    --pc;
  else if (key.size() == 2 && key[1] == '#')
    ++pc;
  else if (key.size() != 1)
    return -1;
  return (pc + 12) % 12;
}

// Splits "a | b c | d" into bars of words.
std::vector<std::vector<std::string>> Bars(const std::string& s) {
  std::vector<std::vector<std::string>> bars(1);
  std::istringstream in(s);
  std::string w;
  while (in >> w) {
    if (w == "|")
      bars.emplace_back();
    else
      bars.back().push_back(w);
  }
  if (bars.back().empty()) bars.pop_back();
  return bars;
}

// Applies one key=value word to ins. On failure it sets error and returns false, leaving ins
// unchanged.
bool SetInstrumentKey(Instrument& ins, const std::string& k, const std::string& v, std::string& error) {
  static const std::vector<std::string> kinds = {"pluck",   "lead",  "pad",   "bass",  "bell",
                                                 "marimba", "brass", "flute", "organ", "piano"};
  if (k == "kind") {
    if (std::find(kinds.begin(), kinds.end(), v) == kinds.end()) {
      error = "unknown instrument kind \"" + v + "\"";
      return false;
    }
    ins.kind = v;
    return true;
  }
  if (k == "vib") {
    std::vector<double> l;
    // Exactly two numbers are required, so "5" or "5,0.3,1" is rejected.
    if (!ParseList(v, l) || l.size() != 2) {
      error = "vib=<rate>,<depth>";
      return false;
    }
    ins.vibRate = l[0], ins.vibDepth = l[1];
    return true;
  }
  // Pointers to members let one parse path set any of these ten double fields.
  static const std::map<std::string, double Instrument::*> numbers = {
      {"a", &Instrument::attack},      {"d", &Instrument::decay},       {"s", &Instrument::sustain},
      {"r", &Instrument::release},     {"cutoff", &Instrument::cutoff}, {"env", &Instrument::cutoffEnv},
      {"detune", &Instrument::detune}, {"duty", &Instrument::duty},     {"gain", &Instrument::gain},
      {"reverb", &Instrument::reverb}};
  auto it = numbers.find(k);
  double x = 0;
  if (it == numbers.end()) {
    error = "unknown instrument key \"" + k + "\"";
    return false;
  }
  // Every numeric key rejects negative values, gain and reverb included.
  if (!ParseNumber(v, x) || x < 0) {
    error = "bad value \"" + v + "\" for " + k;
    return false;
  }
  ins.*(it->second) = x;
  return true;
}

// ---------------------------------------------------------------------------
// The band

struct Bus {
  // Dry left/right and reverb-send left/right buffers. Ensure keeps all four the same length.
  std::vector<float> l, r, sendL, sendR;
  // Grows to at least 1.5 times the current size, so repeated small requests stay cheap: at 1000
  // samples, a request for 1100 grows to 1500. New samples are zero, and the buffers never shrink.
  void Ensure(size_t n) {
    if (l.size() < n) {
      n = std::max(n, l.size() + l.size() / 2);
      l.resize(n, 0.0f);
      r.resize(n, 0.0f);
      sendL.resize(n, 0.0f);
      sendR.resize(n, 0.0f);
    }
  }
  struct Gains {
    float l, r, sl, sr;
  };
  // Equal-power pan: -1 maps to an angle of 0 (full left), 0 gives about 0.707 on each side, and
  // +1 is full right. send scales a copy of both gains for the reverb bus.
  static Gains Pan(double pan, double send) {
    const double gl = std::cos((pan + 1) * M_PI / 4), gr = std::sin((pan + 1) * M_PI / 4);
    return {float(gl), float(gr), float(gl * send), float(gr * send)};
  }
  // Mixes by summing. The caller must have called Ensure so that i is in range.
  void Add(size_t i, float x, const Gains& g) {
    l[i] += x * g.l;
    r[i] += x * g.r;
    sendL[i] += x * g.sl;
    sendR[i] += x * g.sr;
  }
};

// Equal temperament with MIDI 69 at 440 Hz, so 60 gives about 261.63 Hz.
double MidiHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// One note of an instrument into the bus. Envelopes, vibrato and filter
// sweeps run at a control rate of one step per 16 samples.
void PlayNote(const Instrument& ins, int midi, double start, double dur, double velocity, double pan,
              Bus& bus, uint64_t seed) {
  // Renders one note sample by sample. Oscillator phases advance every sample, while gain and tone
  // targets are recomputed every kStep samples and interpolated in between.
  const double f = MidiHz(midi);
  enum class K { Pluck, Lead, Brass, Pad, Bass, Flute, Organ, Bell, Marimba, Piano };
  static const std::map<std::string, K> kinds = {
      {"pluck", K::Pluck},     {"lead", K::Lead},   {"brass", K::Brass}, {"pad", K::Pad},
      {"bass", K::Bass},       {"flute", K::Flute}, {"organ", K::Organ}, {"bell", K::Bell},
      {"marimba", K::Marimba}, {"piano", K::Piano}};
  const auto found = kinds.find(ins.kind);
  // An unknown kind falls back to pluck.
  const K kind = found == kinds.end() ? K::Pluck : found->second;
  const bool percussive = kind == K::Pluck || kind == K::Bell || kind == K::Marimba || kind == K::Piano;
  const bool filtered = kind == K::Lead || kind == K::Brass || kind == K::Bass || kind == K::Pad;
  // Percussive kinds decay on their own, so they ring for at least three decay times. A pluck with
  // decay 0.5 and dur 0.2 rings for 1.5 s.
  const double ring = percussive ? std::max(dur, ins.decay * 3.0) : dur;
  const size_t s0 = static_cast<size_t>(start * kRate);
  const size_t n = static_cast<size_t>((ring + ins.release) * kRate);
  // The bus is grown before any writes, so every index s0 + i below n is valid.
  bus.Ensure(s0 + n + 1);
  // held is the sample count before the release stage starts.
  const size_t held = static_cast<size_t>(dur * kRate);
  // The 0.25 factor leaves headroom for many notes summing on the bus.
  const double amp = velocity * ins.gain * 0.25;
  const Bus::Gains gains = Bus::Pan(pan, ins.reverb);
  Noise noise(seed);
  Svf filter;
  OnePole breath;  // the flute's breath stays soft and low
  // The breath noise is low-passed at four times the pitch, capped at 3 kHz.
  breath.Set(std::min(4.0 * f, 3000.0));
  double p1 = 0, p2 = 0, pm = 0;
  // Converts cents to a ratio, where 1200 cents is an octave: 10 cents gives about 1.0058.
  const double detune = std::pow(2.0, ins.detune / 1200.0);
  // The +1 keeps the divisor above zero, so a release of 0 ends the note at once.
  const double releaseSamples = ins.release * kRate + 1;
  // Karplus-Strong string for plucks.
  std::vector<float> delay;
  size_t dpos = 0;
  if (kind == K::Pluck) {
    // The delay line is one period long, so its length sets the pitch: 440 Hz at a 44100 rate
    // gives 100 samples. It is at least 2 samples.
    delay.resize(std::max<size_t>(2, static_cast<size_t>(kRate / f)));
    Svf shape;
    // The starting noise burst is filtered at the instrument cutoff, capped at 12 kHz, which sets
    // how bright the string sounds.
    shape.Set(std::min(ins.cutoff, 12000.0), 0.7);
    double mean = 0;
    for (float& d : delay) mean += d = static_cast<float>(shape.Process(noise.Next()));
    // The string keeps any offset it starts with: start it around zero.
    mean /= double(delay.size());
    for (float& d : delay) d = static_cast<float>(d - mean);
  }
  // Returns the gain at sample i. For sustained kinds, releaseLevel records the last held gain so
  // the release ramps down from wherever the envelope was when the note let go.
  auto envelopeAt = [&](size_t i, double& releaseLevel) {
    const double t = double(i) / kRate;
    double env;
    if (kind == K::Pluck) {
      // A pluck gets only a 2 ms attack; the string itself supplies the decay.
      env = std::min(1.0, t / 0.002);
      if (i >= held) env *= std::max(0.0, 1.0 - double(i - held) / releaseSamples);
    } else if (percussive) {
      // The floors of 1 ms and 10 ms keep an attack or decay of zero from dividing by zero.
      env = std::min(1.0, t / std::max(ins.attack, 0.001)) * std::exp(-t / std::max(ins.decay, 0.01));
      if (i >= held) env *= std::max(0.0, 1.0 - double(i - held) / releaseSamples);
    } else if (i < held) {
      // A zero attack skips this branch and starts directly in the decay from 1 toward the sustain
      // level.
      if (t < ins.attack)
        env = t / ins.attack;
      else
        env = ins.sustain + (1 - ins.sustain) * std::exp(-(t - ins.attack) / std::max(ins.decay, 0.01));
      releaseLevel = env;
    } else {
      // The release falls linearly from releaseLevel to 0 over the release time.
      env = releaseLevel * std::max(0.0, 1.0 - double(i - held) / releaseSamples);
    }
    return env;
  };
  constexpr size_t kStep = 16;
  // env0 and env1 are the gains at the two ends of the current 16-sample step.
  double releaseLevel = 0, env0 = envelopeAt(0, releaseLevel), env1 = env0;
  double dt1 = f / kRate, dt2 = dt1 * detune, dtm = dt1, index = 0, fmDecay = 0;
  for (size_t i = 0; i < n; ++i) {
    const size_t k = i % kStep;
    if (k == 0) {
      env0 = env1;
      // Evaluating step ends in order keeps releaseLevel at the last held value when the release
      // begins.
      env1 = envelopeAt(std::min(i + kStep, n), releaseLevel);
      // Once the release has reached zero, the rest of the note would be silent, so rendering
      // stops early.
      if (env0 <= 0 && env1 <= 0 && i > held) break;
      const double t = double(i) / kRate;
      double freq = f;
      // Vibrato starts after 0.15 s and fades in over about a third of a second. Its depth is in
      // semitones, so 0.2 swings the pitch by ±0.2 semitone.
      if (ins.vibDepth > 0 && t > 0.15)
        freq *= std::pow(
            2.0, ins.vibDepth / 12.0 * std::min(1.0, (t - 0.15) * 3) * std::sin(kTwoPi * ins.vibRate * t));
      dt1 = freq / kRate;
      // The piano does not detune p2, because its seventh-partial overtone runs on that phase.
      dt2 = dt1 * (kind == K::Piano ? 1.0 : detune);
      // A bell modulator at 3.5 times the carrier gives inharmonic partials.
      dtm = dt1 * (kind == K::Bell ? 3.5 : 1.0);
      // The FM index and overtone levels decay with time, so the attack is brighter than the tail.
      // The marimba's fall fastest, with rates of 25 and 80 per second.
      if (kind == K::Bell) index = 2.5 * std::exp(-t * 3.0);
      if (kind == K::Piano) index = 1.6 * std::exp(-t * 4.0) + 0.2, fmDecay = std::exp(-t * 30);
      if (kind == K::Marimba) index = std::exp(-t * 25), fmDecay = std::exp(-t * 80);
      if (filtered) {
        // The filter envelope rises over the attack and decays at half the amp-decay rate. The
        // cutoff is the base cutoff plus cutoffEnv times that envelope.
        const double fe =
            std::min(1.0, t / std::max(ins.attack, 0.01)) * std::exp(-t / std::max(ins.decay * 2, 0.05));
        filter.Set(ins.cutoff + ins.cutoffEnv * fe, 0.9);
      }
    }
    const double env = env0 + (env1 - env0) * (double(k) / kStep);
    double x = 0;
    if (kind == K::Pluck) {
      // Karplus-Strong: the current sample is output and replaced by the damped average of itself
      // and its neighbour. This low-passes the string on every pass. A factor just under 0.5
      // drains energy each period, and 1.4 restores the level.
      const float y = delay[dpos];
      const size_t nextPos = dpos + 1 == delay.size() ? 0 : dpos + 1;
      delay[dpos] = 0.4985f * (y + delay[nextPos]);
      dpos = nextPos;
      x = y * 1.4;
    } else if (kind == K::Lead) {
      x = 0.6 * Pulse(p1, dt1, ins.duty) + 0.4 * Pulse(p2, dt2, ins.duty);
    } else if (kind == K::Brass || kind == K::Pad) {
      x = 0.5 * Saw(p1, dt1) + 0.5 * Saw(p2, dt2);
    } else if (kind == K::Bass) {
      x = 0.25 * Saw(p1, dt1) + 0.25 * Saw(p2, dt2) + 0.7 * Triangle(p1);
    } else if (kind == K::Flute) {
      const double s1 = std::sin(kTwoPi * p1);
      x = s1 + 0.4 * s1 * std::cos(kTwoPi * p1) + 0.25 * breath.Process(noise.Next());
    } else if (kind == K::Organ) {
      const double s1 = std::sin(kTwoPi * p1), c1 = std::cos(kTwoPi * p1);
      // Double-angle identities give the second harmonic from s1 and c1 without more sin calls.
      // s1·(3 − 4s1²) is sin 3x and 2·s2·c2 is sin 4x, so the organ stacks harmonics 1 to 4.
      const double s2 = 2 * s1 * c1, c2 = 1 - 2 * s1 * s1;
      x = 0.6 * (s1 + 0.5 * s2 + 0.3 * (s1 * (3 - 4 * s1 * s1)) + 0.15 * (2 * s2 * c2));
    } else if (kind == K::Bell) {
      x = std::sin(kTwoPi * p1 + index * std::sin(kTwoPi * pm));
    } else if (kind == K::Marimba) {
      const double s1 = std::sin(kTwoPi * p1), c1 = std::cos(kTwoPi * p1);
      const double s2 = 2 * s1 * c1, c2 = 1 - 2 * s1 * s1;
      // The marimba mixes the fundamental, a 4th harmonic scaled by the decaying index, and a
      // brief click at 9.9 times the pitch.
      x = s1 + 0.35 * index * (2 * s2 * c2) + 0.2 * fmDecay * std::sin(9.9 * kTwoPi * p1);
    } else {  // piano: a soft electric piano
      x = std::sin(kTwoPi * p1 + index * std::sin(kTwoPi * pm)) + 0.3 * fmDecay * std::sin(7 * kTwoPi * p2);
    }
    // Each phase wraps to stay in [0, 1).
    p1 += dt1;
    if (p1 >= 1) p1 -= 1;
    p2 += dt2;
    if (p2 >= 1) p2 -= 1;
    pm += dtm;
    if (pm >= 1) pm -= 1;
    if (filtered) x = filter.Process(x);
    bus.Add(s0 + i, static_cast<float>(x * env * amp), gains);
  }
}

// Drum hits, rendered once per track and mixed in.
enum class Hit { Kick, Snare, Hat, OpenHat, Shaker, Bongo, BongoLow, Clap, Rim };

// Each hit is seeded from its own value, so a given hit always renders the same samples. The
// filter is set up per hit before the loop.
std::vector<float> RenderHit(Hit h) {
  const double len = h == Hit::Kick                      ? 0.35
                     : h == Hit::OpenHat                 ? 0.3
                     : h == Hit::Snare || h == Hit::Clap ? 0.22
                                                         : 0.15;
  const size_t n = static_cast<size_t>(len * kRate);
  std::vector<float> out(n);
  Noise noise(static_cast<uint64_t>(h) + 77);
  Svf f;
  double phase = 0;
  switch (h) {
    case Hit::Hat:
    case Hit::OpenHat:
      f.Set(8000, 0.7);
      break;
    case Hit::Shaker:
      f.Set(6500, 1.5);
      break;
    case Hit::Snare:
      f.Set(1800, 0.7);
      break;
    case Hit::Clap:
      f.Set(1200, 1.2);
      break;
    case Hit::Rim:
      f.Set(2200, 3);
      break;
    default:
      break;
  }
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / kRate;
    double x = 0;
    switch (h) {
      case Hit::Kick: {
        const double fr = 48 + 110 * std::exp(-t * 28);
        phase += fr / kRate;
        // The kick sweeps a sine from 158 Hz down to 48 Hz and adds a noise click that lasts only
        // a few milliseconds.
        x = std::sin(kTwoPi * phase) * std::exp(-t * 9) * 1.2 + noise.Next() * std::exp(-t * 300) * 0.3;
        break;
      }
      case Hit::Snare: {
        phase += 190.0 / kRate;
        f.Process(noise.Next());
        // The snare mixes the filter's lastHigh output of noise with a 190 Hz tone that decays
        // faster.
        x = f.lastHigh * std::exp(-t * 18) * 0.8 + std::sin(kTwoPi * phase) * std::exp(-t * 30) * 0.5;
        break;
      }
      case Hit::Hat:
        f.Process(noise.Next());
        x = f.lastHigh * std::exp(-t * 70) * 0.5;
        break;
      case Hit::OpenHat:
        f.Process(noise.Next());
        x = f.lastHigh * std::exp(-t * 12) * 0.35;
        break;
      case Hit::Shaker:
        f.Process(noise.Next());
        // The shaker rises over 12 ms so it sounds shaken rather than struck.
        x = f.lastBand * std::min(1.0, t / 0.012) * std::exp(-t * 40) * 0.8;
        break;
      case Hit::Bongo:
      case Hit::BongoLow: {
        const double base = h == Hit::Bongo ? 420 : 300;
        // The pitch starts 30% high and drops quickly to its base of 420 or 300 Hz.
        phase += base * (1 + 0.3 * std::exp(-t * 60)) / kRate;
        x = std::sin(kTwoPi * phase) * std::exp(-t * 22) * 0.8;
        break;
      }
      case Hit::Clap: {
        f.Process(noise.Next());
        // During the first 30 ms, each 10 ms starts with 4 ms at full level followed by 6 ms at
        // 0.3, making three claps; an exponential tail follows. At t = 0.015, fmod gives 0.005, so
        // the level is 0.3.
        const double bursts =
            (t < 0.03) ? (std::fmod(t, 0.01) < 0.004 ? 1.0 : 0.3) : std::exp(-(t - 0.03) * 25);
        x = f.lastBand * bursts * 0.9;
        break;
      }
      case Hit::Rim:
        phase += 820.0 / kRate;
        f.Process(noise.Next());
        x = (f.lastBand * 0.6 + std::sin(kTwoPi * phase) * 0.5) * std::exp(-t * 60);
        break;
    }
    // A 0.5 ms fade-in and a 200-sample fade-out stop clicks at both ends. n − i is at least 1, so
    // the last sample is not forced to zero.
    const double edge = std::min(1.0, double(n - i) / 200.0) * std::min(1.0, t / 0.0005);
    out[i] = static_cast<float>(x * edge);
  }
  return out;
}

// Holds one track's rendering state. rng is seeded from the track, so the same recipe renders the
// same audio. Rendered drum hits are cached by type.
struct Composer {
  const Track& t;
  const std::map<std::string, Instrument>& instruments;
  Bus bus;
  cg::Rng rng;
  std::map<Hit, std::vector<float>> hits;
  double beatSeconds;
  int transpose = 0;  // semitones, for the lift at the end of a track

  // Beat length is set from the tempo: at 120 bpm, one beat is 0.5 s.
  Composer(const Track& track, const std::map<std::string, Instrument>& ins)
      : t(track), instruments(ins), rng(track.seed), beatSeconds(60.0 / track.tempo) {
    // Room for the whole track and the longest ring-out, so the bus never moves.
    bus.Ensure(static_cast<size_t>((TrackSeconds(track) + 8.0) * kRate));
  }

  // Seconds of a position in beats, with swing on the off-beat eighths.
  double Time(double beats) const {
    // Swing stretches the first half of each beat by (1 + s) and squeezes the second half by (1 −
    // s), so whole beats stay in place. With s = 0.2, beat 2.5 maps to 2.6 and beat 2.75 maps to
    // 2.8. s = 0 is straight time.
    const double whole = std::floor(beats), f = beats - whole;
    const double s = t.swing;
    const double g = f < 0.5 ? f * (1 + s) : 0.5 * (1 + s) + (f - 0.5) * (1 - s);
    return (whole + g) * beatSeconds;
  }
  // Returns 0.88 plus 0.12 times a draw from rng.Real(0, 1), and is used to vary velocities.
  double Human() { return 0.88 + 0.12 * rng.Real(0, 1); }

  // Unknown or empty instrument names are skipped silently. Both ends of the note pass through
  // Time so swing applies to them, and the duration is at least 0.03 s. Each note draws a seed
  // from rng, so the order of calls changes the result.
  void Note(const std::string& instrument, int midi, double beat, double beats, double vel, double pan) {
    auto it = instruments.find(instrument);
    if (it == instruments.end() || instrument.empty()) return;
    const double s = Time(beat), e = Time(beat + beats);
    PlayNote(it->second, midi + transpose, s, std::max(0.03, e - s), vel, pan, bus, rng.Next());
  }
  // A hit is rendered the first time it is used and reused after that. Drums all use a small
  // reverb send of 0.08 and half level.
  void Drum(Hit h, double beat, double vel, double pan) {
    auto& sample = hits[h];
    if (sample.empty()) sample = RenderHit(h);
    const size_t s0 = static_cast<size_t>(Time(beat) * kRate);
    bus.Ensure(s0 + sample.size());
    const Bus::Gains g = Bus::Pan(pan, 0.08);
    for (size_t i = 0; i < sample.size(); ++i) bus.Add(s0 + i, static_cast<float>(sample[i] * vel * 0.5), g);
  }

  // Tonics C to E sit at 72 to 76 and F to B at 65 to 71, keeping the lead in one octave: key D
  // gives 74 and key G gives 67.
  int LeadBase() const {
    const int pc = PitchClass(t.key);
    return pc <= 4 ? 72 + pc : 60 + pc;
  }

  // Each token takes one grid step of beats/grid. "-" extends the note before it; "." and any
  // token DegreeToMidi rejects are rests. With 4 beats and grid 8 the step is 0.5, so "1 - - 3"
  // holds degree 1 for 1.5 beats, played as 1.425 to leave a small gap.
  void Melody(const Section& sec, double barBeat, int bar, const std::string& instrument, int octave,
              double vel) {
    if (bar >= static_cast<int>(sec.melody.size()) || instrument.empty()) return;
    std::vector<std::string> tokens;
    std::istringstream in(sec.melody[bar]);
    for (std::string w; in >> w;) tokens.push_back(w);
    const double step = double(t.beats) / t.grid;
    for (size_t i = 0; i < tokens.size(); ++i) {
      int midi;
      if (!DegreeToMidi(t, tokens[i], LeadBase() + 12 * octave, midi)) continue;
      size_t j = i + 1;
      while (j < tokens.size() && tokens[j] == "-") ++j;
      Note(instrument, midi, barBeat + i * step, (j - i) * step * 0.95, vel * Human(), 0.1);
    }
  }

  void Accompany(const std::vector<std::string>& chords, double barBeat, bool drums, bool light,
                 bool lastBarOfSection, bool finalBar) {
    const int beats = t.beats;
    // The chords split the bar evenly: 4 beats with 2 chords gives 2 beats each.
    const double part = double(beats) / chords.size();
    for (size_t c = 0; c < chords.size(); ++c) {
      std::vector<int> notes, bassNotes;
      // The same chord is voiced around 55 for the pad and chords and around 36 for the bass. The
      // bass voicing's lowest note becomes the root.
      ChordNotes(t, chords[c], 55, notes);
      ChordNotes(t, chords[c], 36, bassNotes);
      const int root = bassNotes[0];
      const double at = barBeat + c * part;
      // The pad holds the chord.
      for (int n : notes) Note(t.pad, n, at, finalBar ? part + 2 : part, 0.35, (n % 3 - 1) * 0.3);
      // The final bar rings instead of playing a pattern: held bass, and a chord an octave up
      // rolled 0.08 beats per note.
      if (finalBar) {
        Note(t.bass, root, at, part + 1, 0.8, 0);
        for (size_t k = 0; k < notes.size(); ++k)
          Note(t.chords, notes[k] + 12, at + k * 0.08, part + 1, 0.5, 0.2);
        continue;
      }
      const std::string& style = t.style;
      // The fifth under the root, or above it when that would sink too low.
      const int fifth = root >= 38 ? root + 7 : root + 19;
      if (style == "march") {
        for (double b = 0; b < part; b += 1) {
          // Beats are counted from the bar start: the bass plays on even beats, with the root on
          // beat 1 and the lower fifth on beat 3. The chords play on the other beats.
          const bool strong = std::fmod(at + b - barBeat, 2.0) == 0;
          if (strong)
            Note(t.bass, std::fmod(at + b - barBeat, 4.0) == 0 ? root : fifth - 12, at + b, 0.9, 0.9, 0);
          else
            for (int n : notes) Note(t.chords, n, at + b, 0.4, 0.45 * Human(), 0.25);
        }
      } else if (style == "pop" || style == "title") {
        // An eighth-note pattern that runs up and back down over the triad plus the octave.
        static const int order[8] = {0, 1, 2, 3, 2, 1, 0, 2};
        std::vector<int> arp = notes;
        arp.push_back(notes[0] + 12);
        for (double b = 0; b < part; b += 0.5) {
          // k counts eighths from the bar start, so the pattern carries on across chord changes
          // within the bar.
          const int k = static_cast<int>((at + b - barBeat) * 2) % 8;
          Note(t.chords, arp[order[k] % arp.size()] + 12, at + b, 0.45, 0.5 * Human(), -0.3);
          // The bass plays eighths, with the root an octave up on the last eighth and accents on
          // the beats.
          Note(t.bass, (k == 7 ? root + 12 : root), at + b, 0.4, (k % 2 == 0 ? 0.85 : 0.6) * Human(), 0);
        }
      } else if (style == "boogie") {
        // The walking bass steps, in semitones above the root: third, fifth, sixth, flat seventh
        // and back.
        static const int walk[8] = {0, 4, 7, 9, 10, 9, 7, 4};
        for (double b = 0; b < part; b += 0.5) {
          const int k = static_cast<int>((at + b - barBeat) * 2) % 8;
          Note(t.bass, root + walk[k], at + b, 0.45, 0.8 * Human(), 0);
          // Chord stabs fall on eighths 3 and 7, the off-beats of beats 2 and 4.
          if (k == 3 || k == 7)
            for (int n : notes) Note(t.chords, n + 12, at + b, 0.35, 0.45 * Human(), 0.3);
        }
      } else if (style == "safari") {
        static const int pattern[8] = {0, 2, 1, 2, 3, 2, 1, 2};
        std::vector<int> arp = notes;
        arp.push_back(notes[0] + 12);
        for (double b = 0; b < part; b += 0.5) {
          const int k = static_cast<int>((at + b - barBeat) * 2) % 8;
          Note(t.chords, arp[pattern[k] % arp.size()] + 12, at + b, 0.4, (k % 2 ? 0.45 : 0.6) * Human(),
               -0.35);
          // The bass plays on eighths 0, 3 and 4; eighth 3 takes the lower fifth.
          if (k == 0 || k == 3 || k == 4) Note(t.bass, k == 3 ? fifth - 12 : root, at + b, 0.6, 0.85, 0);
        }
      } else if (style == "waltz") {
        for (double b = 0; b < part; b += 1) {
          // Beat 1 gets bass and beats 2 and 3 get chords. The bass alternates root and fifth bar
          // by bar, with barBeat / 3 counting 3-beat bars.
          const int k = static_cast<int>(at + b - barBeat) % 3;
          if (k == 0)
            Note(t.bass, (static_cast<int>(barBeat / 3) % 2) ? fifth - 12 : root, at + b, 0.9, 0.9, 0);
          else
            for (int n : notes) Note(t.chords, n, at + b, 0.5, 0.4 * Human(), 0.25);
        }
      } else {  // calm: a slow broken chord and a soft bass
        // The bass holds the root for the whole chord while the broken chord moves by beats.
        Note(t.bass, root, at, part, 0.55, 0);
        std::vector<int> arp = notes;
        arp.push_back(notes[0] + 12);
        arp.push_back(notes[1] + 12);
        for (double b = 0; b < part; b += 1) {
          const int k = static_cast<int>(at + b - barBeat);
          // The index moves two notes per beat and is offset by the chord's position in the bar.
          Note(t.chords, arp[(k * 2 + static_cast<int>(c)) % arp.size()] + 12, at + b, 1.5, 0.35 * Human(),
               -0.25);
        }
      }
    }
    // No drums in a section marked none, or on the final bar.
    if (!drums || finalBar) return;
    // Drums by style; a fill on the last bar of a section.
    for (int b = 0; b < beats; ++b) {
      // Drums run beat by beat across the whole bar, independent of the chord split.
      const double at = barBeat + b;
      if (t.style == "march") {
        if (b % 2 == 0)
          Drum(Hit::Kick, at, 0.9, 0);
        else if (!light)
          Drum(Hit::Snare, at, 0.7, 0.1);
        if (!light) Drum(Hit::Hat, at + 0.5, 0.4, 0.3);
        // The fill is four sixteenths on the last beat, rising from 0.35 to 0.65.
        if (lastBarOfSection && b == beats - 1 && !light)
          for (double r = 0; r < 1; r += 0.25) Drum(Hit::Snare, at + r, 0.35 + r * 0.4, 0.1);
      } else if (t.style == "pop" || t.style == "title") {
        if (b % 2 == 0) Drum(Hit::Kick, at, 0.95, 0);
        // An extra kick falls on the "and" of beat 2.
        if (b == 1 && !light) Drum(Hit::Kick, at + 0.5, 0.6, 0);
        if (b % 2 == 1 && !light)
          Drum(lastBarOfSection && b == beats - 1 ? Hit::Clap : Hit::Snare, at, 0.7, 0.1);
        Drum(Hit::Hat, at, 0.35, 0.3);
        // The last off-beat of each bar opens the hat.
        Drum(b == beats - 1 ? Hit::OpenHat : Hit::Hat, at + 0.5, 0.3, 0.3);
      } else if (t.style == "boogie") {
        // Light sections keep the kick but soften the snare to 0.3.
        Drum(b % 2 == 0 ? Hit::Kick : Hit::Snare, at, b % 2 == 0 ? 0.85 : (light ? 0.3 : 0.65), 0.05);
        Drum(Hit::Hat, at, 0.35, 0.3);
        Drum(Hit::Hat, at + 0.5, 0.28, 0.3);
        if (b == beats - 1 && !light) Drum(Hit::Clap, at, 0.5, -0.1);
      } else if (t.style == "safari") {
        // The safari pattern uses a kick on beats 1 and 3 under four shaker sixteenths per beat.
        if (b == 0 || b == 2) Drum(Hit::Kick, at, 0.6, 0);
        Drum(Hit::Shaker, at, 0.45, 0.4);
        Drum(Hit::Shaker, at + 0.25, 0.25, 0.4);
        Drum(Hit::Shaker, at + 0.5, 0.35, 0.4);
        Drum(Hit::Shaker, at + 0.75, 0.25, 0.4);
        if (!light) {
          Drum(Hit::Bongo, at + 0.5, 0.5, -0.4);
          if (b % 2 == 1) Drum(Hit::BongoLow, at, 0.55, -0.4);
          // The rim falls only on beat index 3, so it sounds only in 4/4.
          if (b == 3) Drum(Hit::Rim, at + 0.75, 0.35, 0.2);
        }
      } else if (t.style == "waltz") {
        // Beat 1 gets a kick; beats 2 and 3 get a rim, or a shaker in light sections.
        if (b == 0)
          Drum(Hit::Kick, at, 0.7, 0);
        else
          Drum(light ? Hit::Shaker : Hit::Rim, at, 0.3, 0.2);
      }
    }
  }
};

}  // namespace

// The token is any run of 'b' or '#' (each shifts one semitone), then one degree from 1 to 7, then
// any number of ' (octave up) or , (octave down). In minor with base 60, "b3'" gives 60 + 3 − 1 +
// 12 = 74. Only the mode is read here; baseMidi already carries the key.
bool DegreeToMidi(const Track& t, const std::string& token, int baseMidi, int& midi) {
  size_t i = 0;
  int shift = 0;
  while (i < token.size() && (token[i] == 'b' || token[i] == '#')) shift += token[i++] == 'b' ? -1 : 1;
  if (i >= token.size() || token[i] < '1' || token[i] > '7') return false;
  const int degree = token[i++] - '1';
  int octave = 0;
  for (; i < token.size(); ++i) {
    if (token[i] == '\'')
      ++octave;
    else if (token[i] == ',')
      --octave;
    else
      return false;
  }
  // An unknown mode fails, as do rests and holds, which never reach this point.
  auto scale = Scales().find(t.mode);
  if (scale == Scales().end()) return false;
  midi = baseMidi + scale->second[degree] + shift + 12 * octave;
  return true;
}

// The symbol is accidentals, a Roman numeral, then an optional suffix. An all-uppercase numeral
// makes a major triad and all-lowercase a minor one, whatever the scale: in C major "ii" is D F A
// and "II" is D F# A.
bool ChordNotes(const Track& t, const std::string& symbol, int baseMidi, std::vector<int>& notes) {
  notes.clear();
  size_t i = 0;
  int shift = 0;
  while (i < symbol.size() && (symbol[i] == 'b' || symbol[i] == '#')) shift += symbol[i++] == 'b' ? -1 : 1;
  // Longer numerals are tried first, so "VII" is not read as "V" followed by "II", and "IV" is not
  // read as "I".
  static const char* numerals[] = {"VII", "III", "IV", "VI", "II", "V", "I"};
  static const int values[] = {7, 3, 4, 6, 2, 5, 1};
  int degree = 0;
  bool upper = false;
  for (int k = 0; k < 7 && !degree; ++k) {
    const std::string n = numerals[k];
    if (symbol.size() < i + n.size()) continue;
    std::string part = symbol.substr(i, n.size()), up = part;
    for (char& ch : up) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (up != n) continue;
    const bool allUpper = part == up;
    std::string low = n;
    for (char& ch : low) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Mixed case such as "Iv" matches no numeral.
    if (!allUpper && part != low) continue;
    degree = values[k];
    upper = allUpper;
    i += n.size();
  }
  if (!degree) return false;
  const std::string suffix = symbol.substr(i);
  auto scale = Scales().find(t.mode);
  const int pc = PitchClass(t.key);
  if (scale == Scales().end() || pc < 0) return false;
  int root = pc + scale->second[degree - 1] + shift;
  // The root is wrapped into 0..11 so that accidentals such as "bI" stay valid.
  root = ((root % 12) + 12) % 12;
  // Lowest root at or above baseMidi - 5, so chords sit around the base.
  int r = baseMidi - 5 + ((root - (baseMidi - 5)) % 12 + 12) % 12;
  std::vector<int> iv = upper ? std::vector<int>{0, 4, 7} : std::vector<int>{0, 3, 7};
  // 7 and maj7 add a minor or major seventh, 6 a sixth, and 9 a ninth without a seventh. The sus
  // forms replace the third, dim or ° makes a diminished triad, and + an augmented one. Any other
  // suffix fails.
  if (suffix == "7")
    iv.push_back(10);
  else if (suffix == "maj7")
    iv.push_back(11);
  else if (suffix == "6")
    iv.push_back(9);
  else if (suffix == "9")
    iv.push_back(14);
  else if (suffix == "sus4")
    iv[1] = 5;
  else if (suffix == "sus2")
    iv[1] = 2;
  else if (suffix == "dim" || suffix == "°")
    iv = {0, 3, 6};
  else if (suffix == "+")
    iv = {0, 4, 8};
  else if (!suffix.empty())
    return false;
  for (int v : iv) notes.push_back(r + v);
  return true;
}

// Each "== name" block defines one instrument from key=value lines. Errors carry file:line. A
// duplicate name is reported, and the later block still replaces the earlier one. The result is
// true only when this call added no errors.
bool ParseInstruments(const std::string& text, const std::string& source,
                      std::map<std::string, Instrument>& out, std::vector<std::string>& errors) {
  const size_t before = errors.size();
  for (const Block& b : SplitBlocks(text)) {
    if (b.name.empty()) {
      errors.push_back(source + ":" + std::to_string(b.lineNumbers.front()) +
                       ": text before the first \"==\"");
      continue;
    }
    Instrument ins;
    ins.name = b.name;
    for (size_t i = 0; i < b.lines.size(); ++i) {
      const Words w = SplitWords(b.lines[i]);
      std::string error;
      // A single positional word fails the whole line, and none of its keys are applied.
      if (!w.positional.empty()) error = "expected key=value words";
      for (const auto& [k, v] : w.keys)
        if (error.empty()) SetInstrumentKey(ins, k, v, error);
      if (!error.empty()) errors.push_back(source + ":" + std::to_string(b.lineNumbers[i]) + ": " + error);
    }
    if (out.count(ins.name))
      errors.push_back(source + ":" + std::to_string(b.line) + ": instrument " + ins.name + " defined twice");
    // A block with key errors is still stored, with the keys that did parse.
    out[ins.name] = ins;
  }
  return errors.size() == before;
}

// Lines before the first "section <name>" set track keys. After a section starts, every key line
// belongs to the current section until the next one, so track keys must come first. The result is
// true only when this call added no errors.
bool ParseTrack(const std::string& text, const std::string& source, Track& t,
                std::vector<std::string>& errors) {
  const size_t before = errors.size();
  std::istringstream in(text);
  std::string line;
  int n = 0;
  Section* sec = nullptr;
  while (std::getline(in, line)) {
    ++n;
    // Comments take whole lines: '#' also marks a sharp in melodies.
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    const std::string where = source + ":" + std::to_string(n) + ": ";
    if (line.rfind("section ", 0) == 0) {
      const std::string name = Trim(line.substr(8));
      if (t.sections.count(name)) errors.push_back(where + "section " + name + " defined twice");
      // A repeated section name is reported, and its new lines are appended to the existing
      // section.
      sec = &t.sections[name];
      sec->name = name;
      continue;
    }
    // Only the first '=' splits the line, so a value may contain '='.
    const size_t eq = line.find('=');
    if (eq == std::string::npos) {
      errors.push_back(where + "expected \"key = value\" or \"section <name>\"");
      continue;
    }
    const std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
    double x = 0;
    if (sec) {
      if (key == "chords") {
        // Chords may span several lines; each line adds its bars.
        for (auto& bar : Bars(value)) sec->chords.push_back(bar);
      } else if (key == "melody") {
        // Keep each bar's tokens as one string.
        for (auto& bar : Bars(value)) {
          std::string s;
          // The bar's words are rejoined with single spaces, ready for Melody and CheckTrack to
          // split again.
          for (auto& w : bar) s += (s.empty() ? "" : " ") + w;
          sec->melody.push_back(s);
        }
      } else if (key == "drums") {
        if (value != "full" && value != "light" && value != "none")
          errors.push_back(where + "drums = full, light or none");
        else
          sec->drums = value;
      } else {
        errors.push_back(where + "unknown section key \"" + key + "\"");
      }
      continue;
    }
    if (key == "file")
      t.file = value;
    else if (key == "title")
      t.title = value;
    else if (key == "key") {
      std::istringstream ks(value);
      std::string tonic, mode = "major";
      // The mode stays "major" when the value names only a tonic.
      ks >> tonic >> mode;
      if (PitchClass(tonic) < 0 || !Scales().count(mode))
        errors.push_back(where + "key = <C..B[b|#]> <major|minor|dorian|mixolydian>");
      t.key = tonic;
      t.mode = mode;
      // Dorian counts as minor for this flag.
      t.minor = mode == "minor" || mode == "dorian";
    } else if (key == "tempo") {
      if (!ParseNumber(value, t.tempo) || t.tempo < 30 || t.tempo > 240)
        errors.push_back(where + "tempo must be 30..240");
    } else if (key == "meter") {
      if (!ParseNumber(value, x) || (x != 3 && x != 4)) errors.push_back(where + "meter must be 3 or 4");
      // The value is assigned whether or not the check passed; the recorded error makes the call
      // return false.
      t.beats = static_cast<int>(x);
    } else if (key == "grid") {
      if (!ParseNumber(value, x) || x < 1 || x > 32) errors.push_back(where + "grid must be 1..32");
      t.grid = static_cast<int>(x);
    } else if (key == "swing") {
      if (!ParseNumber(value, t.swing) || t.swing < 0 || t.swing > 0.5)
        errors.push_back(where + "swing must be 0..0.5");
    } else if (key == "style") {
      static const std::vector<std::string> styles = {"march",  "pop",   "title", "boogie",
                                                      "safari", "waltz", "calm"};
      if (std::find(styles.begin(), styles.end(), value) == styles.end())
        errors.push_back(where + "unknown style \"" + value + "\"");
      t.style = value;
    } else if (key == "lead")
      t.lead = value;
    else if (key == "lead2")
      t.lead2 = value;
    else if (key == "pad")
      t.pad = value;
    else if (key == "bass")
      t.bass = value;
    else if (key == "chords")
      t.chords = value;
    else if (key == "form") {
      std::istringstream fs(value);
      std::string s;
      t.form.clear();
      while (fs >> s) t.form.push_back(s);
    } else if (key == "loop")
      t.loop = value == "yes";
    else if (key == "jingle")
      t.jingle = value == "yes";
    else if (key == "lift") {
      // The lift must be a whole number that is not negative.
      if (!ParseNumber(value, x) || x < 0 || x != std::floor(x))
        errors.push_back(where + "lift must be a whole number of sections");
      t.lift = static_cast<int>(x);
    } else if (key == "ending") {
      if (!ParseNumber(value, t.ending) || t.ending > 10) errors.push_back(where + "ending must be 0..10 s");
    } else if (key == "level") {
      // The level is in dB and must be 0 or below.
      if (!ParseNumber(value, t.level) || t.level > 0) errors.push_back(where + "bad level");
    } else if (key == "seed") {
      if (!ParseNumber(value, x) || x < 0) errors.push_back(where + "bad seed");
      t.seed = static_cast<uint64_t>(x);
    } else {
      errors.push_back(where + "unknown track key \"" + key + "\"");
    }
  }
  // Every track needs an output file and a form.
  if (t.file.empty()) errors.push_back(source + ": no \"file = <name>.ogg\"");
  if (t.form.empty()) errors.push_back(source + ": no \"form = ...\"");
  return errors.size() == before;
}

// Cross-checks a parsed track against the instrument table and itself. Each problem adds its own
// error, and the result is true only when none were added. Chords and notes are tried at base 60
// only to see whether they parse.
bool CheckTrack(const Track& t, const std::map<std::string, Instrument>& instruments,
                std::vector<std::string>& errors) {
  const size_t before = errors.size();
  const std::string who = t.file + ": ";
  for (const std::string* name : {&t.lead, &t.lead2, &t.pad, &t.bass, &t.chords})
    if (!name->empty() && !instruments.count(*name))
      errors.push_back(who + "no instrument named \"" + *name + "\"");
  for (const std::string& s : t.form)
    if (!t.sections.count(s)) errors.push_back(who + "form names unknown section \"" + s + "\"");
  for (const auto& [name, sec] : t.sections) {
    if (sec.chords.empty()) errors.push_back(who + "section " + name + " has no chords");
    if (!sec.melody.empty() && sec.melody.size() != sec.chords.size())
      errors.push_back(who + "section " + name + ": " + std::to_string(sec.melody.size()) +
                       " melody bars for " + std::to_string(sec.chords.size()) + " chord bars");
    for (size_t b = 0; b < sec.chords.size(); ++b) {
      const size_t n = sec.chords[b].size();
      // The allowed counts split a bar evenly; 3 chords are allowed only with 3 beats.
      if (n != 1 && n != 2 && n != 4 && !(n == 3 && t.beats == 3))
        errors.push_back(who + "section " + name + " bar " + std::to_string(b + 1) +
                         ": 1, 2 or 4 chords per bar");
      for (const std::string& c : sec.chords[b]) {
        std::vector<int> notes;
        if (!ChordNotes(t, c, 60, notes))
          errors.push_back(who + "section " + name + " bar " + std::to_string(b + 1) + ": unknown chord \"" +
                           c + "\"");
      }
    }
    for (size_t b = 0; b < sec.melody.size(); ++b) {
      std::istringstream in(sec.melody[b]);
      std::string tok;
      int count = 0;
      while (in >> tok) {
        ++count;
        int m;
        // "-" holds and "." rests are accepted in addition to degrees.
        if (tok != "-" && tok != "." && !DegreeToMidi(t, tok, 60, m))
          errors.push_back(who + "section " + name + " bar " + std::to_string(b + 1) + ": bad note \"" + tok +
                           "\"");
      }
      // Every melody bar must have exactly grid steps, so Melody's step spacing fills the bar.
      if (count != t.grid)
        errors.push_back(who + "section " + name + " bar " + std::to_string(b + 1) + ": " +
                         std::to_string(count) + " steps, the grid is " + std::to_string(t.grid));
    }
  }
  return errors.size() == before;
}

// Swing never moves whole beats, so the length is bars × beats × 60 / tempo, plus the ending for
// tracks that do not loop. 16 bars of 4/4 at 120 bpm give 32 s. Sections missing from the map are
// skipped.
double TrackSeconds(const Track& t) {
  int bars = 0;
  for (const std::string& s : t.form) {
    auto it = t.sections.find(s);
    if (it != t.sections.end()) bars += static_cast<int>(it->second.chords.size());
  }
  return bars * t.beats * 60.0 / t.tempo + (t.loop ? 0 : t.ending);
}

// Plays the form bar by bar through Accompany and Melody. It then runs the reverb over the bus,
// interleaves to stereo, wraps or trims and fades the ends, and levels the result. Every form name
// must exist in sections, since at() throws otherwise.
std::vector<float> RenderTrack(const Track& t, const std::map<std::string, Instrument>& instruments,
                               TrackInfo* info) {
  Composer c(t, instruments);
  double beat = 0;
  int bars = 0, totalBars = 0;
  for (const std::string& s : t.form) totalBars += static_cast<int>(t.sections.at(s).chords.size());
  std::map<std::string, int> seen;
  for (size_t f = 0; f < t.form.size(); ++f) {
    const std::string& name = t.form[f];
    const Section& sec = t.sections.at(name);
    // occurrence counts earlier appearances of this section in the form, starting at 0.
    const int occurrence = seen[name]++;
    // The closing sections lift a whole step for a brighter finish.
    c.transpose = f + static_cast<size_t>(t.lift) >= t.form.size() ? 2 : 0;
    const std::string& drums = sec.drums;
    // Repeats of a section change the lead; the second voice doubles it an octave down later on.
    const bool alt = occurrence % 2 == 1 && !t.lead2.empty();
    for (size_t b = 0; b < sec.chords.size(); ++b) {
      // Only the very last bar of a track that does not loop gets the final-bar treatment.
      const bool finalBar = !t.loop && bars == totalBars - 1;
      c.Accompany(sec.chords[b], beat, drums != "none", drums == "light", b + 1 == sec.chords.size(),
                  finalBar);
      c.Melody(sec, beat, static_cast<int>(b), alt ? t.lead2 : t.lead, 0, 0.9);
      // From the third appearance on, lead2 doubles the melody an octave lower at low velocity.
      if (occurrence >= 2 && !t.lead2.empty()) c.Melody(sec, beat, static_cast<int>(b), t.lead2, -1, 0.4);
      beat += t.beats;
      ++bars;
    }
  }
  // frames is the end of the last bar in samples, which is also the loop length.
  const size_t frames = static_cast<size_t>(std::llround(c.Time(beat) * kRate));
  const size_t total = t.loop ? frames : frames + static_cast<size_t>(t.ending * kRate);
  // Four extra seconds leave room for reverb and note tails past the end.
  c.bus.Ensure(std::max(total, frames) + 4 * kRate);
  // Reverb over everything, tails included.
  Reverb(c.bus.sendL, c.bus.sendR, c.bus.l, c.bus.r, t.jingle ? 0.6 : 0.75, 0.35, 1.0);
  // The whole bus, tails included, is interleaved as left, right pairs.
  std::vector<float> out(c.bus.l.size() * 2);
  for (size_t i = 0; i < c.bus.l.size(); ++i) out[2 * i] = c.bus.l[i], out[2 * i + 1] = c.bus.r[i];
  if (t.loop) {
    // Loops fold their tails back onto the start, so the seam carries reverb.
    WrapTail(out, 2, frames);
  } else {
    out.resize(total * 2);
    // The fade-out runs for 60% of the ending, at most 1.5 s. An ending of 0 gives no fade-out.
    FadeEdges(out, 2, 0.002, std::min(1.5, t.ending * 0.6));
  }
  // Level: the loud parts at the target, peaks softly held under the ceiling.
  const LevelStats s = MeasureLevel(out);
  if (s.rms > 0) {
    const double ceiling = std::pow(10.0, t.ceiling / 20.0);
    // The gain is capped so the loudest peak reaches at most 1.4 times the ceiling before the
    // knee.
    double gain = std::pow(10.0, t.level / 20.0) / s.rms;
    gain = std::min(gain, ceiling * 1.4 / s.peak);
    const double knee = ceiling * 0.8;
    for (float& x : out) {
      double y = x * gain;
      const double a = std::fabs(y);
      // Above 0.8 × ceiling, tanh bends the level toward the ceiling without reaching it. With a
      // ceiling of 1, a = 1.0 becomes about 0.952 and a = 1.4 about 0.999.
      if (a > knee) y = std::copysign(knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee)), y);
      x = static_cast<float>(y);
    }
  }
  if (info) {
    // seconds counts frames (half the interleaved samples); bars counts the bars played.
    info->seconds = double(out.size() / 2) / kRate;
    info->bars = bars;
  }
  return out;
}

}  // namespace audiogen
