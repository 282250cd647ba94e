#pragma once
// The scar operation as the player meets it: its screen in a small host scene (a stand-in level
// map, the quit pop-up), real drags through the headless driver, game time stepped frame by frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "apps/sim/driver.h"
#include "apps/sim/script.h"
#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/draw/ui_image.h"
#include "game/foundation/game_manager.h"
#include "game/game_app.h"
#include "game/theatre/scar_surgery.h"

namespace scar_test {

inline constexpr const char* kHostScene = "ScarSurgeryFixture";
inline constexpr int kHostIndex = 98;  // an index the build list leaves free
inline const std::string kScreen = "Canvas/ScarSurgery";
inline const std::string kTray = kScreen + "/Tray";
inline const std::string kPimpleOne = kScreen + "/pimpleOne", kPimpleTwo = kScreen + "/pimpleTwo";

inline game::GameOptions hostOptions() {
  game::GameOptions o;
  o.settings = std::make_unique<engine::MemorySettingsBackend>();
  o.logToStderr = false;
  o.firstScene = kHostScene;
  return o;
}

struct ScarScene {
  game::GameApp app{hostOptions()};
  sim::Driver driver{app, {}};

  // Boots the host and opens the operation from the stand-in map, as its level control does.
  explicit ScarScene(bool open = true) {
    if (app.engine().buildList().byName(kHostScene) == nullptr) app.engine().buildList().add(kHostIndex, kHostScene);
    EXPECT_TRUE(app.boot());
    driver.frame();
    if (open) run("until shown Canvas/Map/LevelThree within 1\ntap Canvas/Map/LevelThree\nwait 0.8");
  }

  engine::Engine& e() { return app.engine(); }
  [[nodiscard]] double now() { return e().time().time; }
  void run(const std::string& lines) { ASSERT_TRUE(driver.run(sim::parseScript(lines))) << driver.failure(); }
  engine::GameObject& obj(const std::string& path) {
    engine::GameObject* o = e().findByPath(path);
    if (o == nullptr) throw std::runtime_error("no object " + path);
    return *o;
  }
  bool shown(const std::string& path) { return obj(path).activeInHierarchy(); }
  float alpha(const std::string& path) { return obj(path).getComponent<engine::Image>()->fadeAlpha(); }
  game::ScarSurgery& screen() { return *obj(kScreen).getComponent<game::ScarSurgery>(); }
  game::Game_Manager& manager() { return *game::Game_Manager::Instance; }
  // Steps frames until done() holds; the game time it took, or -1 after maxSeconds.
  double until(const std::function<bool()>& done, double maxSeconds) {
    const double from = now();
    while (!done()) {
      if (now() - from > maxSeconds) return -1;
      driver.frame();
    }
    return now() - from;
  }
  // Drags a tool of the tray onto a target and lets the contact land.
  void drag(const std::string& tool, const std::string& target) {
    run("drag " + kTray + "/" + tool + " to " + kScreen + "/" + target + "\nwait 0.1");
  }
  // Waits until the tool can be taken (its handling on, resting on the shown tray).
  void ready(const std::string& tool, double maxSeconds = 20) {
    engine::GameObject& t = obj(kTray + "/" + tool);
    const auto takeable = [&] {
      const auto* box = t.getComponent<engine::Collider2D>();
      return t.activeInHierarchy() && box->enabled() && !trayMoving();
    };
    ASSERT_GE(until(takeable, maxSeconds), 0) << tool << " never became takeable";
  }
  bool trayMoving();
};

}  // namespace scar_test
