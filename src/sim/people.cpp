// People: the walker both guests and keepers are made of.
#include "sim/people.h"

#include <cmath>
#include <cstring>

#include "core/datetime.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/map.h"
#include "core/random.h"
#include "core/rounding.h"
#include "platform/images.h"
#include "sim/path_grid.h"
#include "sim/zoo_object.h"


// --- Types ------------------------------------------------------------------------------------

std::vector<int> PeopleTypes(TCharType type) {
  std::vector<int> types;
  for (size_t i = 0; i < PeopleDefs.size(); ++i)
    if (PeopleDefs[i].CharType == type) types.push_back(static_cast<int>(i));
  return types;
}

int FindPeopleType(const std::string& name) {
  for (size_t i = 0; i < PeopleDefs.size(); ++i)
    if (PeopleDefs[i].name == name) return static_cast<int>(i);
  return -1;
}

void AppendPeopleCount(std::vector<uint8_t>& out, int32_t count) {
  const auto* c = reinterpret_cast<const uint8_t*>(&count);
  out.insert(out.end(), c, c + sizeof count);
}

// --- Routing -------------------------------------------------------------------------------

bool NextPathCell(int x, int y, int prevX, int prevY, int& nextX, int& nextY) {
  // The pathway grid knows which neighbours hold a pathway.
  const uint8_t bits = PathBits(x, y);
  const int nx[4] = {x, x + 1, x, x - 1}, ny[4] = {y - 1, y, y + 1, y};
  int candidates[4];
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    if (nx[i] == prevX && ny[i] == prevY) continue;
    if (bits & (1u << i)) candidates[n++] = i;
  }
  if (n > 0) {
    const int chosen = candidates[Random(n)];
    nextX = nx[chosen];
    nextY = ny[chosen];
    return true;
  }
  // A dead end: back the way it came, when that was a pathway.
  nextX = prevX;
  nextY = prevY;
  return IsPathCell(prevX, prevY);
}

// --- The person ----------------------------------------------------------------------------

TPeople::TPeople(plat::TSpriteEngine* engine, bool setID) : TBaseSpriteAnimated(engine) {
  std::memset(&properties, 0, sizeof properties);
  TPeopleProperties& p = properties;
  p.ID = setID ? ++GameState.lastPeopleID : -1;
  p.peopleNum = -1;
  p.DestMapX = p.DestMapY = p.PrevMapX = p.PrevMapY = -1;
  p.lastAction = -1;
  // Indexed: the record is packed, its fields take no references.
  for (int i = 0; i < 4; ++i) {
    p.resByte[i] = 0;
    p.resInteger[i] = -1;
    p.resSingle[i] = -1.0f;
  }
}

const TPeopleData* TPeople::Type() const {
  const int n = properties.peopleNum;
  if (n < 0 || n >= static_cast<int>(PeopleDefs.size())) return nullptr;
  return &PeopleDefs[static_cast<size_t>(n)];
}

TPeopleAnim TPeople::Anim(int anim) const {
  const TPeopleData* t = Type();
  if (!t || anim < 1 || anim > kPeopleAnimCount) return TPeopleAnim{};
  return t->SpecData[static_cast<size_t>(anim)];
}

bool TPeople::SetType(int peopleNum, int pattern) {
  if (peopleNum < 0 || peopleNum >= static_cast<int>(PeopleDefs.size())) return false;
  const TPeopleData& t = PeopleDefs[static_cast<size_t>(peopleNum)];
  TPeopleProperties& p = properties;
  p.peopleNum = peopleNum;
  p.UniqueName.Set(t.name);
  const std::string media = t.MediaFileID >= 0 && t.MediaFileID < static_cast<int>(PeopleFiles.size())
                                ? PeopleFiles[static_cast<size_t>(t.MediaFileID)].MediaFileName
                                : std::string();
  p.MediaFileName.Set(media);
  SetImageName(media + t.FileName + "_d");
  PatternIndex = pattern;
  ScaleX = ScaleY = 1;
  DrawMode = 0;
  // The feet stand a quarter of the picture below its middle (square
  // pictures) or in its middle.
  const float w = static_cast<float>(PatternWidth()), h = static_cast<float>(PatternHeight());
  OffsetX = -w / 2;
  OffsetY = w == h ? -h / 2 - h / 4 : -h / 2;
  return true;
}

bool TPeople::RelinkType() {
  const int n = FindPeopleType(properties.UniqueName.Get());
  if (n < 0) return false;
  properties.peopleNum = n;
  return true;
}

void TPeople::SetActionTime() {
  const GameplayRecord& params = CurrentGameplay();
  properties.lastAction = GameState.gameTime;
  properties.nextAction = Random(params.Int(gp::PeopleActionRandom)) + params.Int(gp::PeopleActionFixed);
}

bool TPeople::ActionTimeOver() const {
  const TPeopleProperties& p = properties;
  if (p.lastAction == -1) return true;
  return MsReached(DateTimeToMs(GameState.gameTime), p.lastAction, int64_t{p.nextAction} * 1000);
}

float TPeople::DestX() const {
  return static_cast<float>(TileCentreWorldX(properties.DestMapX, properties.DestMapY) + properties.posModX);
}

float TPeople::DestY() const {
  return static_cast<float>(TileCentreWorldY(properties.DestMapX, properties.DestMapY) + properties.posModY);
}

void TPeople::LeaveZoo() {
  fRemoved = true;
  Visible = false;
  Dead();
}

void TPeople::DoMove(float moveCount) {
  // 1. The frames; a hidden person does nothing more.
  TBaseSpriteAnimated::DoMove(moveCount);
  if (!Visible || fRemoved || IsDead()) return;
  TPeopleProperties& p = properties;

  // 2. At the destination: the next cell of the way (walkers only), then
  // the animation that goes with it.
  const float walk = WalkSpeedOf(p.AnimCur);
  if (PointDistance(p.curX, p.curY, DestX(), DestY()) <= 2 * walk) {
    if (walk > 0) {
      int nx = -1, ny = -1;
      const bool onward = NextPathCell(p.DestMapX, p.DestMapY, p.PrevMapX, p.PrevMapY, nx, ny);
      if (!onward) {
        LeaveZoo();
        if (fRemoved || IsDead()) return;
      }
      p.PrevMapX = p.DestMapX;
      p.PrevMapY = p.DestMapY;
      p.DestMapX = nx;
      p.DestMapY = ny;
      p.posModX = 0;
      // Walkers keep to one side of the path, by the direction of the step
      // just finished.
      if (p.AnimDir == 1 || p.AnimDir == 2)
        p.posModY = Random(3) + 5;
      else if (p.AnimDir == 3 || p.AnimDir == 4)
        p.posModY = -(Random(3) + 5);
      else
        p.posModY = 0;
    }
    SetAnimType(false);
  }

  // 3. A step towards it.
  const float toX = DestX(), toY = DestY();
  const float speed = WalkSpeedOf(p.AnimCur);
  const float step = moveCount * speed * ScaleX;
  // A standing animation has no step: the heading would only add zeros (which
  // changes nothing but a -0 coordinate, so those still take it).
  const bool moves = step != 0 || p.curX == 0 || p.curY == 0;
  if (moves && RoundHalfEven(p.curX) != RoundHalfEven(toX) && RoundHalfEven(p.curY) != RoundHalfEven(toY)) {
    float mx = 0, my = 0;
    int rot = 0;
    CalcWalking(p.curX, p.curY, toX, toY, mx, my, rot, step);
    p.curX += mx;
    p.curY += my;
  }

  // 4. The sprite follows.
  PlaceSprite();
}

void TPeople::PlaceSprite() {
  const TPeopleProperties& p = properties;
  X = p.curX;
  Y = p.curY;
  static constexpr int kByDirection[5] = {120, 110, 115, 125, 125};
  const int z = RoundHalfEven(Y - static_cast<float>(PatternHeight()) / 4) +
                kByDirection[p.AnimDir <= 4 ? p.AnimDir : 0];
  if (Z() != z) SetZ(z);
}

void TPeople::SetAnimType(bool animDirChangeSet) {
  TPeopleProperties& p = properties;
  if (p.AnimDir == 0) p.AnimDir = 1;
  const int dx = p.DestMapX - p.PrevMapX, dy = p.DestMapY - p.PrevMapY;
  int dir = p.AnimDir;
  if (dx == 0 && dy == -1) dir = 1;
  if (dx == 1 && dy == 0) dir = 2;
  if (dx == 0 && dy == 1) dir = 3;
  if (dx == -1 && dy == 0) dir = 4;
  if (dir != p.AnimDir) {
    p.AnimDir = static_cast<uint8_t>(dir);
    animDirChangeSet = true;
  }
  if (!animDirChangeSet && p.targetAnim == p.AnimCur) return;
  const TPeopleData* t = Type();
  if (!t) return;
  // Up-right and down-right are the up-left and down-left pictures mirrored.
  const bool up = p.AnimDir == 1 || p.AnimDir == 4;
  const bool mirror = p.AnimDir == 1 || p.AnimDir == 2;
  const TPeopleAnim a = Anim(p.targetAnim);
  // SetAnim puts the frame position on the first pattern of the run. The
  // name is built in a buffer kept between calls (walkers turn at every
  // crossing; SetAnim copies the name only when it changed).
  static std::string name;
  name.assign(p.MediaFileName.View()).append(t->FileName).append(up ? "_u" : "_d");
  SetAnim(name, a.start, a.count, a.animSpeed, true, mirror, true,
          static_cast<plat::TAnimPlayMode>(a.playMode <= 2 ? a.playMode : 0));
  fAnimEnded = false;
  p.AnimCur = p.targetAnim;
}

int TPeople::ToStream(std::vector<uint8_t>& out) const {
  TBaseSpriteAnimated::ToStream(out);
  const auto* b = reinterpret_cast<const uint8_t*>(&properties);
  out.insert(out.end(), b, b + sizeof properties);
  return 1;
}

int TPeople::FromStream(const std::vector<uint8_t>& in, size_t& pos) {
  if (pos > in.size() || in.size() - pos < kPeopleStreamSize) return 0;
  size_t p = pos;
  if (!TBaseSpriteAnimated::FromStream(in, p)) return 0;
  std::memcpy(&properties, in.data() + p, sizeof properties);
  pos = p + sizeof properties;
  return 1;
}
