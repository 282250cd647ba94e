#pragma once
// The head scene as the player meets it: the real scene file, real drags through the headless
// driver, game time stepped frame by frame, tool flags stored before the first frame.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "apps/sim/driver.h"
#include "engine/core/engine.h"
#include "engine/draw/ui_image.h"
#include "engine/motion/tween.h"
#include "game/game_app.h"
#include "game/theatre/hair_transplant.h"

namespace head_test {

inline const std::string kScreen = "Canvas/HairTransplant";
inline const std::string kTray = kScreen + "/Tray";

inline game::GameOptions headOptions() {
  game::GameOptions o;
  o.settings = std::make_unique<engine::MemorySettingsBackend>();
  o.logToStderr = false;
  o.firstScene = "GamePlayHead";
  o.fresh = true;
  return o;
}

struct HeadScene {
  game::GameApp app{headOptions()};
  sim::Driver driver{app, {}};

  explicit HeadScene(const std::map<std::string, int>& flags = {}) {
    EXPECT_TRUE(app.boot());
    for (const auto& [key, value] : flags) app.settings().setInt(key, value);
    driver.frame();
  }

  engine::Engine& e() { return app.engine(); }
  [[nodiscard]] double now() { return e().time().time; }
  // Runs script lines; fails the test with the driver's message when one does not hold.
  void run(const std::string& lines) { ASSERT_TRUE(driver.run(sim::parseScript(lines))) << driver.failure(); }
  engine::GameObject& obj(const std::string& path) {
    engine::GameObject* o = e().findByPath(path);
    if (o == nullptr) throw std::runtime_error("no object " + path);
    return *o;
  }
  bool shown(const std::string& path) { return obj(path).activeInHierarchy(); }
  engine::Image& image(const std::string& path) { return *obj(path).getComponent<engine::Image>(); }
  engine::TweenPosition& position(const std::string& path, int k) {
    return *engine::tweenAt<engine::TweenPosition>(obj(path), k);
  }
  game::HairTransplant& screen() { return *game::HairTransplant::_instance; }
  // Steps frames until done() holds; the game time it took, or -1 after maxSeconds.
  double until(const std::function<bool()>& done, double maxSeconds) {
    const double from = now();
    while (!done()) {
      if (now() - from > maxSeconds) return -1;
      driver.frame();
    }
    return now() - from;
  }
  // The moment (game time) a tween that is playing comes to rest.
  double whenStops(engine::Tweener& t, double maxSeconds) {
    until([&] { return t.isPlaying(); }, maxSeconds);
    until([&] { return !t.isPlaying(); }, maxSeconds);
    return now();
  }
  // Waits for the tray to come in with the given tool, then lets it settle.
  void trayWith(const std::string& tool) {
    ASSERT_GE(until([&] { return shown(tool); }, 20), 0) << tool << " never came";
    run("wait 0.7");
  }
};

// Within a frame and a half of the expected time.
inline void expectSeconds(double measured, double expected) {
  EXPECT_NEAR(measured, expected, 1.5 / 60) << "expected " << expected << " s";
}

}  // namespace head_test
