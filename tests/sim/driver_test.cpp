#include "apps/sim/driver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "apps/common/input_recorder.h"
#include "engine/core/engine.h"
#include "game/game_app.h"
#include "game/rewards/ads_manager_wrapper.h"

namespace {

// Each call makes a new memory backend, so games built from it share no stored keys.
game::GameOptions freshOptions() {
  game::GameOptions o;
  o.settings = std::make_unique<engine::MemorySettingsBackend>();
  o.logToStderr = false;
  return o;
}

// The app is declared before the driver, which is built on it and so has to be destroyed first.
// The constructor uses EXPECT_TRUE because the ASSERT macros return from the function, which a
// constructor does not allow.
struct Session {
  game::GameApp app{freshOptions()};
  sim::Driver driver{app, {}};
  Session() { EXPECT_TRUE(app.boot()); }
  bool run(const std::string& text) { return driver.run(sim::parseScript(text)); }
};

TEST(Driver, AFalseExpectationFailsWithLineExpectedAndFound) {
  Session s;
  EXPECT_FALSE(s.run("frames 1\n# the splash is still on\nexpect scene MainMenu\nexpect scene Splash\n"));
  const std::string& f = s.driver.failure();
  EXPECT_NE(f.find("line 3: expect scene MainMenu"), std::string::npos) << f;
  EXPECT_NE(f.find("found scene Splash (#0)"), std::string::npos) << f;

  Session t;
  // A key that was not written is reported as absent, not as 0.
  EXPECT_FALSE(t.run("frames 1\nexpect key TermsShown 1\n"));
  EXPECT_NE(t.driver.failure().find("found absent"), std::string::npos) << t.driver.failure();

  Session u;
  EXPECT_FALSE(u.run("until scene MainMenu within 1\n"));
  EXPECT_NE(u.driver.failure().find("still not true after 1 s"), std::string::npos) << u.driver.failure();
}

TEST(Driver, ACommentStartsAtALinesFirstWordOrALoneHash) {
  Session s;
  EXPECT_TRUE(
      s.run("# the splash\n  #indented too\nframes 1 # a frame\nexpect scene #0\nexpect scene Splash #\n"))
      << s.driver.failure();
  Session t;
  EXPECT_FALSE(t.run("frames 1\nexpect scene #1\n"));
  EXPECT_NE(t.driver.failure().find("found scene Splash (#0)"), std::string::npos) << t.driver.failure();
}

TEST(Driver, UntilWaitsForAControlThatIsNotThereYet) {
  // The play button appears seconds after the menu loads; until waits for it to resolve.
  Session s;
  EXPECT_TRUE(
      s.run("frames 1\ntap @SplashManage.OnClickNo\nuntil scene MainMenu within 7\n"
            "until shown @MainMenuHandler.play within 20\ntap @MainMenuHandler.play\n"
            "until scene PatientSelection within 1\n"))
      << s.driver.failure();

  // Only when the time is up does it fail, saying what it looked for and what it found.
  Session t;
  const int64_t before = t.app.engine().time().frameCount;
  EXPECT_FALSE(t.run("until shown @MainMenuHandler.nothing within 0.5\n"));
  const std::string& f = t.driver.failure();
  EXPECT_EQ(t.app.engine().time().frameCount - before, 30) << "it waited the whole half second";
  EXPECT_NE(f.find("still not true after 0.5 s"), std::string::npos) << f;
  EXPECT_NE(f.find("looked for shown @MainMenuHandler.nothing"), std::string::npos) << f;
  EXPECT_NE(f.find("found no shown control calls MainMenuHandler.nothing"), std::string::npos) << f;
  Session u;
  EXPECT_TRUE(u.run("frames 1\nexpect hidden @MainMenuHandler.play\nuntil gone NoSuchThing within 0\n"))
      << u.driver.failure();
  // A misspelt path is not "hidden": the check fails and says what it found.
  Session v;
  EXPECT_FALSE(v.run("frames 1\nexpect hidden Canvas/NoSuchThing\n"));
  EXPECT_NE(v.driver.failure().find("no object named or at path"), std::string::npos) << v.driver.failure();
  Session g;
  EXPECT_FALSE(g.run("frames 1\nexpect gone Canvas\n"));
  EXPECT_NE(g.driver.failure().find("is there"), std::string::npos) << g.driver.failure();
}

TEST(Driver, AScriptIsCheckedWholeBeforeItsFirstLineRuns) {
  struct Case {
    std::string lastLine;
    std::string says;
  };
  const Case cases[] = {
      {"untl scene MainMenu within 1", "unknown command 'untl'; did you mean 'until'?"},
      {"expect shwn Yes", "unknown check 'shwn'; did you mean 'shown'?"},
      {"until scene MainMenus within 1", "no scene MainMenus in the build list; did you mean MainMenu?"},
      {"expect scene #42", "no scene #42 in the build list"},
      {"expect scene", "'scene' needs 1 argument(s), found 0"},
      {"tap", "expected: tap OBJECT"},
      {"wait abc", "expected a number, found 'abc'"},
      {"wait -1", "-1 is out of range: from 0 to 86400"},
      {"wait 1e300", "1e300 is out of range: from 0 to 86400"},
      {"frames 1e10", "1e10 is out of range: from 0 to 10000000"},
      {"frames 1.5", "expected a whole number"},
      {"until scene MainMenu within 1e300", "1e300 is out of range: from 0 to 86400"},
      {"app pause 1e10", "1e10 is out of range: from 0 to 315360000"},
      {"drag Yes by 1e300 0", "1e300 is out of range: from -100000 to 100000"},
      {"drag Yes to No keep", "expected: drag OBJECT to OBJECT [hold], or drag OBJECT by DX DY"},
      {"move 10", "expected: move DX DY"},
      {"move 0 -1e300", "-1e300 is out of range: from -100000 to 100000"},
      {"expect log-count \"x\" many", "expected a number, found 'many'"},
      {"screenshot menu.jpg", "a screenshot is a .png file"},
      {"screenshot", "expected: screenshot FILE"},
      {"screenshoot menu.png", "unknown command 'screenshoot'; did you mean 'screenshot'?"},
  };
  for (const auto& c : cases) {
    Session s;
    std::string text;
    for (int i = 1; i < 40; ++i) text += "frames 1\n";
    text += c.lastLine + "\n";
    const int64_t before = s.app.engine().time().frameCount;
    EXPECT_FALSE(s.run(text)) << c.lastLine;
    const std::string& f = s.driver.failure();
    EXPECT_EQ(f.rfind("line 40: " + c.lastLine, 0), 0u) << f;
    EXPECT_NE(f.find(c.says), std::string::npos) << f;
    EXPECT_EQ(s.app.engine().time().frameCount, before) << "no line ran: " << c.lastLine;
  }
}

TEST(Driver, LongTimesAwayKeepTheAdvertisingClockRising) {
  // Forty returns after ten years each: more than the wall clock's ticks can count from now.
  Session s;
  std::string text = "frames 1\n";
  // 315360000 s is 3650 days, the longest pause a script may ask for. Forty of them make about
  // 1.26e10 s, while a signed 64-bit count of nanoseconds ends near 9.2e9 s.
  for (int i = 0; i < 40; ++i) text += "app pause 315360000\napp resume\n";
  const auto before = game::AdsManagerWrapper::utcNow();
  ASSERT_TRUE(s.run(text + "frames 1\n")) << s.driver.failure();
  EXPECT_GT(game::AdsManagerWrapper::utcNow(), before);
  EXPECT_EQ(s.app.engine().activeScene().name, "Splash");
}

TEST(Driver, ARecordingThatAsksForEndlessFramesIsRefused) {
  struct Case {
    std::string text;
    std::string says;
  };
  // The bound is on the gap between neighbouring frames. From 5 to 1000005 is exactly 1000000 and
  // passes; two gaps of 900000 pass although they reach 1800000 together.
  const Case cases[] = {
      {"frame 0 dt 0.016\nframe 9223372036854775806 dt 0.016\n", "line 2: more than 1000000 frames since"},
      {"frame 5 dt 0.016\nframe 1000005 dt 0.016\nframe 1000006 dt 0.016\n", ""},
      {"frame 0 dt 0.016\nframe 900000 dt 0.016\nframe 1800000 dt 0.016\n", ""},
  };
  for (const auto& c : cases) {
    const auto parsed = common::parseRecording(c.text);
    if (c.says.empty()) {
      EXPECT_TRUE(parsed.error.empty()) << parsed.error;
    } else {
      EXPECT_EQ(parsed.error.rfind(c.says, 0), 0u) << parsed.error;
      // A refused recording hands back no frames at all, so the part before the bad line can't be
      // replayed by mistake.
      EXPECT_TRUE(parsed.frames.empty());
    }
  }
  // Gaps that each fit but add up past the whole bound.
  std::string many = "frame 0 dt 0.016\n";
  for (int i = 1; i <= 10; ++i) many += "frame " + std::to_string(i * 1000000) + " dt 0.016\n";
  const auto parsed = common::parseRecording(many);
  EXPECT_EQ(parsed.error.rfind("line 11: more than 10000000 frames in one recording", 0), 0u) << parsed.error;
}

TEST(Driver, ObjectsByPathNameOrBoundCall) {
  Session s;
  ASSERT_TRUE(s.run("frames 1\n"));
  std::string error;
  EXPECT_EQ(s.driver.resolve("Canvas/TermsPanel/Panel/Yes", error)->name, "Yes");
  EXPECT_EQ(s.driver.resolve("Yes", error)->path(), "Canvas/TermsPanel/Panel/Yes");
  EXPECT_EQ(s.driver.resolve("@SplashManage.OnClickNo", error)->path(), "Canvas/TermsPanel/Panel/No");

  auto& e = s.app.engine();
  e.createObject("Twin");
  e.createObject("Twin", e.findByPath("Canvas"));
  EXPECT_EQ(s.driver.resolve("Twin", error), nullptr);
  EXPECT_NE(error.find("ambiguous object name \"Twin\", candidates: Canvas/Twin Twin"), std::string::npos)
      << error;
  EXPECT_EQ(s.driver.resolve("@SplashManage.Nothing", error), nullptr);
  EXPECT_NE(error.find("no shown control calls SplashManage.Nothing"), std::string::npos) << error;
  EXPECT_FALSE(s.run("tap Twin\n"));
  EXPECT_NE(s.driver.failure().find("candidates"), std::string::npos);
}

TEST(Driver, TapsGoThroughTheInputPath) {
  Session s;
  // A hidden control cannot be tapped; a shown one is hit-tested like a finger.
  EXPECT_FALSE(s.run("tap Canvas/TermsPanel/Panel/Yes\n"));
  EXPECT_NE(s.driver.failure().find("is hidden"), std::string::npos) << s.driver.failure();
  Session t;
  EXPECT_TRUE(
      t.run("frames 1\ntap @SplashManage.OnClickYes\nexpect key userConsent 1\nexpect hidden TermsPanel\n"))
      << t.driver.failure();
}

// Plays a recording in a new game and returns its log lines followed by the stored keys as
// key=value. Input and step length both come from the recording, so two calls with the same text
// can be compared line by line.
std::vector<std::string> replayLog(const std::string& recording) {
  auto parsed = common::parseRecording(recording);
  EXPECT_TRUE(parsed.error.empty()) << parsed.error;
  game::GameApp app(freshOptions());
  EXPECT_TRUE(app.boot());
  // The frames are moved into the replay, so parsed.frames must not be used after this.
  common::InputReplay replay(std::move(parsed.frames));
  while (!replay.finished()) {
    const auto f = replay.next(app.screenWidth(), app.screenHeight());
    app.step(f.input, f.dt);
  }
  std::vector<std::string> out;
  for (const auto& l : app.engine().log().lines()) out.push_back(l.text);
  for (const auto& [k, v] : app.settings().values()) out.push_back(k + "=" + std::to_string(v));
  return out;
}

TEST(Driver, ARecordedSessionReplaysToTheSameLogAndKeys) {
  std::ostringstream recording;
  uint64_t index = 0;
  {
    game::GameApp app(freshOptions());
    ASSERT_TRUE(app.boot());
    sim::DriverOptions d;
    d.onFrame = [&](const engine::FrameInput& in, double dt) {
      common::RecordedFrame f;
      f.index = index++;
      f.dt = dt;
      f.input = in;
      if (f.index == 0) {
        f.input.screenWidth = app.screenWidth();
        f.input.screenHeight = app.screenHeight();
      }
      recording << common::formatFrame(f);
    };
    sim::Driver driver(app, d);
    ASSERT_TRUE(driver.run(sim::parseScript("frames 2\nback\nwait 4\n"))) << driver.failure();
  }
  const auto first = replayLog(recording.str());
  const auto second = replayLog(recording.str());
  EXPECT_EQ(first, second);
  EXPECT_NE(std::find(first.begin(), first.end(), "userConsent=0"), first.end());
  EXPECT_NE(std::find(first.begin(), first.end(), "TermsShown=1"), first.end());
}

}  // namespace

namespace {

TEST(Driver, AfterTheGameQuitsOnlyChecksAndRelaunchRun) {
  Session s;
  ASSERT_TRUE(s.run("frames 2\nexpect no-log \"x\"\n")) << s.driver.failure();
  EXPECT_FALSE(s.run("expect quit\n"));
  EXPECT_NE(s.driver.failure().find("found the game is running (scene Splash)"), std::string::npos)
      << s.driver.failure();
  // Quits through the engine and not by a script, then notes the frame count that has to stay put
  // for the rest of the test.
  s.app.engine().quit();
  const int64_t frames = s.app.engine().time().frameCount;
  // Checks still work on a game that has quit, and until passes at once because its condition
  // already holds.
  EXPECT_TRUE(s.run("expect quit\nuntil quit within 1\nexpect scene Splash\n")) << s.driver.failure();
  for (const char* action : {"wait 1\n", "frames 1\n", "back\n", "tap @SplashManage.OnClickNo\n"}) {
    EXPECT_FALSE(s.run(action)) << action;
    EXPECT_NE(s.driver.failure().find("the game has quit"), std::string::npos) << s.driver.failure();
  }
  // A wait for something else ends at once: no frame runs after the quit.
  EXPECT_FALSE(s.run("until scene MainMenu within 5\n"));
  EXPECT_NE(s.driver.failure().find("the game has quit"), std::string::npos) << s.driver.failure();
  // Covers all the scripts since the quit: not one of them, refused or passed, moved the game on.
  EXPECT_EQ(s.app.engine().time().frameCount, frames);
}

}  // namespace
