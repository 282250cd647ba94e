#pragma once
#include "engine/core/reflection.h"

namespace game {
// Boot, main menu, patient selection and the intro's handlers.
void registerShellTypes(engine::TypeRegistry& registry);
}  // namespace game
