// People: the zoo's guests and keepers are both TPeople, an animated sprite
// that walks from map cell to map cell and shows the animations of its type
// (a PeopleDefs entry). What decides its walk and its pictures lives in
// TPeopleProperties, saved raw after the sprite record; each kind of person
// adds its own record after that.
//
// Offers:
//   TPeopleProperties    the shared 399-byte record
//   TPeople              the walker: DoMove (walking along the pathways),
//                        SetAnimType (direction and animation), SetActionTime,
//                        PlaceSprite, SetType, the stream; LeaveZoo for a
//                        walker whose way ends (each kind says what leaving
//                        means)
//   TPeopleListOf<T>     the list of one kind of people (guests, keepers):
//                        Add, GetItem, GetNum, Remove, the stream
//   NextPathCell         the routing step along the pathways
//   PeopleTypes          the PeopleDefs entries of a character type
//   FindPeopleType       a PeopleDefs index by its name (loading re-links by it)
//
// People animations (the number is the type's TPeopleAnim entry): 1 standing,
// 2 looking around, 3 walking, 5 and 6 watching an animal, 7 unhappy, 8 eating
// or drinking (guests); 9 cleaning and 10 feeding (keepers).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/definitions.h"
#include "core/game_state.h"
#include "core/sprite_base.h"

#pragma pack(push, 1)
// Saved raw (399 bytes) after the person's sprite record.
struct TPeopleProperties {
  int32_t ID;                       // unique, from lastPeopleID; -1 for a person created while loading
  int32_t peopleNum;                // PeopleDefs index (re-linked by UniqueName on loading)
  TShortString<50> UniqueName;      // the type's name
  float curX;                       // world position (the feet)
  float curY;                       //
  int32_t DestMapX;                 // cell walked to
  int32_t DestMapY;                 //
  int32_t PrevMapX;                 // cell walked from
  int32_t PrevMapY;                 //
  int32_t posModX;                  // added to the destination cell's centre
  int32_t posModY;                  //
  TShortString<255> MediaFileName;  // archive file name of the type's pictures
  uint8_t AnimCur;                  // animation shown, 1..12
  uint8_t AnimDir;                  // 0 none yet, 1..4 as for animals
  uint8_t targetAnim;               // animation wanted
  uint8_t targetAnimDir;            // kept, never read
  TDateTime lastAction;             // when the current action started
  int32_t nextAction;               // seconds of game time the action lasts
  uint8_t resByte[4];               // 0
  int32_t resInteger[4];            // -1
  float resSingle[4];               // -1.0
};
#pragma pack(pop)

static_assert(sizeof(TPeopleProperties) == 399, "TPeopleProperties is saved raw");
static_assert(offsetof(TPeopleProperties, peopleNum) == 4);
static_assert(offsetof(TPeopleProperties, UniqueName) == 8);
static_assert(offsetof(TPeopleProperties, curX) == 59);
static_assert(offsetof(TPeopleProperties, curY) == 63);
static_assert(offsetof(TPeopleProperties, DestMapX) == 67);
static_assert(offsetof(TPeopleProperties, DestMapY) == 71);
static_assert(offsetof(TPeopleProperties, PrevMapX) == 75);
static_assert(offsetof(TPeopleProperties, PrevMapY) == 79);
static_assert(offsetof(TPeopleProperties, posModX) == 83);
static_assert(offsetof(TPeopleProperties, posModY) == 87);
static_assert(offsetof(TPeopleProperties, MediaFileName) == 91);
static_assert(offsetof(TPeopleProperties, AnimCur) == 347);
static_assert(offsetof(TPeopleProperties, AnimDir) == 348);
static_assert(offsetof(TPeopleProperties, targetAnim) == 349);
static_assert(offsetof(TPeopleProperties, targetAnimDir) == 350);
static_assert(offsetof(TPeopleProperties, lastAction) == 351);
static_assert(offsetof(TPeopleProperties, nextAction) == 359);
static_assert(offsetof(TPeopleProperties, resByte) == 363);
static_assert(offsetof(TPeopleProperties, resInteger) == 367);
static_assert(offsetof(TPeopleProperties, resSingle) == 383);

constexpr size_t kPeopleStreamSize = kBaseSpriteAnimatedStreamSize + sizeof(TPeopleProperties);

// People animations.
constexpr uint8_t kPeopleStand = 1;
constexpr uint8_t kPeopleLook = 2;
constexpr uint8_t kPeopleWalk = 3;
constexpr uint8_t kPeopleWatch1 = 5;
constexpr uint8_t kPeopleWatch2 = 6;
constexpr uint8_t kPeopleUnhappy = 7;
constexpr uint8_t kPeopleEat = 8;
constexpr uint8_t kPeopleClean = 9;
constexpr uint8_t kPeopleFeed = 10;

class TPeople : public TBaseSpriteAnimated {
 public:
  // Bytes of one person in a stream (each kind adds its own record).
  static constexpr size_t kStreamSize = kPeopleStreamSize;

  // With setID the person takes the next lastPeopleID, else ID -1 (loading).
  TPeople(plat::TSpriteEngine* engine, bool setID);

  TPeopleProperties properties{};

  int32_t ID() const { return properties.ID; }
  // The person's type; nullptr when peopleNum is out of range.
  const TPeopleData* Type() const;
  // The type's entry of an animation (a zero entry when unknown).
  TPeopleAnim Anim(int anim) const;
  float WalkSpeedOf(int anim) const { return Anim(anim).walkSpeed; }

  // Takes the type peopleNum: its name and picture archive, the picture
  // facing down-left ("_d") at pattern, scale 1, the drawing offset that puts
  // the feet on (curX, curY). False (nothing changed) for an unknown type.
  bool SetType(int peopleNum, int pattern);
  // After loading: peopleNum := the PeopleDefs entry named UniqueName. False
  // when no type has that name any more (the save cannot be used).
  bool RelinkType();

  // One process step: the frames, then (while visible) walking along the
  // pathways. Kinds of people add their own rules before it.
  void DoMove(float moveCount) override;
  // Direction from the step previous -> destination; the animation is built
  // anew when the direction changes, when animDirChangeSet, or when the
  // wanted animation is not the one shown.
  void SetAnimType(bool animDirChangeSet);
  // lastAction := now, nextAction := Random(p30) + p31 seconds.
  void SetActionTime();
  // Whether the current action's time is over (lastAction -1 counts as over).
  bool ActionTimeOver() const;
  // Whether the animation shown stands still (walk speed 0) and has played
  // to its end at least once since it was started.
  bool StandingAnimEnded() const { return WalkSpeedOf(properties.AnimCur) <= 0 && fAnimEnded; }
  // Sprite position and drawing order from curX/curY and the direction.
  void PlaceSprite();
  // The point walked to: the destination cell's centre plus posMod.
  float DestX() const;
  float DestY() const;
  // Taken out of the zoo (left, sacked, quit); it no longer acts and its
  // freeing does no bookkeeping.
  bool Removed() const { return fRemoved; }

  // The sprite record (334 bytes) and the 399-byte record.
  int ToStream(std::vector<uint8_t>& out) const;
  // Reads both; 0 (nothing changed) when the bytes run out, else 1.
  int FromStream(const std::vector<uint8_t>& in, size_t& pos);

 protected:
  void OnAnimEnd() override { fAnimEnded = true; }
  // The walk found no way on (a dead end at the gate): the person leaves the
  // zoo. This base hides it, marks it removed and dead; each kind also takes
  // it out of its list and lets go of what shows it.
  virtual void LeaveZoo();

  bool fRemoved = false;
  bool fAnimEnded = false;

 private:
  template <class T>
  friend class TPeopleListOf;
};

// The count ahead of a list of people in a stream.
void AppendPeopleCount(std::vector<uint8_t>& out, int32_t count);

// The people of one kind (TGuest, TKeeper): the list holds them while they are
// in the zoo, the sprite engine frees them. Names them by index or by ID.
template <class T>
class TPeopleListOf {
 public:
  TPeopleListOf() = default;
  TPeopleListOf(const TPeopleListOf&) = delete;
  TPeopleListOf& operator=(const TPeopleListOf&) = delete;

  int Count() const { return static_cast<int>(fItems.size()); }
  T* GetItem(int index) const {
    return index >= 0 && index < Count() ? fItems[static_cast<size_t>(index)] : nullptr;
  }
  void SetItem(int index, T* person) {
    if (index >= 0 && index < Count()) fItems[static_cast<size_t>(index)] = person;
  }
  int Add(T* person) {
    fItems.push_back(person);
    return Count() - 1;
  }
  int IndexOf(const T* person) const {
    auto it = std::find(fItems.begin(), fItems.end(), person);
    return it == fItems.end() ? -1 : static_cast<int>(it - fItems.begin());
  }
  // Takes the person out of the list (not freed); false when it was not in it.
  bool Remove(const T* person) {
    auto it = std::find(fItems.begin(), fItems.end(), person);
    if (it == fItems.end()) return false;
    fItems.erase(it);
    return true;
  }
  // Empties the list without freeing anything (the engine was cleared).
  void Clear() { fItems.clear(); }
  // Frees every person (the engine must still exist) and empties the list.
  void FreeAll() {
    std::vector<T*> items;
    items.swap(fItems);
    for (T* person : items) delete person;
  }
  // Index of the last person with that ID, -1 when none.
  int GetNum(int32_t ID) const {
    for (int i = Count() - 1; i >= 0; --i)
      if (fItems[static_cast<size_t>(i)]->properties.ID == ID) return i;
    return -1;
  }
  T* Find(int32_t ID) const { return GetItem(GetNum(ID)); }
  const std::vector<T*>& Items() const { return fItems; }

  // Integer count, then every person.
  void ToStream(std::vector<uint8_t>& out) const {
    AppendPeopleCount(out, Count());
    for (const T* person : fItems) person->ToStream(out);
  }
  // Reads a whole list, creating each person in engine without an ID and
  // adding them after the people listed. On broken bytes nothing is created,
  // the list is unchanged and the result -1; otherwise the number read.
  int FromStream(const std::vector<uint8_t>& in, size_t& pos, plat::TSpriteEngine* engine) {
    if (pos > in.size() || in.size() - pos < sizeof(int32_t)) return -1;
    int32_t count = 0;
    std::memcpy(&count, in.data() + pos, sizeof count);
    if (count < 0 || static_cast<uint64_t>(count) * T::kStreamSize > in.size() - pos - sizeof count)
      return -1;
    size_t p = pos + sizeof count;
    std::vector<T*> read;
    read.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      auto* person = new T(engine, false);
      read.push_back(person);
      if (!person->FromStream(in, p)) {
        // Never part of the game: freed without any bookkeeping.
        for (T* r : read) {
          r->fRemoved = true;
          delete r;
        }
        return -1;
      }
    }
    fItems.insert(fItems.end(), read.begin(), read.end());
    pos = p;
    return count;
  }

 private:
  std::vector<T*> fItems;
};

// The routing step: from (x, y), coming from (prevX, prevY), the next
// pathway cell. The neighbours up-right, down-right, down-left and up-left
// holding a pathway (except the previous cell) are the candidates, one drawn
// at random. Without any the walker turns back, which is possible only when
// the previous cell is a pathway; otherwise false (the walker has reached a
// dead end, the gate, and leaves).
bool NextPathCell(int x, int y, int prevX, int prevY, int& nextX, int& nextY);

// The PeopleDefs indices of a character type, in definition order.
std::vector<int> PeopleTypes(TCharType type);
// The PeopleDefs index of the type of that name, -1 when none.
int FindPeopleType(const std::string& name);
