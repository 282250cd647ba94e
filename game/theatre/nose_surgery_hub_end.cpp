// The hub's end of the operation: the first level is done ("levelTwo" stored and saved at once,
// so the map's lock two pulses on the way back), the report says so and offers the map; the rate
// pop-up comes over it while the player has not rated.
#include "engine/core/engine.h"
#include "game/foundation/menu_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/theatre/nose_surgery.h"

namespace game {

void NoseSurgery::HubSurgeryDone() {
  cancelInvoke("HubSurgeryDone");
  engine::Engine& e = engine();
  e.settings().setInt(keys::levelTwo, 1);
  if (!e.settings().save()) e.log().error("NoseSurgery: the settings could not be saved");
  e.log().info("NoseSurgery: level one done, \"levelTwo\" stored");
  if (engine::Text* status = Status.get()) status->text = "The operation went well!";
  report->setActive(true);
  backButton->setActive(false);
  if (e.settings().getInt(keys::RateUs) != 0) return;
  MenuManager* menus = Singleton<MenuManager>::Instance().get();
  if (menus != nullptr && menus->GetMenuForState(GameState::RateUs) != nullptr)
    menus->PushMenu(GameState::RateUs);
}

}  // namespace game
