/*
 * Hands the type descriptions of the advertising bridge and the rewarded-video manager to the
 * registry it is given.
 */
#include "game/rewards/rewards_types.h"

#include "game/rewards/ads_manager_wrapper.h"
#include "game/rewards/rewarded_video_manger.h"

namespace game {

void registerRewardsTypes(engine::TypeRegistry& registry) {
  registry.add(AdsManagerWrapper::reflect());
  registry.add(RewardedVideoManger::reflect());
}

}  // namespace game
