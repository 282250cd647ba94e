#pragma once
#include "engine/core/reflection.h"

namespace game {

// The hub's screens: start screen, patient carousel, level map, exit pop-up, the story strips.
void registerHubTypes(engine::TypeRegistry& registry);

}  // namespace game
