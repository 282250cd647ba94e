#pragma once
#include "engine/core/reflection.h"

namespace game {
// Registers the operating theatre's component types (the hair transplant) under their scene names.
void registerTheatreTypes(engine::TypeRegistry& registry);
}  // namespace game
