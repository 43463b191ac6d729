// A small zoo for people: the construction fixture's map and lists, a pathway
// definition with helpers to lay paths, and people types with their pictures
// (a guest look that walks, a keeper look that works) in "people.asvf".
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "construction/world_fixture.h"
#include "core/datetime.h"
#include "core/definitions.h"
#include "sim/people.h"

namespace testzoo {

// Zoo object definition added after the construction fixture's seven.
constexpr int kPath = 7;

// People types.
constexpr int kWalkerType = 0;  // a guest look: 1 stands, 3 walks at 2 pixels a step
constexpr int kWorkerType = 1;  // a keeper look: 9 cleans, 10 feeds (both stand)
constexpr int kWideType = 2;    // a guest look with pictures wider than high

// Animations of the fixture's types: first pattern, frames, frame speed.
constexpr int kStandStart = 0, kStandCount = 4;
constexpr int kWalkStart = 4, kWalkCount = 8;
constexpr int kCleanStart = 12, kCleanCount = 6;
constexpr int kFeedStart = 18, kFeedCount = 6;
constexpr float kWalkSpeed = 2.0f;
constexpr int kPeopleW = 64, kPeopleH = 64;

// The fixture's people types and their pictures (PeopleDefs and PeopleFiles
// are replaced).
inline void AddTestPeople(plat::TImageList& images) {
  PeopleFiles = {TPeopleFile{"people.asvf", nullptr}};
  auto type = [](const std::string& name, const std::string& file, TCharType kind) {
    TPeopleData t;
    t.MediaFileID = 0;
    t.name = name;
    t.FileName = file;
    t.CharType = kind;
    t.salary = 100;
    t.placeSoundMale = "hire_m.wav";
    t.placeSoundFemale = "hire_f.wav";
    t.clickSoundMale = "click_m.wav";
    auto anim = [&t](int n, int start, int count, float speed, float walk) {
      TPeopleAnim& a = t.SpecData[static_cast<size_t>(n)];
      a.start = start;
      a.count = count;
      a.animSpeed = speed;
      a.walkSpeed = walk;
    };
    anim(1, kStandStart, kStandCount, 0.5f, 0);
    anim(3, kWalkStart, kWalkCount, 0.5f, kWalkSpeed);
    anim(9, kCleanStart, kCleanCount, 0.25f, 0);
    anim(10, kFeedStart, kFeedCount, 0.25f, 0);
    return t;
  };
  PeopleDefs = {type("Walker", "walker", ctGuest), type("Worker", "worker", ctKeeper),
                type("Wide", "wide", ctGuest)};
  for (size_t i = 0; i < PeopleDefs.size(); ++i) PeopleDefs[i].ID = static_cast<int32_t>(i);
  for (const char* dir : {"_u", "_d"}) {
    AddImage(images, std::string("people.asvfwalker") + dir, kPeopleW, kPeopleH, 24);
    AddImage(images, std::string("people.asvfworker") + dir, kPeopleW, kPeopleH, 24);
    AddImage(images, std::string("people.asvfwide") + dir, 80, 64, 24);
  }
}

class PeopleFixture : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    ResetGameplayParams();
    TZooObjectData path;
    path.MediaFileID = 0;
    path.Name = "Path";
    path.Category = "Pathways";
    path.FileName = "path";
    path.Price = path.BasePrice = 5;
    ZooObjectDefs.push_back(path);
    AddTestPeople(*images);
  }

  // A pathway object anchored on each cell (as the path tool leaves them).
  void Paths(const std::vector<std::pair<int, int>>& cells) {
    for (auto [x, y] : cells) Anchor(x, y, kPath);
  }

  // A person of the type standing at the centre of (x, y), coming from
  // (prevX, prevY), on its way to (x, y) with the animation anim.
  template <class T = TPeople>
  T* Person(int x, int y, int prevX, int prevY, int anim = 3, int type = kWalkerType) {
    auto* p = new T(SpriteEngine, true);
    p->SetType(type, 0);
    TPeopleProperties& q = p->properties;
    q.PrevMapX = prevX;
    q.PrevMapY = prevY;
    q.DestMapX = x;
    q.DestMapY = y;
    q.curX = static_cast<float>(TileCentreWorldX(x, y));
    q.curY = static_cast<float>(TileCentreWorldY(x, y));
    q.targetAnim = static_cast<uint8_t>(anim);
    p->SetAnimType(false);
    p->PlaceSprite();
    return p;
  }

  // Game time passes by process steps of 333 ms, the person stepping each time.
  static void Steps(TPeople* p, int n) {
    for (int i = 0; i < n && !p->Removed(); ++i) {
      GameState.gameTime = IncMilliSecond(GameState.gameTime, 333);
      p->DoMove(1.0f);
    }
  }
};

}  // namespace testzoo
