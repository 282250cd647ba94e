// The head scene's pieces on a scene that leaves their references unset: each is a clear error
// naming the class and the field, and the frames go on.
#include <gtest/gtest.h>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "game/foundation/game_manager.h"
#include "game/theatre/hair_transplant.h"
#include "game/theatre/hair_transplant_hit.h"
#include "game/theatre/head_handler.h"
#include "tests/game/theatre/surgery_fixture.h"
#include "tests/support/recorder.h"

namespace {

// Builds a scene in which none of the pieces gets its references assigned, runs it for five
// frames, then calls further methods of one piece by name. After each stage it looks in the
// engine's log for the MissingReference lines. The scene builder runs during loadSceneNow, so the
// captured screen pointer may be used only once that load has succeeded.
constexpr double kFrame = 1.0 / 60;

TEST(HeadScenePieces, UnsetReferencesAreNamedErrorsNotCrashes) {
  surgery_test::CodeSceneRig rig;
  engine::Engine& e = rig.e;
  testing_support::CodeScenes& scenes = rig.scenes;
  game::HairTransplant* screen = nullptr;
  scenes.add(6, "GamePlayHead", [&](engine::Engine& en) {
    en.createObject("GameManager")->addComponent<game::Game_Manager>();
    en.createObject("Handler")->addComponent<game::HeadHandler>();
    screen = en.createObject("Screen")->addComponent<game::HairTransplant>();
    auto* head = en.createObject("headHit");
    head->addComponent<engine::Collider2D>();
    head->addComponent<game::HairTransplantHit>();
    // Neither this object nor headHit is moved, so their colliders lie on the same spot and the
    // contact comes without any input.
    en.createObject("1_Marker")->addComponent<engine::Collider2D>();
  });
  ASSERT_TRUE(e.loadSceneNow("GamePlayHead"));
  for (int i = 0; i < 5; ++i) e.step({}, kFrame);
  EXPECT_TRUE(e.log().contains("MissingReference: HeadHandler.headSurgery (scene GamePlayHead)"));
  EXPECT_TRUE(e.log().contains("MissingReference: HairTransplant.iodineSpillOnHead (scene GamePlayHead)"));
  EXPECT_TRUE(e.log().contains("headHit collide with 1_Marker")) << "the contact line comes first";
  EXPECT_TRUE(e.log().contains("MissingReference: HairTransplantHit.hairPointer (scene GamePlayHead)"));
  // A true result means only that the method was found and called by name; what it ran into is
  // read from the log below.
  for (const char* step : {"OnTrayBackMarker", "TrimmerBackToTray", "IodineBackToTray", "NeedleBackToTray",
                           "headUpgradeWatchVideoButton", "DrillMachineAppearOnTray"}) {
    ASSERT_TRUE(e.callMethod(*screen, step)) << step;
  }
  EXPECT_TRUE(e.log().contains("MissingReference: HairTransplant.marker (scene GamePlayHead)"));
  EXPECT_TRUE(e.log().contains("MissingReference: watchVideoButtonHolder._instance (scene GamePlayHead)"));
  // Nothing is asserted after these frames: an exception escaping a step would fail the test.
  for (int i = 0; i < 5; ++i) e.step({}, kFrame);
}

}  // namespace
