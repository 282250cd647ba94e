#pragma once
#include "engine/core/reflection.h"

namespace engine {
// Registers every component type the engine itself offers to scene files.
void registerEngineTypes(TypeRegistry& registry);
}  // namespace engine
