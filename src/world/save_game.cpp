/*
 * Writes the zoo to a save file and reads one back only after checking all of it. A file is a
 * header (version, game clock, mission) followed by a zlib body. The body holds the game state,
 * then blocks for fence pieces, cages, animals, zoo objects, guests, keepers, research locks, week
 * statistics and info lines, and finally every map cell. CheckSaveBytes decompresses the body and
 * CheckBody walks it block by block, refusing damaged or unknown content, rewriting definition
 * numbers from stored names and noting where each block starts. LoadGame then clears the zoo and
 * reads each list from those noted positions, and BuildSaveFile writes the body in the same order.
 */
#include "world/save_game.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <unordered_map>

#include "core/animal_lock.h"
#include "core/datetime.h"
#include "core/definitions.h"
#include "core/globals.h"
#include "core/info_line.h"
#include "core/log.h"
#include "core/map.h"
#include "core/map_piece.h"
#include "core/sprite_base.h"
#include "core/translate.h"
#include "core/week_stats.h"
#include "core/zlib_stream.h"
#include "platform/files.h"
#include "platform/images.h"
#include "sim/animal.h"
#include "sim/cage.h"
#include "sim/guest.h"
#include "sim/keeper.h"
#include "sim/path_grid.h"
#include "sim/people.h"
#include "sim/zoo_object.h"
#include "world/map_layout.h"
#include "world/map_object.h"
#include "world/player_actions.h"
#include "world/zoo_lists.h"

// Indexed by the sb block constants, in the order the blocks lie in the body.
const char* const kSaveBlockNames[sbBlockCount] = {"mapObjects", "cages", "animals", "zooObjects",
                                                   "guests",     "keepers", "locks", "infoLines"};

// Set by Autosave from its last attempt only.
bool AutosaveFailed = false;

namespace {

// Byte size of the game state in a version 1 body; the current size is sizeof(TGameState).
constexpr size_t kGameStateV1Size = 1038;
// Version 1 kept 14 entries of vadadVovShown; the record after it lay 2 bytes earlier.
constexpr size_t kV1SplitAt = offsetof(TGameState, vadadVovShown) + 14;
// A fence piece record is a plain sprite stream followed by its properties.
constexpr size_t kMapObjectStreamSize = kBaseSpriteStreamSize + sizeof(TMapObjectProperties);
constexpr size_t kLockSize = sizeof(TAnimalLock);
constexpr size_t kInfoLineSize = sizeof(TInfoData);
constexpr size_t kCellSize = sizeof(TMapProperties);
// The largest body a game can write (a full map of forest and more) stays far below this.
constexpr size_t kMaxBodySize = size_t{256} << 20;

const char* const kDamaged = "[MENU ERROR damaged file]";
const char* const kVersion = "[MENU incorrect file version]";
const char* const kUnknownContent = "[MENU ERROR content files missing]";
const char* const kUnreadable = "[MENU ERROR cannot read file]";

// Records the problem and marks the check invalid; it returns false so a caller can write return
// Fail(...).
bool Fail(TSaveCheck& check, const char* key, const std::string& detail) {
  check.problem = {key, detail};
  check.valid = false;
  return false;
}

// memcpy avoids alignment demands on pos; the caller must make sure sizeof(T) bytes exist from
// pos.
template <class T>
T ReadAt(const std::vector<uint8_t>& bytes, size_t pos) {
  T v;
  std::memcpy(&v, bytes.data() + pos, sizeof v);
  return v;
}
template <class T>
void WriteAt(std::vector<uint8_t>& bytes, size_t pos, T v) {
  std::memcpy(bytes.data() + pos, &v, sizeof v);
}
template <class T>
void Append(std::vector<uint8_t>& out, const T& v) {
  const size_t at = out.size();
  out.resize(at + sizeof v);
  std::memcpy(out.data() + at, &v, sizeof v);
}

// A length-prefixed text: the first byte is the length, capped at capacity, and the characters
// follow. Example: capacity 50 and a length byte of 60 read 50 characters.
std::string ShortText(const std::vector<uint8_t>& bytes, size_t pos, size_t capacity) {
  const size_t len = std::min<size_t>(bytes[pos], capacity);
  return std::string(reinterpret_cast<const char*>(bytes.data() + pos + 1), len);
}

// The last definition of that name (names compare byte for byte), -1 when none.
template <class Defs, class NameOf>
std::unordered_map<std::string, int32_t> NameIndex(const Defs& defs, NameOf nameOf) {
  std::unordered_map<std::string, int32_t> index;
  // A later definition of the same name overwrites the earlier one, which is why the last one
  // wins.
  for (size_t i = 0; i < defs.size(); ++i) index[nameOf(defs[i])] = static_cast<int32_t>(i);
  return index;
}

std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}

// NaN and infinities are refused before the range test.
bool PlausibleTime(TDateTime t) {
  return std::isfinite(t) && t >= EncodeDate(2013, 1, 1) && t < EncodeDate(3000, 1, 1);
}

// Reads a block's count at pos; false when the four bytes are missing.
bool Count(const std::vector<uint8_t>& body, size_t pos, int32_t& count) {
  // Tests pos against the size first, so size minus pos cannot wrap around.
  if (pos > body.size() || body.size() - pos < sizeof count) return false;
  count = ReadAt<int32_t>(body, pos);
  return true;
}

// A block of count fixed-size records must fit in the bytes left.
bool Fits(const std::vector<uint8_t>& body, size_t pos, int64_t count, size_t recordSize) {
  // Divides the bytes left by the record size instead of multiplying count, so a huge count cannot
  // overflow. Example: 100 bytes left and 30-byte records allow at most 3.
  return count >= 0 && pos <= body.size() && static_cast<uint64_t>(count) <= (body.size() - pos) / recordSize;
}

// Opens a block of n fixed-size records at pos: notes where it starts and, when
// the records fit in the bytes left, how many there are, and moves pos to the
// first record. Otherwise the check fails: `what` is cut short.
bool OpenBlock(TSaveCheck& check, size_t& pos, int block, size_t recordSize, const std::string& what,
               int32_t& n) {
  // blockStart is noted even when the block then fails.
  check.blockStart[block] = pos;
  if (!Count(check.body, pos, n) || !Fits(check.body, pos + 4, n, recordSize))
    return Fail(check, kDamaged, what + " are cut short");
  check.counts[block] = n;
  pos += 4;
  return true;
}

// The numbers of a sprite record that drawing and walking compute with: every
// float is a number, and where the owner stands on the map (onMap) its
// position lies on the map. pos is the start of the record.
constexpr size_t kSpriteXAt = 256 + 2 * 4, kSpriteYAt = kSpriteXAt + 4;
constexpr size_t kSpriteScaleAt = kSpriteYAt + 2 * 4;
constexpr size_t kAnimPosAt = kBaseSpriteStreamSize - 3 * 4 + 2 * 4;
// Animated streams have eight floats to test, plain ones six. Width and height are the map's cell
// counts, that is max + 1.
bool SpriteUsable(const std::vector<uint8_t>& body, size_t pos, bool animated, bool onMap, int width, int height) {
  const size_t tail = (animated ? kBaseSpriteAnimatedStreamSize : kBaseSpriteStreamSize) - 3 * 4;
  const size_t floats[] = {kSpriteXAt, kSpriteYAt, kSpriteScaleAt, kSpriteScaleAt + 4, tail, tail + 4, kAnimPosAt,
                           kAnimPosAt + 4};
  // The last two are the animation's and exist only in an animated sprite's stream.
  for (size_t i = 0; i < (animated ? 8u : 6u); ++i)
    if (!std::isfinite(ReadAt<float>(body, pos + floats[i]))) return false;
  return !onMap || NearTheMap(ReadAt<float>(body, pos + kSpriteXAt), ReadAt<float>(body, pos + kSpriteYAt), width, height);
}

// The people record of the person whose stream starts at pos: its type among
// the people definitions of its kind (peopleNum set from the name), an ID the
// game gave (unique in its list) and its cells on the map or none (-1).
bool CheckPerson(TSaveCheck& check, size_t pos, const std::string& what, TCharType kind,
                 const std::unordered_map<std::string, int32_t>& types, std::set<int32_t>& ids,
                 const std::function<bool(int32_t, int32_t)>& inMap) {
  // The person's properties follow its animated sprite stream.
  std::vector<uint8_t>& body = check.body;
  if (!SpriteUsable(body, pos, true, true, check.state.mapMaxX + 1, check.state.mapMaxY + 1))
    return Fail(check, kDamaged, what + " stands off the map or is not a number");
  const size_t p = pos + kBaseSpriteAnimatedStreamSize;
  const std::string type = ShortText(body, p + offsetof(TPeopleProperties, UniqueName), 50);
  const auto found = types.find(type);
  if (found == types.end()) return Fail(check, kUnknownContent, what + ": type " + Quoted(type) + " is not installed");
  if (PeopleDefs[static_cast<size_t>(found->second)].CharType != kind)
    return Fail(check, kDamaged, what + ": " + Quoted(type) + " is another kind of person");
  // The type's index in this install's PeopleDefs is written into the body, so loading uses the
  // current numbering whatever the file held.
  WriteAt<int32_t>(body, p + offsetof(TPeopleProperties, peopleNum), found->second);
  const int32_t id = ReadAt<int32_t>(body, p + offsetof(TPeopleProperties, ID));
  // Guests and keepers share one ids set, so a person ID must be unique across both lists.
  if (id < 0 || id > check.state.lastPeopleID || !ids.insert(id).second)
    return Fail(check, kDamaged, what + ": ID " + std::to_string(id) + " was never given or is given twice");
  // The pair (-1, -1) means no cell; any other pair must lie on the map, so (-1, 5) fails.
  auto cellOrNone = [&](size_t xAt, size_t yAt) {
    const int32_t x = ReadAt<int32_t>(body, p + xAt), y = ReadAt<int32_t>(body, p + yAt);
    return (x == -1 && y == -1) || inMap(x, y);
  };
  if (!cellOrNone(offsetof(TPeopleProperties, DestMapX), offsetof(TPeopleProperties, DestMapY)) ||
      !cellOrNone(offsetof(TPeopleProperties, PrevMapX), offsetof(TPeopleProperties, PrevMapY)))
    return Fail(check, kDamaged, what + " stands off the map");
  return true;
}

// The checks of the body. pos moves past each block read.
bool CheckBody(TSaveCheck& check) {
  std::vector<uint8_t>& body = check.body;
  size_t pos = 0;

  // 1. Game state.
  const size_t stateSize = check.header.version == 1 ? kGameStateV1Size : sizeof(TGameState);
  if (body.size() < stateSize) return Fail(check, kDamaged, "the game state is cut short");
  if (check.header.version == 1) {
    auto* s = reinterpret_cast<uint8_t*>(&check.state);
    std::memset(s, 0, sizeof check.state);
    std::memcpy(s, body.data(), kV1SplitAt);
    std::memcpy(s + kV1SplitAt + 2, body.data() + kV1SplitAt, kGameStateV1Size - kV1SplitAt);
    // Later blocks are read from a body in the current layout.
    body.insert(body.begin() + static_cast<std::ptrdiff_t>(kV1SplitAt), 2, 0);
  } else {
    std::memcpy(&check.state, body.data(), sizeof check.state);
  }
  pos = sizeof(TGameState);
  const TGameState& st = check.state;
  const int32_t mapMaxX = st.mapMaxX, mapMaxY = st.mapMaxY;
  // The limits apply to the saved maxima; the message reports the cell counts, which are one more.
  if (mapMaxX < kMinSavedMapMax || mapMaxX > kMaxSavedMapMax || mapMaxY < kMinSavedMapMax ||
      mapMaxY > kMaxSavedMapMax)
    return Fail(check, kDamaged,
                "map size " + std::to_string(mapMaxX + 1) + " x " + std::to_string(mapMaxY + 1) + " is out of range");
  if (!PlausibleTime(st.gameTime)) return Fail(check, kDamaged, "the game clock is not a valid date");
  if (st.difficulty > 2) return Fail(check, kDamaged, "difficulty " + std::to_string(st.difficulty) + " is unknown");
  // Besides 0 to 16, only 255 is accepted.
  if (st.mission > 16 && st.mission != 255)
    return Fail(check, kDamaged, "mission " + std::to_string(st.mission) + " does not exist");
  const int32_t rescueSpecies = st.rescue.species;
  // -1 means no offer is waiting, the value DeclineRescue sets.
  if (rescueSpecies < -1 || rescueSpecies >= static_cast<int32_t>(AnimalDefs.size()))
    return Fail(check, kUnknownContent, "the rescue offer names species " + std::to_string(rescueSpecies));
  auto inMap = [&](int32_t x, int32_t y) { return x >= 0 && y >= 0 && x <= mapMaxX && y <= mapMaxY; };
  auto spriteUsable = [&](size_t at, bool animated, bool onMap) {
    return SpriteUsable(body, at, animated, onMap, mapMaxX + 1, mapMaxY + 1);
  };
  // An ID the game gave (0 up to its counter) and no other record has.
  auto givenOnce = [](int32_t id, int32_t last, std::set<int32_t>& ids) {
    return id >= 0 && id <= last && ids.insert(id).second;
  };

  // 2. Map objects (fence and gate pieces).
  int32_t n = 0;
  // A fence piece's map cell must be on the map, but its sprite position is only tested for being
  // a number.
  if (!OpenBlock(check, pos, sbMapObjects, kMapObjectStreamSize, "the fence pieces", n)) return false;
  for (int32_t i = 0; i < n; ++i, pos += kMapObjectStreamSize) {
    const size_t p = pos + kBaseSpriteStreamSize;
    if (!inMap(ReadAt<int32_t>(body, p + offsetof(TMapObjectProperties, mapX)),
               ReadAt<int32_t>(body, p + offsetof(TMapObjectProperties, mapY))))
      return Fail(check, kDamaged, "fence piece " + std::to_string(i) + " stands off the map");
    if (!spriteUsable(pos, false, false))
      return Fail(check, kDamaged, "fence piece " + std::to_string(i) + " has a position that is not a number");
  }

  // 3. Cages, each with its visitor IDs.
  const auto zooObjectNames = NameIndex(ZooObjectDefs, [](const TZooObjectData& d) { return d.Name; });
  check.blockStart[sbCages] = pos;
  // Cages vary in size because of their visitor lists, so each one is fitted on its own.
  if (!Count(body, pos, n) || n < 0) return Fail(check, kDamaged, "the cages are cut short");
  check.counts[sbCages] = n;
  pos += 4;
  std::set<int32_t> cageIDs;
  for (int32_t i = 0; i < n; ++i) {
    if (!Fits(body, pos, 1, sizeof(TCageProperties) + 4))
      return Fail(check, kDamaged, "cage " + std::to_string(i) + " is cut short");
    if (const int32_t id = ReadAt<int32_t>(body, pos + offsetof(TCageProperties, cageID));
        !givenOnce(id, st.lastCageID, cageIDs))
      return Fail(check, kDamaged, "cage " + std::to_string(i) + ": ID " + std::to_string(id) +
                                       " was never given or is given twice");
    // The fence is stored by name and its number is rewritten from this install's definitions.
    const std::string fence = ShortText(body, pos + offsetof(TCageProperties, fenceTypeName), 50);
    const auto found = zooObjectNames.find(fence);
    if (found == zooObjectNames.end())
      return Fail(check, kUnknownContent, "cage " + std::to_string(i) + ": fence " + Quoted(fence) + " is not installed");
    WriteAt<int32_t>(body, pos + offsetof(TCageProperties, fenceType), found->second);
    pos += sizeof(TCageProperties);
    // The earlier Fits of one record plus 4 bytes guarantees that this count can be read.
    const int32_t visitors = ReadAt<int32_t>(body, pos);
    pos += 4;
    if (!Fits(body, pos, visitors, 4))
      return Fail(check, kDamaged, "the visitors of cage " + std::to_string(i) + " are cut short");
    pos += static_cast<size_t>(visitors) * 4;
  }

  // 4. Animals.
  const auto speciesNames = NameIndex(AnimalDefs, [](const TAnimalData& d) { return d.speciesName; });
  if (!OpenBlock(check, pos, sbAnimals, kAnimalStreamSize, "the animals", n)) return false;
  std::set<int32_t> animalIDs, inRehabilitation;
  for (int32_t i = 0; i < n; ++i, pos += kAnimalStreamSize) {
    const size_t p = pos + kBaseSpriteAnimatedStreamSize;
    const std::string what = "animal " + std::to_string(i);
    const int32_t id = ReadAt<int32_t>(body, p + offsetof(TAnimalProperties, ID));
    if (!givenOnce(id, st.lastAnimalID, animalIDs))
      return Fail(check, kDamaged, what + ": ID " + std::to_string(id) + " was never given or is given twice");
    // Cage IDs were collected first; that is why the cage block must come before the animals.
    if (const int32_t cage = ReadAt<int32_t>(body, p + offsetof(TAnimalProperties, cageID)); !cageIDs.count(cage))
      return Fail(check, kDamaged, what + " lives in cage " + std::to_string(cage) + ", which is not in the file");
    if (body[p + offsetof(TAnimalProperties, rehabStarted)]) inRehabilitation.insert(id);
    const std::string species = ShortText(body, p + offsetof(TAnimalProperties, UniqueName), 50);
    const auto found = speciesNames.find(species);
    if (found == speciesNames.end())
      return Fail(check, kUnknownContent, "animal " + std::to_string(i) + ": species " + Quoted(species) + " is not installed");
    WriteAt<int32_t>(body, p + offsetof(TAnimalProperties, animalNum), found->second);
    // Unlike people, animals have no "no cell" value: both cells must be on the map.
    if (!inMap(ReadAt<int32_t>(body, p + offsetof(TAnimalProperties, DestMapX)),
               ReadAt<int32_t>(body, p + offsetof(TAnimalProperties, DestMapY))) ||
        !inMap(ReadAt<int32_t>(body, p + offsetof(TAnimalProperties, PrevMapX)),
               ReadAt<int32_t>(body, p + offsetof(TAnimalProperties, PrevMapY))))
      return Fail(check, kDamaged, what + " stands off the map");
    if (!spriteUsable(pos, true, true)) return Fail(check, kDamaged, what + " stands off the map or is not a number");
  }

  // 5. Zoo objects.
  if (!OpenBlock(check, pos, sbZooObjects, kZooObjectStreamSize, "the zoo objects", n)) return false;
  std::vector<int32_t> researchIndices;
  std::set<int32_t> objectIDs;
  for (int32_t i = 0; i < n; ++i, pos += kZooObjectStreamSize) {
    const size_t p = pos + kBaseSpriteAnimatedStreamSize;
    // An object made without an ID has -1.
    if (const int32_t id = ReadAt<int32_t>(body, p + offsetof(TZooObjectProperties, ID));
        id != -1 && !givenOnce(id, st.lastZooObjectID, objectIDs))
      return Fail(check, kDamaged, "zoo object " + std::to_string(i) + ": ID " + std::to_string(id) +
                                       " was never given or is given twice");
    if (!spriteUsable(pos, true, true))
      return Fail(check, kDamaged, "zoo object " + std::to_string(i) + " stands off the map or is not a number");
    const std::string name = ShortText(body, p + offsetof(TZooObjectProperties, UniqueName), 50);
    const auto found = zooObjectNames.find(name);
    if (found == zooObjectNames.end())
      return Fail(check, kUnknownContent, "zoo object " + std::to_string(i) + ": " + Quoted(name) + " is not installed");
    WriteAt<int32_t>(body, p + offsetof(TZooObjectProperties, ZooObjectNum), found->second);
    if (!inMap(ReadAt<int32_t>(body, p + offsetof(TZooObjectProperties, mapX)),
               ReadAt<int32_t>(body, p + offsetof(TZooObjectProperties, mapY))))
      return Fail(check, kDamaged, "zoo object " + std::to_string(i) + " stands off the map");
    if (body[p + offsetof(TZooObjectProperties, objType)] > kObjTypeDung ||
        body[p + offsetof(TZooObjectProperties, researchType)] > kResearchRehab)
      return Fail(check, kDamaged, "zoo object " + std::to_string(i) + " has an unknown type");
    // Collected here and checked once the number of lock entries is known.
    researchIndices.push_back(ReadAt<int32_t>(body, p + offsetof(TZooObjectProperties, researchAnimalID)));
  }

  // 6. Guests.
  const auto peopleTypes = NameIndex(PeopleDefs, [](const TPeopleData& d) { return d.name; });
  // Wrapped in a std::function once, instead of for each of the guests and keepers.
  const std::function<bool(int32_t, int32_t)> onMap = inMap;
  if (!OpenBlock(check, pos, sbGuests, kGuestStreamSize, "the guests", n)) return false;
  std::set<int32_t> peopleIDs;
  for (int32_t i = 0; i < n; ++i, pos += kGuestStreamSize)
    if (!CheckPerson(check, pos, "guest " + std::to_string(i), ctGuest, peopleTypes, peopleIDs, onMap)) return false;

  // 7. Keepers, each with its job's cage and the animal it rehabilitates
  // among those of the file: an animal in rehabilitation has one keeper, and
  // a keeper bound to an animal rehabilitates it.
  if (!OpenBlock(check, pos, sbKeepers, kKeeperStreamSize, "the keepers", n)) return false;
  std::set<int32_t> rehabilitated;
  for (int32_t i = 0; i < n; ++i, pos += kKeeperStreamSize) {
    const std::string what = "keeper " + std::to_string(i);
    if (!CheckPerson(check, pos, what, ctKeeper, peopleTypes, peopleIDs, onMap)) return false;
    // The keeper's own properties follow its people stream.
    const size_t k = pos + kPeopleStreamSize;
    const int32_t cage = ReadAt<int32_t>(body, k + offsetof(TKeeperProperties, actualCageID));
    if (cage != -1 && cageIDs.count(cage) == 0)
      return Fail(check, kDamaged, what + " works in cage " + std::to_string(cage) + ", which is not in the file");
    const int32_t animal = ReadAt<int32_t>(body, k + offsetof(TKeeperProperties, rehabAnimalID));
    if (animal != -1 && animalIDs.count(animal) == 0)
      return Fail(check, kDamaged, what + " looks after animal " + std::to_string(animal) + ", which is not in the file");
    if (animal != -1 && !inRehabilitation.count(animal))
      return Fail(check, kDamaged, what + " looks after animal " + std::to_string(animal) + ", whose rehabilitation does not run");
    if (animal != -1 && !rehabilitated.insert(animal).second)
      return Fail(check, kDamaged, what + " looks after animal " + std::to_string(animal) + ", which another keeper looks after");
    const int32_t ready = ReadAt<int32_t>(body, k + offsetof(TKeeperProperties, readyPercent));
    if (ready < 0 || ready > 100 || body[k + offsetof(TKeeperProperties, female)] > 1)
      return Fail(check, kDamaged, what + " has a job done " + std::to_string(ready) + " percent or an unknown sex");
  }

  // Together with the uniqueness check above, every animal in rehabilitation has exactly one
  // keeper.
  for (int32_t animal : inRehabilitation)
    if (!rehabilitated.count(animal))
      return Fail(check, kDamaged, "animal " + std::to_string(animal) + " is in rehabilitation without a keeper");

  // 8. Research locks: the number of entries less one.
  check.blockStart[sbLocks] = pos;
  // The stored count is the number of entries less one, so -1 means none. Fits takes n + 1 in 64
  // bits, so the largest int32 cannot overflow. Example: a stored 4 means 5 entries.
  if (!Count(body, pos, n) || n < -1 || !Fits(body, pos + 4, int64_t{n} + 1, kLockSize))
    return Fail(check, kDamaged, "the research entries are cut short");
  const int32_t locks = n + 1;
  check.counts[sbLocks] = locks;
  pos += 4 + static_cast<size_t>(locks) * kLockSize;
  // -1 means the building is idle; any other value must index an existing entry.
  for (size_t i = 0; i < researchIndices.size(); ++i)
    if (researchIndices[i] < -1 || researchIndices[i] >= locks)
      return Fail(check, kDamaged, "a research building works on entry " + std::to_string(researchIndices[i]) +
                                       " of " + std::to_string(locks));

  // 9. The week's statistics.
  check.weekStatsStart = pos;
  // A fixed-size block without a count.
  if (!Fits(body, pos, 1, TWeekStats::kBytes)) return Fail(check, kDamaged, "the statistics are cut short");
  pos += TWeekStats::kBytes;

  // 10. Info-box history.
  check.blockStart[sbInfoLines] = pos;
  if (!Count(body, pos, n) || !Fits(body, pos + 4, n, kInfoLineSize))
    return Fail(check, kDamaged, "the info lines are cut short");
  // Refused when the count exceeds kInfoBoxMaxLines.
  if (n > kInfoBoxMaxLines)
    return Fail(check, kDamaged, std::to_string(n) + " info lines, more than the box keeps");
  check.counts[sbInfoLines] = n;
  pos += 4;
  for (int32_t i = 0; i < n; ++i, pos += kInfoLineSize) {
    const std::string line = "info line " + std::to_string(i);
    // The six text fields lie 51 bytes apart, and each field's first byte, its length, must not
    // exceed 50.
    for (int t = 0; t < 6; ++t)
      if (body[pos + offsetof(TInfoData, lineText) + static_cast<size_t>(t) * 51] > 50)
        return Fail(check, kDamaged, line + ": text " + std::to_string(t + 1) + " is longer than its field");
    if (const int32_t target = ReadAt<int32_t>(body, pos + offsetof(TInfoData, targetID)); target < -1)
      return Fail(check, kDamaged, line + ": target " + std::to_string(target));
    if (!PlausibleTime(ReadAt<double>(body, pos + offsetof(TInfoData, timeStamp))))
      return Fail(check, kDamaged, line + ": the time stamp is not a valid date");
  }

  // 11. The map cells, to the last byte.
  check.cellsStart = pos;
  // Computed in 64 bits. The body must end exactly after the cells, so both a short tail and extra
  // bytes are refused.
  const uint64_t cells = static_cast<uint64_t>(mapMaxX + 1) * static_cast<uint64_t>(mapMaxY + 1);
  const uint64_t left = body.size() - pos;
  if (left < cells * kCellSize) return Fail(check, kDamaged, "the map is cut short");
  if (left > cells * kCellSize)
    return Fail(check, kDamaged, std::to_string(left - cells * kCellSize) + " bytes follow the map");
  std::set<std::string> soils;
  for (uint64_t c = 0; c < cells; ++c) {
    soils.insert(ShortText(body, pos + c * kCellSize + offsetof(TMapProperties, soilType), 25));
    // Cells are stored column by column, so cell c is x = c / (mapMaxY + 1), y = c % (mapMaxY +
    // 1), the order LoadGame and BuildSaveFile use.
    if (const int32_t cage = ReadAt<int32_t>(body, pos + c * kCellSize + offsetof(TMapProperties, cageID));
        cage != -1 && !cageIDs.count(cage))
      return Fail(check, kDamaged, "map cell " + std::to_string(c / static_cast<uint64_t>(mapMaxY + 1)) + "," +
                                       std::to_string(c % static_cast<uint64_t>(mapMaxY + 1)) + " belongs to cage " +
                                       std::to_string(cage) + ", which is not in the file");
  }
  // Without a sprite engine there is no image list, and the soils go unchecked.
  const plat::TImageList* images = SpriteEngine ? SpriteEngine->Images() : nullptr;
  if (images)
    for (const std::string& soil : soils)
      if (!images->Find(GroundImageName(soil)))
        return Fail(check, kUnknownContent, "the ground picture of soil " + Quoted(soil) + " is not installed");

  check.valid = true;
  check.problem = {};
  return true;
}

// End of file is not an error; only bad() counts as a failed read.
bool ReadWholeFile(const std::string& fileName, std::vector<uint8_t>& bytes) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Every water tile the cage view hid is stored as the zoo shows it otherwise
// (nothing else hides water, so this holds even if the view's flag was
// already cleared).
struct TShowHiddenWater {
  std::vector<TZooObject*> hidden;
  // BuildSaveFile holds one of these while it writes; the destructor hides those tiles again when
  // it goes out of scope.
  TShowHiddenWater() {
    if (!WaterList) return;
    for (int i = 0; i < WaterList->Count(); ++i)
      if (TZooObject* o = WaterList->GetItem(i); o && !o->Visible) {
        o->Visible = true;
        hidden.push_back(o);
      }
  }
  ~TShowHiddenWater() {
    for (TZooObject* o : hidden) o->Visible = false;
  }
};

}  // namespace

// The slot becomes two digits: slot 1 gives save01.dat, appended to UserDir as it stands.
std::string SaveSlotFile(int slot) {
  char name[16];
  std::snprintf(name, sizeof name, "save%02d.dat", slot);
  return UserDir + name;
}

// An empty key gives no message; otherwise the translated key, followed by the untranslated detail
// in parentheses after a line break.
std::string TSaveProblem::Message() const {
  if (key.empty()) return {};
  return detail.empty() ? Translator.GetTR(key) : Translator.GetTR(key) + " <br> (" + detail + ")";
}

// Untranslated, for the log.
std::string TSaveProblem::Text() const {
  return detail.empty() ? key : key + " " + detail;
}

// Reads only the header: the version from bytes 0 to 3, the clock from 4 to 11 and the mission
// from byte 12. Nothing is validated here; SaveHeaderUsable does that.
bool ReadSaveHeader(const std::string& fileName, TSaveHeader& header) {
  std::ifstream in(fileName, std::ios::binary);
  uint8_t b[kSaveHeaderSize];
  if (!in || !in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
  std::memcpy(&header.version, b, 4);
  std::memcpy(&header.gameTime, b + 4, 8);
  header.mission = b[12];
  return true;
}

bool SaveHeaderUsable(const TSaveHeader& header) {
  return (header.version == 1 || header.version == 2) && PlausibleTime(header.gameTime);
}

bool CheckSaveBytes(const std::vector<uint8_t>& bytes, TSaveCheck& check) {
  // Reset so that a reused check carries nothing from an earlier file.
  check = TSaveCheck{};
  if (bytes.size() < kSaveHeaderSize) return Fail(check, kDamaged, "the file is shorter than its header");
  std::memcpy(&check.header.version, bytes.data(), 4);
  std::memcpy(&check.header.gameTime, bytes.data() + 4, 8);
  check.header.mission = bytes[12];
  if (check.header.version != 1 && check.header.version != 2)
    return Fail(check, kVersion, "version " + std::to_string(check.header.version));
  std::string error;
  // The version is tested before decompression, and the body may not grow beyond kMaxBodySize.
  if (!ZlibDecompress(bytes, kSaveHeaderSize, kMaxBodySize, check.body, error))
    return Fail(check, kDamaged, "the compressed body: " + error);
  return CheckBody(check);
}

bool CheckSaveFile(const std::string& fileName, TSaveCheck& check) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(fileName, bytes)) {
    check = TSaveCheck{};
    std::error_code ec;
    // Tells a missing file apart from an unreadable one, in the detail only.
    const bool exists = std::filesystem::exists(fileName, ec);
    return Fail(check, kUnreadable, fileName + (exists ? " cannot be read" : " does not exist"));
  }
  return CheckSaveBytes(bytes, check);
}

bool LoadGame(const std::string& fileName, TSaveProblem& problem) {
  TSaveCheck check;
  if (!CheckSaveFile(fileName, check)) {
    problem = check.problem;
    LogLine("Load " + fileName + " refused: " + problem.Text());
    return false;
  }
  // Up to here the zoo is untouched; a refused file or a missing list changes nothing.
  if (!SpriteEngine || !GroundEngine || !MapObjectList || !CageList || !AnimalList || !ZooObjectList) {
    problem = {kUnreadable, "no zoo to load into"};
    return false;
  }
  const std::vector<uint8_t>& body = check.body;

  // Everything was checked: from here on the file replaces the zoo.
  ClearZoo();
  GameState = check.state;
  SizeMap(GameState.mapMaxX, GameState.mapMaxY);
  ClearMap();

  // Each list reads from the start noted by CheckBody, not from where the previous list stopped.
  size_t pos = check.blockStart[sbMapObjects];
  MapObjectList->FromStream(SpriteEngine, body, pos);
  pos = check.blockStart[sbCages];
  CageList->FromStream(body, pos);
  pos = check.blockStart[sbAnimals];
  AnimalList->FromStream(body, pos, SpriteEngine);
  pos = check.blockStart[sbZooObjects];
  ZooObjectList->FromStream(body, pos, SpriteEngine);
  pos = check.blockStart[sbGuests];
  if (GuestList) GuestList->FromStream(body, pos, SpriteEngine);
  pos = check.blockStart[sbKeepers];
  if (KeeperList) KeeperList->FromStream(body, pos, SpriteEngine);

  const int32_t locks = check.counts[sbLocks];
  // Entries are copied raw, as they were checked by size only.
  AnimalLocks.assign(static_cast<size_t>(locks), TAnimalLock{});
  if (locks > 0)
    std::memcpy(AnimalLocks.data(), body.data() + check.blockStart[sbLocks] + 4, static_cast<size_t>(locks) * kLockSize);
  std::memcpy(WeekStats.Data(), body.data() + check.weekStatsStart, TWeekStats::kBytes);
  // The lines come back without their targets: the file does not say what
  // kind of sprite an ID names, so a loaded line cannot be clicked.
  InfoHistory.assign(static_cast<size_t>(check.counts[sbInfoLines]), TInfoLine{});
  for (size_t i = 0; i < InfoHistory.size(); ++i)
    std::memcpy(&InfoHistory[i].infoData, body.data() + check.blockStart[sbInfoLines] + 4 + i * kInfoLineSize,
                kInfoLineSize);

  // The cells, then their links and a fresh ground picture from each soil.
  size_t cell = check.cellsStart;
  // Column by column, in the order the cells were checked and written. markerLevel is cleared
  // again after the raw copy.
  for (int x = 0; x <= GameState.mapMaxX; ++x)
    for (int y = 0; y <= GameState.mapMaxY; ++y, cell += kCellSize) {
      TMapProperties& p = ZooMap[static_cast<size_t>(x)][static_cast<size_t>(y)].properties;
      std::memcpy(&p, body.data() + cell, kCellSize);
      p.markerLevel = 0;
    }
  // Links are rebuilt only after every cell is in place.
  RebuildZooObjectLinks();
  // The objects were indexed as they were read, before their cells said which
  // cage they stand in.
  ZooObjectList->RefreshCages();
  PathwaysChanged();
  MapObjectList->LinkCells();
  RefreshGroundPictures();
  ComputePrices();
  BackgroundDirty = true;
  problem = {};
  return true;
}

// Open moves are put back first, so a moved object or animal is saved where it was and visible.
std::vector<uint8_t> BuildSaveFile() {
  // A move in progress goes back where it came from.
  if (MovingZooObject != -1) CancelZooObjectMove();
  if (MovingAnimal != -1) CancelAnimalMove();
  TShowHiddenWater shown;

  std::vector<uint8_t> body;
  // Only an estimate for the reserve; the body grows as needed.
  body.reserve(sizeof(TGameState) + static_cast<size_t>(MapWidth()) * MapHeight() * kCellSize * 2);
  Append(body, GameState);
  const int32_t none = 0;
  // A missing list still writes a count of 0, keeping the block order CheckBody expects.
  if (MapObjectList) MapObjectList->ToStream(body); else Append(body, none);
  if (CageList) CageList->ToStream(body); else Append(body, none);
  if (AnimalList) AnimalList->ToStream(body); else Append(body, none);
  if (ZooObjectList) ZooObjectList->ToStream(body); else Append(body, none);
  if (GuestList) GuestList->ToStream(body); else Append(body, none);
  if (KeeperList) KeeperList->ToStream(body); else Append(body, none);
  // Written as the count less one, so an empty list writes -1, matching CheckBody.
  const int32_t lastLock = static_cast<int32_t>(AnimalLocks.size()) - 1;
  Append(body, lastLock);
  if (!AnimalLocks.empty())
    body.insert(body.end(), reinterpret_cast<const uint8_t*>(AnimalLocks.data()),
                reinterpret_cast<const uint8_t*>(AnimalLocks.data()) + AnimalLocks.size() * kLockSize);
  body.insert(body.end(), WeekStats.Data(), WeekStats.Data() + TWeekStats::kBytes);
  // The info box's history, each line with its target's ID or -1.
  const int32_t lines = static_cast<int32_t>(InfoHistory.size());
  Append(body, lines);
  for (const TInfoLine& line : InfoHistory) Append(body, line.infoData);
  for (int x = 0; x <= GameState.mapMaxX && x < MapWidth(); ++x)
    for (int y = 0; y <= GameState.mapMaxY && y < MapHeight(); ++y) {
      // The markers are the map displays' and are drawn again after a load.
      TMapProperties p = ZooMap[static_cast<size_t>(x)][static_cast<size_t>(y)].properties;
      p.markerLevel = 0;
      Append(body, p);
    }

  std::vector<uint8_t> file;
  // The fastest level: about a third of the time of the default for a file a
  // quarter larger.
  const std::vector<uint8_t> packed = ZlibCompress(body.data(), body.size(), kZlibFastestLevel);
  file.reserve(kSaveHeaderSize + packed.size());
  // Version, clock and mission are appended in the order ReadSaveHeader reads them.
  Append(file, kSaveVersion);
  const TDateTime time = GameState.gameTime;
  Append(file, time);
  const uint8_t mission = GameState.mission;
  Append(file, mission);
  file.insert(file.end(), packed.begin(), packed.end());
  return file;
}

bool SaveGame(const std::string& fileName, std::string& error) {
  const bool ok = plat::WriteFileReplacing(fileName, BuildSaveFile(), error);
  if (!ok) LogLine("Save failed: " + error);
  std::error_code ec;
  // Refreshed after every attempt, since slot 1 may just have been written or replaced.
  if (!UserDir.empty()) AutosaveExists = std::filesystem::exists(SaveSlotFile(1), ec);
  return ok;
}

bool Autosave() {
  // With no game running or no user directory, nothing is saved and the call counts as success.
  if (!GameInProgress || UserDir.empty()) return true;
  std::string error;
  AutosaveFailed = !SaveGame(SaveSlotFile(1), error);
  return !AutosaveFailed;
}
