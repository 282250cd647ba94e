#pragma once
#include "engine/core/reflection.h"

namespace game {
// Registers every component type scene files may name: the engine's and the game's.
void registerAllTypes(engine::TypeRegistry& registry);
}  // namespace game
