#include "game/theatre/rate_us_pop_up.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/menu_manager.h"
#include "game/foundation/stored_keys.h"

namespace game {

const engine::TypeInfo& RateUs::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<RateUs>("RateUs", &BaseMenu::reflect())
                                           .field("ratingPage", &RateUs::ratingPage)
                                           .method("OnYesButtonPress", &RateUs::OnYesButtonPress)
                                           .method("OnNoButtonPress", &RateUs::OnNoButtonPress)
                                           .build();
  return info;
}

void RateUs::OnYesButtonPress() {
  Game_Manager::Instance->isBack = true;
  // Rated: the prompt is not asked again.
  engine().settings().setInt(keys::RateUs, 1);
  (void)engine().settings().save();
  if (ratingPage.empty()) {
    engine().log().warning("RateUs: no rating page link is set");
  } else {
    engine().openUrl(ratingPage);
  }
  Singleton<MenuManager>::Instance()->PopMenu();
}

void RateUs::OnNoButtonPress() {
  Game_Manager::Instance->isBack = true;
  Singleton<MenuManager>::Instance()->PopMenu();
}

}  // namespace game
