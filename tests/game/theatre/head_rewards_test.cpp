// Reward codes in the head scene: 3 frees the locked tool on display, 9 restarts the countdown.
#include <gtest/gtest.h>

#include <string>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/draw/ui_text.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/rewards/rewarded_video_manger.h"
#include "game/theatre/head_handler.h"
#include "tests/game/theatre/head_scene.h"

namespace {

using head_test::HeadScene;
using head_test::kScreen;
using head_test::kTray;

// The tests boot a fresh head scene, wait until a chosen tool is on the tray, and then deliver a
// reward without playing a video: the code goes into the sound manager's watchVideoCounter and
// CompleteReward acts on it. The code must be stored before that call, and the scene must exist
// before either, because both objects are reached through static instances. Effects are then read
// from the stored flags, the log and the scene objects.
void grant(HeadScene& h, int code) {
  game::PersistentSingleton<game::SoundManager>::Instance->watchVideoCounter = code;
  game::RewardedVideoManger::instance->CompleteReward();
}

TEST(HeadRewards, Code3FreesTheLockedToolOnDisplayOnly) {
  HeadScene h;
  const std::string trimmer2 = kTray + "/Trimmer2/2_Trimmer";
  h.trayWith(kTray + "/Marker/1_Marker");
  h.run("drag " + kTray + "/Marker/1_Marker to " + kScreen + "/headHit");
  h.trayWith(trimmer2);
  grant(h, 3);
  EXPECT_TRUE(h.e().log().contains("Complete Reward Complete"));
  EXPECT_EQ(h.app.settings().getInt(game::keys::Trimmer), 1);
  // The fallback of -1 tells an absent key from a stored 0, so this holds only if the other flags
  // were never written.
  for (const char* other : {game::keys::Iodine, game::keys::Scissor, game::keys::Cutter, game::keys::Stich}) {
    EXPECT_EQ(h.app.settings().getInt(other, -1), -1) << other;
  }
  EXPECT_FALSE(h.shown(trimmer2 + "/Lock"));
  EXPECT_TRUE(h.obj(trimmer2).getComponent<engine::Collider2D>()->enabled());
  EXPECT_EQ(h.image(trimmer2).sprite.str(), "up_trimmer") << "in the better tool's picture";
  EXPECT_EQ(h.image(kTray + "/Iodine2/3_Iodine").sprite.str(), "head_iodine_gold") << "not on display";
  // shown() also needs every parent active, so it is false here because the iodine itself is
  // hidden. The lock's own activeSelf() is what proves it was not opened.
  EXPECT_FALSE(h.shown(kTray + "/Iodine2/3_Iodine/Lock")) << "hidden with its tool";
  EXPECT_TRUE(h.obj(kTray + "/Iodine2/3_Iodine/Lock").activeSelf()) << "still locked";
  // The freed trimmer works at once.
  h.run("drag " + trimmer2 + " to " + kScreen + "/skin");
  EXPECT_GE(h.until([&] { return h.shown(trimmer2 + "/HairParticles2"); }, 2), 0);
}

TEST(HeadRewards, Code3FreesTheIodineWithItsPouringPicture) {
  // The stored trimmer flag lets the script use the second trimmer without a reward, so the single
  // grant below falls on the iodine.
  HeadScene h({{game::keys::Trimmer, 1}});
  const std::string iodine2 = kTray + "/Iodine2/3_Iodine";
  h.trayWith(kTray + "/Marker/1_Marker");
  h.run("drag " + kTray + "/Marker/1_Marker to " + kScreen + "/headHit");
  h.trayWith(kTray + "/Trimmer2/2_Trimmer");
  h.run("drag " + kTray + "/Trimmer2/2_Trimmer to " + kScreen + "/skin");
  h.trayWith(iodine2);
  grant(h, 3);
  EXPECT_EQ(h.app.settings().getInt(game::keys::Iodine), 1);
  EXPECT_EQ(h.image(iodine2).sprite.str(), "up_iodine");
  // The pour swaps the bottle's image, so the reward must replace the screen's two stored sprites
  // as well as the picture now on display.
  EXPECT_EQ(h.screen().iodineSprite2.str(), "up_iodine_slanted");
  EXPECT_EQ(h.screen().iodineSpriteDefault2.str(), "up_iodine");
  h.run("drag " + iodine2 + " to " + kScreen + "/skin");
  EXPECT_GE(h.until([&] { return h.image(iodine2).sprite.str() == "up_iodine_slanted"; }, 2), 0)
      << "it pours";
}

TEST(HeadRewards, Code3WithNoLockedToolOnDisplayGrantsNothing) {
  HeadScene h;
  h.trayWith(kTray + "/Marker/1_Marker");
  grant(h, 3);
  EXPECT_TRUE(h.e().log().contains("Reward code 3: no locked head tool on display; nothing granted"));
  for (const char* flag : {game::keys::Iodine, game::keys::Scissor, game::keys::Cutter, game::keys::Stich,
                           game::keys::Trimmer}) {
    EXPECT_EQ(h.app.settings().getInt(flag, -1), -1) << flag;
  }
}

TEST(HeadRewards, Code9RestartsTheHeadCountdownAt100) {
  HeadScene h;
  // Running down to 85 first means the 100 read below can only come from the reward.
  h.run("until text Canvas/TimerDisplay/HeadTime \"85\" within 6");
  h.obj("Canvas/MoreTimePanel").setActive(true);
  grant(h, 9);
  EXPECT_EQ(game::HeadHandler::_instance->headSurgeryTime, 100);
  EXPECT_FALSE(h.shown("Canvas/MoreTimePanel"));
  // One second plus three frames at 60 per second: reaching 99 proves the countdown is ticking
  // again.
  h.run("until text Canvas/TimerDisplay/HeadTime \"99\" within 1.05");
}

TEST(HeadRewards, TheMoreTimeWatchControlStoresCode9) {
  HeadScene h;
  h.obj("Canvas/MoreTimePanel").setActive(true);
  h.run("frames 1\ntap Canvas/MoreTimePanel/Card/Watch");
  EXPECT_EQ(game::PersistentSingleton<game::SoundManager>::Instance->watchVideoCounter, 9);
  EXPECT_TRUE(game::RewardedVideoManger::instance->RVshown);
}

}  // namespace
