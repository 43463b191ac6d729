// Animal calls: a glottal source (saw or pulse with jitter and roughness) plus
// breath noise, shaped by three moving formant resonators.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "contentgen.h"
#include "dsp.h"

namespace audiogen {

namespace fs = std::filesystem;

// Replaces everything after the first dot with "wav", so "anwolf.asvf" becomes "anwolf.wav". A
// name with no dot just gets ".wav" appended.
std::string CallFileName(const std::string& archiveName) {
  const size_t dot = archiveName.find('.');
  if (dot == std::string::npos) return archiveName + ".wav";
  return archiveName.substr(0, dot + 1) + "wav";
}

// Makes one entry per .txt file in creatures/species. The body size is scale times torso.len, read
// from lines before the first '@' line. Without a positive torso length it falls back to
// [STRENGTH] times 15. For example, scale 1.2 and torso 40 give 48, while strength 3 with no torso
// gives 45.
std::vector<SpeciesSound> ListSpecies(const std::string& contentDir) {
  std::vector<SpeciesSound> out;
  const std::string folder = contentDir + "/creatures/species";
  for (const std::string& f : cg::ListFiles(folder)) {
    if (fs::path(f).extension() != ".txt") continue;
    SpeciesSound s;
    s.stem = fs::path(f).stem().string();
    // The creatures generator names each species archive "an" + file stem.
    s.archive = "an" + s.stem + ".asvf";
    s.soundFile = CallFileName(s.archive);
    // Body size from the art parameters: scale x torso length.
    std::vector<uint8_t> bytes;
    // A read failure is ignored. The empty text leaves torso and strength at 0, so size becomes 0.
    cg::ReadFile(folder + "/" + f, bytes);
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    double scale = 1, torso = 0, strength = 0;
    while (std::getline(in, line)) {
      if (line.rfind("@", 0) == 0) break;  // later looks (female, cub) do not count
      if (line.rfind("[STRENGTH]", 0) == 0) {
        // Skips the 10 characters of "[STRENGTH]" and reads the number that follows.
        std::istringstream(line.substr(10)) >> strength;
        continue;
      }
      std::istringstream ls(line);
      std::string key, eq;
      double v;
      // Needs spaces around '=' ("scale = 1.2"). A line such as "scale=1.2" reads as a single word
      // and is ignored.
      if (ls >> key >> eq >> v && eq == "=") {
        if (key == "scale") scale = v;
        if (key == "torso.len") torso = v;
      }
    }
    s.size = torso > 0 ? scale * torso : strength * 15;
    out.push_back(std::move(s));
  }
  return out;
}

namespace {

// Applies one key to the voice. It returns false with a message on a bad value or unknown key.
// pitch values must all exceed 10. formants and formants2 need exactly three '/'-separated values
// strictly between 50 and 12000. vib needs rate and depth. calls must lie in 1–12 and is truncated
// to an integer, so 2.7 becomes 2.
bool SetVoiceKey(Voice& v, const std::string& k, const std::string& val, std::string& error) {
  std::vector<double> list;
  double x = 0;
  bool ok = true;
  if (k == "pitch") {
    ok = ParseList(val, v.pitch) &&
         std::all_of(v.pitch.begin(), v.pitch.end(), [](double p) { return p > 10; });
  } else if (k == "formants" || k == "formants2") {
    ok = ParseList(val, list, '/') && list.size() == 3 &&
         std::all_of(list.begin(), list.end(), [](double p) { return p > 50 && p < 12000; });
    if (ok) (k == "formants" ? v.formants : v.formants2) = list;
  } else if (k == "vib") {
    ok = ParseList(val, list) && list.size() == 2;
    if (ok) v.vibRate = list[0], v.vibDepth = list[1];
  } else if (k == "calls") {
    ok = ParseNumber(val, x) && x >= 1 && x <= 12;
    if (ok) v.calls = static_cast<int>(x);
  } else {
    // Maps the plain numeric keys to Voice members. The table is static, so it is built once and
    // shared by all calls.
    static const std::map<std::string, double Voice::*> numbers = {
        {"len", &Voice::len},     {"bw", &Voice::bandwidth},  {"noise", &Voice::noise},
        {"rough", &Voice::rough}, {"jitter", &Voice::jitter}, {"a", &Voice::attack},
        {"r", &Voice::release},   {"lp", &Voice::bright},     {"gap", &Voice::gap},
        {"fall", &Voice::fall},   {"pulse", &Voice::pulse}};
    auto it = numbers.find(k);
    if (it == numbers.end()) {
      error = "unknown voice key \"" + k + "\"";
      return false;
    }
    // Every numeric key must be non-negative except fall, which may be negative so that later
    // calls can rise.
    ok = ParseNumber(val, x) && (x >= 0 || k == "fall");
    if (ok) v.*(it->second) = x;
  }
  if (!ok) error = "bad value \"" + val + "\" for " + k;
  return ok;
}

}  // namespace

// Each line is a voice preset, a species-to-voice mapping or a default line. Errors carry
// "source:line:". Voice names used by species and default lines are checked only after all blocks
// are read, so they may refer to voices defined further down. Returns true if this call added no
// errors.
bool ParseVoices(const std::string& text, const std::string& source, VoiceTable& out,
                 std::vector<std::string>& errors) {
  const size_t before = errors.size();
  std::vector<std::pair<std::string, int>> pending;  // species entries to check against presets
  for (const Block& b : SplitBlocks(text)) {
    for (size_t i = 0; i < b.lines.size(); ++i) {
      const std::string where = source + ":" + std::to_string(b.lineNumbers[i]) + ": ";
      const Words w = SplitWords(b.lines[i]);
      std::string error;
      if (w.positional.size() == 2 && w.positional[0] == "voice") {
        Voice v;
        v.name = w.positional[1];
        for (const auto& [k, val] : w.keys)
          if (!SetVoiceKey(v, k, val, error)) break;
        // A second definition with the same name is an error, and the first one stays.
        if (error.empty() && out.presets.count(v.name)) error = "voice " + v.name + " defined twice";
        if (error.empty()) out.presets[v.name] = v;
      } else if (w.positional.size() == 3 && w.positional[0] == "species" && w.keys.empty()) {
        if (out.speciesVoice.count(w.positional[1]))
          error = "species " + w.positional[1] + " listed twice";
        else {
          out.speciesVoice[w.positional[1]] = w.positional[2];
          pending.emplace_back(w.positional[2], b.lineNumbers[i]);
        }
      } else if (w.positional.size() == 1 && w.positional[0] == "default") {
        for (const auto& [k, val] : w.keys) {
          if (k == "small")
            out.smallVoice = val, pending.emplace_back(val, b.lineNumbers[i]);
          else if (k == "medium")
            out.mediumVoice = val, pending.emplace_back(val, b.lineNumbers[i]);
          else if (k == "large")
            out.largeVoice = val, pending.emplace_back(val, b.lineNumbers[i]);
          else if (k == "below") {
            std::vector<double> l;
            // below takes two strictly rising size limits, for example "below=20,60". Sizes under
            // 20 get the small voice, and sizes under 60 get the medium one.
            if (!ParseList(val, l) || l.size() != 2 || l[0] >= l[1])
              error = "below=<small>,<medium> rising";
            else
              out.smallBelow = l[0], out.mediumBelow = l[1];
          } else
            error = "unknown default key \"" + k + "\"";
        }
      } else {
        error = "expected \"voice <name> key=value...\", \"species <stem> <voice>\" or \"default ...\"";
      }
      if (!error.empty()) errors.push_back(where + error);
    }
  }
  for (const auto& [voice, line] : pending)
    if (!out.presets.count(voice))
      errors.push_back(source + ":" + std::to_string(line) + ": no voice named \"" + voice + "\"");
  return errors.size() == before;
}

// A species with its own preset gets that voice unchanged, with no pitch scaling. Otherwise the
// size picks the small, medium or large default, and a missing preset yields a default-built
// Voice.
Voice VoiceTable::For(const SpeciesSound& s) const {
  auto it = speciesVoice.find(s.stem);
  if (it != speciesVoice.end()) {
    auto p = presets.find(it->second);
    if (p != presets.end()) return p->second;
  }
  const std::string& name = s.size < smallBelow    ? smallVoice
                            : s.size < mediumBelow ? mediumVoice
                                                   : largeVoice;
  auto p = presets.find(name);
  Voice v = p != presets.end() ? p->second : Voice{};
  // Bigger bodies call lower; the name's hash nudges two defaults apart.
  const double ref = s.size < smallBelow    ? smallBelow * 0.75
                     : s.size < mediumBelow ? (smallBelow + mediumBelow) / 2
                                            : mediumBelow * 1.15;
  double factor = std::sqrt(ref / std::max(s.size, 5.0));
  factor *= 1.0 + ((SerialFor(s.stem) % 21) - 10) / 100.0;
  factor = std::clamp(factor, 0.6, 1.6);
  for (double& f : v.pitch) f *= factor;
  return v;
}

// Lays out calls syllables of len seconds with gap seconds between them, then adds a 1/20 s tail.
// For example, len 0.3, gap 0.1 and 3 calls give 1.15 s. It reads v.pitch.front() and
// formants[0..2], so the voice needs a non-empty pitch list and three formants.
std::vector<float> RenderVoice(const Voice& v, uint64_t seed) {
  using namespace dsp;
  const size_t syllable = static_cast<size_t>(v.len * kRate);
  const size_t gap = static_cast<size_t>(v.gap * kRate);
  const size_t total = syllable * v.calls + gap * (v.calls - 1) + kRate / 20;
  std::vector<float> out(total, 0.0f);
  // One noise stream, seeded by the caller, drives every random choice, so the same voice and seed
  // always give the same samples.
  Noise noise(seed);
  OnePole jitterLp;
  jitterLp.Set(18);
  OnePole roughLp;
  roughLp.Set(60);
  for (int c = 0; c < v.calls; ++c) {
    const size_t start = c * (syllable + gap);
    // Each later call drops by fall semitones per call. With fall 1.5, the third call (c = 2) is
    // scaled by 2^(-3/12) ≈ 0.84.
    const double fall = std::pow(2.0, -v.fall * c / 12.0);
    // Each syllable varies a little, as a real animal's would.
    const double vary = 1.0 + (noise.Uniform() - 0.5) * 0.06;
    // The filters are created fresh for each syllable, so no resonance carries over from the
    // previous call.
    Svf f1, f2, f3, lp;
    lp.Set(v.bright, 0.707);
    double phase = 0, subPhase = 0;
    for (size_t i = 0; i < syllable; ++i) {
      const double u = double(i) / double(syllable), t = double(i) / kRate;
      // Pitch contour through the points, evenly spaced.
      double pitch = v.pitch.front();
      if (v.pitch.size() > 1) {
        // Interpolates geometrically between evenly spaced pitch points. With points 400, 200, 300
        // and u = 0.25, pos is 0.5 and k is 0, so pitch = 400·√0.5 ≈ 283. The min keeps k on the
        // last segment as u nears 1.
        const double pos = u * double(v.pitch.size() - 1);
        const size_t k = std::min(static_cast<size_t>(pos), v.pitch.size() - 2);
        const double frac = pos - double(k);
        pitch = v.pitch[k] * std::pow(v.pitch[k + 1] / v.pitch[k], frac);
      }
      pitch *= fall * vary;
      pitch *= 1.0 + v.jitter * 6.0 * jitterLp.Process(noise.Next());
      if (v.vibDepth > 0) pitch *= std::pow(2.0, v.vibDepth / 12.0 * std::sin(kTwoPi * v.vibRate * t));
      // Caps the phase step at 0.45 cycles per sample, which keeps the fundamental below the
      // Nyquist frequency.
      const double dt = std::min(pitch / kRate, 0.45);
      double src = v.pulse > 0 ? Pulse(phase, dt, v.pulse) : Saw(phase, dt);
      phase += dt;
      if (phase >= 1) phase -= 1;
      // This phase runs at half the fundamental and supplies the period-doubling wobble used by
      // the growl.
      subPhase += dt * 0.5;
      if (subPhase >= 1) subPhase -= 1;
      if (v.rough > 0) {
        // Period doubling and a rattling amplitude give a growl.
        const double sub = 0.5 + 0.5 * std::sin(kTwoPi * subPhase);
        const double rattle = 1.0 + 3.0 * roughLp.Process(noise.Next());
        src *= (1.0 - v.rough * 0.6) + v.rough * 0.6 * sub * rattle;
      }
      const double breath = noise.Next() * (0.6 + 0.4 * (1.0 - phase));
      double x = src * (1.0 - v.noise) + breath * v.noise * 1.6;
      // Formant filters are retuned only every 32 samples. A smoothstep of u moves them from
      // formants to formants2 over the syllable.
      if ((i & 31) == 0) {
        const std::vector<double>& a = v.formants;
        const std::vector<double>& b = v.formants2.empty() ? v.formants : v.formants2;
        const double m = u * u * (3 - 2 * u);
        const double fa = a[0] + (b[0] - a[0]) * m, fb = a[1] + (b[1] - a[1]) * m,
                     fc = a[2] + (b[2] - a[2]) * m;
        // Q grows with frequency and falls with bw. At 1000 Hz with bw 1, Q = 1000/140 ≈ 7.1.
        auto q = [&](double f) { return f / (v.bandwidth * (50.0 + 0.09 * f)); };
        f1.Set(fa, q(fa));
        f2.Set(fb, q(fb));
        f3.Set(fc, q(fc));
      }
      f1.Process(x);
      f2.Process(x);
      f3.Process(x);
      // Mixes the three band outputs with falling weights and adds a little of the dry source.
      double y = f1.lastBand * 1.0 + f2.lastBand * 0.7 + f3.lastBand * 0.35 + x * 0.08;
      y = lp.Process(y);
      // The attack is a linear ramp with a minimum of 2 ms. The release ramps linearly to zero
      // over the last release seconds of the syllable.
      double env = std::min(1.0, t / std::max(v.attack, 0.002));
      const double left = double(syllable - i) / kRate;
      if (left < v.release) env *= left / v.release;
      env *= 0.75 + 0.25 * std::sin(M_PI * u);  // swells in the middle
      // The start offsets are spaced by syllable plus gap, so syllables never overlap within out.
      out[start + i] += static_cast<float>(y * env);
    }
  }
  FadeEdges(out, 1, 0.003, 0.01);
  Normalise(out, -17.0, -3.0);
  return out;
}

}  // namespace audiogen
