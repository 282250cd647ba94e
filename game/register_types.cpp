#include "game/register_types.h"

#include "engine/engine_types.h"
#include "game/foundation/foundation_types.h"
#include "game/rewards/rewards_types.h"
#include "game/shell/shell_types.h"
#include "game/story/story_types.h"
#include "game/theatre/hub_types.h"
#include "game/theatre/nose_types.h"
#include "game/theatre/theatre_types.h"
#include "game/treatments/bandage.h"
#include "game/treatments/fading_tools.h"
#include "game/treatments/hands_holder.h"
#include "game/treatments/patient_layout.h"
#include "game/treatments/plucker.h"
#include "game/treatments/shampoo_brush.h"
#include "game/treatments/tool_bar.h"
#include "game/ward/collision_for_red_dot.h"
#include "game/ward/mini_game_types.h"
#include "game/ward/oxygen_mask.h"
#include "game/ward/tray_show.h"
#include "game/ward/ward_types.h"
#include "game/ward/xray_noise.h"

// Fee desk money work and the stand-alone advertising placements.
#include "game/rewards/ads_enable.h"
#include "game/rewards/rewarded_inter_panel.h"
#include "game/rewards/video.h"
#include "game/rewards/watch_video_button_holder.h"
#include "game/ward/card_detact.h"
#include "game/ward/collect_monez.h"
#include "game/ward/scholar_ship.h"
#include "game/ward/set_money.h"
// The media scene and the level-outcome HUD.
#include "game/shell/direct_start.h"
#include "game/shell/pause_menu.h"
#include "game/shell/rate_us_window.h"
#include "game/shell/ui_handler.h"
#include "game/treatments/lock_ui_item.h"
#include "game/treatments/media_handler.h"
#include "game/treatments/upgraded_tools.h"

namespace game {

void registerAllTypes(engine::TypeRegistry& registry) {
  engine::registerEngineTypes(registry);
  registerFoundationTypes(registry);
  registerRewardsTypes(registry);
  registerShellTypes(registry);
  registerWardTypes(registry);
  registerTheatreTypes(registry);
  // Fee desk money work and the stand-alone advertising placements.
  registry.add(CardDetact::reflect());
  registry.add(CollectMonez::reflect());
  registry.add(SetMoney::reflect());
  registry.add(ScholarShip::reflect());
  registry.add(Video::reflect());
  registry.add(watchVideoButtonHolder::reflect());
  registry.add(RewardedInterPanel::reflect());
  registry.add(Adsenable::reflect());
  // The emergency and its first aid.
  registry.add(OxygenMask::reflect());
  registry.add(XrayNoise::reflect());
  registry.add(CollisionForRedDot::reflect());
  registry.add(vien::reflect());
  registry.add(TrayOn::reflect());
  registry.add(Bheavi::reflect());
  registry.add(HandsHolder::reflect());
  registry.add(plucker::reflect());
  registry.add(ShampooBrush::reflect());
  registry.add(spray::reflect());
  registry.add(iceBag::reflect());
  registry.add(sandBag::reflect());
  registry.add(bandage::reflect());
  registry.add(PatientLayout::reflect());
  // The media scene and the level-outcome HUD.
  registry.add(MediaHandler::reflect());
  registry.add(UpgradedTools::reflect());
  registry.add(LockUIItem::reflect());
  registry.add(UiHandler::reflect());
  registry.add(PauseMenu::reflect());
  registry.add(RateUS::reflect());
  registry.add(DirectStart::reflect());
  registerNoseTypes(registry);
  registerHubTypes(registry);
  registerStoryTypes(registry);
  registerMiniGameTypes(registry);
  // Each game module adds its own line here.
}

}  // namespace game
