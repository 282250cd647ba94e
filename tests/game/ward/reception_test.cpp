// The ward controller and the reception on the small code-built ward: splash and card, the
// rocking patient, the tools' hand holders, the hand-off and the auto-fill's timing.
#include <gtest/gtest.h>

#include "game/ward/reception_handler.h"
#include "game/ward/ward_run.h"
#include "tests/game/ward/ward_fixture.h"

namespace {

using ward_test::Ward;

TEST(ReceptionHandler, ShowsThePatientsCardAndSplashHidingTheSplashAt35Seconds) {
  Ward w;
  w.characterIndex = 2;
  ASSERT_TRUE(w.load());
  w.frames(1);
  EXPECT_TRUE(w.shown("Ward/reception/Splash2"));
  EXPECT_TRUE(w.shown("Ward/reception/CustomerInfo/IdCard2"));
  EXPECT_FALSE(w.shown("Ward/reception/Splash0"));
  EXPECT_FALSE(w.shown("Ward/reception/CustomerInfo/IdCard0"));
  EXPECT_EQ(w.plays("bg1"), 1u);
  w.seconds(3.4);
  EXPECT_TRUE(w.shown("Ward/reception/Splash2"));
  w.seconds(0.15);
  EXPECT_FALSE(w.shown("Ward/reception/Splash2"));
  EXPECT_TRUE(w.shown("Ward/reception/CustomerInfo/IdCard2")) << "the card stays";
  EXPECT_TRUE(w.shown("Ward/reception/Booster"));
}

TEST(ReceptionHandler, AnOutOfRangePatientShowsNothingAndAnEarnedBoosterHidesItsButton) {
  Ward w;
  w.characterIndex = 4;
  w.e.settings().setInt(game::keys::ReceptionBooster, 1);
  ASSERT_TRUE(w.load());
  w.frames(1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(w.shown("Ward/reception/Splash" + std::to_string(i)));
    EXPECT_FALSE(w.shown("Ward/reception/CustomerInfo/IdCard" + std::to_string(i)));
  }
  EXPECT_FALSE(w.shown("Ward/reception/Booster"));
  game::TextGenerator::_instance->generateText();
  w.seconds(10);
  EXPECT_FALSE(w.e.log().contains("Form Complete"));
  EXPECT_TRUE(w.shown("Ward/reception/Form")) << "nothing to type, the form stays";
}

TEST(GameHandler, TheWaitingPatientRocksWithoutEnd) {
  Ward w;
  ASSERT_TRUE(w.load());
  auto* patient = w.obj("Ward/reception/WaitingPatient");
  auto* t0 = engine::tweenAt<engine::TweenRotation>(*patient, 0);
  auto* t1 = engine::tweenAt<engine::TweenRotation>(*patient, 1);
  t0->onFinished.addListener([] { game::GameHandler::_instance->waitingPatientTweenEnd(); });
  t1->onFinished.addListener([] { game::GameHandler::_instance->waitingPatientTweenEnd2(); });
  t0->PlayForward();
  w.seconds(0.5);
  for (int swing = 0; swing < 6; ++swing) {
    w.seconds(1);
    EXPECT_NE(t0->isPlaying(), t1->isPlaying()) << "swing " << swing;
  }
  EXPECT_TRUE(t0->isPlaying());
}

TEST(GameHandler, EachHandHolderShowsOnceAndTheMaskIndexOnlyHides) {
  Ward w;
  ASSERT_TRUE(w.load());
  auto& gh = *game::GameHandler::_instance;
  auto hand = [&](int i) { return w.shown("Ward/Hands/Hand" + std::to_string(i)); };
  gh.handHolderShow(0);
  EXPECT_TRUE(hand(0));
  EXPECT_FALSE(gh.pluckerCheck);
  gh.handHolderShow(3);
  EXPECT_FALSE(hand(0));
  EXPECT_TRUE(hand(3));
  gh.handHolderShow(0);  // a second time: only the others are hidden
  EXPECT_FALSE(hand(0));
  EXPECT_FALSE(hand(3));
  w.obj("Ward/Hands/Hand6")->setActive(true);
  w.obj("Ward/Hands/Hand2")->setActive(true);
  gh.handHolderShow(6);
  EXPECT_TRUE(hand(6)) << "index 6 keeps its own hand";
  EXPECT_FALSE(hand(2));
  EXPECT_TRUE(gh.scissorCleanerCheck && gh.bandageCheck && gh.iceBagCheck && gh.hotSandBagCheck);
  EXPECT_FALSE(gh.sprayCheck);

  gh.guideHolderClick(4);
  EXPECT_TRUE(w.shown("Ward/Guides/Guide4"));
  EXPECT_TRUE(w.obj("Ward/Guides/Guide4")->getComponent<engine::TweenPosition>()->isPlaying());
  gh.guideHolderClick(1);
  EXPECT_FALSE(w.shown("Ward/Guides/Guide4"));
  EXPECT_TRUE(w.shown("Ward/Guides/Guide1"));
}

TEST(GameHandler, TheEmergencyFollowsExactlyThreeSecondsAfterTheDoctorsWalk) {
  Ward w;
  ASSERT_TRUE(w.load());
  w.frames(1);
  game::ReceptionHandler::_instance->startTimer();
  game::GameHandler::_instance->doctoreTweenEnd();
  EXPECT_TRUE(w.e.log().contains("RECEPTION COMPLETE"));
  w.frames(179);
  EXPECT_TRUE(w.shown("Ward/reception"));
  EXPECT_FALSE(w.shown("Ward/emergency"));
  EXPECT_TRUE(w.shown("Ward/TimerDisplay/ReceptionTime"));
  w.frames(1);
  EXPECT_TRUE(w.shown("Ward/emergency"));
  EXPECT_FALSE(w.shown("Ward/reception"));
  EXPECT_FALSE(w.shown("Ward/TimerDisplay/ReceptionTime"));
  auto& tm = *game::TimeManager::_instance;
  EXPECT_EQ(tm.t, 120);
  EXPECT_EQ(tm.showText.get(), w.obj("Ward/emergency/EmergencyTime")->getComponent<engine::Text>());
  w.seconds(1);
  EXPECT_EQ(w.text("Ward/emergency/EmergencyTime"), "119");
}

TEST(TextGenerator, AutoFillTypesAFifthOfASecondALetterAndClosesTheFormOneSecondLater) {
  Ward w;
  w.characterIndex = 1;  // ANNA, 7, WEST: 4 + 1 + 4 letters, 0.2 x 9 + 1 = 2.8 s
  ASSERT_TRUE(w.load());
  w.frames(1);
  w.press("A");  // typed by hand before the reward: the routine starts the texts again
  game::TextGenerator::_instance->generateText();
  EXPECT_EQ(w.text("Ward/reception/Desk/FirstScreen/Name"), "");
  w.frames(12);
  EXPECT_EQ(w.text("Ward/reception/Desk/FirstScreen/Name"), "A");
  w.frames(36);
  EXPECT_EQ(w.text("Ward/reception/Desk/FirstScreen/Name"), "ANNA");
  EXPECT_EQ(w.text("Ward/reception/Desk/FirstScreen/Age"), "");
  w.frames(60);
  EXPECT_EQ(w.text("Ward/reception/Desk/FirstScreen/Age"), "7");
  EXPECT_EQ(w.text("Ward/reception/Desk/FirstScreen/DocName"), "WEST");
  EXPECT_EQ(w.desk().counterForName, 1) << "the desk's own counters are left as they were";
  w.frames(59);
  EXPECT_TRUE(w.shown("Ward/reception/Form"));
  w.frames(1);
  EXPECT_FALSE(w.shown("Ward/reception/Form"));
  EXPECT_TRUE(w.shown("Ward/reception/TokenMachine"));
}

TEST(WardRun, ClearingTheRunZeroesTheTreatmentCount) {
  Ward w;
  ASSERT_TRUE(w.load());
  game::GameHandler::toolCounter = 4;
  game::clearWardRunCounters();
  EXPECT_EQ(game::GameHandler::toolCounter, 0);
}

}  // namespace

namespace {

TEST(WardExit, BothExitsClearTheRunAndLetTheGameRunAgain) {
  struct Case {
    const char* method;
    const char* scene;
  } cases[] = {{"retry", "GamePlayReceptionAndEmergency"}, {"home", "MainMenu"}};
  for (const auto& c : cases) {
    ward_test::Ward w;
    ASSERT_TRUE(w.load());
    auto* exit = w.obj("Ward")->addComponent<game::WardExit>();
    w.frames(1);
    game::GameHandler::toolCounter = 3;
    w.e.setTimeScale(0);
    ASSERT_TRUE(w.e.callMethod(*exit, c.method));
    EXPECT_EQ(game::GameHandler::toolCounter, 0) << c.method;
    EXPECT_EQ(w.e.time().timeScale, 1) << c.method;
    w.frames(1);
    EXPECT_EQ(w.e.activeScene().name, c.scene);
  }
}

}  // namespace

namespace {

TEST(WardClasses, UnsetReferencesAreNamedErrorsNotCrashes) {
  engine::Engine e;
  testing_support::CodeScenes scenes{e};
  e.log().setEcho(false);
  game::GameHandler* gh = nullptr;
  game::FeeSubmission* desk = nullptr;
  scenes.add(4, "GamePlayReceptionAndEmergency", [&](engine::Engine& en) {
    gh = en.createObject("Ward")->addComponent<game::GameHandler>();
    desk = en.createObject("Desk")->addComponent<game::FeeSubmission>();
    en.createObject("Timer")->addComponent<game::TimeManager>();
    en.createObject("Reception")->addComponent<game::ReceptionHandler>();
  });
  ASSERT_TRUE(e.loadSceneNow("GamePlayReceptionAndEmergency"));
  for (int i = 0; i < 2; ++i) e.step({}, ward_test::kFrame);
  EXPECT_TRUE(
      e.log().contains("MissingReference: FeeSubmission.Customers (scene GamePlayReceptionAndEmergency)"));
  EXPECT_TRUE(e.log().contains("TimeManager: no shown object tagged \"Timer\""));
  EXPECT_TRUE(e.log().contains("MissingReference: ReceptionHandler.sm"));
  e.guard(gh, "test", [&] { gh->doctoreTweenEnd(); });
  for (int i = 0; i < 200; ++i) e.step({}, ward_test::kFrame);
  EXPECT_TRUE(e.log().contains("MissingReference: GameHandler.emergency"));
  e.guard(desk, "test", [&] { desk->InputFromKeyBoard(gh->hasGameObject() ? &gh->gameObject() : nullptr); });
  EXPECT_TRUE(e.log().contains("MissingReference: FeeSubmission.FirstScreen"));
  game::TimeManager::_instance->StartTimeCourtine(1, nullptr);
  for (int i = 0; i < 70; ++i) e.step({}, ward_test::kFrame);
  EXPECT_TRUE(e.log().contains("MissingReference: TimeManager.showText"));
}

}  // namespace
