// The foot and hand scenes: a tool of one screen touching the other screen's target (the
// operating screen's under the bone zoom, and the other way round) is only logged; the step state
// of both screens stays as it was.
#include <gtest/gtest.h>

#include <string>

#include "apps/sim/driver.h"
#include "apps/sim/script.h"
#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "game/foundation/game_manager.h"
#include "game/game_app.h"
#include "game/theatre/nose_drilling_hit.h"
#include "game/theatre/oxygen_mask_hit.h"
#include "tests/game/theatre/surgery_fixture.h"

namespace {

struct Theatre : surgery_test::SurgeryScene {
  explicit Theatre(const std::string& scene) : SurgeryScene(scene) {}
  engine::Collider2D& box(const std::string& path) {
    engine::GameObject* o = e().findByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->getComponent<engine::Collider2D>();
  }
};

struct Case {
  const char* scene;
  const char* script;
  const char* boneCutter;
};

TEST(LimbTheatres, AToolOnTheOtherScreensTargetIsOnlyLogged) {
  for (const Case c :
       {Case{"GamePlayFoot", "foot_operation.play", "Canvas/NoseSurgeryZoom/Tray/1_BoneCutter"},
        Case{"GamePlayHand", "hand_operation.play", "Canvas/NoseSurgeryZoom/Tray/Slot/1_BoneCutter"}}) {
    SCOPED_TRACE(c.scene);
    Theatre t(c.scene);
    ASSERT_TRUE(t.booted);
    // The zoom is up, its bone not yet turned; the operating screen waits under it.
    ASSERT_TRUE(t.playUntil(c.script, "tap Canvas/NoseSurgeryZoom/Bone")) << t.driver.failure();
    auto* zoomTarget =
        t.e().findByPath("Canvas/NoseSurgeryZoom/clipper")->getComponent<game::NoseDrillingHit>();
    auto* screenTarget = t.e().findByPath("Canvas/NoseSurgery/noseHit")->getComponent<game::OxygenMaskHit>();
    ASSERT_NE(zoomTarget, nullptr);
    ASSERT_NE(screenTarget, nullptr);
    // The operating screen's needle on the bone, the zoom's bone cutter on the patient's target.
    zoomTarget->onTriggerEnter2D(t.box("Canvas/NoseSurgery/Tray/Slot1/9_Stitches"));
    screenTarget->onTriggerEnter2D(t.box(c.boneCutter));
    EXPECT_TRUE(
        t.play("expect log \"clipper collide with 9_Stitches\"\n"
               "expect log \"noseHit collide with 1_BoneCutter\"\n"
               "wait 3\n"
               "expect shown Canvas/NoseSurgeryZoom\n"
               "expect hidden Canvas/NoseSurgery\n"
               "expect shown Canvas/NoseSurgeryZoom/pointer\n"
               "expect hidden Canvas/NoseSurgeryZoom/Tray\n"
               "expect field Canvas/NoseSurgery/Tray/Slot1/9_Stitches TweenPosition enabled false\n"
               "expect field Canvas/NoseSurgery/Tray/Slot1/9_Stitches UIDragObject enabled true\n"
               "expect field Canvas/NoseSurgery NoseSurgery checkNeedleindex 1\n"
               "expect field Canvas/NoseSurgery/Patient/Stitches Image fillAmount 0\n"
               "expect field Managers Game_Manager isBackFromNoseSurgeryZoom false\n"
               "expect field Canvas/NoseSurgeryZoom NoseSurgeryZoom boneClickCounter 0\n"
               "expect no-log \"MissingReference\"\n"))
        << t.driver.failure();
  }
}

}  // namespace
