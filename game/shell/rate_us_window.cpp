/*
 * Handles the two answers of the rating pop-up, which both end by popping the menu stack.
 */
#include "game/shell/rate_us_window.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/menu_manager.h"

namespace game {

const engine::TypeInfo& RateUS::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<RateUS>("RateUS", &BaseMenu::reflect())
                                           .field("ratingPage", &RateUS::ratingPage)
                                           .method("No", &RateUS::No)
                                           .method("Yes", &RateUS::Yes)
                                           .build();
  return info;
}

void RateUS::No() {
  Singleton<MenuManager>::Instance()->PopMenu();
}

void RateUS::Yes() {
  // The link comes from a registered field and may be empty; then a warning is logged and no page
  // opens.
  if (ratingPage.empty()) {
    engine().log().warning("RateUS: no rating page link is set");
  } else {
    engine().openUrl(ratingPage);
  }
  // Stands outside the branch so that the pop-up closes with or without a link.
  Singleton<MenuManager>::Instance()->PopMenu();
}

}  // namespace game
