#pragma once
// The process-wide counters of one ward run (treatments finished, the hand rack's and tools'
// step counters) and the one call that clears them. Every exit from a level goes through it.
#include "engine/core/behaviour.h"

namespace engine {
class Engine;
}

namespace game {

// Clears every ward-run counter. A class with such counters adds its own clear below.
void clearWardRunCounters();
// Makes engine's process-static reset (between tests) clear the counters too; once per engine.
void useWardRunStatics(engine::Engine& engine);

// The controls of the ward's level-failed panels: try the ward again, or go to the main menu.
// Both clear the ward run's counters and let the game run again (time scale 1).
class WardExit : public engine::Behaviour {
 public:
  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void retry();
  void home();

 private:
  void leave();
};

}  // namespace game
