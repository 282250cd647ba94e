#include "game/ward/level_properties.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/input/ui_button.h"
#include "game/foundation/stored_keys.h"

namespace game {

const engine::TypeInfo& LEVELPROPERTIES::reflect() {
  using L = LEVELPROPERTIES;
  static const engine::TypeInfo info = engine::TypeBuilder<L>("LEVELPROPERTIES")
                                           .field("star1", &L::star1)
                                           .field("star2", &L::star2)
                                           .field("star3", &L::star3)
                                           .field("Lock", &L::Lock)
                                           .build();
  return info;
}

void LEVELPROPERTIES::onEnable() {
  const engine::SettingsStore& s = engine().settings();
  const std::string& n = gameObject().name;
  if (s.getInt(keys::Level(n)) == 1) {
    Lock->setActive(false);
    if (auto* button = gameObject().getComponent<engine::Button>()) button->interactable = true;
  }
  const int stars = s.getInt(keys::stars(n));
  star1->setActive(stars >= 1 && stars <= 3);
  star2->setActive(stars >= 2 && stars <= 3);
  star3->setActive(stars == 3);
}

}  // namespace game
