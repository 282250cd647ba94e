#include "game/register_types.h"

#include "engine/engine_types.h"
#include "game/foundation/foundation_types.h"
#include "game/rewards/rewards_types.h"
#include "game/shell/shell_types.h"
#include "game/ward/ward_types.h"

namespace game {

void registerAllTypes(engine::TypeRegistry& registry) {
  engine::registerEngineTypes(registry);
  registerFoundationTypes(registry);
  registerRewardsTypes(registry);
  registerShellTypes(registry);
  registerWardTypes(registry);
  // Each game module adds its own line here.
}

}  // namespace game
