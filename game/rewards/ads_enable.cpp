/*
 * Asks the shared advertising bridge to show the rectangle banner at the bottom right when this
 * component is enabled and to hide it when disabled; a missing bridge is logged on enabling only.
 */
#include "game/rewards/ads_enable.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/rewards/ads_manager_wrapper.h"

namespace game {

const engine::TypeInfo& Adsenable::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<Adsenable>("Adsenable").build();
  return info;
}

void Adsenable::onEnable() {
  if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get()) {
    ads->ShowRectBanner(engine::AdPosition::BottomRight);
  } else {
    engine().log().error("Adsenable: no advertising bridge (AdsManagerWrapper.Instance); no banner");
  }
}

void Adsenable::onDisable() {
  if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get()) ads->HideRectBanner();
}

}  // namespace game
