#include "game/theatre/hub_types.h"

#include "game/theatre/exit_pop_up.h"
#include "game/theatre/hub_door.h"
#include "game/theatre/hub_link.h"
#include "game/theatre/level_selection_scene.h"
#include "game/theatre/patient_carousel.h"
#include "game/theatre/start_game_scene.h"

namespace game {

void registerHubTypes(engine::TypeRegistry& registry) {
  registry.add(StartGameScene::reflect());
  registry.add(LevelSelectionScene::reflect());
  registry.add(ExitPopUp::reflect());
  registry.add(CharacterSelection::reflect());
  registry.add(HubLink::reflect());
  registry.add(HubDoor::reflect());
}

}  // namespace game
