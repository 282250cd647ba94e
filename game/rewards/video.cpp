/*
 * Describes the watchVideo field for reflection and lets the most recently awakened object take
 * over _instance.
 */
#include "game/rewards/video.h"

#include "engine/core/type_builder.h"

namespace game {

const engine::TypeInfo& Video::reflect() {
  static const engine::TypeInfo info =
      engine::TypeBuilder<Video>("Video").field("watchVideo", &Video::watchVideo).build();
  return info;
}

void Video::awake() {
  _instance = this;
}

}  // namespace game
