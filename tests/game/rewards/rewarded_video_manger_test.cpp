// The reward dispatch by code, on the small code-built ward.
#include "game/rewards/rewarded_video_manger.h"

#include <gtest/gtest.h>

#include "tests/game/ward/ward_fixture.h"

namespace {

using ward_test::Ward;

// Stands in for a finished video: it puts a reward code where the dispatch reads it, in the sound
// manager's counter, and calls CompleteReward directly.
struct Rewards : Ward {
  bool grant(int code) {
    // Loads the ward only when no scene is active. A test may thus load and prepare it first, and
    // a second grant builds on the state left by the first.
    if (!e.activeScene().isValid() && !load()) return false;
    frames(1);
    game::PersistentSingleton<game::SoundManager>::Instance->watchVideoCounter = code;
    game::RewardedVideoManger::instance->CompleteReward();
    return true;
  }
  // The two lines bracket the dispatch, so finding both shows that it ran to its end and did not
  // stop inside a reward.
  [[nodiscard]] bool bothLogLines() {
    return e.log().contains("Complete Reward start") && e.log().contains("Complete Reward Complete");
  }
};

TEST(RewardedVideoManger, TheBoosterCodeStoresBoost) {
  Rewards w;
  ASSERT_TRUE(w.grant(5));
  EXPECT_EQ(w.e.settings().getInt(game::keys::Boost), 1);
  EXPECT_TRUE(w.bothLogLines());
}

TEST(RewardedVideoManger, TheAutoFillCodeStoresTheBoosterHidesItsButtonAndTypes) {
  Rewards w;
  ASSERT_TRUE(w.grant(6));
  EXPECT_EQ(w.e.settings().getInt(game::keys::ReceptionBooster), 1);
  EXPECT_FALSE(w.shown("Ward/reception/Booster"));
  // A quarter of a second is long enough for the first letter of the typed name and too short for
  // the second.
  w.seconds(0.25);
  EXPECT_EQ(w.text("Ward/reception/Desk/FirstScreen/Name"), "T");
  // Looks at the backend's text and not at the settings in memory, so a value that was set but not
  // saved would fail here.
  EXPECT_EQ(w.backend->primary.value_or("").find("ReceptionBooster") != std::string::npos, true)
      << "the booster is saved at once";
}

TEST(RewardedVideoManger, MoreTimeAtReceptionRestartsAt100AndHidesTheReceptionsPanel) {
  Rewards w;
  ASSERT_TRUE(w.load());
  // The panel is switched on first, or its being hidden afterwards would prove nothing.
  w.obj("Ward/reception/MoreTime")->setActive(true);
  ASSERT_TRUE(w.grant(9));
  EXPECT_EQ(game::ReceptionHandler::_instance->receptionActivityTime, 100);
  EXPECT_FALSE(w.shown("Ward/reception/MoreTime"));
  w.seconds(1);
  EXPECT_EQ(w.text("Ward/TimerDisplay/ReceptionTime"), "99");
}

TEST(RewardedVideoManger, MoreTimeAtTheEmergencyTouchesOnlyTheEmergency) {
  Rewards w;
  // Has to be set before load, which builds the ward from it.
  w.emergencyFirst = true;
  ASSERT_TRUE(w.load());
  w.obj("Ward/emergency/MoreTime")->setActive(true);
  // Both panels are on, so the code 9 reward must pick one: the emergency's goes off and the
  // reception's own flag stays set.
  w.obj("Ward/reception/MoreTime")->setActive(true);
  ASSERT_TRUE(w.grant(9));
  EXPECT_EQ(game::Emergency::_instance->emergencyActivityTime, 100);
  EXPECT_EQ(game::ReceptionHandler::_instance.get(), nullptr) << "the hidden reception was never created";
  EXPECT_FALSE(w.obj("Ward/emergency/MoreTime")->activeSelf());
  EXPECT_TRUE(w.obj("Ward/reception/MoreTime")->activeSelf());
  w.seconds(1);
  EXPECT_EQ(w.text("Ward/emergency/EmergencyTime"), "99");
}

TEST(RewardedVideoManger, CodesOfScreensNotHereAndUnknownCodesGrantNothing) {
  // Each code gets a fresh ward, so nothing stored for one can hide what another does.
  for (int code : {0, 2, 3, 10}) {
    Rewards w;
    ASSERT_TRUE(w.grant(code));
    EXPECT_TRUE(w.bothLogLines()) << code;
    for (const char* key : game::keys::allFixed) {
      if (std::string(key) == game::keys::CharacterIndex) continue;
      // The fallback of -1 tells a key that was never stored from one stored as 0.
      EXPECT_EQ(w.e.settings().getInt(key, -1), -1) << "code " << code << " stored " << key;
    }
    EXPECT_TRUE(w.shown("Ward/reception/Booster"));
    // 0.25 is the rate before any booster; code 7 would have doubled it to 0.5.
    EXPECT_FLOAT_EQ(game::PersistentSingleton<game::SoundManager>::Instance->sprayAlpha, 0.25f);
  }
}

TEST(RewardedVideoManger, TheEmergencyBoosterDoublesTheFourRatesEachTimeStoresTheKeyAndHidesItsButton) {
  Rewards w;
  w.emergencyFirst = true;
  ASSERT_TRUE(w.load());
  engine::GameObject* button = w.e.createObject("Booster", w.obj("Ward/emergency"));
  // The booster hides whatever button the emergency refers to, so the test supplies one of its
  // own.
  game::Emergency::_instance->boosterButton = button;
  auto& sm = *game::PersistentSingleton<game::SoundManager>::Instance;
  ASSERT_TRUE(w.grant(7));
  EXPECT_TRUE(w.bothLogLines());
  EXPECT_FLOAT_EQ(sm.shampooAlpha, 0.1f);
  EXPECT_FLOAT_EQ(sm.sprayAlpha, 0.5f);
  EXPECT_FLOAT_EQ(sm.iceAlpha, 0.5f);
  EXPECT_FLOAT_EQ(sm.sandAlpha, 0.5f);
  EXPECT_EQ(w.e.settings().getInt(game::keys::EmergencyBooster), 1);
  EXPECT_FALSE(button->activeSelf());
  // The second grant doubles the current rates, not the starting ones: shampoo goes 0.05, 0.1, 0.2
  // and sand 0.25, 0.5, 1.0.
  ASSERT_TRUE(w.grant(7));
  EXPECT_FLOAT_EQ(sm.shampooAlpha, 0.2f);
  EXPECT_FLOAT_EQ(sm.sandAlpha, 1.0f);
}

TEST(RewardedVideoManger, TheMediaOfferCodeOutsideTheMediaSceneUnlocksAndSaysWhatIsMissing) {
  Rewards w;
  w.e.settings().setInt(game::keys::Iodine, 1);
  ASSERT_TRUE(w.grant(8));
  EXPECT_EQ(w.e.settings().getInt(game::keys::Scissor), 1);
  EXPECT_TRUE(
      w.e.log().contains("MissingReference: MediaHandler._instance (scene GamePlayReceptionAndEmergency)"));
  EXPECT_TRUE(w.bothLogLines());
}

TEST(RewardedVideoManger, IsLoadedShowsTheWatchButtonOnlyWithAVideoReady) {
  Rewards w;
  ASSERT_TRUE(w.load());
  w.frames(1);
  EXPECT_TRUE(game::RewardedVideoManger::instance->IsLoaded());
  EXPECT_TRUE(w.e.log().contains("Check Load"));
  EXPECT_FALSE(w.shown("Ward/WatchVideo")) << "no advertising bridge here: no video";
  // Showing the panel stops game time, which the zero time scale records.
  game::RewardedVideoManger::instance->ShowPanel();
  EXPECT_EQ(w.e.time().timeScale, 0);
}

}  // namespace
