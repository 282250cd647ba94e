#pragma once
#include "engine/core/reflection.h"

namespace game {

// The three comic-strip story screens.
void registerStoryTypes(engine::TypeRegistry& registry);

}  // namespace game
