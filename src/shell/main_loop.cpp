#include "shell/main_loop.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "core/datetime.h"
#include "core/globals.h"
#include "core/log.h"
#include "core/random.h"
#include "core/rounding.h"
#include "core/sprite_base.h"
#include "core/translate.h"
#include "core/week_stats.h"
#include "platform/sprites.h"
#include "platform/timer.h"
#include "shell/main_hooks.h"

TMainHooks MainHooks;
plat::TTimer* GameTimer = nullptr;
TDayCloseFrame DayCloseFrame;
int ProcessEventsThisSecond = 0;
int ProcessEventsLastSecond = 0;

namespace {

int gLastProcessSecond = 255;
bool gInDayClose = false;

template <typename F, typename... A>
void Call(const F& hook, A&&... args) {
  if (hook) hook(std::forward<A>(args)...);
}

template <typename F>
bool Ask(const F& hook) {
  return hook ? hook() : false;
}

void InfoLine(int infoType, std::vector<std::string> texts) {
  Call(MainHooks.addInfoLine, infoType, texts);
}

int WallClockSecond() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(now).count() % 60);
}

std::string TwoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

int CurrentFrameRate() {
  return GameTimer ? GameTimer->FrameRate() : 0;
}

// An advertisement runs on the calendar day stored for it.
bool AdvertisementToday(int i, TDateTime now) {
  const TDateTime day = GameState.adDays[i - 1];
  return day > 0 && SameDay(day, now);
}

void OpeningHoursStep(TDateTime now) {
  if (now >= NextGuestSpawn) {
    const GameplayRecord& params = CurrentGameplay();
    const int animals = MainHooks.animalCount ? MainHooks.animalCount() : 0;
    const int wanted = WantedGuests(animals, params, now, GameState.adDays);
    NextGuestSpawn = IncSecond(now, 60 + Random(60));
    const int guests = MainHooks.guestCount ? MainHooks.guestCount() : 0;
    if (GuestShouldArrive(guests, animals, wanted, params.Int(gp::MinGuestsWithAnimals)))
      Call(MainHooks.spawnGuest);
  }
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
    Call(MainHooks.refreshStatusPanelPage, 5);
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

int FrameCapForSpeed(int speed) {
  if (speed >= 50) return 60;
  if (speed >= 5) return 35;
  return 30;
}

bool SimulationMayRun() {
  return !Ask(MainHooks.mainMenuOpen) && GameState.running && !Ask(MainHooks.modalOpen) &&
         MovingAnimal == -1 && MovingZooObject == -1;
}

void ProcessStep() {
  LogLine("doGamePlay |process");
  // 1. Every sprite moves once.
  if (MainHooks.moveSprites)
    MainHooks.moveSprites();
  else if (SpriteEngine != nullptr)
    SpriteEngine->Move(1.0f);

  // 2. The clock.
  AdvanceClock();
  const TDateTime now = GameState.gameTime;
  if (MainHooks.setDateLabels) MainHooks.setDateLabels(DayLabel(now), ClockLabel(now));

  // 3. Night: the guests go home; the day closes once per night.
  if (IsNight(now)) {
    Call(MainHooks.removeAllGuests);
    if (DaysBetween(GameState.lastDayClose, GameState.gameTime) >= 1) DayClose();
  }

  // 4. A new weekday starts a new statistics record and pays the keepers.
  const int weekday = DayOfTheWeek(GameState.gameTime);
  if (weekday != GameState.statsDay) {
    Call(MainHooks.startStatisticsDay, -1);
    GameState.statsDay = static_cast<uint16_t>(weekday);
    Call(MainHooks.payKeepers);
    GameState.dayFlag = 0;
  }

  // 5. Music, keepers, research and cages.
  Call(MainHooks.checkDayNightMusic);
  Call(MainHooks.processKeeperJobs);
  Call(MainHooks.processResearch);
  Call(MainHooks.processCageNeeds);

  // 6./7. Opening hours bring guests; afterwards the gates close once a day.
  if (IsOpeningHours(GameState.gameTime))
    OpeningHoursStep(GameState.gameTime);
  else
    GatesClosedStep(GameState.gameTime);
}

void DayClose() {
  // A save during the day close draws a frame, which must not start process
  // steps of its own.
  if (gInDayClose) return;
  gInDayClose = true;
  GameState.lastDayClose = GameState.gameTime;
  Call(MainHooks.collectAllPoints);

  const TWeekStatsRecord& today = WeekStats[DayOfTheWeek(GameState.gameTime)];
  InfoLine(9, {"1", "[MESSAGE zoo close]", "[MESSAGE today income]", std::to_string(today.TotalIncome()),
               "[MESSAGE today expenses]", std::to_string(today.TotalExpenses())});
  Call(MainHooks.openDailyReport);

  Call(DayCloseFrame.stopFrames);
  Call(MainHooks.pleaseWait, true);
  Call(DayCloseFrame.drawOneFrame);
  Call(MainHooks.pumpMessages);
  if (MainHooks.saveGame) MainHooks.saveGame(UserDir + "save01.dat");
  Call(MainHooks.pleaseWait, false);
  Call(DayCloseFrame.resumeFramesLater);
  gInDayClose = false;
}

bool InDayClose() {
  return gInDayClose;
}

int ProcessEventSteps() {
  if (GameTimer != nullptr) {
    const int cap = FrameCapForSpeed(GameState.speed);
    if (GameTimer->MaxFPS() != cap) GameTimer->SetMaxFPS(cap);
  }
  if (!SimulationMayRun()) return 0;

  ++ProcessEventsThisSecond;
  const int second = WallClockSecond();
  if (second != gLastProcessSecond) {
    gLastProcessSecond = second;
    ProcessEventsLastSecond = ProcessEventsThisSecond;
    ProcessEventsThisSecond = 0;
    Call(MainHooks.refreshPanelsPerSecond);
    LogLine("doGamePlay |" + std::to_string(ProcessEventsLastSecond) + "TPS");
  }
  LogLine("doGamePlay |" + std::to_string(ProcessEventsLastSecond) + " |" +
          std::to_string(CurrentFrameRate()) + "FPS");

  const int steps = GameState.speed == 0 ? 1 : GameState.speed;
  for (int i = 0; i < steps; ++i) ProcessStep();
  return steps;
}
