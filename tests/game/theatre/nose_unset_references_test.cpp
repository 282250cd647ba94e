// The nose scene's pieces on a scene that leaves their references unset: each is a clear error
// naming the class and the field, and the frames go on.
#include <gtest/gtest.h>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "game/foundation/game_manager.h"
#include "game/theatre/nose_handler.h"
#include "game/theatre/nose_surgery.h"
#include "game/theatre/oxygen_mask_hit.h"
#include "game/treatments/removing_cuts.h"
#include "tests/game/theatre/surgery_fixture.h"
#include "tests/support/recorder.h"

namespace {

// A scene built in code holds the nose pieces with none of their references assigned, and the test
// checks that each gap is logged by class and field while the engine keeps stepping. Errors come
// first from ordinary frames and a collider contact, then from operation steps called by name. The
// log is read after each stage.
constexpr double kFrame = 1.0 / 60;

TEST(NoseScenePieces, UnsetReferencesAreNamedErrorsNotCrashes) {
  surgery_test::CodeSceneRig rig;
  engine::Engine& e = rig.e;
  testing_support::CodeScenes& scenes = rig.scenes;
  // Set by the scene builder below, so it is null until loadSceneNow has run that builder.
  game::NoseSurgery* screen = nullptr;
  scenes.add(5, "GamePlayNose", [&](engine::Engine& en) {
    en.createObject("GameManager")->addComponent<game::Game_Manager>();
    en.createObject("Handler")->addComponent<game::NoseHandler>();
    screen = en.createObject("Screen")->addComponent<game::NoseSurgery>();
    auto* nose = en.createObject("noseHit");
    nose->addComponent<engine::Collider2D>();
    nose->addComponent<game::OxygenMaskHit>();
    // The mask and noseHit are never moved, so their colliders meet where they are created and no
    // drag is needed. The object names matter, as they form the contact log line.
    en.createObject("1_OxygenMask")->addComponent<engine::Collider2D>();
    auto* cut = en.createObject("1");
    cut->addComponent<engine::Collider2D>();
    cut->addComponent<game::RemovingCuts>();
  });
  ASSERT_TRUE(e.loadSceneNow("GamePlayNose"));
  for (int i = 0; i < 5; ++i) e.step({}, kFrame);
  EXPECT_TRUE(e.log().contains("MissingReference: NoseHandler.noseSurgery (scene GamePlayNose)"));
  EXPECT_TRUE(e.log().contains("MissingReference: NoseSurgery.iodineOnFace (scene GamePlayNose)"));
  EXPECT_TRUE(e.log().contains("noseHit collide with 1_OxygenMask")) << "the contact line comes first";
  EXPECT_TRUE(e.log().contains("MissingReference: OxygenMaskHit.pointedHand (scene GamePlayNose)"));
  // Calling the steps directly reaches references that five frames, about 0.08 s, would not get
  // to.
  for (const char* step :
       {"EyeBlinkIn", "OxygenFadeIn", "PlayMarkerEffect", "GetIodineReady", "IodineOnFace",
        "FadeIodineOnNose", "TrayReturnWithInjection", "CutterReady", "clippers", "NoseSurgery_Zoom"}) {
    ASSERT_TRUE(e.callMethod(*screen, step)) << step;
  }
  EXPECT_TRUE(e.log().contains("MissingReference: NoseSurgery.eyeBlink (scene GamePlayNose)"));
  EXPECT_TRUE(e.log().contains("MissingReference: NoseSurgery.marker (scene GamePlayNose)"));
  EXPECT_TRUE(e.log().contains("MissingReference: NoseSurgery.noseHit (scene GamePlayNose)"));
  // More frames follow because a step may leave work for later, and that must not stop the engine
  // either.
  for (int i = 0; i < 5; ++i) e.step({}, kFrame);
}

}  // namespace
