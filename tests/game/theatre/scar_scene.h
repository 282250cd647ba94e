#pragma once
// The scar operation as the player meets it: the hub scene with the level keys that open the map's
// third level area, real taps and drags through the headless driver, game time stepped frame by frame.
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

inline const std::string kScreen = "Screens/ScarSurgery";
inline const std::string kMap = "Screens/LevelSelectionScene";
inline const std::string kTray = kScreen + "/Tray";
inline const std::string kPimpleOne = kScreen + "/pimpleOne", kPimpleTwo = kScreen + "/pimpleTwo";

inline game::GameOptions hostOptions() {
  game::GameOptions o;
  o.settings = std::make_unique<engine::MemorySettingsBackend>();
  o.logToStderr = false;
  o.firstScene = "Hub";
  return o;
}

// The keys before the third level area's: the first three levels and both mini games are done.
inline const char* const kKeysBefore[] = {"levelTwo", "levelTwoSurgery", "levelThree", "levelThreeSurgery"};

struct ScarScene {
  game::GameApp app{hostOptions()};
  sim::Driver driver{app, {}};

  // Boots the hub, plays to the map and (open) opens the operation from its third level area.
  explicit ScarScene(bool open = true) {
    for (const char* key : kKeysBefore) app.settings().setInt(key, 1);
    EXPECT_TRUE(app.boot());
    driver.frame();
    run("until shown Screens/StartScene/Play within 1\ntap Screens/StartScene/Play\nframes 1");
    if (open) run("tap " + kMap + "/Areas/LevelThree\nwait 0.8");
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
