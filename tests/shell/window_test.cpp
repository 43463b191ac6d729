#include <gtest/gtest.h>

#include "core/globals.h"
#include "shell/app.h"
#include "shell/resources.h"

namespace {

TEST(Window, ClientAreaNeverBelow1024x768) {
  const struct {
    int w, h, cw, ch;
  } cases[] = {{800, 600, 1024, 768},
               {1024, 768, 1024, 768},
               {1920, 700, 1920, 768},
               {900, 1200, 1024, 1200},
               {0, 0, 1024, 768}};
  for (const auto& c : cases) {
    const TClientSize s = ClampClientSize(c.w, c.h);
    EXPECT_EQ(s.width, c.cw) << c.w << "x" << c.h;
    EXPECT_EQ(s.height, c.ch) << c.w << "x" << c.h;
  }
}

TEST(Window, TimerFiresAfterItsIntervalWhileEnabled) {
  TWindowTimer t(1000, false);
  int ticks = 0;
  t.onTick = [&] { ++ticks; };
  t.Poll(5000);
  EXPECT_EQ(ticks, 0) << "disabled";
  t.SetEnabled(true, 5000);
  t.Poll(5999);
  EXPECT_EQ(ticks, 0);
  t.Poll(6000);
  EXPECT_EQ(ticks, 1);
  t.Poll(6500);
  EXPECT_EQ(ticks, 1);
  t.Poll(7000);
  EXPECT_EQ(ticks, 2);
  // A timer that disables itself on its tick fires once (the wait timer).
  TWindowTimer once(1000, false);
  int onceTicks = 0;
  once.onTick = [&] {
    ++onceTicks;
    once.SetEnabled(false, 0);
  };
  once.SetEnabled(true, 0);
  for (double ms = 0; ms < 10000; ms += 100) once.Poll(ms);
  EXPECT_EQ(onceTicks, 1);
}

TEST(Splash, PicturesFollowEvery15SecondsOrOnAClick) {
  SplashImages = {"splash-a", "splash-b", "splash-c"};
  TSplashSequence splash;
  splash.Start(0);
  EXPECT_EQ(SplashIndex, 0);
  EXPECT_TRUE(splash.Running());
  splash.Poll(14999);
  EXPECT_EQ(SplashIndex, 0);
  splash.Poll(15000);
  EXPECT_EQ(SplashIndex, 1);
  splash.Advance(16000);  // a click
  EXPECT_EQ(SplashIndex, 2);
  splash.Poll(30000);
  EXPECT_EQ(SplashIndex, 2) << "the clicked picture gets its full time";
  splash.Poll(31000);
  EXPECT_EQ(SplashIndex, -1);
  EXPECT_FALSE(splash.Running());
  SplashImages.clear();
}

TEST(Splash, NoPicturesNoSplash) {
  SplashImages.clear();
  TSplashSequence splash;
  splash.Start(0);
  EXPECT_EQ(SplashIndex, -1);
  EXPECT_FALSE(splash.Running());
}

}  // namespace
