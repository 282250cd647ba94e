#include "game/ward/ward_types.h"

#include "game/ward/activity_sellection.h"
#include "game/ward/customer_properties.h"
#include "game/ward/emergency.h"
#include "game/ward/fee_submission.h"
#include "game/ward/game_handler.h"
#include "game/ward/item_property.h"
#include "game/ward/key_guide.h"
#include "game/ward/level_properties.h"
#include "game/ward/main_activities.h"
#include "game/ward/reception_handler.h"
#include "game/ward/text_generator.h"
#include "game/ward/time_manager.h"
#include "game/ward/ward_run.h"

namespace game {

// One line per type, so that parallel additions merge cleanly.
void registerWardTypes(engine::TypeRegistry& registry) {
  registry.add(CustomerProperties::reflect());
  registry.add(GameHandler::reflect());
  registry.add(ReceptionHandler::reflect());
  registry.add(TextGenerator::reflect());
  registry.add(FeeSubmission::reflect());
  registry.add(TimeManager::reflect());
  registry.add(Emergency::reflect());
  registry.add(WardExit::reflect());
  registry.add(KeyGuide::reflect());
  registry.add(MainActivities::reflect());
  registry.add(ActivitySellection::reflect());
  registry.add(LEVELPROPERTIES::reflect());
  registry.add(ItemProperty::reflect());
}

}  // namespace game
