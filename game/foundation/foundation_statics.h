#pragma once
// The foundation's process-wide statics (singleton instances and flags, Game_Manager::Instance,
// UiHandler::isPaused) and how they are reset between engines.
namespace engine {
class Engine;
}

namespace game {

// Resets every process-wide static of the foundation to its first-use value.
void resetFoundationStatics();

namespace detail {

// Adds the reset of one type's statics; each type adds itself once, on first use.
void addFoundationReset(void (*reset)());

// Called whenever a foundation static is used with an engine. The first time an engine is seen,
// the statics left by an earlier engine are cleared and resetFoundationStatics is registered
// with the new engine's static resets.
void useEngine(engine::Engine& engine);

}  // namespace detail
}  // namespace game
