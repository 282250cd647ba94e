#include "game/theatre/hub_door.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/sound_manager.h"

namespace game {

const engine::TypeInfo& HubDoor::reflect() {
  static const engine::TypeInfo info =
      engine::TypeBuilder<HubDoor>("HubDoor").method("OpenHub", &HubDoor::OpenHub).build();
  return info;
}

void HubDoor::OpenHub() {
  if (SoundManager* sm = SoundManager::Instance.get()) sm->playButtonAudio();
  engine().log().info("HubDoor: to the surgery hub");
  engine().loadScene(10);
}

}  // namespace game
