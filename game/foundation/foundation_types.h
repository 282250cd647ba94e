#pragma once
#include "engine/core/reflection.h"

namespace game {
// Registers the foundation's component types under their scene names.
void registerFoundationTypes(engine::TypeRegistry& registry);
}  // namespace game
