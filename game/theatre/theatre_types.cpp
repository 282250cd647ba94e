#include "game/theatre/theatre_types.h"

#include "game/theatre/hair_transplant.h"
#include "game/theatre/hair_transplant_hit.h"
#include "game/theatre/head_handler.h"

namespace game {

void registerTheatreTypes(engine::TypeRegistry& registry) {
  registry.add(HairTransplant::reflect());
  registry.add(HairTransplantHit::reflect());
  registry.add(HeadHandler::reflect());
}

}  // namespace game
