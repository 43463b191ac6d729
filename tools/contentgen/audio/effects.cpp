// Layered effect recipes: each layer is one oscillator or noise source with a
// pitch glide, filters and an envelope; layers add up into a mono sound.
#include <algorithm>
#include <cmath>

#include "dsp.h"

namespace audiogen {

namespace {

// The single bare word picks the wave. f and lp take ranges, vib and am take two-number lists,
// repeat takes count,every[,step], and any other key is a non-negative number from the member
// table. The first bad key stops parsing, and keys applied before it stay set.
bool ParseLayer(const std::string& line, Layer& l, std::string& error) {
  const Words w = SplitWords(line);
  if (w.positional.size() != 1) {
    error = "a layer starts with one wave name (sine, tri, square, saw, noise)";
    return false;
  }
  static const std::map<std::string, Layer::Wave> waves = {{"sine", Layer::Wave::Sine},
                                                           {"tri", Layer::Wave::Triangle},
                                                           {"square", Layer::Wave::Square},
                                                           {"saw", Layer::Wave::Saw},
                                                           {"noise", Layer::Wave::Noise}};
  auto it = waves.find(w.positional[0]);
  if (it == waves.end()) {
    error = "unknown wave \"" + w.positional[0] + "\"";
    return false;
  }
  l.wave = it->second;
  for (const auto& [k, v] : w.keys) {
    bool ok = true;
    double a = 0;
    std::vector<double> list;
    if (k == "f")
      ok = ParseRange(v, l.f0, l.f1) && l.f0 > 0 && l.f1 > 0;
    else if (k == "lp")
      ok = ParseRange(v, l.lp0, l.lp1) && l.lp0 > 0 && l.lp1 > 0;
    else if (k == "vib" || k == "am") {
      ok = ParseList(v, list) && list.size() == 2;
      // vib=5,0.3 gives a rate of 5 Hz and a depth of 0.3 semitones.
      if (ok) (k == "vib" ? l.vibRate : l.amRate) = list[0], (k == "vib" ? l.vibDepth : l.amDepth) = list[1];
    } else if (k == "repeat") {
      // repeat=3,0.2,12 plays three copies 0.2 s apart, each an octave above the one before; the
      // count must be 1..64.
      ok = ParseList(v, list) && (list.size() == 2 || list.size() == 3) && list[0] >= 1 && list[0] <= 64;
      if (ok) {
        l.repeat = static_cast<int>(list[0]);
        l.every = list[1];
        l.step = list.size() == 3 ? list[2] : 0;
      }
    } else {
      static const std::map<std::string, double Layer::*> numbers = {
          {"at", &Layer::at},     {"len", &Layer::len},  {"a", &Layer::attack}, {"d", &Layer::decay},
          {"r", &Layer::release}, {"hp", &Layer::hp},    {"bp", &Layer::bp},    {"q", &Layer::q},
          {"duty", &Layer::duty}, {"gain", &Layer::gain}};
      auto n = numbers.find(k);
      if (n == numbers.end()) {
        error = "unknown layer key \"" + k + "\"";
        return false;
      }
      ok = ParseNumber(v, a) && a >= 0;
      if (ok) l.*(n->second) = a;
    }
    if (!ok) {
      error = "bad value \"" + v + "\" for " + k;
      return false;
    }
  }
  // The length is checked after all keys, so len=0 or len=40 fails here.
  if (l.len <= 0 || l.len > 30) {
    error = "layer length must be above 0 and at most 30 s";
    return false;
  }
  return true;
}

}  // namespace

bool ParseEffects(const std::string& text, const std::string& source, std::vector<EffectRecipe>& out,
                  std::vector<std::string>& errors) {
  const size_t before = errors.size();
  for (const Block& b : SplitBlocks(text)) {
    if (b.name.empty()) {
      errors.push_back(source + ":" + std::to_string(b.lineNumbers.front()) +
                       ": text before the first \"==\"");
      continue;
    }
    EffectRecipe r;
    r.file = b.name;
    // The name must end in ".wav" with at least one character before it and contain no '/'.
    if (r.file.size() < 5 || r.file.substr(r.file.size() - 4) != ".wav" ||
        r.file.find('/') != std::string::npos) {
      errors.push_back(source + ":" + std::to_string(b.line) + ": effect name \"" + r.file +
                       "\" must be a plain .wav file name");
      continue;
    }
    for (size_t i = 0; i < b.lines.size(); ++i) {
      std::string error;
      const Words w = SplitWords(b.lines[i]);
      // A bare "level" is an error. A line holding only level=x sets the target, which must be 0
      // dBFS or below. Any other line is parsed as a layer.
      if (w.positional.size() == 1 && w.positional[0] == "level" && w.keys.empty()) {
        error = "level needs a value (level=-18)";
      } else if (w.positional.empty() && w.keys.size() == 1 && w.Has("level")) {
        if (!ParseNumber(w.keys.at("level"), r.level) || r.level > 0) error = "bad level";
      } else {
        Layer l;
        // Each content line index, level lines included, shifts the seed by 7919, so noise layers
        // differ per line while each recipe stays repeatable.
        l.seed = SerialFor(r.file) + i * 7919;
        if (ParseLayer(b.lines[i], l, error)) r.layers.push_back(l);
      }
      if (!error.empty()) errors.push_back(source + ":" + std::to_string(b.lineNumbers[i]) + ": " + error);
    }
    if (r.layers.empty()) {
      errors.push_back(source + ":" + std::to_string(b.line) + ": effect " + r.file + " has no layer");
      continue;
    }
    // A recipe is refused if its file matches one already in out, including recipes from an
    // earlier call with the same out.
    if (std::any_of(out.begin(), out.end(), [&](const EffectRecipe& o) { return o.file == r.file; })) {
      errors.push_back(source + ":" + std::to_string(b.line) + ": effect " + r.file + " defined twice");
      continue;
    }
    out.push_back(std::move(r));
  }
  return errors.size() == before;
}

// Adds into out, growing it as needed so layers and repeats of different lengths mix. Each repeat
// restarts phase, filters and noise, with the noise seeded seed+rep.
void RenderLayer(const Layer& l, std::vector<float>& out) {
  using namespace dsp;
  for (int rep = 0; rep < l.repeat; ++rep) {
    // Each repeat starts at (at + rep·every)·kRate: at 0.1, every 0.2 and rep 2 gives 0.5 s, which
    // is frame 22050.
    const size_t start = static_cast<size_t>((l.at + rep * l.every) * kRate);
    const size_t n = static_cast<size_t>(l.len * kRate);
    if (out.size() < start + n) out.resize(start + n, 0.0f);
    const double transpose = std::pow(2.0, rep * l.step / 12.0);
    Noise noise(l.seed + static_cast<uint64_t>(rep));
    Svf lp, hp, bp;
    if (l.hp > 0) hp.Set(l.hp, 0.707);
    if (l.bp > 0) bp.Set(l.bp * transpose, l.q);
    double phase = 0;
    const double attack = std::max(l.attack, 0.0005), release = std::max(l.release, 0.001);
    for (size_t i = 0; i < n; ++i) {
      const double t = double(i) / kRate, u = double(i) / double(n);
      // This is an exponential glide: 880→220 passes 440 at u = 0.5. transpose multiplies it, so
      // with step 12 the repeat rep 2 runs 4 times higher.
      double f = l.f0 * std::pow(l.f1 / l.f0, u) * transpose;
      if (l.vibDepth > 0) f *= std::pow(2.0, l.vibDepth / 12.0 * std::sin(kTwoPi * l.vibRate * t));
      // dt is in cycles per sample and is capped at 0.45, which keeps the PolyBLEP edge windows
      // under half a cycle.
      const double dt = std::min(f / kRate, 0.45);
      double x;
      switch (l.wave) {
        case Layer::Wave::Sine:
          x = std::sin(kTwoPi * phase);
          break;
        case Layer::Wave::Triangle:
          x = Triangle(phase);
          break;
        case Layer::Wave::Square:
          x = Pulse(phase, dt, l.duty);
          break;
        case Layer::Wave::Saw:
          x = Saw(phase, dt);
          break;
        default:
          x = noise.Next();
          break;
      }
      phase += dt;
      if (phase >= 1.0) phase -= 1.0;
      if (l.lp0 > 0) {
        // The low-pass is retuned only every 16 samples, gliding exponentially like the pitch.
        if ((i & 15) == 0) lp.Set(l.lp0 * std::pow(l.lp1 / l.lp0, u) * transpose, 0.8);
        x = lp.Process(x);
      }
      if (l.hp > 0) {
        // Svf::Process returns the low-pass output, so the high-pass and band-pass results are
        // read from lastHigh and lastBand.
        hp.Process(x);
        x = hp.lastHigh;
      }
      if (l.bp > 0) {
        bp.Process(x);
        x = bp.lastBand;
      }
      // The envelope has a linear attack and an optional exponential decay with time constant
      // `decay` after the attack. It then has a linear release over the last `release` seconds and
      // a tremolo that dips to 1-amDepth.
      double env = std::min(1.0, t / attack);
      if (l.decay > 0) env *= std::exp(-std::max(0.0, t - attack) / l.decay);
      const double left = double(n - i) / kRate;
      if (left < release) env *= left / release;
      if (l.amDepth > 0) env *= 1.0 - l.amDepth * 0.5 * (1.0 - std::cos(kTwoPi * l.amRate * t));
      out[start + i] += static_cast<float>(x * env * l.gain);
    }
  }
}

std::vector<float> RenderEffect(const EffectRecipe& recipe) {
  std::vector<float> out;
  for (const Layer& l : recipe.layers) RenderLayer(l, out);
  // A short tail of silence keeps the last filter ring from being cut.
  out.resize(out.size() + kRate / 200, 0.0f);
  // kRate/200 adds 220 frames (5 ms) before the fades. The level is then normalised with a -3 dBFS
  // peak ceiling.
  FadeEdges(out, 1, 0.002, 0.004);
  Normalise(out, recipe.level, -3.0);
  return out;
}

}  // namespace audiogen
