/*
 * Eases an object towards a recorded rest position in x and y while BounceBack is set. start
 * records that position at once, or keeps the spring off and schedules SetStartPosition by name.
 */
#include "game/foundation/tool_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"

namespace game {

const engine::TypeInfo& ToolController::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<ToolController>("ToolController")
                                           .field("startPos", &ToolController::startPos)
                                           .field("BounceBack", &ToolController::BounceBack)
                                           .field("Delayed_Position", &ToolController::Delayed_Position)
                                           .field("Delay_Timer", &ToolController::Delay_Timer)
                                           .method("SetStartPosition", &ToolController::SetStartPosition)
                                           .build();
  return info;
}

void ToolController::start() {
  if (Delayed_Position) {
    BounceBack = false;
    // The string must match the name registered in reflect.
    invoke("SetStartPosition", Delay_Timer);
  } else {
    BounceBack = true;
    SetStartPosition();
  }
}

void ToolController::SetStartPosition() {
  BounceBack = true;
  startPos = gameObject().localPosition;
}

void ToolController::update() {
  if (!BounceBack) return;
  engine::Vec3& p = gameObject().localPosition;
  // A gap of 100 units becomes 92, then 84.64, so the object closes in without overshooting; z is
  // left alone.
  p.x += (startPos.x - p.x) * kSpringPerFrame;
  p.y += (startPos.y - p.y) * kSpringPerFrame;
}

}  // namespace game
