// The menus around the nose operation on the real scene, through the headless driver: the rate
// pop-up only on the report that brings globalCounter to 2 and only while "RateUs" is 0; the back
// key in the bone zoom opens the quit pop-up over the zoom and "go on" returns to it; reward codes
// that find nothing to grant in this scene change nothing.
#include <gtest/gtest.h>

#include <string>

#include "apps/sim/driver.h"
#include "apps/sim/script.h"
#include "engine/core/engine.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/game_app.h"
#include "game/rewards/rewarded_video_manger.h"
#include "game/theatre/nose_surgery.h"
#include "tests/game/theatre/surgery_fixture.h"

namespace {

// The tests drive the pop-ups over the nose operation with scripted taps and back presses, then
// compare three things: what is shown, the top of the game manager's state stack, and the stored
// settings. Menus boots the scene with an optional RateUs value, and kStopThroughQuitPopUp is the
// common route to the first report. Tests that need the bone zoom play kScript up to the first tap
// on the bone instead. The reward test calls the video manager directly.
constexpr const char* kScript = "nose_first_tools.play";

struct Menus : surgery_test::SurgeryScene {
  // A negative rateUs stores nothing, so the key is absent at boot; 0 or more is written before
  // the boot, in time for the game manager to read it.
  explicit Menus(int rateUs = -1)
      : SurgeryScene("GamePlayNose", rateUs >= 0 ? surgery_test::StoredInts{{game::keys::RateUs, rateUs}}
                                                 : surgery_test::StoredInts{}) {}
  // A path that finds no object counts as not shown, unlike the fixture's at(), which throws.
  bool shown(const std::string& path) {
    engine::GameObject* o = e().findByPath(path);
    return o != nullptr && o->activeInHierarchy();
  }
};

// Back opens the quit pop-up and Yes leads to the report. That report takes globalCounter from 1
// to 2, the value at which the rate pop-up may come.
constexpr const char* kStopThroughQuitPopUp =
    "frames 1\n"
    "wait 1\n"
    "back\n"
    "frames 1\n"
    "tap SurgeryMenus/QuitPopUp/Card/Yes\n"
    "frames 1\n"
    "expect shown SurgeryMenus/Report\n";

TEST(NoseMenus, TheRatePopUpComesOnlyAtTheReportThatBringsTheCounterToTwoWhileRateUsIsZero) {
  struct Case {
    int rateUs;  // stored before the run; -1: absent (the game manager writes 0)
    bool pushed;
  };
  for (const Case& c : {Case{-1, true}, Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE("RateUs " + std::to_string(c.rateUs));
    Menus m(c.rateUs);
    ASSERT_TRUE(m.booted);
    ASSERT_TRUE(m.play(kStopThroughQuitPopUp)) << m.driver.failure();
    EXPECT_EQ(game::Game_Manager::Instance->globalCounter, 2);
    EXPECT_EQ(m.shown("SurgeryMenus/RateUs"), c.pushed);
    EXPECT_EQ(game::Game_Manager::Instance->Stack_Peek,
              c.pushed ? game::GameState::RateUs : game::GameState::NoseSurgery);
    if (c.pushed) {
      ASSERT_TRUE(m.play("tap SurgeryMenus/RateUs/Card/No\n")) << m.driver.failure();
    }
    // A second report in the same scene (counter 3) pushes nothing.
    game::NoseSurgery::_instance->BackToLevelSelection();
    EXPECT_EQ(game::Game_Manager::Instance->globalCounter, 3);
    EXPECT_FALSE(m.shown("SurgeryMenus/RateUs"));
    EXPECT_EQ(game::Game_Manager::Instance->Stack_Peek, game::GameState::NoseSurgery);
    EXPECT_EQ(m.e().settings().getInt(game::keys::RateUs), c.rateUs == 1 ? 1 : 0);
  }
}

TEST(NoseMenus, RateYesOpensTheListingReArmsTheBackKeyAndTheReportRetriesTheOperation) {
  Menus m;
  ASSERT_TRUE(m.booted);
  ASSERT_TRUE(m.play(kStopThroughQuitPopUp +
                     std::string("expect shown SurgeryMenus/RateUs\n"
                                 "back\n"
                                 "frames 1\n"
                                 "expect field Managers Game_Manager isBack false\n"
                                 "expect shown SurgeryMenus/RateUs\n"
                                 "tap SurgeryMenus/RateUs/Card/Yes\n"
                                 "expect log \"Open URL: https://pocket-clinic.example/store/rate\"\n"
                                 "expect hidden SurgeryMenus/RateUs\n"
                                 "expect shown SurgeryMenus/Report\n"
                                 "expect field Managers Game_Manager isBack true\n"
                                 "expect key RateUs 1\n"  // rated: the prompt is not asked again
                                 // The report's retry: the operation again from its start, a new count.
                                 "tap SurgeryMenus/Report/Card/Retry\n"
                                 "until scene GamePlayNose within 0.5\n"
                                 "frames 1\n"
                                 "expect hidden SurgeryMenus/Report\n"
                                 "expect shown SurgeryMenus/BackButton\n"
                                 "expect field Managers Game_Manager globalCounter 1\n"
                                 "expect text Canvas/TimerDisplay/NoseTime \"240\"\n"
                                 "wait 1.05\n"
                                 "expect text Canvas/TimerDisplay/NoseTime \"239\"\n")))
      << m.driver.failure();
}

TEST(NoseMenus, TheBackKeyInTheBoneZoomOpensTheQuitPopUpOverTheZoom) {
  Menus m;
  ASSERT_TRUE(m.booted);
  // Playback stops just before the tap on the bone, which leaves that tap for the end of the next
  // script, where it shows that the zoom takes input again.
  ASSERT_TRUE(m.playUntil(kScript, "tap Canvas/NoseSurgeryZoom/Bone")) << m.driver.failure();
  // Stack_Peek reads as a number here: 19 while the quit pop-up is on top, 12 once No has returned
  // to the zoom. The second back press must neither close the pop-up nor open another; it only
  // adds one log line.
  ASSERT_TRUE(
      m.play("expect shown Canvas/NoseSurgeryZoom\n"
             "back\n"
             "frames 1\n"
             "expect shown SurgeryMenus/QuitPopUp\n"
             "expect shown Canvas/NoseSurgeryZoom\n"
             "expect field Managers Game_Manager Stack_Peek 19\n"
             "back\n"
             "frames 1\n"
             "expect log-count \"Why am called ??? ->  \" 1\n"
             "tap SurgeryMenus/QuitPopUp/Card/No\n"
             "expect hidden SurgeryMenus/QuitPopUp\n"
             "expect shown Canvas/NoseSurgeryZoom\n"
             "expect hidden Canvas/NoseSurgery\n"
             "expect field Managers Game_Manager Stack_Peek 12\n"
             "tap Canvas/NoseSurgeryZoom/Bone\n"))
      << m.driver.failure();
  // Going on must leave game time at normal speed, or the operation would stand still or run at
  // the wrong pace.
  EXPECT_EQ(m.e().time().timeScale, 1.0);
}

TEST(NoseMenus, RewardCodesWithNothingToGrantHereChangeNothing) {
  Menus m;
  ASSERT_TRUE(m.booted);
  ASSERT_TRUE(m.play("frames 1\n")) << m.driver.failure();
  game::SoundManager& sound = *game::PersistentSingleton<game::SoundManager>::Instance;
  game::RewardedVideoManger& videos = *game::RewardedVideoManger::instance;
  // Code 2 before any second variant is on display; code 3 without a head surgery screen.
  for (int code : {2, 3}) {
    sound.watchVideoCounter = code;
    videos.CompleteReward();
  }
  ASSERT_TRUE(
      m.play("expect log \"Reward code 2: no locked tool on display; nothing granted\"\n"
             "expect log \"Complete Reward Complete\"\n"
             "expect log \"Reward code 3: no head surgery screen in this scene; nothing granted\"\n"
             "expect log \"Complete Reward Complete\"\n"))
      << m.driver.failure();
  for (const char* flag : {game::keys::Iodine, game::keys::Scissor, game::keys::Cutter, game::keys::Clipper,
                           game::keys::Stich, game::keys::BoneCutter, game::keys::Trimmer}) {
    // hasKey is stricter than reading a value: even a 0 written by the reward would fail here.
    EXPECT_FALSE(m.e().settings().hasKey(flag)) << flag;
  }
}

}  // namespace
