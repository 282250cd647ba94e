#pragma once
// The engine's frame systems that every game installs together: trigger contacts and sound.
#include <memory>

#include "engine/audio/audio.h"
#include "engine/contacts/physics_system.h"

namespace engine {

class Engine;

// The engine systems of motion and sound. Keep it while the engine runs; destroy it before the
// engine (its destructor takes the systems out of the engine).
struct MotionSystems {
  explicit MotionSystems(Engine& engine);
  MotionSystems(const MotionSystems&) = delete;
  MotionSystems& operator=(const MotionSystems&) = delete;
  ~MotionSystems();

  Engine& engine;
  PhysicsSystem physics;
  AudioSystem audio;
};

// Adds contacts and audio to the engine. Set the platform's output with
// systems->audio.setAudioOutput(output).
[[nodiscard]] std::unique_ptr<MotionSystems> installMotionSystems(Engine& engine);

}  // namespace engine
