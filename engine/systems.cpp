/*
 * Registers physics and then audio with the engine on construction and removes both on
 * destruction, tying their registration to one object's lifetime.
 */
#include "engine/systems.h"

#include "engine/core/engine.h"

namespace engine {

MotionSystems::MotionSystems(Engine& e) : engine(e), audio(e) {
  engine.addSystem(&physics);
  engine.addSystem(&audio);
}

MotionSystems::~MotionSystems() {
  engine.removeSystem(&physics);
  engine.removeSystem(&audio);
}

std::unique_ptr<MotionSystems> installMotionSystems(Engine& engine) {
  return std::make_unique<MotionSystems>(engine);
}

}  // namespace engine
