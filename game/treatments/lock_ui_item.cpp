/*
 * Records the object's world position on awake and, late in each frame, writes it back when
 * something has moved the object.
 */
#include "game/treatments/lock_ui_item.h"

#include "engine/core/type_builder.h"

namespace game {

const engine::TypeInfo& LockUIItem::reflect() {
  static const engine::TypeInfo info =
      engine::TypeBuilder<LockUIItem>("LockUIItem").field("position", &LockUIItem::position).build();
  return info;
}

void LockUIItem::awake() {
  rect = &gameObject();
  position = gameObject().position();
}

void LockUIItem::lateUpdate() {
  engine::GameObject& r = *rect;
  const engine::Vec3 now = r.position();
  const float dx = now.x - position.x, dy = now.y - position.y, dz = now.z - position.z;
  // The squared distance is compared, so drift below 1e-5 units is left alone.
  if (dx * dx + dy * dy + dz * dz >= 1e-10f) r.setPosition(position);
}

}  // namespace game
