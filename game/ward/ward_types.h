#pragma once
#include "engine/core/reflection.h"

namespace game {
// Registers the ward's component types (reception, fee desk, level timer) under their scene names.
void registerWardTypes(engine::TypeRegistry& registry);
}  // namespace game
