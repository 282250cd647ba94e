#include "game/ward/item_property.h"

#include "engine/core/type_builder.h"

namespace game {

const engine::TypeInfo& ItemProperty::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<ItemProperty>("ItemProperty")
                                           .field("itemName", &ItemProperty::itemName)
                                           .field("ishit", &ItemProperty::ishit)
                                           .field("iWasHit", &ItemProperty::iWasHit)
                                           .build();
  return info;
}

}  // namespace game
