#include "game/ward/ward_types.h"

#include "game/ward/customer_properties.h"

namespace game {

// One line per type, so that parallel additions merge cleanly.
void registerWardTypes(engine::TypeRegistry& registry) {
  registry.add(CustomerProperties::reflect());
}

}  // namespace game
