#pragma once
#include "engine/core/reflection.h"

namespace game {
// Registers the mini games and the lips and hair-sampling screens with their contact detectors.
void registerMiniGameTypes(engine::TypeRegistry& registry);
}  // namespace game
