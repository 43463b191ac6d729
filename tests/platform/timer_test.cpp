// Frame and process pacing with a clock the test steps by hand.
#include "platform/timer.h"

#include <gtest/gtest.h>

using plat::TTimer;

namespace {

// The clock starts at 1000 ms. The first lambda hands the timer the time, and the second moves it
// forward by any wait the timer asks for, so waits cost no real time.
struct FakeTime {
  double now = 1000;
  TTimer Make() {
    return TTimer([this] { return now; }, [this](double ms) { now += ms; });
  }
};

TEST(Timer, RunsThirtyOneProcessEventsPerSecondOnAverage) {
  struct Case {
    int fps;
    double seconds;
  };
  // Three frame caps over ten seconds and one over a single second. The process count must stay
  // near 31 per second whatever the cap, so process steps are paced apart from frames.
  for (const Case c : {Case{30, 10}, Case{35, 10}, Case{60, 10}, Case{30, 1}}) {
    FakeTime t;
    TTimer timer = t.Make();
    int frames = 0, processes = 0;
    timer.OnTimer = [&] { ++frames; };
    timer.OnProcess = [&] { ++processes; };
    timer.SetMaxFPS(c.fps);
    timer.SetEnabled(true);
    const double end = t.now + c.seconds * 1000;
    while (t.now < end) timer.Iterate();
    EXPECT_NEAR(processes, 31 * c.seconds, 1.0) << c.fps << " fps";
    EXPECT_NEAR(frames, c.fps * c.seconds, 2.0) << c.fps << " fps";
  }
}

TEST(Timer, AddsAtMostEightPerFrameAndKeepsTheFraction) {
  FakeTime t;
  TTimer timer = t.Make();
  int processes = 0;
  timer.OnProcess = [&] { ++processes; };
  timer.SetEnabled(true);
  timer.Iterate();  // first frame starts the timing
  EXPECT_EQ(processes, 0);

  t.now += 5000;  // a long stall: 155 units due, only 8 are added
  timer.Iterate();
  EXPECT_EQ(processes, 8);
  // The debt is zero after the capped frame, so the 147 units beyond the cap are dropped rather
  // than carried into later frames.
  EXPECT_DOUBLE_EQ(timer.ProcessDebt(), 0.0);

  // 20 ms frames add 0.62 each: the fractions add up across frames.
  processes = 0;
  timer.SetMaxFPS(50);
  std::vector<int> perFrame;
  for (int i = 0; i < 5; ++i) {
    t.now += 20;
    int before = processes;
    timer.TryFrame();
    perFrame.push_back(processes - before);
  }
  // A step runs each time the running sum reaches 1, and the remainder stays. The sums go 0.62,
  // then 1.24 leaves 0.24, 0.86, 1.48 leaves 0.48, and 1.10 leaves 0.10.
  EXPECT_EQ(perFrame, (std::vector<int>{0, 1, 0, 1, 1}));  // 0.62, 1.24, 0.86, 1.48, 1.10
  EXPECT_NEAR(timer.ProcessDebt(), 0.10, 1e-9);
}

TEST(Timer, FrameCallbackMayRunTheProcessStepsItself) {
  FakeTime t;
  TTimer timer = t.Make();
  std::vector<char> order;
  timer.OnTimer = [&] {
    order.push_back('f');
    timer.Process();
    order.push_back('g');
  };
  timer.OnProcess = [&] { order.push_back('p'); };
  timer.SetEnabled(true);
  timer.Iterate();
  t.now += 100;  // 3.1 units
  order.clear();
  timer.Iterate();
  // Process runs the three due steps inside the frame callback, between f and g, and nothing runs
  // again after the callback returns.
  EXPECT_EQ(std::string(order.begin(), order.end()), "fpppg");
}

TEST(Timer, WaitsForTheFrameCapAndMeasuresTheFrameRate) {
  FakeTime t;
  TTimer timer = t.Make();
  timer.SetMaxFPS(60);
  timer.SetEnabled(true);
  timer.Iterate();
  EXPECT_NEAR(timer.MsUntilNextFrame(), 1000.0 / 60, 1e-9);
  EXPECT_FALSE(timer.TryFrame()) << "not due yet";
  const double before = t.now;
  timer.Iterate();
  // Iterate waited through the sleep lambda until the frame was due, which moved the fake clock by
  // exactly one 60 fps frame.
  EXPECT_NEAR(t.now - before, 1000.0 / 60, 1e-9);
  for (int i = 0; i < 130; ++i) timer.Iterate();
  EXPECT_NEAR(timer.FrameRate(), 60, 1);
}

TEST(Timer, DisabledTimerRunsNothingAndResetForgetsTheDebt) {
  FakeTime t;
  TTimer timer = t.Make();
  int frames = 0, processes = 0;
  timer.OnTimer = [&] { ++frames; };
  timer.OnProcess = [&] { ++processes; };
  EXPECT_FALSE(timer.Iterate());
  EXPECT_EQ(frames, 0);
  timer.SetEnabled(true);
  timer.Iterate();
  timer.OnTimer = [&] { ++frames; };
  t.now += 150;  // 4.65 units due at the next frame
  timer.SetEnabled(false);
  t.now += 10000;
  timer.SetEnabled(true);  // enabling again starts afresh: no debt from the pause
  timer.Iterate();
  // The first frame after enabling only restarts the timing, as the first Iterate above did. The
  // next 100 ms give 3.1 units and three steps.
  EXPECT_EQ(processes, 0);
  t.now += 100;
  timer.Iterate();
  EXPECT_EQ(processes, 3);
  timer.Reset();
  EXPECT_DOUBLE_EQ(timer.ProcessDebt(), 0.0);
}

}  // namespace
