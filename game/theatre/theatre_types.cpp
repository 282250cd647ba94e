#include "game/theatre/theatre_types.h"

#include "game/theatre/hair_transplant.h"
#include "game/theatre/hair_transplant_hit.h"
#include "game/theatre/head_handler.h"
#include "game/theatre/quit_pop_up.h"
#include "game/theatre/rate_us_pop_up.h"
#include "game/theatre/scar_surgery.h"
#include "game/theatre/scar_tool.h"

namespace game {

void registerTheatreTypes(engine::TypeRegistry& registry) {
  registry.add(HairTransplant::reflect());
  registry.add(HairTransplantHit::reflect());
  registry.add(HeadHandler::reflect());
  // the surgery screens' pop-ups
  registry.add(QuitPopUp::reflect());
  registry.add(RateUs::reflect());
  // the scar operation
  registry.add(ScarSurgery::reflect());
  registry.add(ScarTool::reflect());
}

}  // namespace game
