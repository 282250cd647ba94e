/*
 * Handles the foot operation's tray and bone plate. Besides its own type it defines
 * NoseSurgeryZoom's BoneTweenEnd, which reaches the plate through this type's instance, so awake
 * must run before that handler.
 */
#include "game/theatre/foot_surgery_zoom.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/motion/tween.h"
#include "game/theatre/nose_surgery_zoom.h"
#include "game/theatre/nose_tool_moves.h"

namespace game {

const engine::TypeInfo& footSurgeryZoom::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<footSurgeryZoom>("footSurgeryZoom")
                                           .field("tray", &footSurgeryZoom::tray)
                                           .field("bonePlate", &footSurgeryZoom::bonePlate)
                                           .build();
  return info;
}

void footSurgeryZoom::awake() {
  _instance = this;
}

void footSurgeryZoom::start() {
  tray->setActive(false);
}

// The plate is on the bone: the fixed plate replaces the tool (the tray's third child) and the
// tray leaves.
void NoseSurgeryZoom::BoneTweenEnd() {
  // Drops a pending call of this same method, so that the plate step is not repeated.
  cancelInvoke("BoneTweenEnd");
  footSurgeryZoom::_instance->bonePlate->setActive(true);
  engine::GameObject* platter = tray->child(2);
  // Children count from 0, so a tray with fewer than three throws here, after the fixed plate has
  // been shown.
  if (platter == nullptr) throw engine::MissingReference("NoseSurgeryZoom", "tray (child 2)");
  platter->setActive(false);
  // Plays the tray's position tween backwards, so it leaves along the path it came by.
  positionTween(*tray, 0, "NoseSurgeryZoom").PlayReverse();
  invoke("AppearGluGun", 2);
}

}  // namespace game
