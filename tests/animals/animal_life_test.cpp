// An animal's life: placing, its record and stream, the need timers by day and
// night, death and the lost animals, illness by research level, breeding and
// a cub's first years, eating and the rules that keep its bytes in range.
#include <gtest/gtest.h>

#include <cstring>

#include "animals/animal_fixture.h"
#include "core/random.h"

namespace testzoo {
namespace {

class AnimalLifeTest : public AnimalFixture {
 protected:
  void SetUp() override {
    AnimalFixture::SetUp();
    cage = MakeCage(7, 12, 12, 17, 17);
    At(11);
  }
  TCage* cage = nullptr;
};

TEST_F(AnimalLifeTest, PutAnimalMakesAFitGrownUp) {
  int rehab = 0;
  for (int i = 0; i < 40; ++i) {
    TAnimal* a = Put(13 + i % 4, 13 + i / 10, kLion, 1 + i % 2);
    ASSERT_NE(a, nullptr);
    const TAnimalProperties& p = a->properties;
    EXPECT_EQ(p.ID, i + 1);
    EXPECT_GE(p.age, 20);
    EXPECT_LE(p.age, 29);
    EXPECT_EQ(p.health, 100);
    EXPECT_EQ(p.fed, 100);
    EXPECT_FALSE(p.cub);
    EXPECT_EQ(p.female, i % 2);
    EXPECT_EQ(p.AnimSex, 1 + i % 2);
    EXPECT_EQ(p.cageID, 7);
    EXPECT_EQ(p.UniqueName.Get(), "Lion");
    EXPECT_EQ(p.name.Get(), "Name");
    EXPECT_TRUE(a->Visible);
    rehab += p.canRehab;
  }
  // About three in ten bought animals can go back to the wild.
  EXPECT_GT(rehab, 5);
  EXPECT_LT(rehab, 20);
  EXPECT_EQ(AnimalList->SpeciesCount, 1);
  EXPECT_FLOAT_EQ(cage->properties.animalOccupied, 20 * 4 + 20 * 4);
  EXPECT_EQ(notices.animalsAppeared.size(), 40u);
  EXPECT_EQ(notices.sounds.back(), "DATA/sound/animals/anlion.wav");
  EXPECT_EQ(notices.soundSlots.back(), 1) << "the slot of the animals' calls";
}

TEST_F(AnimalLifeTest, StreamKeepsEveryByte) {
  TAnimal* a = Put(14, 14);
  TAnimal* b = Put(15, 15, kEmu, 2);
  a->properties.collectedPoints = 77;
  a->properties.messages[3] = 41275.25;
  std::vector<uint8_t> bytes;
  AnimalList->ToStream(bytes);
  ASSERT_EQ(bytes.size(), 4 + 2 * kAnimalStreamSize);

  TAnimalList back;
  size_t pos = 0;
  ASSERT_EQ(back.FromStream(bytes, pos, SpriteEngine), 2);
  EXPECT_EQ(pos, bytes.size());
  EXPECT_EQ(back.SpeciesCount, 2);
  EXPECT_EQ(back.GetItem(0)->ID(), a->ID()) << "loaded animals keep their IDs";
  EXPECT_EQ(std::memcmp(&back.GetItem(1)->properties, &b->properties, sizeof(TAnimalProperties)), 0);
  EXPECT_EQ(std::memcmp(&back.GetItem(1)->prevProperties, &b->properties, sizeof(TAnimalProperties)), 0);
  std::vector<uint8_t> again;
  back.ToStream(again);
  EXPECT_EQ(again, bytes);

  // Broken bytes: nothing read, the list as it was.
  for (size_t cut : {size_t{0}, size_t{3}, bytes.size() - 1}) {
    std::vector<uint8_t> broken(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    pos = 0;
    EXPECT_EQ(back.FromStream(broken, pos, SpriteEngine), -1) << cut;
    EXPECT_EQ(pos, 0u);
    EXPECT_EQ(back.Count(), 2);
  }
  back.GetItem(0)->properties.collectedPoints = 0;
  back.Clear();
}

TEST_F(AnimalLifeTest, NeedTimersByDayAndNight) {
  struct Case {
    const char* what;
    int hour, minutes;
    int fedLost, healthGained;
  } cases[] = {
      {"morning, 33 minutes", 8, 33, 3, 1},   {"morning, 10 minutes", 8, 10, 0, 0},
      {"evening before 20:00", 19, 22, 2, 0}, {"night, 33 minutes", 22, 33, 1, 1},
      {"night, 32 minutes", 22, 32, 0, 1},    {"early morning counts as day", 4, 11, 1, 0},
      {"a whole morning", 7, 4 * 60, 21, 8},
  };
  AnimalDefs[kLion].aging = 100000;  // no birthday (and no illness) on the way
  for (const Case& c : cases) {
    At(c.hour);
    TAnimal* a = Put(14, 14);
    a->properties.fed = 60;
    a->properties.health = 80;
    Pass(a, c.minutes);
    EXPECT_EQ(a->properties.fed, 60 - c.fedLost) << c.what;
    EXPECT_EQ(a->properties.health, 80 + c.healthGained) << c.what;
    RemoveAnimal(a);
  }
}

TEST_F(AnimalLifeTest, DeathsAndLostAnimals) {
  struct Case {
    const char* what;
    int lostBefore;
    TDeathCause cause;
    int lostAfter;
    const char* vedarAru;  // nullptr: he says nothing
  } cases[] = {
      {"the first starved animal", 0, TDeathCause::Hunger, 1, "[MESSAGE VEDAR ARU starving animal]"},
      {"a second starved animal", 1, TDeathCause::Hunger, 2, nullptr},
      {"the first sick animal", 0, TDeathCause::Illness, 1, "[MESSAGE VEDAR ARU sick animal]"},
      {"old age is no loss", 0, TDeathCause::Age, 0, nullptr},
  };
  for (const Case& c : cases) {
    GameState.lostAnimals = static_cast<uint8_t>(c.lostBefore);
    notices.vedarAru.clear();
    notices.deaths.clear();
    TAnimal* a = Put(14, 14);
    const int32_t id = a->ID();
    const TDateTime now = GameState.gameTime;
    switch (c.cause) {
      case TDeathCause::Hunger:
        a->properties.fed = 1;
        a->properties.lastHunger = IncSecond(now, -11 * 60);
        break;
      case TDeathCause::Illness:
        a->properties.health = 1;
        a->properties.ill = 1;
        a->properties.lastHealth = IncSecond(now, -30 * 60);
        break;
      case TDeathCause::Age:
        a->properties.age = 99;
        a->properties.lastAging = IncSecond(now, -120 * 60);
        break;
    }
    a->DoMove(1.0f);
    EXPECT_TRUE(a->Removed()) << c.what;
    EXPECT_TRUE(a->IsDead()) << c.what;
    EXPECT_EQ(AnimalList->GetNum(id), -1) << c.what;
    EXPECT_EQ(GameState.lostAnimals, c.lostAfter) << c.what;
    if (c.vedarAru) {
      ASSERT_EQ(notices.vedarAru.size(), 1u) << c.what;
      EXPECT_EQ(notices.vedarAru[0], c.vedarAru) << c.what;
    } else {
      EXPECT_TRUE(notices.vedarAru.empty()) << c.what;
    }
    ASSERT_EQ(notices.deaths.size(), 1u) << c.what;
    EXPECT_EQ(notices.deaths[0].cause, static_cast<int>(c.cause)) << c.what;
    EXPECT_EQ(notices.animalsGone.back(), id) << c.what;
    const TInfoLineRequest& line = notices.lines.back();
    EXPECT_EQ(line.infoType, 200) << c.what;
    EXPECT_EQ(line.text[1], "[Lion]") << c.what;
    EXPECT_EQ(line.text[3], line.text[2].substr(0, line.text[2].size() - 1) + " text]") << c.what;
  }
  EXPECT_EQ(notices.oldAgeBoxes, std::vector<std::string>{"Name [Lion M]"});
  EXPECT_EQ(cage->properties.animalOccupied, 0);
}

TEST_F(AnimalLifeTest, AnAnimalRemovedInItsStepDoesNothingMore) {
  // Starving, ready to give birth and due for its five-minute update: it dies
  // and no cub, message or effect follows.
  TAnimal* mother = Put(14, 14, kLion, 2);
  Put(15, 15, kLion, 1)->properties.age = 30;
  mother->properties.age = 30;
  mother->properties.breedPercent = 100;
  mother->properties.fed = 1;
  mother->properties.lastHunger = IncSecond(GameState.gameTime, -11 * 60);
  const size_t lines = notices.lines.size();
  const int effects = EffectList->Count();
  mother->DoMove(1.0f);
  EXPECT_TRUE(mother->Removed());
  EXPECT_EQ(AnimalList->Count(), 1);
  EXPECT_TRUE(notices.animalsBorn.empty());
  ASSERT_EQ(notices.lines.size(), lines + 1);
  EXPECT_EQ(notices.lines.back().text[2], "[MESSAGE animal died hunger]");
  EXPECT_EQ(EffectList->Count(), effects);
}

TEST_F(AnimalLifeTest, IllnessOddsFollowTheHealthResearch) {
  GameState.freePlay = 0;
  TAnimal* a = Put(14, 14);
  TAnimalLock& lock = AnimalLockFor("Lion");
  const int perMille[4] = {100, 50, 25, 5};
  int previous = 1001;
  for (int level = 0; level <= 3; ++level) {
    lock.researchLevel[0] = static_cast<uint8_t>(level);
    ASSERT_EQ(GetResearchLevel("Lion", kResearchHealth), level);
    RandSeed(77);
    int ill = 0;
    for (int i = 0; i < 4000; ++i) {
      a->properties.ill = 0;
      a->properties.age = 30;
      a->properties.health = 100;
      a->properties.lastAging = IncSecond(GameState.gameTime, -120 * 60);
      // The roll is the first draw of the step: ill when the chance per mille
      // reaches Random(1000) + 1.
      const uint64_t state = GetRandState();
      const bool expected = perMille[level] >= Random(1000) + 1;
      SetRandState(state);
      a->DoMove(1.0f);
      ASSERT_EQ(a->properties.ill != 0, expected) << "level " << level << " trial " << i;
      ill += a->properties.ill;
    }
    EXPECT_NEAR(ill / 4000.0, perMille[level] / 1000.0, perMille[level] / 1000.0 * 0.35) << level;
    EXPECT_LT(ill, previous);
    previous = ill;
  }
  // In free play every level reads 3.
  GameState.freePlay = 1;
  lock.researchLevel[0] = 0;
  EXPECT_EQ(GetResearchLevel("Lion", kResearchHealth), 3);
  EXPECT_EQ(GetResearchLevel("Unknown", kResearchBreeding), 3);
  GameState.freePlay = 0;
  EXPECT_EQ(GetResearchLevel("Unknown", kResearchBreeding), 0);
  lock.researchLevel[1] = 9;  // a broken save reads as the highest level
  EXPECT_EQ(GetResearchLevel("Lion", kResearchBreeding), 3);
  lock.lockPercent[2] = 40;
  EXPECT_EQ(GetLockPercent("Lion", 2), 40);
  EXPECT_EQ(GetLockPercent("Lion", 7), 0);
  EXPECT_EQ(GetLockPercent("Unknown", 0), 0);
}

TEST_F(AnimalLifeTest, BreedingGate) {
  struct Case {
    const char* what;
    int morale, habitat, health, fed, age;
    bool breeding;
  } cases[] = {
      {"all in range", 50, 90, 50, 50, 20, true},   {"old but not too old", 100, 100, 100, 100, 79, true},
      {"low morale", 49, 100, 100, 100, 30, false}, {"poor habitat", 100, 89, 100, 100, 30, false},
      {"weak", 100, 100, 49, 100, 30, false},       {"hungry", 100, 100, 100, 49, 30, false},
      {"too young", 100, 100, 100, 100, 19, false}, {"too old", 100, 100, 100, 100, 80, false},
  };
  TAnimal* a = Put(14, 14);
  for (const Case& c : cases) {
    TAnimalProperties& p = a->properties;
    p.morale = static_cast<uint8_t>(c.morale);
    p.habitat = static_cast<uint8_t>(c.habitat);
    p.health = static_cast<uint8_t>(c.health);
    p.fed = static_cast<uint8_t>(c.fed);
    p.age = static_cast<uint8_t>(c.age);
    p.breedPercent = 40;
    p.nextBreeding = GameState.gameTime;
    a->DoMove(1.0f);
    EXPECT_EQ(p.isBreeding != 0, c.breeding) << c.what;
    // Progress goes on, or starts again from nothing even for one step.
    EXPECT_EQ(p.breedPercent, c.breeding ? 41 : 0) << c.what;
    EXPECT_EQ(p.startBreeding == 0, c.breeding) << c.what;
  }
  EXPECT_EQ(Count("[MESSAGE animal needs 14]"), 1) << "breeding started, told at once";
}

TEST_F(AnimalLifeTest, BirthNeedsAGrownUpPartnerOfItsSpecies) {
  struct Case {
    const char* what;
    bool parentFemale;
    int partnerSpecies, partnerSex, partnerAge, partnerPercent, partnerCage;
    bool born;
  } cases[] = {
      {"female, male at any progress", true, kLion, 1, 30, 0, 7, true},
      {"male, female ready too", false, kLion, 2, 30, 100, 7, true},
      {"male, female not ready", false, kLion, 2, 30, 99, 7, false},
      {"female, male of another species", true, kEmu, 1, 30, 100, 7, false},
      {"female, a male cub", true, kLion, 1, 10, 0, 7, false},
      {"female, male in another cage", true, kLion, 1, 30, 0, 8, false},
  };
  MakeCage(8, 20, 12, 24, 16);
  // A cage fit for breeding: water for two and habitat items of Africa.
  ASSERT_TRUE(FormWater(TCellRect{13, 16, 14, 17}).Done());
  for (auto [x, y] : {std::pair{13, 13}, std::pair{16, 13}, std::pair{16, 15}}) Object(x, y, kAcacia);
  for (const Case& c : cases) {
    notices.animalsBorn.clear();
    const size_t lines = notices.lines.size();
    TAnimal* parent = Put(14, 14, kLion, c.parentFemale ? 2 : 1);
    TAnimal* partner = c.partnerCage == 7 ? Put(15, 15, c.partnerSpecies, c.partnerSex)
                                          : Put(22, 14, c.partnerSpecies, c.partnerSex);
    partner->properties.age = static_cast<uint8_t>(c.partnerAge);
    partner->properties.breedPercent = static_cast<uint8_t>(c.partnerPercent);
    parent->properties.age = 30;
    parent->properties.breedPercent = 100;
    parent->lastUpdate = 0;  // its five-minute update is due
    const int before = AnimalList->Count();
    const int prevX = parent->properties.PrevMapX, prevY = parent->properties.PrevMapY;
    parent->DoMove(1.0f);
    EXPECT_EQ(!notices.animalsBorn.empty(), c.born) << c.what;
    EXPECT_EQ(AnimalList->Count(), before + (c.born ? 1 : 0)) << c.what;
    if (c.born && !notices.animalsBorn.empty()) {
      TAnimal* cub = AnimalList->Find(notices.animalsBorn[0]);
      ASSERT_NE(cub, nullptr);
      const TAnimalProperties& k = cub->properties;
      EXPECT_TRUE(k.cub) << c.what;
      EXPECT_EQ(k.age, 0) << c.what;
      EXPECT_EQ(k.AnimSex, skCub) << c.what;
      EXPECT_TRUE(k.canRehab) << c.what;
      EXPECT_EQ(k.cageID, 7) << c.what;
      EXPECT_EQ(k.PrevMapX, prevX) << c.what << ": born where the parent came from";
      EXPECT_EQ(k.PrevMapY, prevY) << c.what;
      EXPECT_FLOAT_EQ(cub->ScaleX, 0.6f) << c.what;
      EXPECT_EQ(parent->properties.breedPercent, 0) << c.what;
      EXPECT_EQ(partner->properties.breedPercent, 0) << c.what;
      EXPECT_EQ(notices.jingles.back(), (std::pair<std::string, int>{"DATA/music/born.ogg", 4})) << c.what;
      EXPECT_EQ(notices.vedarAru.back(), "[MESSAGE VEDAR ARU animal born]") << c.what;
      bool birthLine = false;
      for (size_t i = lines; i < notices.lines.size(); ++i)
        if (notices.lines[i].infoType == 104) {
          birthLine = true;
          EXPECT_EQ(notices.lines[i].targetID, k.ID);
          EXPECT_EQ(notices.lines[i].text[3], c.parentFemale ? "[Lion F]" : "[Lion M]");
        }
      EXPECT_TRUE(birthLine) << c.what;
      RemoveAnimal(cub);
    } else if (!c.born) {
      EXPECT_EQ(parent->properties.breedPercent, 100) << c.what;
      EXPECT_NE(parent->properties.messages[3], 0) << c.what << ": \"no partner\" is on its way";
    }
    RemoveAnimal(parent);
    RemoveAnimal(partner);
  }
}

TEST_F(AnimalLifeTest, ACubGrowsUpAtTwenty) {
  TAnimal* cub = Put(14, 14, kLion, 2, true);
  ASSERT_NE(cub, nullptr);
  EXPECT_EQ(cub->ImageName(),
            "anlion.asvfc1" +
                std::string(cub->properties.AnimDir == 1 || cub->properties.AnimDir == 4 ? "u" : "d") +
                "stand");
  // Scaled about (64, 96) of its picture: the feet stay where a grown-up's are.
  EXPECT_FLOAT_EQ(cub->OffsetX, 64 * 0.4f);
  EXPECT_FLOAT_EQ(cub->OffsetY, 96 * 0.4f);
  cub->properties.age = 19;
  cub->properties.lastAging = IncSecond(GameState.gameTime, -120 * 60);
  cub->lastUpdate = 0;
  cub->DoMove(1.0f);
  EXPECT_FALSE(cub->properties.cub);
  EXPECT_EQ(cub->properties.AnimSex, skFemale);
  EXPECT_FLOAT_EQ(cub->ScaleX, 1.0f);
  // The new pictures come at the end of the running cycle.
  Pass(cub, 30);
  EXPECT_EQ(cub->ImageName().find("anlion.asvfc"), std::string::npos) << cub->ImageName();
  EXPECT_FLOAT_EQ(cub->OffsetX, 0);
}

TEST_F(AnimalLifeTest, EatingOnlyFromItsOwnCell) {
  TZooObject* near = Object(14, 15, kMeat);
  TZooObject* far = Object(16, 16, kMeat);
  ASSERT_NE(near, nullptr);
  near->SetFoodAmount(100);
  far->SetFoodAmount(100);
  TAnimal* a = Put(14, 14);
  TAnimalProperties& p = a->properties;
  EXPECT_FALSE(p.noFood);

  // By night a far food place is never eaten from.
  At(23);
  p.fed = 40;
  p.FoodX = 16;
  p.FoodY = 16;
  p.lastAction = IncSecond(GameState.gameTime, -3 * 60);
  EXPECT_TRUE(a->CheckFood());
  EXPECT_EQ(p.fed, 40);
  EXPECT_FLOAT_EQ(far->FoodAmount(), 100);
  EXPECT_EQ(p.FoodX, -1);

  // On its own cell it eats what it needs: 10 x (1 - 0.4) = 6.
  p.DestMapX = 14;
  p.DestMapY = 15;
  p.FoodX = 14;
  p.FoodY = 15;
  EXPECT_TRUE(a->CheckFood());
  EXPECT_EQ(p.fed, 100);
  EXPECT_FLOAT_EQ(near->FoodAmount(), 94);

  // A place with too little left gives its share and is empty.
  near->SetFoodAmount(2);
  p.fed = 40;
  p.FoodX = 14;
  p.FoodY = 15;
  EXPECT_TRUE(a->CheckFood());
  EXPECT_EQ(p.fed, 60);
  EXPECT_FLOAT_EQ(near->FoodAmount(), 0);

  // A look that needs no food never divides by its hunger.
  AnimalDefs[kLion].SpecData[skMale].hunger = 0;
  near->SetFoodAmount(5);
  p.fed = 10;
  p.FoodX = 14;
  p.FoodY = 15;
  EXPECT_TRUE(a->CheckFood());
  EXPECT_EQ(p.fed, 100);
  EXPECT_FLOAT_EQ(near->FoodAmount(), 5);

  // By day a hungry animal heads for the nearest food and eats once there.
  AnimalDefs[kLion].SpecData[skMale].hunger = 10;
  At(12);
  near->SetFoodAmount(50);
  p.fed = 50;
  p.AnimCur = kAnimStand;
  p.PrevMapX = p.DestMapX = 14;
  p.PrevMapY = p.DestMapY = 14;
  EXPECT_FALSE(a->CheckFood()) << "no target yet";
  EXPECT_EQ(p.FoodX, 14);
  EXPECT_EQ(p.FoodY, 15);
  p.DestMapY = 15;
  EXPECT_TRUE(a->CheckFood());
  EXPECT_EQ(p.targetAnim, kAnimEat);
}

// Step by step: a hungry animal walks to the food place, stays on its cell
// for the meal and eats (it used to choose a new cell the moment it chose to
// eat, and so never ate).
TEST_F(AnimalLifeTest, AHungryAnimalWalksToTheFoodAndEats) {
  TZooObject* meat = Object(16, 15, kMeat);
  ASSERT_NE(meat, nullptr);
  TAnimal* a = Put(13, 14);
  meat->SetFoodAmount(50);
  a->properties.fed = 50;
  bool ate = false;
  for (int i = 0; i < 20000 && !ate; ++i) {
    GameState.gameTime = IncMilliSecond(GameState.gameTime, 333);
    a->DoMove(1.0f);
    ate = meat->FoodAmount() < 50;
  }
  ASSERT_TRUE(ate);
  EXPECT_GE(a->properties.fed, 99);
  EXPECT_EQ(a->properties.curMapX, 16);
  EXPECT_EQ(a->properties.curMapY, 15);
}

// An animal on water swims when its species has the swimming pictures; the
// answer follows the pictures the game has now (added later, another look).
TEST_F(AnimalLifeTest, SwimsInWaterOnlyWithItsPictures) {
  TAnimal* emu = Put(14, 14, kEmu);
  ASSERT_NE(emu, nullptr);
  ZooMap[14][14].properties.soilProp = kSoilWater;
  auto step = [&] {
    GameState.gameTime = IncSecond(GameState.gameTime, 1);
    emu->DoMove(1.0f);
    return emu->properties.targetAnim;
  };
  EXPECT_EQ(step(), kAnimWalk) << "no swimming pictures for emus";
  EXPECT_EQ(step(), kAnimWalk) << "asked again";
  for (const char* dir : {"u", "d"}) AddImage(*images, std::string("anemu.asvf6") + dir + "water", 128, 128, 4);
  EXPECT_EQ(step(), kAnimWater) << "the pictures were added";
  emu->properties.MediaFileName.Set("antiger.asvf");
  EXPECT_EQ(step(), kAnimWalk) << "tigers have no swimming pictures";
  emu->properties.MediaFileName.Set("anlion.asvf");
  EXPECT_EQ(step(), kAnimWater) << "lions have them";
}

TEST_F(AnimalLifeTest, BytesStayInRange) {
  TAnimal* a = Put(14, 14);
  TAnimalProperties& p = a->properties;
  // Dung infecting by more than the health left (40 x 3 / 36 cells): the
  // health ends at 0 and the animal dies, rather than wrapping to 255.
  std::vector<TZooObject*> dung;
  for (int i = 0; i < 40; ++i) dung.push_back(Dung(13, 13));
  cage->CalculateDirtyPercent();
  EXPECT_EQ(cage->properties.dirtyPercent, 100);
  p.health = 2;
  p.lastHealth = IncSecond(GameState.gameTime, -30 * 60);
  a->DoMove(1.0f);
  EXPECT_TRUE(a->Removed());
  EXPECT_EQ(p.health, 0);
  for (TZooObject* d : dung) RemoveZooObject(d);

  // A healthy animal in a clean cage stays at 100; full progress stays full.
  TAnimal* b = Put(15, 15);
  TAnimalProperties& q = b->properties;
  q.lastHealth = IncSecond(GameState.gameTime, -30 * 60);
  q.rehabPercent = 100;
  q.rehabStarted = 1;
  q.morale = q.habitat = 100;
  q.nextRehab = GameState.gameTime;
  b->DoMove(1.0f);
  EXPECT_EQ(q.health, 100);
}

TEST_F(AnimalLifeTest, NamesAreCutOnACharacter) {
  // 23 ASCII bytes and a two-byte character across the 25-byte limit.
  const std::string name = std::string(24, 'a') + "\xC3\xA9" + "b";
  TAnimal* a = AnimalList->GetItem(AnimalList->PutAnimal(14, 14, kLion, 1, false, name));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GivenName(), std::string(24, 'a'));
}

TEST_F(AnimalLifeTest, WarningsSlowTheGame) {
  GameState.speed = 50;
  TAnimal* a = Put(14, 14);
  a->properties.fed = 10;
  a->DoMove(1.0f);
  EXPECT_EQ(GameState.speed, 1);
  EXPECT_EQ(notices.vedarAru.back(), "[MESSAGE animals starving]");
  // Once a day at most.
  GameState.speed = 5;
  Pass(a, 60);
  EXPECT_EQ(GameState.speed, 5);
}

}  // namespace
}  // namespace testzoo
