/*
 * Moves an object with the pointer and, as a separate step, holds it within bounds. onDrag turns
 * the screen point into a world position, while update clamps the local position whether or not a
 * drag is going on. A drag step can thus put the object outside the bounds until the next update.
 */
#include "game/foundation/ui_drag_object.h"

#include <algorithm>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/camera.h"
#include "game/shell/ui_handler.h"

namespace game {

const engine::TypeInfo& UIDragObject::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<UIDragObject>("UIDragObject")
                                           .field("SetActiveFalse", &UIDragObject::SetActiveFalse)
                                           .field("UseOffset", &UIDragObject::UseOffset)
                                           .field("offset", &UIDragObject::offset)
                                           .field("isClamped", &UIDragObject::isClamped)
                                           .field("clampType", &UIDragObject::clampType)
                                           .field("Min_X", &UIDragObject::Min_X)
                                           .field("Max_X", &UIDragObject::Max_X)
                                           .field("Min_Y", &UIDragObject::Min_Y)
                                           .field("Max_Y", &UIDragObject::Max_Y)
                                           .build();
  return info;
}

void UIDragObject::onDrag(engine::Vec2 screenPos) {
  if (UiHandler::isPaused) return;
  const auto* collider = collider_.get(gameObject());
  // Checked on each drag step, so disabling the collider midway leaves the object where it is.
  if (collider == nullptr || !collider->enabled()) return;
  const engine::Vec2 world = engine::currentScreenMapping(engine()).toWorld(screenPos);
  engine::Vec3 target{world.x, world.y, gameObject().position().z};
  if (UseOffset) {
    target.x += offset.x;
    target.y += offset.y;
  }
  // Raised before the move, so listeners still find the object at its previous position.
  SetActiveFalse.invoke(engine());
  gameObject().setPosition(target);
}

void UIDragObject::update() {
  if (!isClamped) return;
  engine::Vec3& p = gameObject().localPosition;
  // With Min_X -2 and Max_X 2, an x of 3.5 becomes 2. std::clamp requires the minimum not to
  // exceed the maximum.
  if (clampType == ClampType::X || clampType == ClampType::XY) p.x = std::clamp(p.x, Min_X, Max_X);
  if (clampType == ClampType::Y || clampType == ClampType::XY) p.y = std::clamp(p.y, Min_Y, Max_Y);
  p.z = 0;
}

}  // namespace game
