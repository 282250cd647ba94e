// The bone zoom of the nose scene, played through the headless driver up to the zoom: the
// operating screen waits under it with its state, the hand-back is seen once, late taps do
// nothing, and a tool of the operating screen on the bone only logs.
#include "game/theatre/nose_surgery_zoom.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "apps/sim/driver.h"
#include "apps/sim/script.h"
#include "engine/core/engine.h"
#include "engine/core/settings_store.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/menu_manager.h"
#include "game/game_app.h"
#include "engine/contacts/collider.h"
#include "game/theatre/nose_drilling_hit.h"
#include "game/theatre/nose_surgery.h"

namespace {

std::string readScript() {
  std::ifstream in(std::string(POCKET_TESTS_DIR) + "/e2e/nose_first_tools.play");
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct Zoom {
  game::GameApp app;
  sim::Driver driver;
  Zoom() : app(options()), driver(app, {}) {
    booted = app.boot();
    driver.frame();
  }
  static game::GameOptions options() {
    game::GameOptions o;
    o.settings = std::make_unique<engine::MemorySettingsBackend>();
    o.logToStderr = false;
    o.firstScene = "GamePlayNose";
    return o;
  }
  engine::Engine& e() { return app.engine(); }
  // Plays the end-to-end script up to (not including) the first line starting with `stop`.
  bool playUntil(const std::string& stop) {
    const sim::Script script = sim::parseScript(readScript());
    if (!script.error.empty()) return false;
    for (const auto& line : script.lines) {
      if (line.text.rfind(stop, 0) == 0) return true;
      if (!driver.runLine(line)) return false;
    }
    return false;
  }
  bool play(const std::string& text) {
    const sim::Script script = sim::parseScript(text);
    return script.error.empty() && driver.run(script);
  }
  bool booted = false;
};

TEST(NoseSurgeryZoom, TheOperatingScreenWaitsUnderTheZoomAndSeesTheFlagOnce) {
  Zoom z;
  ASSERT_TRUE(z.booted);
  ASSERT_TRUE(z.playUntil("tap Canvas/NoseSurgeryZoom/Bone")) << z.driver.failure();
  game::NoseSurgery* before = game::NoseSurgery::_instance.get();
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(game::Game_Manager::Instance->Stack_Peek, game::GameState::NoseSurgeryZoom);
  // The zoom hands back at once: the same screen object runs again with its step state.
  z.e().findByPath("Canvas/NoseSurgeryZoom/clipper")->getComponent<game::NoseDrillingHit>()->BackToNoseSurgery();
  ASSERT_TRUE(z.play("frames 1\n"
                     "expect shown Canvas/NoseSurgery\n"
                     "expect hidden Canvas/NoseSurgeryZoom\n"
                     "expect field Managers Game_Manager isBackFromNoseSurgeryZoom false\n"
                     "expect field Canvas/NoseSurgery NoseSurgery clipperCount 2\n"))
      << z.driver.failure();
  EXPECT_EQ(game::NoseSurgery::_instance.get(), before);
  EXPECT_EQ(z.e().findByPath("Canvas/NoseSurgery")->getComponent<game::NoseSurgery>(), before);
  EXPECT_EQ(game::Game_Manager::Instance->Stack_Peek, game::GameState::NoseSurgery);
  // BackFromZoomScene 1.5 s later, once: the clippers' return schedules the needle once.
  ASSERT_TRUE(z.play("wait 1.4\n"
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
  ASSERT_TRUE(z.playUntil("tap Canvas/NoseSurgeryZoom/Bone")) << z.driver.failure();
  engine::GameObject& clipper = *z.e().findByPath("Canvas/NoseSurgeryZoom/clipper");
  engine::GameObject& scalpel = *z.e().findByPath("Canvas/NoseSurgery/Tray/Slot1/6_Cutter");
  auto* box = scalpel.getComponent<engine::Collider2D>();
  ASSERT_NE(box, nullptr);
  clipper.getComponent<game::NoseDrillingHit>()->onTriggerEnter2D(*box);
  ASSERT_TRUE(z.play("expect log \"clipper collide with 6_Cutter\"\n"
                     "expect shown Canvas/NoseSurgeryZoom/pointer\n"
                     "expect hidden Canvas/NoseSurgeryZoom/Tray\n"
                     "wait 3\n"
                     "expect shown Canvas/NoseSurgeryZoom\n"))
      << z.driver.failure();
  EXPECT_FALSE(game::Game_Manager::Instance->isBackFromNoseSurgeryZoom);
}

}  // namespace
