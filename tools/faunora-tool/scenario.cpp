/*
 * Reads a scenario from JSON and builds it into the running zoo through the same player actions
 * the map uses. ReadScenarioFile opens and parses the file, and ParseScenario checks keys, value
 * types and ranges into a TScenario (exit 2 on the first problem). ApplyScenario first runs
 * Resolve, which looks every name up in the global definition tables into TResolved before
 * anything is touched. It then applies money, unlocked species, cages, pathways, objects, keepers,
 * animals, research, mission and guests in that fixed order, and turns the first action that is
 * not Done into exit 3 through Refused. Entries applied before a refusal stay in the zoo.
 */
#include "scenario.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/animal_lock.h"
#include "core/datetime.h"
#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/map.h"
#include "core/translate.h"
#include "sim/animal.h"
#include "sim/guest.h"
#include "sim/keeper.h"
#include "sim/research.h"
#include "sim/zoo_object.h"
#include "world/missions.h"
#include "world/player_actions.h"
#include "zoo_run.h"

using nlohmann::json;

namespace {

// Cells far outside any map are malformed; cells just off the map are the
// game's to refuse.
constexpr int64_t kCellLimit = 100000;

// More keepers than any zoo has room for is a malformed value.
constexpr int64_t kKeeperLimit = 100000;

// Accepts only JSON integers: floats such as 3.0, strings and booleans give false. The value is
// written to out before the range test, so out may hold a rejected number, for example 5 when the
// range is 0..3.
bool WholeNumber(const json& v, int64_t min, int64_t max, int64_t& out) {
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    // An unsigned value above the int64 maximum would turn negative in the cast, so it is refused
    // here instead.
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
    out = static_cast<int64_t>(u);
  } else if (v.is_number_integer()) {
    out = v.get<int64_t>();
  } else {
    return false;
  }
  return out >= min && out <= max;
}

// Both coordinates stay within ±kCellLimit, so the casts to int lose nothing. A cell off the map
// but inside the limit passes here and is left for the game to refuse. The where text, such as
// "cages[0].from", names the field in the error.
bool ReadCell(const json& v, const std::string& where, TScenarioCell& cell, std::string& error) {
  int64_t x = 0, y = 0;
  if (!v.is_array() || v.size() != 2 || !WholeNumber(v[0], -kCellLimit, kCellLimit, x) ||
      !WholeNumber(v[1], -kCellLimit, kCellLimit, y)) {
    error = where + " must be a cell [x, y] of two whole numbers";
    return false;
  }
  cell.x = static_cast<int>(x);
  cell.y = static_cast<int>(y);
  return true;
}

// Appends to cells, so on failure cells keeps the entries read before the bad one. An empty array
// is accepted and adds nothing.
bool ReadCells(const json& v, const std::string& where, std::vector<TScenarioCell>& cells,
               std::string& error) {
  if (!v.is_array()) {
    error = where + " must be a list of cells [[x, y], ...]";
    return false;
  }
  for (size_t i = 0; i < v.size(); ++i) {
    TScenarioCell c;
    if (!ReadCell(v[i], where + "[" + std::to_string(i) + "]", c, error)) return false;
    cells.push_back(c);
  }
  return true;
}

// Anything that is not a string is rejected, and so is an empty string.
bool ReadName(const json& v, const std::string& where, std::string& out, std::string& error) {
  if (!v.is_string() || v.get<std::string>().empty()) {
    error = where + " must be a name (a non-empty string)";
    return false;
  }
  out = v.get<std::string>();
  return true;
}

// Every key of an entry must be known; the required ones must be there.
bool CheckKeys(const json& entry, const std::string& where, std::initializer_list<const char*> known,
               std::initializer_list<const char*> required, std::string& error) {
  // Unknown keys are checked before required ones, so a misspelt optional key is reported instead
  // of being silently ignored.
  if (!entry.is_object()) {
    error = where + " must be an object";
    return false;
  }
  for (const auto& item : entry.items()) {
    const std::string& key = item.key();
    if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; })) {
      error = where + ": unknown key \"" + key + "\"";
      return false;
    }
  }
  for (const char* k : required)
    if (!entry.contains(k)) {
      error = where + ": \"" + k + "\" is missing";
      return false;
    }
  return true;
}

// Uses at(), so the caller must have checked contains(key) first; each caller does.
bool ReadList(const json& j, const char* key, std::string& error) {
  if (!j.at(key).is_array()) {
    error = std::string(key) + " must be a list";
    return false;
  }
  return true;
}

// --- Applying -----------------------------------------------------------------------

int FindZooObject(const std::string& name) {
  // Linear search returning the index of the first definition with that exact Name, or -1 when
  // there is none.
  for (size_t i = 0; i < ZooObjectDefs.size(); ++i)
    if (ZooObjectDefs[i].Name == name) return static_cast<int>(i);
  return -1;
}

// How many rotations the buy panel offers for an object.
int Rotations(const TZooObjectData& def) {
  // A guest spawn always gets 4, whatever its image type. Resolve refuses a rotation at or above
  // this count, so a 2-image object given rotation 2 or 3 fails there, even though ParseScenario
  // accepts 0..3.
  if (def.ObjectType == otGuestSpawn) return 4;
  if (def.imageType == itRotate4) return 4;
  if (def.imageType == itRotate2) return 2;
  return 1;
}

// A non-empty message is shown with its translation when the translation differs. Only when there
// is no message does a known code get its built-in explanation, for example "code <n> (not enough
// money)" for kRefusedMoney. Unknown codes give just "code <n>".
std::string RefusalText(const TActionResult& r) {
  std::string text = "code " + std::to_string(r.code);
  if (!r.message.empty()) {
    text += ", " + r.message;
    const std::string shown = Translator.GetTR(r.message);
    if (!shown.empty() && shown != r.message) text += " (\"" + shown + "\")";
    return text;
  }
  switch (r.code) {
    case kRefusedMoney:
      return text + " (not enough money)";
    case kRefusedFence:
      return text + " (the fence is too low or weak for the cage's animals)";
    case kRefusedNothing:
      return text + " (nothing to build or buy there)";
    case kRefusedNoMove:
      return text + " (no object is being moved)";
    case kRefusedLocked:
      return text + " (locked: the species is not unlocked in this game)";
    case kRefusedNoPictures:
      return text + " (the species cannot be shown: its pictures are missing)";
    case kRefusedNoRoom:
      return text + " (no room: the resource centres take no more keepers)";
    case kRefusedNoResearch:
      return text + " (no research building there)";
    case kRefusedBusy:
      return text + " (busy: the research building works on another project)";
    case kRefusedUnlocked:
      return text + " (the species is unlocked already)";
    case kRefusedMaxLevel:
      return text + " (the level is at its highest)";
    case kRefusedContinent:
      return text + " (the research building does not serve the species' continent)";
    default:
      return text;
  }
}

// Returns true when the action was refused, after storing an exit-3 error, so callers read as "if
// refused, stop". A Done result leaves error untouched.
bool Refused(const std::string& entry, const TActionResult& r, TToolError& error) {
  if (r.Done()) return false;
  error = {3, "scenario entry " + entry + " refused: " + RefusalText(r)};
  return true;
}

// Definition indexes that run parallel to the scenario's lists: cageFences[i] belongs to cages[i],
// objects[i] to objects[i], and so on. Unlocked species are only checked, not stored.
struct TResolved {
  std::vector<int> cageFences, pathways, objects, species, researchSpecies;
};

// Index of the first AnimalDefs entry with that speciesName, or -1.
int FindSpecies(const std::string& name) {
  for (size_t i = 0; i < AnimalDefs.size(); ++i)
    if (AnimalDefs[i].speciesName == name) return static_cast<int>(i);
  return -1;
}

// Every name is checked before ApplyScenario changes anything, so an unknown name leaves the zoo
// as it was. Each error has exit code 2 and names the first bad entry by its path.
bool Resolve(const TScenario& s, TResolved& out, TToolError& error) {
  auto bad = [&error](const std::string& message) {
    error = {2, message};
    return false;
  };
  for (size_t i = 0; i < s.cages.size(); ++i) {
    const TScenarioCage& c = s.cages[i];
    const std::string where = "cages[" + std::to_string(i) + "]";
    const int fence = FindZooObject(c.fence);
    if (fence < 0 || ZooObjectDefs[static_cast<size_t>(fence)].Category != "Fences")
      return bad(where + ".fence: \"" + c.fence + "\" is not a fence");
    // The soil must be one of ContinentList's entries.
    if (std::find(ContinentList.begin(), ContinentList.end(), c.soil) == ContinentList.end())
      return bad(where + ".soil: \"" + c.soil + "\" is not a soil (\"zoo\" or a continent)");
    // The buy panel offers the main fence for the zoo grounds only, and only it.
    const std::string mainFence = MainFenceNum >= 0 ? ZooObjectDefs[static_cast<size_t>(MainFenceNum)].Name
                                                    : std::string("the main fence");
    // Both directions are enforced. Soil "Africa" with the main fence fails, and soil "zoo" with
    // another fence fails too. When there is no main fence, fence is never equal to MainFenceNum,
    // so soil "zoo" always fails.
    if ((c.soil == "zoo") != (fence == MainFenceNum))
      return bad(where + ": soil \"zoo\" goes with the main fence (" + mainFence +
                 ") and it with nothing else");
    out.cageFences.push_back(fence);
  }
  for (size_t i = 0; i < s.pathways.size(); ++i) {
    const int num = FindZooObject(s.pathways[i].name);
    if (num < 0 || ZooObjectDefs[static_cast<size_t>(num)].Category != "Pathways")
      return bad("pathways[" + std::to_string(i) + "].name: \"" + s.pathways[i].name + "\" is not a pathway");
    out.pathways.push_back(num);
  }
  for (size_t i = 0; i < s.objects.size(); ++i) {
    const TScenarioObject& o = s.objects[i];
    const std::string where = "objects[" + std::to_string(i) + "]";
    const int num = FindZooObject(o.name);
    if (num < 0) return bad(where + ".name: no zoo object \"" + o.name + "\"");
    const TZooObjectData& def = ZooObjectDefs[static_cast<size_t>(num)];
    // Fences and water are laid with the cage tool, droppings only fall.
    if (def.Category == "Fences" || def.Category == "Water" || def.Category == "Dump")
      return bad(where + ".name: \"" + o.name + "\" (" + def.Category + ") cannot be placed as an object" +
                 (def.Category == "Dump" ? "" : "; give it with a cage"));
    // Example: an itRotate2 object with rotation 3 gives the message "takes 0..1".
    if (o.rotation >= Rotations(def))
      return bad(where + ".rotation: \"" + o.name + "\" takes 0.." + std::to_string(Rotations(def) - 1));
    out.objects.push_back(num);
  }
  for (size_t i = 0; i < s.animals.size(); ++i) {
    const int num = FindSpecies(s.animals[i].species);
    if (num < 0)
      return bad("animals[" + std::to_string(i) + "].species: no species \"" + s.animals[i].species + "\"");
    out.species.push_back(num);
  }
  for (size_t i = 0; i < s.unlocked.size(); ++i)
    if (FindSpecies(s.unlocked[i]) < 0)
      return bad("unlocked[" + std::to_string(i) + "]: no species \"" + s.unlocked[i] + "\"");
  for (size_t i = 0; i < s.research.size(); ++i) {
    const int num = FindSpecies(s.research[i].species);
    if (num < 0)
      return bad("research[" + std::to_string(i) + "].species: no species \"" + s.research[i].species + "\"");
    out.researchSpecies.push_back(num);
  }
  return true;
}

// Orders the two corners, so from and to may be given either way round: [5,2] and [1,7] give
// {1,2,5,7}.
TCellRect Rect(const TScenarioCell& a, const TScenarioCell& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

bool ParseScenario(const json& j, TScenario& s, std::string& error) {
  // s is reset first, so on failure it holds the entries parsed before the problem, never data
  // from an earlier call.
  s = TScenario{};
  if (!j.is_object()) {
    error = "a scenario must be a JSON object";
    return false;
  }
  // Every top-level key is checked before any value is read, so a misspelt key is reported even if
  // a later value is also malformed.
  for (const auto& [key, value] : j.items()) {
    (void)value;
    if (key != "money" && key != "unlocked" && key != "cages" && key != "pathways" && key != "objects" && key != "keepers" &&
        key != "animals" && key != "research" && key != "mission" && key != "guests") {
      error = "unknown scenario key \"" + key + "\"";
      return false;
    }
  }
  if (j.contains("money")) {
    int64_t money = 0;
    // The range is capped at the int32 maximum although s.money is int64.
    if (!WholeNumber(j["money"], 0, std::numeric_limits<int32_t>::max(), money)) {
      error = "money must be a whole number from 0 to 2147483647";
      return false;
    }
    s.money = money;
  }
  if (j.contains("unlocked")) {
    if (!ReadList(j, "unlocked", error)) return false;
    const json& list = j["unlocked"];
    for (size_t i = 0; i < list.size(); ++i) {
      std::string name;
      if (!ReadName(list[i], "unlocked[" + std::to_string(i) + "]", name, error)) return false;
      s.unlocked.push_back(std::move(name));
    }
  }
  if (j.contains("cages")) {
    if (!ReadList(j, "cages", error)) return false;
    const json& list = j["cages"];
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string where = "cages[" + std::to_string(i) + "]";
      const json& e = list[i];
      if (!CheckKeys(e, where, {"from", "to", "fence", "soil", "water"}, {"from", "to", "fence", "soil"},
                     error))
        return false;
      TScenarioCage c;
      if (!ReadCell(e["from"], where + ".from", c.from, error) ||
          !ReadCell(e["to"], where + ".to", c.to, error) ||
          !ReadName(e["fence"], where + ".fence", c.fence, error) ||
          !ReadName(e["soil"], where + ".soil", c.soil, error))
        return false;
      // Water is optional; when it is absent, the cage's water list stays empty.
      if (e.contains("water") && !ReadCells(e["water"], where + ".water", c.water, error)) return false;
      s.cages.push_back(std::move(c));
    }
  }
  if (j.contains("pathways")) {
    if (!ReadList(j, "pathways", error)) return false;
    const json& list = j["pathways"];
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string where = "pathways[" + std::to_string(i) + "]";
      const json& e = list[i];
      if (!CheckKeys(e, where, {"name", "cells"}, {"name", "cells"}, error)) return false;
      TScenarioPathway p;
      if (!ReadName(e["name"], where + ".name", p.name, error) ||
          !ReadCells(e["cells"], where + ".cells", p.cells, error))
        return false;
      s.pathways.push_back(std::move(p));
    }
  }
  if (j.contains("objects")) {
    if (!ReadList(j, "objects", error)) return false;
    const json& list = j["objects"];
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string where = "objects[" + std::to_string(i) + "]";
      const json& e = list[i];
      if (!CheckKeys(e, where, {"name", "at", "rotation"}, {"name", "at"}, error)) return false;
      TScenarioObject o;
      if (!ReadName(e["name"], where + ".name", o.name, error) ||
          !ReadCell(e["at"], where + ".at", o.at, error))
        return false;
      if (e.contains("rotation")) {
        int64_t r = 0;
        if (!WholeNumber(e["rotation"], 0, 3, r)) {
          error = where + ".rotation must be a whole number from 0 to 3";
          return false;
        }
        o.rotation = static_cast<int>(r);
      }
      s.objects.push_back(std::move(o));
    }
  }
  if (j.contains("keepers")) {
    int64_t keepers = 0;
    if (!WholeNumber(j["keepers"], 0, kKeeperLimit, keepers)) {
      error = "keepers must be a whole number from 0 to " + std::to_string(kKeeperLimit);
      return false;
    }
    s.keepers = static_cast<int>(keepers);
  }
  if (j.contains("animals")) {
    if (!ReadList(j, "animals", error)) return false;
    const json& list = j["animals"];
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string where = "animals[" + std::to_string(i) + "]";
      const json& e = list[i];
      if (!CheckKeys(e, where, {"species", "female", "at", "age"}, {"species", "at"}, error)) return false;
      TScenarioAnimal a;
      if (!ReadName(e["species"], where + ".species", a.species, error) ||
          !ReadCell(e["at"], where + ".at", a.at, error))
        return false;
      if (e.contains("female")) {
        if (!e["female"].is_boolean()) {
          error = where + ".female must be true or false";
          return false;
        }
        a.female = e["female"].get<bool>();
      }
      if (e.contains("age")) {
        int64_t age = 0;
        // At 100 an animal dies: the oldest one bought is 99.
        if (!WholeNumber(e["age"], 0, 99, age)) {
          error = where + ".age must be a whole number from 0 to 99";
          return false;
        }
        a.age = static_cast<int>(age);
      }
      s.animals.push_back(std::move(a));
    }
  }
  if (j.contains("research")) {
    if (!ReadList(j, "research", error)) return false;
    const json& list = j["research"];
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string where = "research[" + std::to_string(i) + "]";
      const json& e = list[i];
      if (!CheckKeys(e, where, {"building", "species", "type"}, {"building", "species"}, error)) return false;
      TScenarioResearch r;
      if (!ReadCell(e["building"], where + ".building", r.building, error) ||
          !ReadName(e["species"], where + ".species", r.species, error))
        return false;
      if (e.contains("type")) {
        int64_t type = 0;
        if (!WholeNumber(e["type"], 0, 3, type)) {
          error = where + ".type must be 0 (unlock), 1 (health), 2 (breeding) or 3 (rehabilitation)";
          return false;
        }
        r.type = static_cast<int>(type);
      }
      s.research.push_back(std::move(r));
    }
  }
  if (j.contains("mission")) {
    int64_t mission = 0;
    // WholeNumber first limits the value to 0..255, and the second test then rejects 17..254. For
    // example, 20 fails and 255 passes.
    if (!WholeNumber(j["mission"], 0, 255, mission) || (mission > 16 && mission != 255)) {
      error = "mission must be a mission number from 0 to 16, or 255 (the tutorial is over)";
      return false;
    }
    s.mission = static_cast<int>(mission);
  }
  if (j.contains("guests")) {
    int64_t guests = 0;
    if (!WholeNumber(j["guests"], 0, kMaxScenarioGuests, guests)) {
      error = "guests must be a whole number from 0 to " + std::to_string(kMaxScenarioGuests);
      return false;
    }
    s.guests = static_cast<int>(guests);
  }
  return true;
}

bool ReadScenarioFile(const std::string& fileName, TScenario& scenario, TToolError& error) {
  // Binary mode hands the bytes to the parser unchanged.
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    error = {4, "cannot read the scenario " + fileName};
    return false;
  }
  json j;
  try {
    // Only parse errors are caught here; they give exit code 4, like an unreadable file.
    j = json::parse(in);
  } catch (const json::parse_error& e) {
    error = {4, "the scenario " + fileName + " is not JSON: " + e.what()};
    return false;
  }
  std::string message;
  // A value that is valid JSON but not a valid scenario gives exit code 2, with the file name
  // prefixed.
  if (!ParseScenario(j, scenario, message)) {
    error = {2, "scenario " + fileName + ": " + message};
    return false;
  }
  return true;
}

bool ApplyScenario(const TScenario& s, TToolError& error, json* events) {
  TResolved r;
  // Resolve runs before any change, so an unknown name fails with nothing built.
  if (!Resolve(s, r, error)) return false;

  // Money is set before the purchases below, so they are paid from this amount.
  if (s.money) SetMoneyUnbooked(*s.money);
  for (const std::string& species : s.unlocked) UnlockSpecies(species);

  for (size_t i = 0; i < s.cages.size(); ++i) {
    const TScenarioCage& c = s.cages[i];
    const std::string entry = "cages[" + std::to_string(i) + "]";
    // r.cageFences[i] is the fence index that Resolve found for this cage.
    if (Refused(entry, BuildCage(Rect(c.from, c.to), c.soil, r.cageFences[i], ""), error)) return false;
    for (size_t w = 0; w < c.water.size(); ++w) {
      const TScenarioCell& cell = c.water[w];
      // Each water cell is formed as its own 1×1 rectangle, so a refusal names the exact water
      // cell.
      if (Refused(entry + ".water[" + std::to_string(w) + "]", FormWater(Rect(cell, cell)), error))
        return false;
    }
  }
  for (size_t i = 0; i < s.pathways.size(); ++i) {
    const TScenarioPathway& p = s.pathways[i];
    for (size_t k = 0; k < p.cells.size(); ++k) {
      const std::string entry = "pathways[" + std::to_string(i) + "].cells[" + std::to_string(k) + "]";
      // Pathways are placed cell by cell with rotation 0; a refusal names the pathway and the
      // cell.
      if (Refused(entry, PlaceZooObject(r.pathways[i], p.cells[k].x, p.cells[k].y, 0), error)) return false;
    }
  }
  for (size_t i = 0; i < s.objects.size(); ++i) {
    const TScenarioObject& o = s.objects[i];
    const std::string entry = "objects[" + std::to_string(i) + "] (" + o.name + ")";
    if (Refused(entry, PlaceZooObject(r.objects[i], o.at.x, o.at.y, o.rotation), error)) return false;
  }
  // Keepers are hired one at a time: PlanHireKeeper fills the candidate, then HireKeeper hires it
  // and reports its ID for the event. Either step can refuse.
  for (int i = 0; i < s.keepers; ++i) {
    const std::string entry =
        "keepers (keeper " + std::to_string(i + 1) + " of " + std::to_string(s.keepers) + ")";
    // The candidate the question offers, hired as it stands.
    TKeeperCandidate candidate;
    if (Refused(entry, PlanHireKeeper(candidate), error)) return false;
    int32_t id = -1;
    if (Refused(entry, HireKeeper(candidate, &id), error)) return false;
    if (events)
      events->push_back(json{{"time", FormatTime(GameState.gameTime)}, {"type", "keeperHired"}, {"id", id}});
  }
  for (size_t i = 0; i < s.animals.size(); ++i) {
    const TScenarioAnimal& a = s.animals[i];
    const std::string entry = "animals[" + std::to_string(i) + "] (" + a.species + ")";
    // The name the confirmation offers, taken as it stands.
    const std::string name = FixedText(Translator.GetForename(a.female), 25);
    int32_t id = -1;
    // The sex is passed as 2 for female and 1 for male.
    if (Refused(entry, BuyAnimal(r.species[i], a.at.x, a.at.y, a.female ? 2 : 1, name, &id), error))
      return false;
    // The age is applied whenever one was given, including 0, because the optional is tested
    // rather than the number. The cast cannot overflow, since ParseScenario limits age to 0..99.
    // The age is skipped when there is no animal list or the ID is not found.
    TAnimal* animal = AnimalList ? AnimalList->Find(id) : nullptr;
    if (animal && a.age) animal->properties.age = static_cast<uint8_t>(*a.age);
    if (events)
      events->push_back(json{{"time", FormatTime(GameState.gameTime)},
                             {"type", "animalBought"},
                             {"id", id},
                             {"species", a.species}});
  }
  for (size_t i = 0; i < s.research.size(); ++i) {
    const TScenarioResearch& q = s.research[i];
    const std::string entry = "research[" + std::to_string(i) + "] (" + q.species + ")";
    // The building whose footprint covers the cell.
    const TMap* cell = IsMapCell(q.building.x, q.building.y) ? &ZooMap[q.building.x][q.building.y] : nullptr;
    const TZooObject* building = nullptr;
    if (cell)
      for (const TZooObject* o : {cell->ZooObject, cell->altZooObject})
        if (o && IsResearchBuilding(o)) {
          building = o;
          break;
        }
    const int32_t id = building ? building->properties.ID : -1;
    if (Refused(entry, StartResearch(id, r.researchSpecies[i], q.type), error)) return false;
  }
  // Sets the mission number and resets both mission counters with it, nothing else.
  if (s.mission) {
    GameState.mission = static_cast<uint8_t>(*s.mission);
    MissionCount1 = 0;
    MissionCount2 = -1;
  }
  // Guests for load tests: one on each pathway cell in turn, in list order.
  if (s.guests > 0) {
    const int cells = PathwayList ? PathwayList->Count() : 0;
    if (cells == 0) {
      error = {3, "scenario entry guests refused: no pathway to put them on"};
      return false;
    }
    for (int i = 0; i < s.guests; ++i) {
      const TZooObject* path = PathwayList->GetItem(i % cells);
      if (!PlaceGuest(path->properties.mapX, path->properties.mapY)) {
        error = {3, "scenario entry guests refused: no guest type"};
        return false;
      }
    }
  }
  return true;
}
