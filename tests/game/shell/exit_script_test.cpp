// The exit dialog where a script cannot look: "yes" writes unsaved settings to storage before
// the game ends, and a scene without the dialog only flips the flag and plays the click.
#include "game/shell/exit_script.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/rewards/rewarded_video_manger.h"
#include "game/shell/animation_complete.h"
#include "game/shell/ui_handler.h"
#include "tests/game/foundation/foundation_fixture.h"

namespace {

using foundation_test::World;

// A main menu with the exit script, a click sound and a privacy control. The flag decides whether
// the script gets a dialog, which separates the two ways the back key is handled.
struct Menu : World {
  game::ExitScript* exit = nullptr;
  engine::AudioSource* click = nullptr;
  engine::GameObject* privacy = nullptr;
  explicit Menu(bool withPanel) {
    scenes.add(0, "MainMenu", [this, withPanel](engine::Engine& en) {
      auto root = en.makeDetachedObject("Root");
      click = en.createObject("Click", root.get())->addComponent<engine::AudioSource>();
      // Keeps the source silent at load, so that only the script can start it.
      click->playOnAwake = false;
      privacy = en.createObject("Privacy", root.get());
      exit = en.createObject("Exit", root.get())->addComponent<game::ExitScript>();
      exit->btn_sound = &click->gameObject();
      exit->PrivacyBtn = privacy;
      if (withPanel) {
        auto* panel = en.createObject("ExitPanel", root.get());
        panel->setActive(false);
        exit->exitPanel = panel;
      }
      en.attachRoot(root);
    });
    // A fatal assertion returns from its function, which a constructor does not allow, so a failed
    // load is only recorded here.
    EXPECT_TRUE(e.loadSceneNow("MainMenu"));
  }
};

TEST(ExitScript, YesSavesWhatWasNotSavedAndEndsTheGame) {
  Menu m(true);
  m.e.settings().setInt("Clipper", 1);  // changed, not yet saved
  // Confirms the starting point: storage is either still empty or holds no Clipper. Otherwise
  // finding it after the exit would prove nothing.
  ASSERT_FALSE(m.backend->primary && m.backend->primary->find("Clipper") != std::string::npos);
  // The argument presses the back key for this frame, which opens the dialog and sets isCheck.
  m.frame(true);
  EXPECT_TRUE(m.exit->isCheck);
  m.exit->yes();
  EXPECT_TRUE(m.e.quitRequested());
  ASSERT_TRUE(m.backend->primary.has_value());
  // The stored text is parsed back, so the check is on the value as a later start would read it,
  // and not on the settings still in memory.
  const auto stored = engine::SettingsStore::parse(*m.backend->primary);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->at("Clipper"), 1);
  // Saving also clears the changed mark, so nothing is left waiting to be written.
  EXPECT_FALSE(m.e.settings().dirty());
}

TEST(ExitScript, WithoutADialogTheBackKeyOnlyFlipsTheFlagAndClicks) {
  Menu m(false);
  m.frame(true);
  EXPECT_TRUE(m.exit->isCheck);
  EXPECT_FALSE(m.privacy->activeSelf()) << "the privacy control hides while the flag is set";
  // A second press undoes the first: the flag clears and the privacy control returns.
  m.frame(true);
  EXPECT_FALSE(m.exit->isCheck);
  EXPECT_TRUE(m.privacy->activeSelf());
  // An absent dialog is an accepted setup for this script, so unlike other unset references it
  // leaves no log line.
  EXPECT_FALSE(m.e.log().contains("MissingReference: ExitScript.exitPanel"));
  EXPECT_FALSE(m.e.quitRequested());
}

// The special offer's reward: the next tool for good (none when all six are), the
// congratulation shown and the offer hidden.
TEST(ExitScript, RewardCode4UnlocksTheNextToolAndCongratulates) {
  // The second round has every tool in the unlock order set, so there is nothing left to give, yet
  // the panels must still change.
  for (bool allUnlocked : {false, true}) {
    World w;
    game::ExitScript* exit = nullptr;
    game::RewardedVideoManger* rewards = nullptr;
    w.scenes.add(0, "MainMenu", [&](engine::Engine& en) {
      auto root = en.makeDetachedObject("Root");
      en.createObject("Sound", root.get())->addComponent<game::SoundManager>();
      rewards = en.createObject("Rewards", root.get())->addComponent<game::RewardedVideoManger>();
      exit = en.createObject("Exit", root.get())->addComponent<game::ExitScript>();
      auto* offer = en.createObject("Offer", root.get());
      auto* congrats = en.createObject("Congrats", root.get());
      congrats->setActive(false);
      exit->specialOfferPanel = offer;
      exit->congratsPanel = congrats;
      en.attachRoot(root);
    });
    // With the first two tools owned, Cutter is the next one the reward can unlock.
    for (const char* key : {game::keys::Iodine, game::keys::Scissor}) w.e.settings().setInt(key, 1);
    if (allUnlocked) {
      for (const char* key : game::keys::nextToolOrder) w.e.settings().setInt(key, 1);
    }
    ASSERT_TRUE(w.e.loadSceneNow("MainMenu"));
    w.frame();
    // Starting the video only records what is owed: code 4 in the counter and the shown flag.
    // CompleteReward later reads that code, so the order of the two calls matters.
    exit->watchVideoSpecialOffer();
    EXPECT_EQ(game::PersistentSingleton<game::SoundManager>::Instance->watchVideoCounter, 4);
    EXPECT_TRUE(rewards->RVshown);
    // The whole map is compared, so a reward that wrote any other key, or wrote one when all tools
    // are owned, would fail.
    const auto before = w.e.settings().values();
    rewards->CompleteReward();
    auto expected = before;
    if (!allUnlocked) expected[game::keys::Cutter] = 1;
    EXPECT_EQ(w.e.settings().values(), expected) << (allUnlocked ? "all unlocked" : "Cutter next");
    EXPECT_TRUE(exit->congratsPanel->activeSelf());
    EXPECT_FALSE(exit->specialOfferPanel->activeSelf());
  }
}

TEST(animationComplete, CompleteOpensTheLevelCompleteWindowFiveSecondsLater) {
  World w;
  engine::GameObject* win = nullptr;
  game::animationComplete* events = nullptr;
  w.scenes.add(0, "GamePlayMedia", [&](engine::Engine& en) {
    auto root = en.makeDetachedObject("Root");
    auto* hud = en.createObject("Hud", root.get())->addComponent<game::UiHandler>();
    win = en.createObject("LevelWin", root.get());
    win->setActive(false);
    auto* rate = en.createObject("RateUs", root.get());
    rate->setActive(false);
    hud->levelWinPanel = win;
    hud->rateUsPanel = rate;
    hud->watchBackKey = false;
    events = en.createObject("Presentation", root.get())->addComponent<game::animationComplete>();
    en.attachRoot(root);
  });
  w.e.settings().setInt(game::keys::rate, 1);  // rated: the level-complete window, no rate window first
  ASSERT_TRUE(w.e.loadSceneNow("GamePlayMedia"));
  w.frame();
  events->complete();
  w.frames(299);
  EXPECT_FALSE(win->activeSelf());
  w.frames(2);
  EXPECT_TRUE(win->activeSelf());
}

}  // namespace
