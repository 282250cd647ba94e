/*
 * Switches the active flag of the object that carries the component and reflects both methods by
 * name for event lists, so Hide also deactivates the very object this component sits on.
 */
#include "game/foundation/active_toggle.h"

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"

namespace game {

const engine::TypeInfo& ActiveToggle::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<ActiveToggle>("ActiveToggle")
                                           .method("Show", &ActiveToggle::Show)
                                           .method("Hide", &ActiveToggle::Hide)
                                           .build();
  return info;
}

void ActiveToggle::Show() {
  gameObject().setActive(true);
}
void ActiveToggle::Hide() {
  gameObject().setActive(false);
}

}  // namespace game
