/*
 * Initializes the advertising bridge only when this scene's own copy is the one in use for the
 * process.
 */
#include "game/shell/direct_start.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/stored_keys.h"
#include "game/rewards/ads_manager_wrapper.h"

namespace game {

const engine::TypeInfo& DirectStart::reflect() {
  static const engine::TypeInfo info =
      engine::TypeBuilder<DirectStart>("DirectStart").field("ads", &DirectStart::ads).build();
  return info;
}

void DirectStart::start() {
  AdsManagerWrapper* own = ads.get();
  // A different Instance means that another scene's bridge came first, so this copy must not be
  // initialized.
  if (own == nullptr || AdsManagerWrapper::Instance.get() != own) return;
  engine().log().info("DirectStart: " + engine().activeScene().name +
                      " is the first scene; the advertising bridge starts here");
  // Only a stored 1 counts as consent; another value passes false.
  own->initialize(engine().settings().getInt(keys::userConsent) == 1);
}

}  // namespace game
