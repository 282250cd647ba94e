#pragma once
// The fee desk's money fixture scene (tests/game/ward/fixtures/scenes/FeeDeskMoneyFixture.json, a
// test's own scene in front of the game's assets) in the whole game, played by the headless driver
// through the real input path.
#include <gtest/gtest.h>

#include <string>

#include "apps/sim/driver.h"
#include "apps/sim/script.h"
#include "engine/core/engine.h"
#include "game/game_app.h"

namespace ward_testing {

inline constexpr const char* kFixtureScene = "FeeDeskMoneyFixture";
inline constexpr int kFixtureIndex = 99;  // an index the build list leaves free

inline game::GameOptions fixtureOptions() {
  game::GameOptions o;
  o.settings = std::make_unique<engine::MemorySettingsBackend>();
  o.logToStderr = false;
  o.firstScene = kFixtureScene;
  o.fixturesDir = POCKET_TESTS_DIR "/game/ward/fixtures";
  return o;
}

struct FeeDesk {
  game::GameApp app{fixtureOptions()};
  sim::Driver driver{app, {}};

  FeeDesk() {
    app.engine().buildList().add(kFixtureIndex, kFixtureScene);
    EXPECT_TRUE(app.boot());
  }
  // Runs script lines; the failure names the line.
  void play(const std::string& text) {
    const bool ok = driver.run(sim::parseScript(text));
    EXPECT_TRUE(ok) << driver.failure();
  }
  engine::Engine& engine() { return app.engine(); }
  engine::GameObject& at(const std::string& path) {
    engine::GameObject* o = app.engine().findByPath(path);
    if (o == nullptr) throw std::runtime_error("no object " + path);
    return *o;
  }
  template <class T>
  T& component(const std::string& path) {
    T* c = at(path).getComponent<T>();
    if (c == nullptr) throw std::runtime_error(path + " lacks the component");
    return *c;
  }
};

}  // namespace ward_testing
