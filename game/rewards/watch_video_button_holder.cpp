/*
 * Lists the holder's fields for reflection and publishes the holder when it wakes. The latest
 * holder to wake replaces any earlier one.
 */
#include "game/rewards/watch_video_button_holder.h"

#include "engine/core/type_builder.h"

namespace game {

const engine::TypeInfo& watchVideoButtonHolder::reflect() {
  using H = watchVideoButtonHolder;
  // The table is built on the first call and reused. Each string must stay equal to the name that
  // the scene data uses for the field.
  static const engine::TypeInfo info =
      engine::TypeBuilder<H>("watchVideoButtonHolder")
          .field("watchVideoBoosterButton", &H::watchVideoBoosterButton)
          .field("watchVideoBoosterPanel", &H::watchVideoBoosterPanel)
          .field("watchVideoUpgradeButton", &H::watchVideoUpgradeButton)
          .field("watchVideoUpgradePanel", &H::watchVideoUpgradePanel)
          .field("watchVideoHeadUpgradeButton", &H::watchVideoHeadUpgradeButton)
          .field("watchVideoHeadUpgradePanel", &H::watchVideoHeadUpgradePanel)
          .field("noRewardedPanel", &H::noRewardedPanel)
          .build();
  return info;
}

void watchVideoButtonHolder::awake() {
  _instance = this;
}

}  // namespace game
