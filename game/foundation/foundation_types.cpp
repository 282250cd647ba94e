#include "game/foundation/foundation_types.h"

#include "game/foundation/active_toggle.h"
#include "game/foundation/back_key.h"
#include "game/foundation/base_menu.h"
#include "game/foundation/button_trigger.h"
#include "game/foundation/camera_zoom.h"
#include "game/foundation/custom_sprite.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/hidden_while_moving.h"
#include "game/foundation/hint.h"
#include "game/foundation/legacy_game_manager.h"
#include "game/foundation/menu_manager.h"
#include "game/foundation/panel_depth_manager.h"
#include "game/foundation/particle_manager.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/sound_toggle.h"
#include "game/foundation/sprite_button.h"
#include "game/foundation/tool_controller.h"
#include "game/foundation/trigger_events.h"
#include "game/foundation/ui_drag_object.h"

namespace game {

void registerFoundationTypes(engine::TypeRegistry& registry) {
  registry.add(SoundManager::reflect());
  registry.add(BaseMenu::reflect());
  registry.add(MenuManager::reflect());
  registry.add(Game_Manager::reflect());
  registry.add(GameManager::reflect());
  registry.add(PanelDepthManager::reflect());
  registry.add(SpriteButton::reflect());
  registry.add(ButtonTrigger::reflect());
  registry.add(CustomSprite::reflect());
  registry.add(UIDragObject::reflect());
  registry.add(ToolController::reflect());
  registry.add(Hint::reflect());
  registry.add(ActiveToggle::reflect());
  registry.add(HiddenWhileMoving::reflect());
  registry.add(SoundToggle::reflect());
  registry.add(TriggerEvents::reflect());
  registry.add(InvokeEventsOnShow::reflect());
  registry.add(BackKey::reflect());
  registry.add(ParticleManager::reflect());
  registry.add(WaitForPlayingParticle::reflect());
  registry.add(CameraZoom::reflect());
}

}  // namespace game
