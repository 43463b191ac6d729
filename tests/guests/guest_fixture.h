// A small zoo for guests: the animal fixture's map, cages and species, a
// pathway definition, vendors, scenery and a bin, the people fixture's types
// (the walker given every guest animation) and a gate in the zoo fence.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "animals/animal_fixture.h"
#include "core/datetime.h"
#include "core/map_piece.h"
#include "people/people_fixture.h"
#include "sim/guest.h"
#include "sim/path_grid.h"
#include "world/guest_arrival.h"
#include "world/zoo_clock.h"

namespace testzoo {

// Zoo object definitions added after the animal fixture's fourteen.
constexpr int kGuestPath = 14;  // Points 2
constexpr int kSnack = 15;      // food, Points 12, range 2
constexpr int kDrinks = 16;     // water, Points 10, range 2
constexpr int kGifts = 17;      // gift, Points 15, range 2
constexpr int kToilets = 18;    // toilet, Points 10, range 2
constexpr int kCentre = 19;     // visitor centre, Points 20, range 2
constexpr int kStatue = 20;     // scenery (see), Points 9, range 3
constexpr int kBin = 21;        // trash, range 5

class GuestFixture : public AnimalFixture {
 protected:
  void SetUp() override {
    AnimalFixture::SetUp();
    AddTestPeople(*images);
    // The walker gets every animation a guest shows.
    TPeopleData& walker = PeopleDefs[kWalkerType];
    for (int n : {2, 5, 6, 7, 8}) {
      TPeopleAnim& a = walker.SpecData[static_cast<size_t>(n)];
      a.start = kStandStart;
      a.count = kStandCount;
      a.animSpeed = 0.5f;
    }
    auto object = [](const std::string& name, const std::string& category, TZooObjectType type, int points,
                     int range) {
      TZooObjectData d;
      d.MediaFileID = 0;
      d.Name = name;
      d.Category = category;
      d.ObjectType = type;
      d.Points = points;
      d.range = range;
      d.Price = d.BasePrice = 100;
      return d;
    };
    ZooObjectDefs.insert(ZooObjectDefs.end(),
                         {object("Path", "Pathways", otNone, 2, 1), object("Snack", "Vendors", otFood, 12, 2),
                          object("Drinks", "Vendors", otWater, 10, 2), object("Gifts", "Vendors", otGift, 15, 2),
                          object("Toilets", "Vendors", otToilet, 10, 2),
                          object("Centre", "Vendors", otVisitorCenter, 20, 2),
                          object("Statue", "Scenery Items", otSee, 9, 3),
                          object("Bin", "Scenery Items", otTrash, 0, 5)});
    ASSERT_EQ(ZooObjectDefs.size(), static_cast<size_t>(kBin + 1));
    notices.guestsGone.clear();
    GameState.difficulty = 1;  // the figures below are those of normal play
  }

  // A pathway on each cell.
  void Paths(const std::vector<std::pair<int, int>>& cells) {
    for (auto [x, y] : cells) Anchor(x, y, kGuestPath);
  }
  // A straight pathway from (x1, y) to (x2, y).
  void Row(int x1, int x2, int y) {
    for (int x = x1; x <= x2; ++x) Anchor(x, y, kGuestPath);
  }

  // A gate piece of the zoo fence on the cell (the middle one of three).
  TMapObject* Gate(int x, int y) {
    auto* piece = new TMapObject(SpriteEngine, x, y, 0);
    piece->properties.gate = true;
    piece->PatternIndex = 1;
    MapObjectList->Add(piece);
    ZooMap[x][y].MapObject = piece;
    return piece;
  }

  // A guest standing on pathway cell (x, y), having just come from
  // (prevX, prevY): its next step counts the cell it came from.
  TGuest* GuestAt(int x, int y, int prevX, int prevY) {
    TGuest* g = PlaceGuest(x, y);
    EXPECT_NE(g, nullptr);
    if (!g) return nullptr;
    g->properties.PrevMapX = prevX;
    g->properties.PrevMapY = prevY;
    return g;
  }

  // Every timer of the guest is due now / none is due for a long while.
  static void AllDue(TGuest* g) {
    TGuestProperties& s = g->SpecProperties;
    s.lastAnimalCheck = s.lastSeeCheck = s.lastFoodDecrease = s.lastWaterDecrease = s.lastGiftDecrease =
        s.lastToiletDecrease = s.lastExcitementDecrease = 0;
  }
  static void NoneDue(TGuest* g) {
    TGuestProperties& s = g->SpecProperties;
    s.lastAnimalCheck = s.lastSeeCheck = s.lastFoodDecrease = s.lastWaterDecrease = s.lastGiftDecrease =
        s.lastToiletDecrease = s.lastExcitementDecrease = GameState.gameTime + 1000;
  }

  const TWeekStatsRecord& Today() const { return WeekStats[DayOfTheWeek(GameState.gameTime)]; }
};

}  // namespace testzoo
