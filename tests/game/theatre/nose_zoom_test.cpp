// The bone zoom of the nose scene, played through the headless driver up to the zoom: the
// operating screen waits under it with its state, the hand-back is seen once, late taps do
// nothing, and a tool of the operating screen on the bone only logs.
#include <gtest/gtest.h>

#include <string>

#include "apps/sim/driver.h"
#include "apps/sim/script.h"
#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/menu_manager.h"
#include "game/game_app.h"
#include "game/theatre/nose_drilling_hit.h"
#include "game/theatre/nose_surgery.h"
#include "game/theatre/nose_surgery_zoom.h"
#include "tests/game/theatre/surgery_fixture.h"

namespace {

constexpr const char* kScript = "nose_first_tools.play";

struct Zoom : surgery_test::SurgeryScene {
  Zoom() : SurgeryScene("GamePlayNose") {}
};

TEST(NoseSurgeryZoom, TheOperatingScreenWaitsUnderTheZoomAndSeesTheFlagOnce) {
  Zoom z;
  ASSERT_TRUE(z.booted);
  ASSERT_TRUE(z.playUntil(kScript, "tap Canvas/NoseSurgeryZoom/Bone")) << z.driver.failure();
  game::NoseSurgery* before = game::NoseSurgery::_instance.get();
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(game::Game_Manager::Instance->Stack_Peek, game::GameState::NoseSurgeryZoom);
  // The zoom hands back at once: the same screen object runs again with its step state.
  z.e()
      .findByPath("Canvas/NoseSurgeryZoom/clipper")
      ->getComponent<game::NoseDrillingHit>()
      ->BackToNoseSurgery();
  ASSERT_TRUE(
      z.play("frames 1\n"
             "expect shown Canvas/NoseSurgery\n"
             "expect hidden Canvas/NoseSurgeryZoom\n"
             "expect field Managers Game_Manager isBackFromNoseSurgeryZoom false\n"
             "expect field Canvas/NoseSurgery NoseSurgery clipperCount 2\n"))
      << z.driver.failure();
  EXPECT_EQ(game::NoseSurgery::_instance.get(), before);
  EXPECT_EQ(z.e().findByPath("Canvas/NoseSurgery")->getComponent<game::NoseSurgery>(), before);
  EXPECT_EQ(game::Game_Manager::Instance->Stack_Peek, game::GameState::NoseSurgery);
  // BackFromZoomScene 1.5 s later, once: the clippers' return schedules the needle once.
  ASSERT_TRUE(
      z.play("wait 1.4\n"
             "expect shown Canvas/NoseSurgery/Patient/OpenedIncision\n"
             "wait 0.2\n"
             "expect hidden Canvas/NoseSurgery/Patient/OpenedIncision\n"
             "wait 3\n"
             "expect shown Canvas/NoseSurgery/Tray/Slot1/9_Stitches\n"))
      << z.driver.failure();
  EXPECT_FALSE(before->isInvoking("BackFromZoomScene"));
}

TEST(NoseSurgeryZoom, AToolOfTheOperatingScreenOnTheBoneOnlyLogs) {
  Zoom z;
  ASSERT_TRUE(z.booted);
  ASSERT_TRUE(z.playUntil(kScript, "tap Canvas/NoseSurgeryZoom/Bone")) << z.driver.failure();
  engine::GameObject& clipper = *z.e().findByPath("Canvas/NoseSurgeryZoom/clipper");
  engine::GameObject& scalpel = *z.e().findByPath("Canvas/NoseSurgery/Tray/Slot1/6_Cutter");
  auto* box = scalpel.getComponent<engine::Collider2D>();
  ASSERT_NE(box, nullptr);
  clipper.getComponent<game::NoseDrillingHit>()->onTriggerEnter2D(*box);
  ASSERT_TRUE(
      z.play("expect log \"clipper collide with 6_Cutter\"\n"
             "expect shown Canvas/NoseSurgeryZoom/pointer\n"
             "expect hidden Canvas/NoseSurgeryZoom/Tray\n"
             "wait 3\n"
             "expect shown Canvas/NoseSurgeryZoom\n"))
      << z.driver.failure();
  EXPECT_FALSE(game::Game_Manager::Instance->isBackFromNoseSurgeryZoom);
}

}  // namespace
