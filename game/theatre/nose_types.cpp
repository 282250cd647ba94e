/*
 * Adds the type descriptions of the nose, hand and foot operations to the registry passed in.
 */
#include "game/theatre/nose_types.h"

#include "game/theatre/foot_handler.h"
#include "game/theatre/foot_surgery_zoom.h"
#include "game/theatre/nose_drilling_hit.h"
#include "game/theatre/nose_handler.h"
#include "game/theatre/nose_surgery.h"
#include "game/theatre/nose_surgery_zoom.h"
#include "game/theatre/oxygen_mask_hit.h"
#include "game/treatments/removing_cuts.h"
// Hand scene.
#include "game/theatre/hand_handler.h"
#include "game/treatments/bandag_wrap.h"
#include "game/treatments/hand_wrapping.h"

namespace game {

// NoseSurgeryZoom and OxygenMaskHit build their description on the first reflect() call and keep
// it in a function static, so the reference handed over here stays valid afterwards. A type's base
// is named in its own description, not here.
void registerNoseTypes(engine::TypeRegistry& registry) {
  registry.add(NoseSurgery::reflect());
  registry.add(OxygenMaskHit::reflect());
  registry.add(NoseHandler::reflect());
  registry.add(NoseSurgeryZoom::reflect());
  registry.add(NoseDrillingHit::reflect());
  registry.add(RemovingCuts::reflect());
  // Hand scene.
  registry.add(HandHandler::reflect());
  registry.add(bandagWrap::reflect());
  registry.add(HandWrapping::reflect());
  // The foot scene's handler and bone plate.
  registry.add(FootHandler::reflect());
  registry.add(footSurgeryZoom::reflect());
}

}  // namespace game
