#pragma once
// Registers the nose operating screen's types (screen, detector, handler, cut marks).
#include "engine/core/reflection.h"

namespace game {

void registerNoseTypes(engine::TypeRegistry& registry);

}  // namespace game
