// The hand operation on its real scene, through the headless driver: every drag of the
// end-to-end script follows a shown hint; the roll's bands, touched twice in one step or two in
// one stroke; and the hand pieces on a scene that leaves their references unset.
#include <gtest/gtest.h>

#include <string>

#include "apps/sim/driver.h"
#include "apps/sim/script.h"
#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/draw/ui_image.h"
#include "engine/motion/tween.h"
#include "game/foundation/game_manager.h"
#include "game/game_app.h"
#include "game/theatre/hand_handler.h"
#include "game/theatre/nose_drilling_hit.h"
#include "game/theatre/nose_surgery.h"
#include "game/treatments/bandag_wrap.h"
#include "game/treatments/hand_wrapping.h"
#include "tests/game/theatre/surgery_fixture.h"
#include "tests/support/recorder.h"

namespace {

constexpr const char* kScript = "hand_operation.play";
constexpr const char* kWrap = "Canvas/NoseSurgery/HandBandage";
constexpr double kFrame = 1.0 / 60;

// Boots the hand scene and gives short access to the wrapping pieces. Bands and guide hands are
// numbered from 1 in their object names, and each helper needs its object and component to exist.
struct HandTheatre : surgery_test::SurgeryScene {
  HandTheatre() : SurgeryScene("GamePlayHand") {}
  // Gives how much of the band is wrapped, from 0 for untouched to 1 for complete.
  float fill(int band) {
    return at(std::string(kWrap) + "/Bands/Band" + std::to_string(band))
        .getComponent<engine::Image>()
        ->fillAmount();
  }
  engine::Collider2D& bandBox(int band) {
    return *at(std::string(kWrap) + "/Bands/Band" + std::to_string(band)).getComponent<engine::Collider2D>();
  }
  game::bandagWrap& roll() {
    return *at(std::string(kWrap) + "/BandageRoll").getComponent<game::bandagWrap>();
  }
  // Asks about a guide hand, not a band, and is true only when its parents are active too.
  bool shown(int hand) {
    return at(std::string(kWrap) + "/WrapHands/Hand" + std::to_string(hand)).activeInHierarchy();
  }
};

TEST(HandSurgery, EveryDragOfTheOperationFollowsAShownHint) {
  HandTheatre t;
  ASSERT_TRUE(t.booted);
  int checked = 0;
  // The wrapper is needed because a failed assertion inside the helper leaves only the helper;
  // without it this test would go on with a half-played script.
  ASSERT_NO_FATAL_FAILURE(surgery_test::followEveryDrag(t, kScript, checked));
  // The sum is 1 + 30 + 7 + 2 + 1 + 4 = 45, so a helper that skipped drags could not pass
  // unnoticed.
  EXPECT_EQ(checked, 1 + 5 * 6 + 7 + 2 + 1 + 4)
      << "the mask, thirty strokes, five tools, the second clipper, two zoom tools, the needle, four bands";
}

// Two contacts within one step cannot be arranged reliably by a drag, so the handler is called
// twice with no frame between. The band must fill once, count once and move the guide on by one
// hand.
TEST(HandSurgery, ABandTouchedTwiceInOneStepFillsOnce) {
  HandTheatre t;
  ASSERT_TRUE(t.booted);
  std::string failure;
  ASSERT_TRUE(t.playUntil(kScript, "drag Canvas/NoseSurgery/HandBandage/BandageRoll", &failure)) << failure;
  engine::Collider2D& band = t.bandBox(1);
  t.roll().onTriggerEnter2D(band);
  t.roll().onTriggerEnter2D(band);
  // The band's collider is off before any frame has run, so the contact itself shuts out later
  // ones.
  EXPECT_FALSE(band.enabled());
  ASSERT_TRUE(t.play("wait 0.5\n")) << t.driver.failure();
  EXPECT_FLOAT_EQ(t.fill(1), 1);
  EXPECT_EQ(t.roll().counter, 1);
  EXPECT_FALSE(t.roll().check);
  // One wrapped band moves the guide from hand 1 to hand 2. Had the second contact counted as
  // well, the guide would have moved on to hand 3.
  EXPECT_FALSE(t.shown(1));
  EXPECT_TRUE(t.shown(2));
  EXPECT_FALSE(t.shown(3));
  // Later contacts with the wrapped band change nothing either.
  ASSERT_TRUE(t.play(
      "drag Canvas/NoseSurgery/HandBandage/BandageRoll to Canvas/NoseSurgery/HandBandage/Bands/Band1 hold\n"
      "wait 0.5\nrelease\nwait 1\n"))
      << t.driver.failure();
  // Rolling over band 1 again leaves the counter at 1 and does not start band 2.
  EXPECT_EQ(t.roll().counter, 1);
  EXPECT_FLOAT_EQ(t.fill(2), 0);
}

TEST(HandSurgery, TwoBandsRolledOverInOneStrokeBothFinish) {
  HandTheatre t;
  ASSERT_TRUE(t.booted);
  std::string failure;
  ASSERT_TRUE(t.playUntil(kScript, "drag Canvas/NoseSurgery/HandBandage/BandageRoll", &failure)) << failure;
  // The second band starts filling one step after the first.
  t.roll().onTriggerEnter2D(t.bandBox(1));
  // Four frames separate the two contacts, far less than the half second the previous test gives a
  // single band to fill. The second must neither stop the first nor be lost.
  ASSERT_TRUE(t.play("frames 4\n")) << t.driver.failure();
  t.roll().onTriggerEnter2D(t.bandBox(2));
  ASSERT_TRUE(t.play("wait 0.6\n")) << t.driver.failure();
  EXPECT_FLOAT_EQ(t.fill(1), 1);
  EXPECT_FLOAT_EQ(t.fill(2), 1);
  // Two bands counted put the guide on hand 3. The scene stays open, because the script wraps four
  // bands before it is done.
  EXPECT_EQ(t.roll().counter, 2);
  EXPECT_TRUE(t.shown(3));
  EXPECT_FALSE(t.shown(2));
  EXPECT_EQ(t.e().activeScene().name, "GamePlayHand");
}

TEST(HandSurgery, ABonePlateOnTheBoneSetsTheFlagAtOnceAndLeavesTheZoomUp) {
  // The hand's zoom offers no plate; one brought onto the bone still takes the hand scene's branch.
  HandTheatre t;
  ASSERT_TRUE(t.booted);
  std::string failure;
  ASSERT_TRUE(t.playUntil(kScript, "drag Canvas/NoseSurgeryZoom/Tray/Slot/1_BoneCutter", &failure))
      << failure;
  // The plate is built by hand under the name the real tool has in the foot scene, with a collider
  // for the contact and the position and rotation tweens of a tool.
  engine::GameObject* plate = t.e().createObject("3_BonePlatter");
  auto* box = plate->addComponent<engine::Collider2D>();
  plate->addComponent<engine::TweenPosition>();
  plate->addComponent<engine::TweenRotation>();
  t.at("Canvas/NoseSurgeryZoom/clipper").getComponent<game::NoseDrillingHit>()->onTriggerEnter2D(*box);
  EXPECT_TRUE(t.e().log().contains("clipper collide with 3_BonePlatter"));
  // Guards the next line: back() on an empty list is undefined.
  ASSERT_FALSE(t.e().log().lines().empty());
  EXPECT_EQ(t.e().log().lines().back().text, "bone");
  EXPECT_FALSE(t.e().log().contains("no bone"));
  // The flag is read with no frame run since the contact, so it has to be set inside the handler
  // and not by a scheduled step.
  EXPECT_TRUE(game::Game_Manager::Instance->isBackFromNoseSurgeryZoom);
  EXPECT_FALSE(box->enabled());
  // Waits long enough to catch a delayed close: after 2.5 s the zoom must still be up and the main
  // screen still hidden.
  ASSERT_TRUE(
      t.play("wait 2.5\n"
             "expect shown Canvas/NoseSurgeryZoom\n"
             "expect hidden Canvas/NoseSurgery\n"
             "expect field Managers Game_Manager Stack_Peek 12\n"))
      << t.driver.failure();
}

// The hand's pieces are created without their references. Each missing one must be named in the
// log while the rest of the work, such as filling and counting a band, still goes on.
TEST(HandScenePieces, UnsetReferencesAreNamedErrorsNotCrashes) {
  surgery_test::CodeSceneRig rig;
  engine::Engine& e = rig.e;
  testing_support::CodeScenes& scenes = rig.scenes;
  game::NoseSurgery* screen = nullptr;
  game::bandagWrap* roll = nullptr;
  engine::Collider2D* band = nullptr;
  scenes.add(8, "GamePlayHand", [&](engine::Engine& en) {
    en.createObject("GameManager")->addComponent<game::Game_Manager>();
    en.createObject("Handler")->addComponent<game::HandHandler>();
    en.createObject("Wrapping")->addComponent<game::HandWrapping>();
    screen = en.createObject("Screen")->addComponent<game::NoseSurgery>();
    roll = en.createObject("Roll")->addComponent<game::bandagWrap>();
    auto* b = en.createObject("Band");
    // The band gets what the roll works with: this tag, an image that starts empty so that the
    // fill has somewhere to go, and a collider to pass to the handler.
    b->tag = "wrap";
    b->addComponent<engine::Image>()->setFillAmount(0);
    band = b->addComponent<engine::Collider2D>();
  });
  ASSERT_TRUE(e.loadSceneNow("GamePlayHand"));
  for (int i = 0; i < 5; ++i) e.step({}, kFrame);
  EXPECT_TRUE(e.log().contains("MissingReference: HandHandler.handSurgery (scene GamePlayHand)"));
  ASSERT_TRUE(e.callMethod(*screen, "OnNextButtonPress"));
  EXPECT_TRUE(e.log().contains("MissingReference: HandWrapping.handBandage (scene GamePlayHand)"));
  // The roll without guide hands: each band still fills and is counted, the missing hands named.
  roll->onTriggerEnter2D(*band);
  for (int i = 0; i < 30; ++i) e.step({}, kFrame);
  // Thirty frames at 1/60 s are 0.5 s, enough for the band to fill. The count rises although the
  // hand list is empty, and the change from entry 0 to entry 1 is what logs the two missing hands.
  EXPECT_EQ(roll->counter, 1);
  EXPECT_TRUE(e.log().contains("bandagWrap.hand has no entry 0 (scene GamePlayHand)"));
  EXPECT_TRUE(e.log().contains("bandagWrap.hand has no entry 1 (scene GamePlayHand)"));
}

// Differs from the previous test in having no HandWrapping at all, so the error names the class's
// instance and not its handBandage field.
TEST(HandScenePieces, WithoutAHandWrappingTheEndIsANamedError) {
  surgery_test::CodeSceneRig rig;
  engine::Engine& e = rig.e;
  testing_support::CodeScenes& scenes = rig.scenes;
  game::NoseSurgery* screen = nullptr;
  scenes.add(8, "GamePlayHand", [&](engine::Engine& en) {
    en.createObject("GameManager")->addComponent<game::Game_Manager>();
    screen = en.createObject("Screen")->addComponent<game::NoseSurgery>();
  });
  ASSERT_TRUE(e.loadSceneNow("GamePlayHand"));
  e.step({}, kFrame);
  ASSERT_TRUE(e.callMethod(*screen, "OnNextButtonPress"));
  EXPECT_TRUE(e.log().contains("MissingReference: HandWrapping._instance (scene GamePlayHand)"));
}

}  // namespace
