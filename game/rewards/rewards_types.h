#pragma once
#include "engine/core/reflection.h"

namespace game {
// Registers the rewards and advertising component types under their scene names.
void registerRewardsTypes(engine::TypeRegistry& registry);
}  // namespace game
