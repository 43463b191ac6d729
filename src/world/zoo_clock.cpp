#include "world/zoo_clock.h"

#include <cstdio>
#include <string>

#include "core/datetime.h"
#include "core/game_hold.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/random.h"
#include "core/rounding.h"
#include "core/sprite_base.h"
#include "core/translate.h"
#include "core/week_stats.h"
#include "platform/sprites.h"
#include "sim/animal.h"
#include "sim/cage.h"
#include "sim/economy.h"
#include "sim/keeper.h"
#include "sim/guest.h"
#include "sim/research.h"
#include "sim/sim_notify.h"
#include "sim/zoo_object.h"
#include "world/guest_arrival.h"
#include "world/save_game.h"
#include "world/missions.h"
#include "world/world_notify.h"

namespace {

bool gInDayClose = false;

void InfoLine(int infoType, std::initializer_list<std::string> texts) {
  TInfoLineRequest line;
  line.infoType = infoType;
  int i = 0;
  for (const std::string& t : texts)
    if (i < 6) line.text[i++] = t;
  SimNotify().InfoLine(line);
}

std::string TwoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

// An advertisement runs on the calendar day stored for it.
bool AdvertisementToday(int i, TDateTime now) {
  const TDateTime day = GameState.adDays[i - 1];
  return day > 0 && SameDay(day, now);
}

void OpeningHoursStep(TDateTime now) {
  GuestArrivalStep(now);
  if (DaysBetween(GameState.lastZooOpen, now) >= 1) {
    GameState.lastZooOpen = now;
    InfoLine(1, {"1", "[MESSAGE zoo open text1]", "[MESSAGE zoo open text2]"});
    for (int i = 1; i <= 3; ++i)
      if (AdvertisementToday(i, now))
        InfoLine(7, {"[MESSAGE advertisement started]", "[ADVERTISEMENT #" + std::to_string(i) + "]",
                     "[MESSAGE advertisement started text]"});
  }
}

void GatesClosedStep(TDateTime now) {
  if (DaysBetween(GameState.lastGatesClosed, now) < 1) return;
  GameState.lastGatesClosed = now;
  InfoLine(1, {"1", "[MESSAGE zoo gates closed text1]", "[MESSAGE zoo gates closed text2]"});
  for (int i = 1; i <= 3; ++i) {
    if (!AdvertisementToday(i, now)) continue;
    GameState.adDays[i - 1] = 0;
    WorldNotify().StatusPageChanged(5);
    InfoLine(7, {"[MESSAGE advertisement finished]", "[ADVERTISEMENT #" + std::to_string(i) + "]",
                 "[MESSAGE advertisement finished text]"});
  }
}

}  // namespace

void AdvanceClock() {
  GameState.gameTime =
      IncMilliSecond(GameState.gameTime, IsFastClock(GameState.gameTime) ? kNightStepMs : kDayStepMs);
}

int WantedGuests(int animalCount, const GameplayRecord& params, TDateTime now, const TDateTime adDays[3]) {
  int wanted = RoundHalfEven(static_cast<double>(animalCount) * params.Single(gp::GuestsPerAnimal));
  for (int i = 1; i <= 3; ++i) {
    if (adDays[i - 1] > 0 && SameDay(adDays[i - 1], now))
      wanted = RoundHalfEven(static_cast<double>(wanted) * params.Single(gp::CureFactor + 2 * i));
  }
  return wanted;
}

bool GuestShouldArrive(int guestCount, int animalCount, int wanted, int minimumGuests) {
  return guestCount < wanted || (animalCount >= 1 && guestCount < minimumGuests);
}

std::string DayLabel(TDateTime t) {
  return Translator.GetTR("[GUI day prefix]") + std::to_string(DayNumber(t)) +
         Translator.GetTR("[GUI day suffix]") + " " +
         Translator.GetTR("[GUI weekday " + std::to_string(DayOfTheWeek(t)) + "]");
}

std::string ClockLabel(TDateTime t) {
  return TwoDigits(HourOf(t)) + ":" + TwoDigits(MinuteOf(t));
}

bool SimulationMayRun() {
  return !MainMenuOpen() && GameState.running && !WindowHoldsGame() && MovingAnimal == -1 &&
         MovingZooObject == -1;
}

void ProcessStep() {
  LogLine("doGamePlay |process");
  // 1. Every sprite moves once.
  if (SpriteEngine != nullptr) SpriteEngine->Move(1.0f);

  // 2. The clock.
  AdvanceClock();

  // 3. Night: the guests go home (each pays as it leaves); the day closes
  // once per night.
  if (IsNight(GameState.gameTime)) {
    RemoveAllGuests();
    if (DaysBetween(GameState.lastDayClose, GameState.gameTime) >= 1) DayClose();
  }

  // 4. A new weekday starts a new statistics record and pays the keepers.
  const int weekday = DayOfTheWeek(GameState.gameTime);
  if (weekday != GameState.statsDay) {
    const int ended = GameState.statsDay;
    StartStatisticsDay(-1);
    GameState.statsDay = static_cast<uint16_t>(weekday);
    GameState.dayFlag = 0;
    WorldNotify().StatisticsDayStarted(ended);
    PayKeepers();
  }

  // 5. Keepers, research and cages.
  ProcessKeeperJobs();
  ProcessResearch();
  if (CageList) CageList->ProcessCageNeeds();

  // 6./7. Opening hours bring guests; afterwards the gates close once a day.
  if (IsOpeningHours(GameState.gameTime))
    OpeningHoursStep(GameState.gameTime);
  else
    GatesClosedStep(GameState.gameTime);
}

int StepsPerProcessEvent() {
  return GameState.speed == 0 ? 1 : GameState.speed;
}

int RunProcessEvent() {
  if (!SimulationMayRun()) return 0;
  const int steps = StepsPerProcessEvent();
  for (int i = 0; i < steps; ++i) ProcessStep();
  return steps;
}

void ZooFrameChecks() {
  // Only while nothing holds the game and nothing is being moved.
  if (MainMenuOpen() || WindowHoldsGame() || MovingAnimal != -1 || MovingZooObject != -1) return;
  CheckMission();
  ProcessZooEvents();
  if (GameInProgress && GameState.welcomeDone) CheckZooClosure();
}

void DayClose() {
  // A save during the day close draws a frame, which must not start process
  // steps of its own.
  if (gInDayClose) return;
  gInDayClose = true;
  GameState.lastDayClose = GameState.gameTime;
  // Zoo objects first, then the animals.
  CollectAllZooObjectPoints();
  CollectAllAnimalPoints();

  const TWeekStatsRecord& today = WeekStats[DayOfTheWeek(GameState.gameTime)];
  InfoLine(9, {"1", "[MESSAGE zoo close]", "[MESSAGE today income]", std::to_string(today.TotalIncome()),
               "[MESSAGE today expenses]", std::to_string(today.TotalExpenses())});
  WorldNotify().DayClosed();
  // The autosave (slot 1) follows every day close. When it fails the zoo runs
  // on, the previous autosave is kept, and the log says so.
  if (!Autosave()) InfoLine(100, {"0", "[MENU ERROR save failed]"});
  gInDayClose = false;
}

bool InDayClose() {
  return gInDayClose;
}
