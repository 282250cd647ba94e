#include "game/shell/shell_types.h"

#include "game/shell/animation_complete.h"
#include "game/shell/character_selection.h"
#include "game/shell/exit_script.h"
#include "game/shell/intro_handlers.h"
#include "game/shell/intro_skip.h"
#include "game/shell/loading_bar.h"
#include "game/shell/main_menu_handler.h"
#include "game/shell/patient_progress.h"
#include "game/shell/splash_manage.h"
#include "game/ward/ambulance_collider.h"

namespace game {

void registerShellTypes(engine::TypeRegistry& registry) {
  registry.add(SplashManage::reflect());
  registry.add(Loading::reflect());
  registry.add(loading::reflect());
  registry.add(animationComplete::reflect());
  registry.add(IntroSkip::reflect());
  registry.add(PatientProgress::reflect());
  registry.add(TreatedMark::reflect());
  registry.add(MainMenuHandler::reflect());
  registry.add(Character_Selection::reflect());
  registry.add(ExitScript::reflect());
  registry.add(AmbulanceCollider::reflect());
}

}  // namespace game
