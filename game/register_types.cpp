#include "game/register_types.h"

#include "engine/engine_types.h"

namespace game {

void registerAllTypes(engine::TypeRegistry& registry) {
  engine::registerEngineTypes(registry);
  // Each game module adds its own line here.
}

}  // namespace game
