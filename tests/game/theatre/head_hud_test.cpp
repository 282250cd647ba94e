// The level HUD in the head scene: its fail window's retry and home both end the run with every
// run counter back at 0, and the freed tools stay free across the reload.
#include <gtest/gtest.h>

#include <string>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "game/foundation/stored_keys.h"
#include "game/treatments/bandage.h"
#include "game/treatments/fading_tools.h"
#include "game/treatments/hands_holder.h"
#include "game/ward/game_handler.h"
#include "tests/game/theatre/head_scene.h"

namespace {

using head_test::HeadScene;
using head_test::kTray;

// These counters are static, so they outlive a scene and a reload does not reset them by itself.
// Giving each a value other than 0 makes a missed reset visible.
void dirtyRunCounters() {
  game::GameHandler::toolCounter = 6;
  game::spray::sprayCounter = 3;
  game::bandage::bandageCounter = 2;
  game::HandsHolder::PluckerHandCounter = 4;
}

// The name of the button used is added to each failure, as the same checks run for both exits.
void expectRunCountersCleared(const std::string& exit) {
  EXPECT_EQ(game::GameHandler::toolCounter, 0) << exit;
  EXPECT_EQ(game::spray::sprayCounter, 0) << exit;
  EXPECT_EQ(game::bandage::bandageCounter, 0) << exit;
  EXPECT_EQ(game::HandsHolder::PluckerHandCounter, 0) << exit;
}

TEST(HeadHud, TheFailWindowsRetryAndHomeClearTheRunCounters) {
  struct Case {
    std::string button, scene;
  };
  for (const Case& c : {Case{"Retry", "GamePlayHead"}, Case{"Home", "MainMenu"}}) {
    HeadScene h({{game::keys::Scissor, 1}});
    // With no ad to offer, the run goes straight to the fail window. The limit of 92 s covers the
    // 90 s countdown with a little to spare.
    h.run("ads fill off\nuntil shown LevelHud/LevelFail within 92");
    EXPECT_FALSE(h.shown("Canvas/MoreTimePanel")) << "no video, no more time";
    dirtyRunCounters();
    h.run("tap LevelHud/LevelFail/Window/" + c.button + "\nuntil scene " + c.scene + " within 0.2\nframes 2");
    expectRunCountersCleared(c.button);
    EXPECT_EQ(h.e().time().timeScale, 1) << c.button;
    // Retry returns to the head scene, so the timer must be full again and the tools are checked
    // there; Home has none to look at.
    if (c.scene == "GamePlayHead") {
      h.run("expect hidden LevelHud/LevelFail\nexpect text Canvas/TimerDisplay/HeadTime \"90\"");
      EXPECT_TRUE(h.obj(kTray + "/Scissor2/4_Scissor").getComponent<engine::Collider2D>()->enabled());
      // Only the scissor's flag was stored, so the iodine's lock must still be on; the reload must
      // not free everything.
      EXPECT_TRUE(h.obj(kTray + "/Iodine2/3_Iodine/Lock").activeSelf());
      EXPECT_FALSE(h.obj(kTray + "/Scissor2/4_Scissor/Lock").activeSelf());
    }
  }
}

TEST(HeadHud, PauseStopsTheCountdownAndTheDragsUntilResume) {
  HeadScene h;
  h.run("wait 1\ntap LevelHud/PauseButton\nexpect shown LevelHud/Pause");
  EXPECT_EQ(h.e().time().timeScale, 0);
  const std::string marker = kTray + "/Marker/1_Marker";
  const engine::Vec3 home = h.obj(marker).localPosition;
  // One second of play leaves 89 on the timer, and it must still read 89 after two more seconds
  // under the pause.
  h.run("drag " + marker +
        " to Canvas/HairTransplant/headHit\nwait 2\nexpect text Canvas/TimerDisplay/HeadTime \"89\"");
  EXPECT_EQ(h.obj(marker).localPosition.y, home.y) << "the pause window takes the finger";
  h.run("tap LevelHud/Pause/Window/Resume\nexpect hidden LevelHud/Pause");
  EXPECT_EQ(h.e().time().timeScale, 1);
  // The same drag now reaches the head, which shows that the pause was what stopped it before.
  h.run("drag " + marker + " to Canvas/HairTransplant/headHit\nexpect log \"headHit collide with 1_Marker\"");
}

}  // namespace
