#include "game/rewards/rewards_types.h"

#include "game/rewards/ads_manager_wrapper.h"

namespace game {

void registerRewardsTypes(engine::TypeRegistry& registry) { registry.add(AdsManagerWrapper::reflect()); }

}  // namespace game
