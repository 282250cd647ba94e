#include "game/ward/activity_sellection.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/ui_image.h"

namespace game {

const engine::TypeInfo& ActivitySellection::reflect() {
  using A = ActivitySellection;
  static const engine::TypeInfo info = engine::TypeBuilder<A>("ActivitySellection", &BaseMenu::reflect())
                                           .field("Hands", &A::Hands)
                                           .field("CurrentCustomerActivity", &A::CurrentCustomerActivity)
                                           .field("ActivitiesButtons", &A::ActivitiesButtons)
                                           .field("countActivities", &A::countActivities)
                                           .method("ClickOnActivityButton", &A::ClickOnActivityButton)
                                           .build();
  return info;
}

void ActivitySellection::ClickOnActivityButton(engine::GameObject* Activity) {
  if (Activity == nullptr) return;
  if (auto* image = Activity->getComponent<engine::Image>()) {
    image->color.a = 1;
  } else {
    engine().log().error("ActivitySellection.ClickOnActivityButton: " + Activity->path() + " has no Image");
  }
  startRoutine(CountActivity());
}

engine::Routine ActivitySellection::CountActivity() {
  co_await engine::wait(1);
  ++countActivities;
}

}  // namespace game
