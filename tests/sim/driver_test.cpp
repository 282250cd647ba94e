#include "apps/sim/driver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "apps/common/input_recorder.h"
#include "engine/core/engine.h"
#include "game/game_app.h"

namespace {

game::GameOptions freshOptions() {
  game::GameOptions o;
  o.settings = std::make_unique<engine::MemorySettingsBackend>();
  o.logToStderr = false;
  return o;
}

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
  EXPECT_FALSE(t.run("frames 1\nexpect key TermsShown 1\n"));
  EXPECT_NE(t.driver.failure().find("found absent"), std::string::npos) << t.driver.failure();

  Session u;
  EXPECT_FALSE(u.run("until scene MainMenu within 1\n"));
  EXPECT_NE(u.driver.failure().find("still not true after 1 s"), std::string::npos) << u.driver.failure();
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
  EXPECT_NE(error.find("ambiguous object name \"Twin\", candidates: Canvas/Twin Twin"), std::string::npos) << error;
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
  EXPECT_TRUE(t.run("frames 1\ntap @SplashManage.OnClickYes\nexpect key userConsent 1\nexpect hidden TermsPanel\n"))
      << t.driver.failure();
}

std::vector<std::string> replayLog(const std::string& recording) {
  auto parsed = common::parseRecording(recording);
  EXPECT_TRUE(parsed.error.empty()) << parsed.error;
  game::GameApp app(freshOptions());
  EXPECT_TRUE(app.boot());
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
    ASSERT_TRUE(driver.run(sim::parseScript("frames 2\ntap @SplashManage.OnClickNo\nback\nwait 4\n")))
        << driver.failure();
  }
  const auto first = replayLog(recording.str());
  const auto second = replayLog(recording.str());
  EXPECT_EQ(first, second);
  EXPECT_NE(std::find(first.begin(), first.end(), "userConsent=0"), first.end());
  EXPECT_NE(std::find(first.begin(), first.end(), "TermsShown=1"), first.end());
}

}  // namespace
