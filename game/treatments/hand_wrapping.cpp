/*
 * Exposes the bandage object to the scene by field name and publishes this component through
 * _instance on awake, so that other code can reach it.
 */
#include "game/treatments/hand_wrapping.h"

#include "engine/core/type_builder.h"

namespace game {

const engine::TypeInfo& HandWrapping::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<HandWrapping>("HandWrapping")
                                           .field("handBandage", &HandWrapping::handBandage)
                                           .build();
  return info;
}

void HandWrapping::awake() {
  _instance = this;
}

}  // namespace game
