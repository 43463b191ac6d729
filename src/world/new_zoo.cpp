#include "world/new_zoo.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "core/animal_lock.h"
#include "core/datetime.h"
#include "core/definitions.h"
#include "core/game_state.h"
#include "core/globals.h"
#include "core/map.h"
#include "core/random.h"
#include "core/rounding.h"
#include "core/sprite_base.h"
#include "core/translate.h"
#include "core/week_stats.h"
#include "sim/cage.h"
#include "sim/economy.h"
#include "sim/sim_notify.h"
#include "sim/zoo_object.h"
#include "world/cage_construction.h"
#include "world/map_layout.h"
#include "world/missions.h"
#include "world/map_object.h"
#include "world/pathways.h"
#include "world/placement.h"
#include "world/zoo_lists.h"

namespace {

// A map size from a damaged gameplay.dat must neither exhaust the memory nor
// leave the zoo grounds and their fence off the map.
constexpr int kMinMapMax = 30;
constexpr int kMaxMapMax = 500;

TMap& Cell(int x, int y) {
  return ZooMap[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

void PutOnCell(int x, int y, int num, int rotation) {
  ZooObjectList->PutZooObject(TileCentreWorldX(x, y) - ViewX, TileCentreWorldY(x, y) - ViewY,
                              Cell(x, y).ZooObject, num, rotation, true, true);
}

void PlaceView(int entranceX, int entranceY) {
  const int x = entranceX - ClientWidth / 3;
  const int y = entranceY - RoundHalfEven(ClientHeight / 1.5);
  CurrentZoom = TargetZoom = 1.0f;
  ViewXf = static_cast<float>(x);
  ViewYf = static_cast<float>(y);
  // The view origin stays on a multiple of 4.
  ViewX = x - ((x % 4) + 4) % 4;
  ViewY = y - ((y % 4) + 4) % 4;
  if (SpriteEngine) {
    SpriteEngine->WorldX = static_cast<float>(ViewX);
    SpriteEngine->WorldY = static_cast<float>(ViewY);
  }
  if (GroundEngine) {
    GroundEngine->WorldX = static_cast<float>(ViewX);
    GroundEngine->WorldY = static_cast<float>(ViewY);
  }
}

}  // namespace

int NewZooEntranceX() {
  return GameState.mapMaxX / 2;
}

int NewZooEntranceY() {
  return GameState.mapMaxY - 10;
}

void NewZoo() {
  // 1. Clear.
  ClearZoo();

  // 2. Game state.
  GameState.lastAnimalID = GameState.lastPeopleID = GameState.lastZooObjectID = GameState.lastCageID = 0;
  GameState.todayGuests = 0;
  std::memset(&GameState.rescue, 0, sizeof GameState.rescue);
  GameState.rescue.species = -1;
  GameState.mission = GameState.freePlay ? 0 : 1;
  GameState.welcomeDone = 0;
  GameState.bailoutGiven = 0;
  ResetMissionCounters();

  // 3. Statistics (statsDay follows the new clock below).
  for (int d = 1; d <= 7; ++d) StartStatisticsDay(d);

  // 4. Unlocked species: the first named species, unless in free play.
  AnimalLocks.clear();
  if (!GameState.freePlay && SpeciesNums[0] >= 0 && SpeciesNums[0] < static_cast<int>(AnimalDefs.size()))
    UnlockSpecies(AnimalDefs[static_cast<size_t>(SpeciesNums[0])].speciesName);

  // 5. More state.
  // Indexed, not by reference: GameState is packed and its fields unaligned.
  for (size_t i = 0; i < std::extent_v<decltype(GameState.adDays)>; ++i) GameState.adDays[i] = 0;
  for (auto& v : GameState.vadadVovShown) v = 0;
  for (auto& b : GameState.reservedBytes) b = 0;
  for (size_t i = 0; i < std::extent_v<decltype(GameState.reservedInts)>; ++i) GameState.reservedInts[i] = 0;
  for (size_t i = 0; i < std::extent_v<decltype(GameState.reservedPairs)>; ++i) GameState.reservedPairs[i] = 0;
  GameState.reservedText2.Clear();

  // 6. Map.
  const GameplayRecord& params = CurrentGameplay();
  GameState.mapMaxX = std::clamp(params.Int(gp::MapMaxX), kMinMapMax, kMaxMapMax);
  GameState.mapMaxY = std::clamp(params.Int(gp::MapMaxY), kMinMapMax, kMaxMapMax);
  SizeMap(GameState.mapMaxX, GameState.mapMaxY);
  ClearMap();
  const int cx = NewZooEntranceX(), ey = NewZooEntranceY();

  // 7. Forest: a tree cluster on ImageCount of every ImageCount + 100 cells.
  if (ForestNum >= 0 && ForestNum < static_cast<int>(ZooObjectDefs.size()) && ZooObjectList) {
    const int count = ZooObjectDefs[static_cast<size_t>(ForestNum)].ImageCount;
    for (int x = 0; x <= GameState.mapMaxX; ++x)
      for (int y = 0; y <= GameState.mapMaxY; ++y) {
        const int r = Random(count + 100);
        if (r < count) PutOnCell(x, y, ForestNum, r);
      }
  }

  // 8. A clearing at the entrance.
  for (int x = cx - 3; x <= cx + 3; ++x)
    for (int y = ey - 3; y <= ey + 3; ++y) {
      if (!IsMapCell(x, y)) continue;
      TMap& cell = Cell(x, y);
      if (cell.ZooObject && cell.ZooObject->properties.ZooObjectNum == ForestNum)
        RemoveZooObject(cell.ZooObject);
    }

  // 9. View on the entrance.
  PlaceView(TileCentreWorldX(cx, ey), TileCentreWorldY(cx, ey));

  // 10. Zoo grounds.
  for (int x = cx - 8; x <= cx + 8; ++x)
    for (int y = ey - 16; y <= ey; ++y)
      if (IsMapCell(x, y)) Cell(x, y).properties.soilProp = kSoilZoo;

  // 11. Cage 0: the grounds with the main fence.
  if (CageList) {
    TCage* zoo = CageList->Add(0);
    zoo->properties.name.Set(FixedText(Translator.GetTR("[CONTINENT zoo]"), 255));
    zoo->properties.soilType.Set("zoo");
    zoo->properties.fenceType = MainFenceNum;
    if (MainFenceNum >= 0 && MainFenceNum < static_cast<int>(ZooObjectDefs.size()))
      zoo->properties.fenceTypeName.Set(FixedText(ZooObjectDefs[static_cast<size_t>(MainFenceNum)].Name, 50));
    SetCageSoil(0, "zoo");
    const int cageIndex = CageList->GetNum(0);
    if (MapObjectList) {
      for (int x = 0; x <= GameState.mapMaxX; ++x)
        for (int y = 0; y <= GameState.mapMaxY; ++y) PlaceFencePiece(x, y, 0, cageIndex);
      UpdateFencePatterns(0);
    }
  }

  // 12. Main entrance: a gate of three pieces in the grounds' last row.
  if (MapObjectList && MainEntranceNum >= 0) MapObjectList->putGate(cx, ey, MainEntranceNum, 0);

  // 13. The default pathway from the entrance ten cells in.
  if (ZooObjectList && DefaultPathwayNum >= 0 && DefaultPathwayNum < static_cast<int>(ZooObjectDefs.size())) {
    for (int i = -10; i <= 0; ++i) {
      if (!IsMapCell(cx, ey + i)) continue;
      PutOnCell(cx, ey + i, DefaultPathwayNum, 2);
      SetZooObjectType(Cell(cx, ey + i).ZooObject, kObjTypePathway);
    }
    UpdatePathways();
  }

  // 14. Money and clock. The starting capital comes with the welcome.
  GameState.money = 0;
  GameState.gameTime = EncodeDateTime(2013, 1, 1, 12, 0);
  GameState.lastDayClose = GameState.lastZooOpen = GameState.lastGatesClosed = 0;
  for (size_t i = 0; i < std::extent_v<decltype(GameState.reservedDates)>; ++i) GameState.reservedDates[i] = 0;
  GameState.lostAnimals = 0;
  GameState.lastZooOpen = static_cast<TDateTime>(DateOf(GameState.gameTime));
  GameState.statsDay = static_cast<uint16_t>(DayOfTheWeek(GameState.gameTime));

  // 15. Prices of the difficulty.
  ComputePrices();

  // The removed trees can go now (no engine pass is running).
  if (SpriteEngine) SpriteEngine->Dead();

  // 16. The welcome line.
  {
    static const char* const kDifficulty[3] = {"[MENU difficulty easy]", "[MENU difficulty medium]",
                                               "[MENU difficulty hard]"};
    TInfoLineRequest line;
    line.infoType = 1;
    line.text[0] = std::to_string(0);  // icon pattern
    line.text[1] = "[MESSAGE welcome]";
    line.text[2] = "[MENU difficulty]";
    line.text[3] = kDifficulty[std::min<int>(GameState.difficulty, 2)];
    if (GameState.freePlay) line.text[4] = "[MENU difficulty freeplay]";
    SimNotify().InfoLine(line);
  }
}

void ResetForNewGame(long long seed) {
  ResetGameplayParams();
  ResetGameStateForStartup();
  InitGlobals();
  WeekStats.ClearAll();
  if (seed >= 0)
    RandSeed(static_cast<uint64_t>(seed));
  else
    Randomize();
}

void StartHeadlessGame(const TNewGameSettings& settings) {
  ResetForNewGame(settings.seed);
  if (settings.gameplay)
    for (int d = 0; d < 3; ++d) GameplayParams[d] = (*settings.gameplay)[static_cast<size_t>(d)];
  GameState.difficulty = static_cast<uint8_t>(std::clamp(settings.difficulty, 0, 2));
  GameState.freePlay = settings.freePlay ? 1 : 0;
  NewZoo();
  GameInProgress = true;
  GameState.running = 1;
  GameState.speed = 1;
}
