// The level timer on the small code-built ward: ticks, the pulse below 26, stopping,
// restarting, and the time-out by stage when no video is ready (the video cases are played
// by the end-to-end scripts, with the simulated advertising SDK).
#include "game/ward/time_manager.h"

#include <gtest/gtest.h>

#include "tests/game/ward/ward_fixture.h"

namespace {

using ward_test::Ward;

struct Timer : Ward {
  game::TimeManager* tm = nullptr;
  engine::Text* slot1 = nullptr;
  bool start(int seconds) {
    if (!load()) return false;
    frames(1);
    tm = game::TimeManager::_instance.get();
    slot1 = obj("Ward/TimerDisplay/ReceptionTime")->getComponent<engine::Text>();
    slot1->text = "start";
    tm->StartTimeCourtine(seconds, slot1);
    return true;
  }
  [[nodiscard]] bool pulsing() const {
    auto* display = obj("Ward/TimerDisplay");
    return display->getComponent<engine::TweenScale>()->enabled() &&
           display->getComponent<engine::AudioSource>()->enabled();
  }
};

TEST(TimeManager, CountsDownEverySecondAndPulsesBelow26) {
  Timer w;
  ASSERT_TRUE(w.start(90));
  EXPECT_FALSE(w.pulsing()) << "the display starts still";
  w.frames(59);
  EXPECT_EQ(w.slot1->text, "start") << "the text keeps what it showed until the first tick";
  w.frames(1);
  EXPECT_EQ(w.slot1->text, "89");
  w.seconds(63);
  EXPECT_EQ(w.slot1->text, "26");
  EXPECT_FALSE(w.pulsing());
  w.seconds(1);
  EXPECT_EQ(w.slot1->text, "25");
  EXPECT_TRUE(w.pulsing());
  EXPECT_GE(w.plays("tick"), 1u);
  EXPECT_FALSE(w.shown("Ward/reception/LevelFail"));
  w.seconds(25);
  EXPECT_EQ(w.slot1->text, "0");
  EXPECT_TRUE(w.shown("Ward/reception/LevelFail")) << "no video ready: the level fails at once";
  EXPECT_FALSE(w.shown("Ward/reception/MoreTime"));
  EXPECT_EQ(w.e.log().count("LEVEL FAILED"), 1u);
  w.seconds(1);
  EXPECT_EQ(w.e.log().count("LEVEL FAILED"), 2u) << "the tick scheduled at 1 runs the time-out again";
  w.seconds(5);
  EXPECT_EQ(w.e.log().count("LEVEL FAILED"), 2u);
  EXPECT_FALSE(w.tm->RewardActive);
}

TEST(TimeManager, StopHaltsTheDisplayAndNeverFails) {
  Timer w;
  ASSERT_TRUE(w.start(45));
  w.seconds(5);
  EXPECT_EQ(w.slot1->text, "40");
  w.tm->stopC();
  w.seconds(60);
  EXPECT_EQ(w.slot1->text, "40");
  EXPECT_FALSE(w.e.log().contains("LEVEL FAILED"));
  EXPECT_FALSE(w.tm->isInvoking("myTimer"));
}

TEST(TimeManager, ARestartReplacesTheCountdownAndLeavesNoTickBehind) {
  Timer w;
  ASSERT_TRUE(w.start(30));
  w.frames(30);
  w.tm->StartTimeCourtine(100, w.slot1);
  w.frames(45);
  EXPECT_EQ(w.slot1->text, "start") << "the half second of the old countdown is gone";
  w.frames(15);
  EXPECT_EQ(w.slot1->text, "99");
  w.seconds(1);
  EXPECT_EQ(w.slot1->text, "98");
}

TEST(TimeManager, StartedAtZeroTheFirstTickTimesOut) {
  Timer w;
  ASSERT_TRUE(w.start(0));
  w.seconds(1);
  EXPECT_EQ(w.slot1->text, "start") << "nothing is shown";
  EXPECT_EQ(w.e.log().count("LEVEL FAILED"), 1u);
  EXPECT_TRUE(w.shown("Ward/reception/LevelFail"));
  w.seconds(3);
  EXPECT_EQ(w.e.log().count("LEVEL FAILED"), 1u) << "no tick was scheduled after it";
}

TEST(TimeManager, InTheEmergencyTheEmergencysPanelShows) {
  Timer w;
  w.emergencyFirst = true;
  ASSERT_TRUE(w.start(2));
  w.seconds(2);
  EXPECT_TRUE(w.shown("Ward/emergency/LevelFail"));
  EXPECT_FALSE(w.obj("Ward/reception/LevelFail")->activeSelf());
}

// The emergency's more-time offer stands (its video may be playing): the next time-out tick,
// with no video ready any more, leaves it and shows no failed panel over it.
TEST(TimeManager, AShownEmergencyOfferIsNotReplacedByTheFailedPanel) {
  Timer w;
  w.emergencyFirst = true;
  ASSERT_TRUE(w.start(1));
  w.obj("Ward/emergency/MoreTime")->setActive(true);  // as the first time-out with a video left it
  w.seconds(3);
  EXPECT_EQ(w.e.log().count("LEVEL FAILED"), 2u);
  EXPECT_TRUE(w.shown("Ward/emergency/MoreTime"));
  EXPECT_FALSE(w.obj("Ward/emergency/LevelFail")->activeSelf());
}

// A stage that is done stops its countdown: a stop at 0 (the tick that ran out had scheduled one
// more) also ends the time-out handling.
TEST(TimeManager, StoppedAtZeroNoSecondTimeOutFollows) {
  Timer w;
  ASSERT_TRUE(w.start(1));
  w.seconds(1);
  EXPECT_EQ(w.e.log().count("LEVEL FAILED"), 1u);
  game::TimeManager::stopStage();
  w.seconds(3);
  EXPECT_EQ(w.e.log().count("LEVEL FAILED"), 1u);
  EXPECT_FALSE(w.tm->isInvoking("myTimer"));
}

TEST(TimeManager, WithNeitherStageShownOnlyTheLogLineAppears) {
  Timer w;
  ASSERT_TRUE(w.start(1));
  w.obj("Ward/reception")->setActive(false);
  w.seconds(1);
  EXPECT_EQ(w.e.log().count("LEVEL FAILED"), 1u);
  EXPECT_FALSE(w.obj("Ward/reception/LevelFail")->activeSelf());
  EXPECT_FALSE(w.obj("Ward/emergency/LevelFail")->activeSelf());
}

TEST(TimeManager, InAnotherSceneTimeRunningOutOnlyLogs) {
  Ward w;
  w.scenes.add(2, "PatientSelection", [](engine::Engine& en) {
    auto root = en.makeDetachedObject("Clock");
    root->tag = "Timer";
    auto* t = en.createObject("Text", root.get())->addComponent<engine::Text>();
    auto* tm = root->addComponent<game::TimeManager>();
    tm->timeText.resize(6);
    tm->timeText[2] = t;
    en.attachRoot(root);
  });
  ASSERT_TRUE(w.e.loadSceneNow("PatientSelection"));
  w.frames(1);
  auto& tm = *game::TimeManager::_instance;
  tm.StartTimeCourtine(2, tm.timeText[2].get());
  w.seconds(3.1);
  EXPECT_EQ(w.e.log().count("LEVEL FAILED"), 2u);
  EXPECT_EQ(w.e.log().count("MissingReference"), 0u);
}

}  // namespace
