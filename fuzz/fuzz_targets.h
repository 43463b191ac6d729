// The readers of outside input, each as one function over a buffer of bytes:
// the libFuzzer programs (FAUNORA_FUZZ) call them with generated input and the
// regression test calls them with every input kept in fuzz/regressions/ and
// with the seeds. Each returns 0; a fault shows as a crash or a sanitizer
// report, and a reader that takes input it should refuse as an abort.
//
// Offers:
//   FuzzSave          a saved game: the file's checks, then the load when they
//                     pass (first byte even: the file follows; odd: its header
//                     and its body unpacked, packed here)
//   FuzzSettings      settings.dat
//   FuzzGameplay      gameplay.dat
//   FuzzArchive       a content archive: its directory, then every record
//   FuzzDefinitions   a species, zoo object or people definition file (the
//                     first byte says which)
//   FuzzDictionary    a dictionary file and the name lists drawn from
//   FuzzScenario      a faunora-tool simulate scenario: parsed, then built
//                     into a new zoo
//   kFuzzTargets      every target by name
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using TFuzzTarget = int (*)(const uint8_t* data, size_t size);

int FuzzSave(const uint8_t* data, size_t size);
int FuzzSettings(const uint8_t* data, size_t size);
int FuzzGameplay(const uint8_t* data, size_t size);
int FuzzArchive(const uint8_t* data, size_t size);
int FuzzDefinitions(const uint8_t* data, size_t size);
int FuzzDictionary(const uint8_t* data, size_t size);
int FuzzScenario(const uint8_t* data, size_t size);

struct TFuzzTargetEntry {
  const char* name;
  TFuzzTarget run;
};
inline constexpr TFuzzTargetEntry kFuzzTargets[] = {
    {"save", FuzzSave},         {"settings", FuzzSettings},     {"gameplay", FuzzGameplay},
    {"archive", FuzzArchive},   {"definitions", FuzzDefinitions}, {"dictionary", FuzzDictionary},
    {"scenario", FuzzScenario},
};

// The saved-game file a FuzzSave input stands for.
std::vector<uint8_t> SaveFileOfFuzzInput(const uint8_t* data, size_t size);

// The DATA folder the targets that need the game's content load (save and
// scenario): $FAUNORA_DATA_DIR, else the one this build was configured with.
std::string FuzzDataDir();
