#pragma once
// The hub that hosts the mini games, played through the headless driver: the real scene file,
// real taps and drags, game time stepped frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "apps/sim/driver.h"
#include "engine/core/engine.h"
#include "engine/input/pointer_targets.h"
#include "game/game_app.h"

namespace mini_games_test {

inline constexpr const char* kHostScene = "Hub";
// The taps from the hub's start screen to each screen (through the level map).
#define MINI_GAMES_TO_MAP "until shown Screens/StartScene within 0.1\ntap Screens/StartScene/Play\nframes 1\n"
inline constexpr const char* kOpenSortingGame = MINI_GAMES_TO_MAP
    "tap Screens/LevelSelectionScene/Locks/LockTwo\ntap Screens/LevelSelectionScene/PopUpGameOne/Card/Play\n";
inline constexpr const char* kOpenMatchingGame = MINI_GAMES_TO_MAP
    "tap Screens/LevelSelectionScene/Locks/LockThree\ntap "
    "Screens/LevelSelectionScene/PopUpGameTwo/Card/Play\n";
inline constexpr const char* kOpenLips = MINI_GAMES_TO_MAP "tap Screens/LevelSelectionScene/Locks/LockFour\n";
inline constexpr const char* kOpenHairSampling =
    MINI_GAMES_TO_MAP "tap Screens/LevelSelectionScene/Areas/LevelFour\n";
#undef MINI_GAMES_TO_MAP
inline const std::string kSorting = "Screens/MiniGameOne";

// The map's keys in the order they are earned; a screen is offered once the keys up to its own
// "before" key are set.
inline constexpr const char* kLevelKeys[] = {"levelTwo",          "levelTwoSurgery", "levelThree",
                                             "levelThreeSurgery", "levelFour",       "levelFourSurgery",
                                             "levelFive"};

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

  // Boots the hub with the map's keys up to and including `upTo` set.
  explicit Host(const std::string& upTo) {
    EXPECT_TRUE(app.boot());
    for (const char* key : kLevelKeys) {
      app.settings().setInt(key, 1);
      if (upTo == key) break;
    }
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
