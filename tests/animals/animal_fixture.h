// A small zoo with animals: the construction fixture's map and lists, a few
// species with their pictures (lions that swim, emus that do not, a dangerous
// tiger), food, dung, a shelter and habitat items, and helpers to build a
// cage, put animals in it and let game time pass.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "construction/world_fixture.h"
#include "core/animal_lock.h"
#include "core/datetime.h"
#include "core/game_hold.h"
#include "sim/animal.h"
#include "sim/economy.h"

namespace testzoo {

// Species.
constexpr int kLion = 0;   // Africa, strength and height 3, eats Meat, swims
constexpr int kEmu = 1;    // Australia, strength and height 1, eats Hay
constexpr int kTiger = 2;  // Asia, dangerous, eats Meat
constexpr int kNoPictures = 3;

// Zoo object definitions added after the construction fixture's seven.
constexpr int kMeat = 7;
constexpr int kHay = 8;
constexpr int kDung = 9;          // Infect 3, dung of "carnivore"
constexpr int kShelter = 10;      // Points 20
constexpr int kAcacia = 11;       // habitat item of Africa, Points 15
constexpr int kRock = 12;         // a blocking habitat item of Africa, Points 5
constexpr int kStrongFence = 13;  // height and strength 5, like fence A

class AnimalFixture : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    ResetGameplayParams();
    auto species = [](const std::string& name, const std::string& media, const std::string& continent,
                      int power, const std::string& food) {
      TAnimalData s;
      s.speciesName = name;
      s.MediaFileName = media;
      s.Continent = continent;
      s.strength = s.height = power;
      s.FoodType = food;
      s.DumpType = "carnivore";
      s.aging = 120;
      s.BasePrice = 50;
      s.Price = 6000;
      TSpecData& male = s.SpecData[skMale];
      male.isSet = true;
      male.hunger = 10;
      male.space = 4;
      male.water = 0;
      for (int n = 1; n <= 9; ++n) male.Data[static_cast<size_t>(n)].animSpeed = 0.2f;
      male.Data[kAnimWalk].walkSpeed = 2;
      male.Data[kAnimRun].walkSpeed = 4;
      male.Data[kAnimWater].walkSpeed = 1;
      male.Data[kAnimStand].modY = 4;
      return s;
    };
    TAnimalData lion = species("Lion", "anlion.asvf", "Africa", 3, ".Meat.");
    lion.SpecData[skMale].water = 2;
    TAnimalData emu = species("Emu", "anemu.asvf", "Australia", 1, ".Hay.");
    TAnimalData tiger = species("Tiger", "antiger.asvf", "Asia", 3, ".Meat.");
    tiger.dangerous = true;
    TAnimalData ghost = species("Ghost", "anghost.asvf", "Africa", 1, ".Meat.");
    AnimalDefs = {lion, emu, tiger, ghost};
    for (int i = 0; i < static_cast<int>(AnimalDefs.size()); ++i) {
      AnimalDefs[static_cast<size_t>(i)].ID = i;
      AnimalDefs[static_cast<size_t>(i)].SpecData[skCub].imagePrefix = "c";
      DeriveAnimalData(i);
      AnimalDefs[static_cast<size_t>(i)].SpecData[skCub].imagePrefix = "c";
    }
    for (const char* media : {"anlion.asvf", "anemu.asvf", "antiger.asvf"})
      for (const char* prefix : {"", "c"})
        for (int n = 1; n <= 9; ++n)
          for (const char* dir : {"u", "d"}) {
            // Lions swim; the others have no water pictures.
            if (n == kAnimWater && std::string(media) != "anlion.asvf") continue;
            AddImage(*images, std::string(media) + prefix + std::to_string(n) + dir + AnimationName(n), 128,
                     128, 4);
          }
    AddImage(*images, "objects.asvfmeat", 64, 64, 1);
    AddImage(*images, "objects.asvfdung", 32, 32, 1);

    auto object = [](const std::string& name, const std::string& category, int price) {
      TZooObjectData d;
      d.MediaFileID = 0;
      d.Name = name;
      d.Category = category;
      d.Price = d.BasePrice = price;
      return d;
    };
    TZooObjectData meat = object("Meat", "Food", 30);
    meat.FoodType = "Meat";
    meat.FileName = "meat";
    TZooObjectData hay = object("Hay", "Food", 20);
    hay.FoodType = "Hay";
    hay.FileName = "meat";
    TZooObjectData dung = object("Dung", "Dump", 0);
    dung.DumpType = "carnivore";
    dung.Infect = 3;
    dung.FileName = "dung";
    TZooObjectData shelter = object("Shelter", "Shelter", 100);
    shelter.Points = 20;
    TZooObjectData acacia = object("Acacia", "Habitat", 40);
    acacia.Continent = "Africa";
    acacia.Points = 15;
    TZooObjectData rock = object("Rock", "Habitat", 40);
    rock.Continent = "Africa";
    rock.Points = 5;
    rock.Blocking = true;
    TZooObjectData strong = ZooObjectDefs[kFenceA];
    strong.Name = "Strong Fence";
    ZooObjectDefs.insert(ZooObjectDefs.end(), {meat, hay, dung, shelter, acacia, rock, strong});
    GameState.freePlay = 1;
  }

  // Cage id over the rectangle with fence A (holds every species here).
  TCage* MakeCage(int id, int x1, int y1, int x2, int y2, const std::string& soil = "Africa") {
    EXPECT_TRUE(Build(id, x1, y1, x2, y2, soil).Done());
    return CageList->Find(id);
  }

  // An animal put on the cell by the list (as bought, born or rescued).
  TAnimal* Put(int x, int y, int species = kLion, int sex = 1, bool cub = false) {
    const int index = AnimalList->PutAnimal(x, y, species, sex, cub, "Name");
    return AnimalList->GetItem(index);
  }

  // A zoo object of that definition put on the cell as the game puts it.
  TZooObject* Object(int x, int y, int defNum) {
    const int index =
        ZooObjectList->PutZooObject(TileCentreWorldX(x, y) - ViewX, TileCentreWorldY(x, y) - ViewY,
                                    ZooMap[x][y].ZooObject, defNum, 0, true, true);
    TZooObject* o = ZooObjectList->GetItem(index);
    if (o && ZooObjectDefs[static_cast<size_t>(defNum)].Category == "Food")
      SetZooObjectType(o, kObjTypeCageFood);
    return o;
  }

  // A dung object dropped on the cell (not linked to it, as animals drop it).
  TZooObject* Dung(int x, int y) {
    TZooObject* none = nullptr;
    const int index = ZooObjectList->PutZooObject(
        TileCentreWorldX(x, y) - ViewX, TileCentreWorldY(x, y) - ViewY, none, kDung, 0, true, false);
    TZooObject* o = ZooObjectList->GetItem(index);
    SetZooObjectType(o, kObjTypeDung);
    return o;
  }

  // Game time passes by whole minutes, the animal stepping once a minute.
  void Pass(TAnimal* a, int minutes) {
    for (int i = 0; i < minutes && !a->Removed(); ++i) {
      GameState.gameTime = IncSecond(GameState.gameTime, 60);
      a->DoMove(1.0f);
    }
  }

  // Game time set to hour:minute of the current day.
  void At(int hour, int minute = 0) {
    GameState.gameTime = static_cast<TDateTime>(DateOf(GameState.gameTime)) + EncodeTime(hour, minute, 0, 0);
  }

  int Count(const std::string& key) const {
    int n = 0;
    for (const auto& l : notices.lines)
      for (const auto& t : l.text) n += t == key;
    return n;
  }
};

}  // namespace testzoo
