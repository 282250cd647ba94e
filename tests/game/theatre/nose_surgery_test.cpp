// The nose operating screen on its real scene, played through the headless driver: every drag
// of the end-to-end script follows a shown hint; the second iodine bottle; a step scheduled again
// while pending runs once; wrong tools only log (the patient pictures: operating_patient_test.cpp).
#include "game/theatre/nose_surgery.h"

#include <gtest/gtest.h>

#include <string>

#include "apps/sim/driver.h"
#include "apps/sim/script.h"
#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/draw/ui_image.h"
#include "engine/draw/ui_text.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/game_app.h"
#include "tests/game/theatre/surgery_fixture.h"

namespace {

constexpr const char* kScreen = "Canvas/NoseSurgery";
constexpr const char* kScript = "nose_first_tools.play";

struct Theatre : surgery_test::SurgeryScene {
  explicit Theatre(int selectedPatient = 0)
      : SurgeryScene("GamePlayNose",
                     selectedPatient != 0
                         ? surgery_test::StoredInts{{game::keys::SelectedPatient, selectedPatient}}
                         : surgery_test::StoredInts{}) {}
};

TEST(NoseSurgery, EveryDragOfTheOperationFollowsAShownHint) {
  Theatre t;
  ASSERT_TRUE(t.booted);
  int checked = 0;
  ASSERT_NO_FATAL_FAILURE(surgery_test::followEveryDrag(t, kScript, checked));
  EXPECT_EQ(checked, 1 + 5 * 6 + 7 + 3 + 1)
      << "the mask, thirty strokes, five tools, the second clipper, three zoom tools, the needle";
}

TEST(NoseSurgery, TheSecondIodineBottlePoursItsOwnSpillAndGoesBack) {
  Theatre t;
  ASSERT_TRUE(t.booted);
  std::string failure;
  ASSERT_TRUE(t.playUntil(kScript, "drag Canvas/NoseSurgery/Tray/Slot1/3_Iodine", &failure)) << failure;
  // Unlocked: the tool-lock display would do this.
  engine::GameObject& second = t.at("Canvas/NoseSurgery/Tray/Slot2/3_Iodine");
  second.getComponent<engine::Collider2D>()->setEnabled(true);
  t.at("Canvas/NoseSurgery/Tray/Slot2/3_Iodine/Lock").setActive(false);
  ASSERT_TRUE(
      t.play("drag Canvas/NoseSurgery/Tray/Slot2/3_Iodine to Canvas/NoseSurgery/noseHit\n"
             "expect log \"noseHit collide with 3_Iodine\"\n"
             "until log \"yes\" within 1\n"
             "expect log \"2\"\n"
             "expect field Canvas/NoseSurgery/Tray/Slot2/3_Iodine Image sprite iodine_bottle_gold_tilted\n"
             "wait 0.5\n"))
      << t.driver.failure();
  auto* screen = t.at(kScreen).getComponent<game::NoseSurgery>();
  EXPECT_EQ(screen->checkIindex, 2);
  EXPECT_GT(t.at("Canvas/NoseSurgery/Tray/Slot2/3_Iodine/Spill").localScale.x, 0.2f);
  ASSERT_TRUE(t.play("wait 4\n")) << t.driver.failure();
  EXPECT_EQ(second.getComponent<engine::Image>()->sprite.value, "iodine_bottle_gold");
  EXPECT_NEAR(second.localPosition.x, 0, 1);
  EXPECT_NEAR(second.localPosition.y, 0, 1);
  EXPECT_NEAR(t.at("Canvas/NoseSurgery/Tray/Slot2/3_Iodine/Spill").localScale.x, 0, 0.01);
  // The first bottle was never touched.
  engine::GameObject& first = t.at("Canvas/NoseSurgery/Tray/Slot1/3_Iodine");
  EXPECT_EQ(first.getComponent<engine::Image>()->sprite.value, "iodine_bottle");
  EXPECT_EQ(t.at("Canvas/NoseSurgery/Tray/Slot1/3_Iodine/Spill").localScale.x, 0);
  EXPECT_FALSE(t.e().log().contains("IodineBackToState"));  // no error naming the first bottle's steps
  ASSERT_TRUE(t.play("until shown Canvas/NoseSurgery/Tray/Slot1/4_Scissor within 3\n")) << t.driver.failure();
}

TEST(NoseSurgery, AStepScheduledAgainWhileItIsPendingRunsOnce) {
  Theatre t;
  ASSERT_TRUE(t.booted);
  auto* screen = t.at(kScreen).getComponent<game::NoseSurgery>();
  screen->invoke("EyeyBlinkOut", 0.2);
  screen->EyeyBlinkOut();  // runs now and drops the pending call
  EXPECT_FALSE(screen->isInvoking("EyeyBlinkOut"));
  EXPECT_TRUE(screen->isInvoking("EyeBlinkIn"));
  // The marker's return scheduled twice: the tray leaves once and the iodine comes once.
  screen->invoke("TrayReverse", 0.1);
  screen->invoke("TrayReverse", 0.3);
  ASSERT_TRUE(t.play("wait 0.5\n")) << t.driver.failure();
  EXPECT_TRUE(screen->isInvoking("GetIodineReady"));
  screen->GetIodineReady();
  EXPECT_FALSE(screen->isInvoking("GetIodineReady"));
}

TEST(NoseSurgery, ToolsOnTheWrongTargetOnlyLog) {
  Theatre t;
  ASSERT_TRUE(t.booted);
  // The cut-removal scissor is no tool of the patient's target: logged, still in the hand.
  t.at("Canvas/NoseSurgery/Cleaning").setActive(true);
  ASSERT_TRUE(
      t.play("drag Canvas/NoseSurgery/Cleaning/4_ScissorForRemovingCuts to Canvas/NoseSurgery/noseHit hold\n"
             "expect log \"noseHit collide with 4_ScissorForRemovingCuts\"\n"
             "expect field Canvas/NoseSurgery/Cleaning/4_ScissorForRemovingCuts UIDragObject enabled true\n"
             "expect field Canvas/NoseSurgery/Cleaning/4_ScissorForRemovingCuts BoxCollider2D enabled true\n"
             "expect shown Canvas/NoseSurgery/pointedHand\n"
             "release\n"
             "wait 2\n"))
      << t.driver.failure();
  engine::GameObject& scissors = t.at("Canvas/NoseSurgery/Cleaning/4_ScissorForRemovingCuts");
  EXPECT_NEAR(scissors.localPosition.x, 240, 2) << "sprung back to its place";
  EXPECT_NEAR(scissors.localPosition.y, -250, 2);
  EXPECT_EQ(game::Game_Manager::Instance->countcuts, 0);
}

}  // namespace
