#pragma once
// The scene that hosts the mini games, played through the headless driver: the real scene file,
// real taps and drags, game time stepped frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "apps/sim/driver.h"
#include "engine/core/engine.h"
#include "engine/input/hit_test.h"
#include "game/game_app.h"

namespace mini_games_test {

inline constexpr const char* kHostScene = "MiniGamesHost";
// The taps from the host's first screen to the sorting game.
inline constexpr const char* kOpenSortingGame = "frames 2\ntap Screens/LevelSelectionScene/GameOne\n";
inline constexpr const char* kOpenMatchingGame = "frames 2\ntap Screens/LevelSelectionScene/GameTwo\n";
inline constexpr const char* kOpenLips = "frames 2\ntap Screens/LevelSelectionScene/Lips\n";
inline constexpr const char* kOpenHairSampling = "frames 2\ntap Screens/LevelSelectionScene/Hair\n";
inline const std::string kSorting = "Screens/MiniGameOne";

inline game::GameOptions hostOptions() {
  game::GameOptions o;
  o.settings = std::make_unique<engine::MemorySettingsBackend>();
  o.logToStderr = false;
  o.firstScene = kHostScene;
  o.fresh = true;
  return o;
}

struct Host {
  game::GameApp app{hostOptions()};
  sim::Driver driver{app, {}};

  Host() {
    EXPECT_TRUE(app.boot());
    driver.frame();
  }
  engine::Engine& e() { return app.engine(); }
  void run(const std::string& lines) { ASSERT_TRUE(driver.run(sim::parseScript(lines))) << driver.failure(); }
  engine::GameObject& obj(const std::string& path) {
    engine::GameObject* o = e().findByPath(path);
    if (o == nullptr) o = e().find(path);
    if (o == nullptr) throw std::runtime_error("no object " + path);
    return *o;
  }
  // The finger goes down on `from`, and in one later frame moves onto `to` and lifts there.
  void dropInOneFrame(const std::string& from, const std::string& to) {
    using P = engine::PointerEvent;
    engine::FrameInput down;
    down.pointer.push_back({P::Type::Down, engine::screenPointOf(e(), obj(from))});
    driver.frame(down);
    const engine::Vec2 at = engine::screenPointOf(e(), obj(to));
    engine::FrameInput moveAndUp;
    moveAndUp.pointer.push_back({P::Type::Move, at});
    moveAndUp.pointer.push_back({P::Type::Up, at});
    driver.frame(moveAndUp);
  }
};

}  // namespace mini_games_test
