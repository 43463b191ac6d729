// The looping ambiences: day birds over rustling leaves, night crickets with
// an owl far away. Calls are scheduled around a circle of the loop's length,
// so a call that rings over the end continues at the start; the noise bed is
// cross-faded into itself.
#include <algorithm>
#include <cmath>

#include "dsp.h"

namespace audiogen {

namespace {

using namespace dsp;

// Applies one key=value word to an Ambience and returns false with a message in error when it
// fails. "kind" accepts only its two words. "seed" must be a non-negative number and is truncated,
// so seed=12.7 stores 12. Any other key must be in the member-pointer table below. A rejected
// value leaves its field unchanged.
bool SetAmbienceKey(Ambience& a, const std::string& k, const std::string& v, std::string& error) {
  double x = 0;
  if (k == "kind") {
    if (v != "birds" && v != "crickets") {
      error = "kind must be birds or crickets";
      return false;
    }
    a.kind = v;
    return true;
  }
  static const std::map<std::string, double Ambience::*> numbers = {
      {"len", &Ambience::len},     {"density", &Ambience::density}, {"bed", &Ambience::bed},
      {"bedlp", &Ambience::bedLp}, {"low", &Ambience::lowHz},       {"high", &Ambience::highHz},
      {"level", &Ambience::level}};
  if (k == "seed") {
    if (!ParseNumber(v, x) || x < 0) {
      error = "bad seed";
      return false;
    }
    a.seed = static_cast<uint64_t>(x);
    return true;
  }
  auto it = numbers.find(k);
  if (it == numbers.end()) {
    error = "unknown ambience key \"" + k + "\"";
    return false;
  }
  // Only level may be negative, because it is a dBFS target (for example -26) handed to Normalise;
  // a negative len, density, bed, bedlp, low or high is refused.
  if (!ParseNumber(v, x) || (x < 0 && k != "level")) {
    error = "bad value \"" + v + "\" for " + k;
    return false;
  }
  a.*(it->second) = x;
  return true;
}

// Adds a mono event into the stereo circle buffer at frame `at` with pan -1..1.
void AddEvent(std::vector<float>& l, std::vector<float>& r, const std::vector<float>& ev, size_t at,
              double pan, double gain) {
  // Indices are taken modulo the loop length, so an event that runs past the end continues at
  // frame 0. With n = 882000 (20 s), an event of 2000 frames at 881000 writes its last 1000
  // samples into frames 0..999.
  const size_t n = l.size();
  // Constant-power pan: the angle (pan+1)·π/4 runs from 0 to π/2. Pan -1 gives gl = gain and gr =
  // 0, and pan 0 gives about 0.707·gain on each side, so gl² + gr² always equals gain².
  const float gl = static_cast<float>(gain * std::cos((pan + 1) * M_PI / 4)),
              gr = static_cast<float>(gain * std::sin((pan + 1) * M_PI / 4));
  for (size_t i = 0; i < ev.size(); ++i) {
    const size_t k = (at + i) % n;
    l[k] += ev[i] * gl;
    r[k] += ev[i] * gr;
  }
}

// A sine tone with a pitch path and an amplitude path, both functions of 0..1.
template <typename P, typename A>
std::vector<float> Tone(double seconds, P pitch, A amp) {
  const size_t n = static_cast<size_t>(seconds * kRate);
  std::vector<float> out(n);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    // u runs from 0 up to just below 1, so the pitch and amp paths never see u = 1.
    const double u = double(i) / double(n);
    // The phase is kept in cycles; pitch(u)/kRate is the advance per sample, and one wrap per
    // sample holds while the pitch stays below the sample rate.
    phase += pitch(u) / kRate;
    if (phase >= 1) phase -= 1;
    // This is a 4 ms linear ramp at both ends against clicks: min(u, 1-u)·seconds is the time to
    // the nearer end. A 0.04 s chirp is at full level only from 0.004 s to 0.036 s.
    const double edge = std::min(1.0, std::min(u, 1.0 - u) * seconds / 0.004);
    out[i] = static_cast<float>(std::sin(kTwoPi * phase) * amp(u) * edge);
  }
  return out;
}

// Draws a base pitch uniformly between low and high, then picks one of four call shapes with a
// further draw. Each shape is built from Tone segments, each followed by silence. The number of
// draws taken from rnd depends on the shape, so every later event in RenderAmbience depends on the
// shapes chosen before it.
std::vector<float> BirdCall(Noise& rnd, double low, double high) {
  const double base = low + (high - low) * rnd.Uniform();
  std::vector<float> call;
  auto append = [&](const std::vector<float>& part, double pause) {
    call.insert(call.end(), part.begin(), part.end());
    call.insert(call.end(), static_cast<size_t>(pause * kRate), 0.0f);
  };
  // Uniform·4 truncates to 0..3 for draws below 1, and any result of 4 or more also falls to the
  // warble.
  switch (static_cast<int>(rnd.Uniform() * 4.0)) {
    case 0: {  // chirps: quick falling sweeps
      // n = 2 + floor(4·u): a draw of 0.6 gives 4 chirps. Each chirp falls from 1.35·base to
      // 0.85·base.
      const int n = 2 + static_cast<int>(rnd.Uniform() * 4);
      const double len = 0.04 + 0.04 * rnd.Uniform();
      for (int i = 0; i < n; ++i)
        append(Tone(
                   len, [&](double u) { return base * (1.35 - 0.5 * u); },
                   [](double u) { return std::sin(M_PI * u); }),
               0.05 + 0.03 * rnd.Uniform());
      break;
    }
    case 1: {  // trill
      // Because u·len is the time in seconds, the amplitude term pulses at `rate` Hz over a
      // half-sine swell while the pitch rises 8%.
      const double rate = 18 + 12 * rnd.Uniform(), len = 0.4 + 0.5 * rnd.Uniform();
      append(
          Tone(
              len, [&](double u) { return base * (1.0 + 0.08 * u); },
              [&](double u) { return std::sin(M_PI * u) * (0.5 + 0.5 * std::sin(kTwoPi * rate * u * len)); }),
          0);
      break;
    }
    case 2: {  // two-note whistle, high then low
      // The second note is 1.3 times longer, starts at 0.8·base, glides down a further 8% and
      // fades to 70% by its end.
      const double len = 0.18 + 0.15 * rnd.Uniform();
      append(Tone(
                 len, [&](double u) { return base * (1.0 + 0.05 * u); },
                 [](double u) { return std::sin(M_PI * u); }),
             0.06);
      append(Tone(
                 len * 1.3, [&](double u) { return base * (0.8 - 0.08 * u); },
                 [](double u) { return std::sin(M_PI * u) * (1 - 0.3 * u); }),
             0);
      break;
    }
    default: {  // warble
      // The pitch wobbles ±9% at `rate` Hz; the 0.7 power flattens the top of the half-sine
      // envelope.
      const double rate = 9 + 6 * rnd.Uniform(), len = 0.5 + 0.4 * rnd.Uniform();
      append(Tone(
                 len, [&](double u) { return base * (1.0 + 0.09 * std::sin(kTwoPi * rate * u * len)); },
                 [](double u) { return std::pow(std::sin(M_PI * u), 0.7); }),
             0);
      break;
    }
  }
  return call;
}

// Keeps one carrier pitch for `pulses` slots of 1/pulseRate s each. Every slot sounds a half-sine
// for its first 60% and is silent for the rest. For example, 4 pulses at 32 Hz make 0.125 s, with
// 18.75 ms of sound in each 31.25 ms slot.
std::vector<float> CricketChirp(double carrier, int pulses, double pulseRate) {
  const double len = pulses / pulseRate;
  return Tone(
      len, [&](double) { return carrier; },
      [&](double u) {
        const double p = std::fmod(u * pulses, 1.0);
        return p < 0.6 ? std::sin(M_PI * p / 0.6) : 0.0;
      });
}

// Three hoots of 0.35, 0.25 and 0.55 s near 380 Hz, each rising 4% at its middle and followed by
// 0.12 s of silence, for 1.51 s in all. No random draws are used, so every owl is the same.
std::vector<float> OwlHoot() {
  std::vector<float> call;
  for (double len : {0.35, 0.25, 0.55}) {
    auto part = Tone(
        len, [](double u) { return 380.0 * (1.0 + 0.04 * std::sin(M_PI * u)); },
        [](double u) { return std::pow(std::sin(M_PI * u), 1.5); });
    call.insert(call.end(), part.begin(), part.end());
    call.insert(call.end(), static_cast<size_t>(0.12 * kRate), 0.0f);
  }
  return call;
}

}  // namespace

// Makes one Ambience per named block, with the seed defaulting to SerialFor of the file name.
// Errors are collected as "source:line: message" instead of stopping. A block is kept whenever
// kind is set and len lies in 2..120, even if one of its lines reported an error. Returns true
// only if this call added no error.
bool ParseAmbience(const std::string& text, const std::string& source, std::vector<Ambience>& out,
                   std::vector<std::string>& errors) {
  const size_t before = errors.size();
  for (const Block& b : SplitBlocks(text)) {
    if (b.name.empty()) {
      errors.push_back(source + ":" + std::to_string(b.lineNumbers.front()) +
                       ": text before the first \"==\"");
      continue;
    }
    Ambience a;
    a.file = b.name;
    a.seed = SerialFor(a.file);
    for (size_t i = 0; i < b.lines.size(); ++i) {
      const Words w = SplitWords(b.lines[i]);
      std::string error;
      // A line with bare words is reported once and none of its keys are applied. After the first
      // bad key, the rest of that line is skipped because error is no longer empty.
      if (!w.positional.empty()) error = "expected key=value words";
      for (const auto& [k, v] : w.keys)
        if (error.empty()) SetAmbienceKey(a, k, v, error);
      if (!error.empty()) errors.push_back(source + ":" + std::to_string(b.lineNumbers[i]) + ": " + error);
    }
    if (a.kind.empty())
      errors.push_back(source + ":" + std::to_string(b.line) + ": " + a.file +
                       " needs kind=birds or kind=crickets");
    else if (a.len < 2 || a.len > 120)
      errors.push_back(source + ":" + std::to_string(b.line) + ": loop length must be 2..120 s");
    else
      out.push_back(a);
  }
  return errors.size() == before;
}

std::vector<float> RenderAmbience(const Ambience& a) {
  const size_t frames = static_cast<size_t>(a.len * kRate);
  const size_t overlap = kRate;  // one second of cross-fade for the bed
  // rnd drives only the calls; the bed uses its own generators seeded seed+1..seed+3, so a change
  // in the number of calls leaves the bed unchanged.
  Noise rnd(a.seed);

  // Noise bed: two decorrelated low-passed noises, swelling slowly like wind in leaves.
  std::vector<float> bedL(frames + overlap), bedR(frames + overlap);
  {
    Noise nl(a.seed + 1), nr(a.seed + 2);
    Svf fl, fr;
    fl.Set(a.bedLp, 0.6);
    // The right low-pass sits 10% higher than the left one, which keeps the two sides from
    // sounding alike.
    fr.Set(a.bedLp * 1.1, 0.6);
    OnePole gust;
    // A 0.3 Hz one-pole smooths noise in -5.5..6.5 into a slow swell g around 0.5. The level
    // factor 0.6+0.4·g is clamped to 0.2..1.2 of bed.
    gust.Set(0.3);
    Noise gn(a.seed + 3);
    double g = 0.5;
    for (size_t i = 0; i < bedL.size(); ++i) {
      g = gust.Process(0.5 + gn.Next() * 6.0);
      const double amp = a.bed * std::clamp(0.6 + 0.4 * g, 0.2, 1.2);
      bedL[i] = static_cast<float>(fl.Process(nl.Next()) * amp);
      bedR[i] = static_cast<float>(fr.Process(nr.Next()) * amp);
    }
  }
  // CrossfadeLoop works on interleaved samples, so the two sides are interleaved first. Afterwards
  // bed holds exactly `frames` stereo frames.
  std::vector<float> bed(2 * bedL.size());
  for (size_t i = 0; i < bedL.size(); ++i) bed[2 * i] = bedL[i], bed[2 * i + 1] = bedR[i];
  CrossfadeLoop(bed, 2, frames, overlap);

  // Calls on the circle.
  std::vector<float> l(frames, 0.0f), r(frames, 0.0f);
  if (a.kind == "birds") {
    // Density is calls per second here, with at least one call: 20 s at 0.6 gives 12 calls. Each
    // call starts anywhere on the circle, and its distance draw sets the gain from 0.9 (near) down
    // to 0.3 (far), with the pan within ±0.9.
    const int events = std::max(1, static_cast<int>(a.len * a.density));
    for (int e = 0; e < events; ++e) {
      const size_t at = static_cast<size_t>(rnd.Uniform() * double(frames));
      const double distance = rnd.Uniform();
      AddEvent(l, r, BirdCall(rnd, a.lowHz, a.highHz), at, rnd.Next() * 0.9, 0.9 - 0.6 * distance);
    }
  } else {
    // Each cricket keeps its own pitch and rhythm the whole loop round.
    const int crickets = std::max(1, static_cast<int>(a.density));
    for (int c = 0; c < crickets; ++c) {
      const double carrier = a.lowHz + (a.highHz - a.lowHz) * rnd.Uniform();
      // Per cricket: chirp period 0.55..1.05 s, 3..5 pulses, 25..40 pulses per second and gain
      // 0.25..0.7.
      const double period = 0.55 + 0.5 * rnd.Uniform();
      const int pulses = 3 + static_cast<int>(rnd.Uniform() * 3);
      const double pulseRate = 25 + 15 * rnd.Uniform();
      const double pan = rnd.Next() * 0.9, gain = 0.25 + 0.45 * rnd.Uniform();
      const std::vector<float> chirp = CricketChirp(carrier, pulses, pulseRate);
      // Whole periods round the loop, so the rhythm does not stumble at the join.
      const int count = std::max(1, static_cast<int>(std::round(a.len / period)));
      // step divides the loop evenly. For len 20 and period 0.75, 26.67 rounds to 27 chirps, each
      // 32666.7 frames (about 0.741 s) apart, so the drawn period is bent slightly to fit.
      const double step = double(frames) / count, offset = rnd.Uniform() * step;
      for (int k = 0; k < count; ++k) {
        // The wobble adds ±0.02 s (±882 frames) of timing jitter. The max with 0 keeps the start
        // from going negative before the cast, and a late start still wraps in AddEvent.
        const double wobble = (rnd.Uniform() - 0.5) * 0.04 * kRate;
        AddEvent(l, r, chirp, static_cast<size_t>(std::max(0.0, offset + k * step + wobble)), pan,
                 gain * (0.85 + 0.15 * rnd.Uniform()));
      }
    }
    // The owl sits at 37% of the loop, left of centre: for a 20 s loop it starts at frame 326340
    // (7.4 s).
    AddEvent(l, r, OwlHoot(), static_cast<size_t>(frames * 0.37), -0.5, 0.35);
  }
  // A little room on the calls; the tail wraps round like the calls do.
  // Run the reverb twice round so that its state at the start matches the end.
  std::vector<float> twiceL(2 * frames), twiceR(2 * frames);
  // Two laps are needed because the second lap starts with the reverb already carrying the end of
  // the first, so its tail rings into the loop start. revL and revR start at zero because Reverb
  // adds into them.
  for (size_t i = 0; i < 2 * frames; ++i) twiceL[i] = l[i % frames], twiceR[i] = r[i % frames];
  std::vector<float> revL(2 * frames, 0.0f), revR(2 * frames, 0.0f);
  Reverb(twiceL, twiceR, revL, revR, 0.6, 0.4, 0.5);
  std::vector<float> out(2 * frames);
  for (size_t i = 0; i < frames; ++i) {
    // Only the calls get reverb; the bed is added dry. The second lap of the reverb is used.
    out[2 * i] = bed[2 * i] + l[i] + revL[frames + i];
    out[2 * i + 1] = bed[2 * i + 1] + r[i] + revR[frames + i];
  }
  // The mix is scaled to the level target as gated RMS, with peaks held under -6 dBFS.
  Normalise(out, a.level, -6.0);
  return out;
}

}  // namespace audiogen
