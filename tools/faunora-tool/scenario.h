// A scenario for a headless zoo (simulate, render): a JSON object whose keys
// build the zoo the way a player would, each entry through the same player
// action that map input calls after its confirmation, paid as the player pays.
//
// Keys, applied in this order (every key optional):
//   money     replaces the zoo's money before the purchases
//   unlocked  ["Lion", ...] species unlocked for good, as a finished unlock
//             research leaves them (a big zoo outside free play)
//   cages     [{"from":[x,y], "to":[x,y], "fence":"Log Fence", "soil":"Africa",
//               "water":[[x,y],...]}]; soil "zoo" with the main fence enlarges
//             the zoo grounds; a new cage gets the suggested name
//   pathways  [{"name":"Gravel Path", "cells":[[x,y],...]}]
//   objects   [{"name":"Hay", "at":[x,y], "rotation":0}]
//   keepers   a number of keepers hired by the hire rule (the room the
//             resource centres give, the first salary paid)
//   animals   [{"species":"African Buffalo", "female":true, "at":[x,y], "age":30}]
//             bought by the buy rule under the name the game offers; a locked
//             species is refused (locked) outside free play; age is set
//             after buying
//   research  [{"building":[x,y], "species":"Emu", "type":0}] started on the
//             research building standing on that cell (type 0 unlocks, 1
//             health, 2 breeding, 3 rehabilitation)
//   mission   sets the tutorial mission number (0..16, or 255 after the
//             tutorial) and its counters, nothing else
//   guests    a number of guests created at once (load tests), one on each
//             pathway cell in turn, in the pathway list's order
// An unknown key, a malformed value or an unknown name is a bad argument
// (exit 2); an entry the game refuses stops the tool (exit 3) with a message
// naming the entry and the refusal.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

struct TScenarioCell {
  int x = 0, y = 0;
};

struct TScenarioCage {
  TScenarioCell from, to;
  std::string fence, soil;
  std::vector<TScenarioCell> water;
};

struct TScenarioPathway {
  std::string name;
  std::vector<TScenarioCell> cells;
};

struct TScenarioObject {
  std::string name;
  TScenarioCell at;
  int rotation = 0;
};

struct TScenarioAnimal {
  std::string species;
  bool female = false;
  TScenarioCell at;
  std::optional<int> age;
};

struct TScenarioResearch {
  TScenarioCell building;
  std::string species;
  int type = 0;
};

struct TScenario {
  std::optional<int64_t> money;
  std::vector<std::string> unlocked;
  std::vector<TScenarioCage> cages;
  std::vector<TScenarioPathway> pathways;
  std::vector<TScenarioObject> objects;
  int keepers = 0;
  std::vector<TScenarioAnimal> animals;
  std::vector<TScenarioResearch> research;
  std::optional<int> mission;
  int guests = 0;
};

// The most guests a scenario may create at once.
constexpr int64_t kMaxScenarioGuests = 100000;

// What went wrong and the exit code it gives.
struct TToolError {
  int code = 0;
  std::string message;
};

// Reads a scenario file: a file that cannot be read or is not JSON is refused
// (4); a JSON value that is not a scenario is a bad argument (2).
bool ReadScenarioFile(const std::string& fileName, TScenario& scenario, TToolError& error);

// Checks the shape of a scenario (keys, value types, ranges); false with the
// message of the first problem (exit 2).
bool ParseScenario(const nlohmann::json& j, TScenario& scenario, std::string& error);

// Builds the scenario into the zoo that stands: every name is looked up in
// the loaded definitions first (unknown: exit 2, nothing built), then the
// entries are applied in order (a refusal: exit 3, the entries before it
// stay). True when everything was built. With events, every keeper hired
// adds its keeperHired event and every animal bought its animalBought event.
bool ApplyScenario(const TScenario& scenario, TToolError& error, nlohmann::json* events = nullptr);
