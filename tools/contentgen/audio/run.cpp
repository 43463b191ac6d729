// The whole audio run: read every recipe, then render and write all files on
// at most `threads` threads, longest jobs first.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "contentgen.h"
#include "dsp.h"

namespace audiogen {

namespace fs = std::filesystem;

namespace {

// Reads the whole file as text. On failure it appends "path: cannot read" plus any reason to
// errors and returns an empty string, so the parser gets no text and Run stops at its first error
// check.
std::string ReadText(const std::string& path, std::vector<std::string>& errors) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!cg::ReadFile(path, bytes, &error)) {
    errors.push_back(path + ": cannot read" + (error.empty() ? "" : " (" + error + ")"));
    return {};
  }
  return std::string(bytes.begin(), bytes.end());
}

// Strips spaces, tabs and carriage returns from both ends. An empty or all-blank string gives an
// empty string.
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// A sound name from a definition stays inside DATA/sound.
bool SafeSoundName(const std::string& name) {
  // Rejects empty names, absolute paths and any backslash. Each '/'-separated part must then be
  // non-empty and not "." or "..", so "a//b.wav" and "animals/../x.wav" both fail.
  if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
  std::istringstream in(name);
  std::string part;
  while (std::getline(in, part, '/'))
    if (part.empty() || part == "." || part == "..") return false;
  return true;
}

// One output file. make fills the bytes and may set an error or a note; returning false marks the
// job failed. cost only decides the order in which jobs start.
struct Job {
  std::string path;  // relative to DATA/
  double cost;       // rough seconds of audio, to start the long ones first
  std::function<bool(std::vector<uint8_t>&, std::string&, std::string&)> make;  // bytes, error, note
};

}  // namespace

// Collects the value after the first ']' on each trimmed line that starts with [PLACESOUND,
// [CLICKSOUND or [HIRESOUND in any .txt file under world/ and creatures/. For example
// "[PLACESOUND] door.wav" gives "door.wav". The set removes duplicates and returns names sorted.
// Unreadable files are skipped without an error.
std::vector<std::string> DefinitionSounds(const std::string& contentDir) {
  std::set<std::string> names;
  for (const std::string& folder : {contentDir + "/world", contentDir + "/creatures"}) {
    std::error_code ec;
    // A directory error sets ec and ends the walk of that folder early instead of throwing.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file() || it->path().extension() != ".txt") continue;
      std::vector<uint8_t> bytes;
      if (!cg::ReadFile(it->path().string(), bytes)) continue;
      std::istringstream in(std::string(bytes.begin(), bytes.end()));
      std::string line;
      while (std::getline(in, line)) {
        line = Trim(line);
        if (line.rfind("[PLACESOUND", 0) != 0 && line.rfind("[CLICKSOUND", 0) != 0 &&
            line.rfind("[HIRESOUND", 0) != 0)
          continue;
        const size_t close = line.find(']');
        if (close == std::string::npos) continue;
        const std::string value = Trim(line.substr(close + 1));
        if (!value.empty()) names.insert(value);
      }
    }
  }
  return {names.begin(), names.end()};
}

// Works in fixed phases: parse every recipe, build one job per output, filter by o.only, sort by
// cost, render on the workers, prune stale animal calls, then sort notes. Returns true only if
// report.errors ends empty.
bool Run(const RunOptions& o, RunReport& report) {
  const std::string src = o.content + "/audio";
  std::vector<std::string>& errors = report.errors;

  std::vector<EffectRecipe> effects;
  ParseEffects(ReadText(src + "/effects.txt", errors), "audio/effects.txt", effects, errors);
  VoiceTable voices;
  ParseVoices(ReadText(src + "/voices.txt", errors), "audio/voices.txt", voices, errors);
  std::vector<Ambience> ambiences;
  ParseAmbience(ReadText(src + "/ambience.txt", errors), "audio/ambience.txt", ambiences, errors);
  std::map<std::string, Instrument> instruments;
  ParseInstruments(ReadText(src + "/instruments.txt", errors), "audio/instruments.txt", instruments, errors);
  std::vector<Track> tracks;
  for (const std::string& f : cg::ListFiles(src + "/music")) {
    if (fs::path(f).extension() != ".txt") continue;
    Track t;
    t.seed = SerialFor(f);
    ParseTrack(ReadText(src + "/music/" + f, errors), "audio/music/" + f, t, errors);
    if (!t.file.empty()) CheckTrack(t, instruments, errors);
    tracks.push_back(std::move(t));
  }
  // Any parse or track-check error stops the run before anything is rendered or written.
  if (!errors.empty()) return false;

  std::vector<Job> jobs;
  auto wav = [](std::vector<float> samples, int channels) { return EncodeWav(samples, channels); };

  // Fixed effects and the sounds named by definitions.
  std::set<std::string> made;
  for (const EffectRecipe& e : effects) {
    made.insert(e.file);
    jobs.push_back({"sound/" + e.file, 0.5, [e, wav](std::vector<uint8_t>& b, std::string&, std::string&) {
                      b = wav(RenderEffect(e), 1);
                      return true;
                    }});
  }
  const auto fallback = std::find_if(effects.begin(), effects.end(),
                                     [](const EffectRecipe& e) { return e.file == "Put_Other.wav"; });
  for (const std::string& name : DefinitionSounds(o.content)) {
    if (made.count(name)) continue;
    if (!SafeSoundName(name)) {
      errors.push_back("definition sound \"" + name + "\" points outside DATA/sound");
      continue;
    }
    if (fallback == effects.end()) {
      errors.push_back("definition sound \"" + name +
                       "\" has no recipe and there is no Put_Other.wav to vary");
      continue;
    }
    // No recipe of its own: the default place sound, pitched by the name.
    EffectRecipe r = *fallback;
    r.file = name;
    // Picks a shift of -6 to +6 semitones from the name's hash. For example, a remainder of 9
    // gives +3, so k = 2^(3/12) ≈ 1.19 and both layer frequencies rise about 19%. The layer seeds
    // are also offset by the hash, so the noise differs from Put_Other.wav.
    const double semis = double(SerialFor(name) % 13) - 6.0;
    for (Layer& l : r.layers) {
      const double k = std::pow(2.0, semis / 12.0);
      l.f0 *= k, l.f1 *= k, l.seed += SerialFor(name);
    }
    made.insert(name);
    jobs.push_back(
        {"sound/" + name, 0.5, [r, wav, name](std::vector<uint8_t>& b, std::string&, std::string& note) {
           b = wav(RenderEffect(r), 1);
           note = name + ": no recipe in effects.txt, made from Put_Other.wav";
           return true;
         }});
  }

  // One call per species.
  for (const SpeciesSound& s : ListSpecies(o.content)) {
    const Voice v = voices.For(s);
    // Species not named in voices.txt get a note saying that a size-based default voice was used.
    const bool listed = voices.speciesVoice.count(s.stem) != 0;
    // The cost is one syllable's length times the number of calls, which is roughly the seconds of
    // audio.
    jobs.push_back({"sound/animals/" + s.soundFile, v.len * v.calls,
                    [s, v, listed](std::vector<uint8_t>& b, std::string&, std::string& note) {
                      b = EncodeWav(RenderVoice(v, SerialFor(s.stem)), 1);
                      if (!listed)
                        note = s.soundFile + ": default voice for size " + std::to_string(int(s.size));
                      return true;
                    }});
  }

  for (const Ambience& a : ambiences)
    jobs.push_back({"sound/" + a.file, a.len * 2, [a](std::vector<uint8_t>& b, std::string&, std::string&) {
                      // Ambience is encoded with two channels, and its cost is doubled to match.
                      b = EncodeWav(RenderAmbience(a), 2);
                      return true;
                    }});

  // The track lambdas capture a pointer rather than a copy of the map. instruments stays alive
  // until Run returns, and every worker is joined before that.
  const std::map<std::string, Instrument>* ins = &instruments;
  for (const Track& t : tracks)
    jobs.push_back({"music/" + t.file, TrackSeconds(t) * 4,
                    [t, ins](std::vector<uint8_t>& b, std::string& error, std::string& note) {
                      TrackInfo info;
                      const std::vector<float> samples = RenderTrack(t, *ins, &info);
                      char line[256];
                      // The duration is rounded to whole seconds and printed as m:ss. For example,
                      // 125.4 s gives "2:05".
                      const int secs = static_cast<int>(std::lround(info.seconds));
                      std::snprintf(line, sizeof line, "%s: %s %s, %g bpm, %d/4, %d bars, %d:%02d%s",
                                    t.file.c_str(), t.key.c_str(), t.mode.c_str(), t.tempo, t.beats,
                                    info.bars, secs / 60, secs % 60, t.loop ? ", loops" : "");
                      note = line;
                      // The note is set even if encoding fails. An EncodeOgg failure comes back
                      // through error and becomes a report error.
                      return EncodeOgg(samples, 2, 0.3f, SerialFor(t.file), b, error);
                    }});

  if (!o.only.empty()) {
    // Only the file-name part of each job path is compared. Setting only to "door.wav" keeps
    // "sound/door.wav", and also any other job whose path ends in that name.
    jobs.erase(std::remove_if(jobs.begin(), jobs.end(),
                              [&](const Job& j) { return fs::path(j.path).filename().string() != o.only; }),
               jobs.end());
    if (jobs.empty()) errors.push_back("no audio file named \"" + o.only + "\"");
  }
  // Errors from definition sounds, or a filter that matched nothing, stop the run before
  // rendering.
  if (!errors.empty()) return false;
  // Sorts by falling cost, so long music starts first and does not finish last. stable_sort keeps
  // jobs of equal cost in the order they were added.
  std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.cost > b.cost; });

  std::atomic<size_t> next{0};
  std::mutex mutex;
  auto worker = [&] {
    // Each next++ is an atomic fetch-and-add, so every index is taken by exactly one worker. A
    // worker stops once the counter passes the end.
    for (size_t i = next++; i < jobs.size(); i = next++) {
      std::vector<uint8_t> bytes;
      std::string error, note;
      // Rendering and writing happen outside the lock. Only the shared report vectors are updated
      // while holding the mutex.
      bool ok = jobs[i].make(bytes, error, note);
      // The file is written only when make succeeded. A write failure reuses error for its
      // message.
      if (ok) ok = cg::WriteFileIfChanged(o.out + "/" + jobs[i].path, bytes, error);
      std::lock_guard<std::mutex> lock(mutex);
      if (!ok)
        report.errors.push_back(jobs[i].path + ": " + error);
      else
        report.written.push_back(jobs[i].path);
      if (!note.empty()) report.notes.push_back(note);
    }
  };
  // Thread count is clamped to 1 or 2. The calling thread also runs worker, so a value of 2 starts
  // only one extra thread.
  const int threads = std::clamp(o.threads, 1, 2);
  std::vector<std::thread> pool;
  for (int i = 1; i < threads; ++i) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();
  // Workers finish in no fixed order, so the written list is sorted for repeatable output.
  std::sort(report.written.begin(), report.written.end());
  // A species that left content/ takes its call with it: DATA/sound/animals
  // holds only the calls of this run.
  if (o.only.empty() && report.errors.empty()) {
    // Pruning runs only on a full run without errors. A single-file run or a failed run would have
    // an incomplete written list and would delete good calls.
    const std::set<std::string> keep(report.written.begin(), report.written.end());
    std::error_code ec;
    for (fs::directory_iterator it(o.out + "/sound/animals", ec), end; !ec && it != end; it.increment(ec)) {
      const std::string rel = "sound/animals/" + it->path().filename().string();
      if (it->is_regular_file() && it->path().extension() == ".wav" && !keep.count(rel)) {
        fs::remove(it->path(), ec);
        report.notes.push_back(rel + ": removed, its species is gone");
      }
    }
  }
  // Notes arrive in thread order and are sorted so the report is the same on every run.
  std::sort(report.notes.begin(), report.notes.end());
  return report.errors.empty();
}

}  // namespace audiogen
