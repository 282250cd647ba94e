#include "game/ward/hub_host_screen.h"

#include "engine/motion/tween.h"
#include "game/foundation/hint.h"
#include "game/theatre/hub_back_key.h"
#include "game/ward/level_keys.h"

namespace game {

engine::Vec3 HubHostScreen::handPlace(const engine::GameObject& hand, const engine::GameObject& o,
                                      engine::Vec2 offset) {
  const engine::GameObject* space = hand.parent();
  const engine::Vec2 w = o.position().xy();
  const engine::Vec2 p = space != nullptr ? space->inverseTransformPoint(w) : w;
  return {p.x + offset.x, p.y + offset.y, 0};
}

void HubHostScreen::slideHand(engine::GameObject& hand, engine::GameObject& subject,
                              engine::GameObject& target, engine::Vec2 offset) {
  if (auto* hint = hand.getComponent<Hint>()) {
    hint->subject = &subject;
    hint->target = &target;
  }
  hand.setActive(true);
  if (auto* move = hand.getComponent<engine::TweenPosition>()) {
    move->from = handPlace(hand, subject, offset);
    move->to = handPlace(hand, target, offset);
    move->ResetToBeginning();
    move->PlayForward();
  }
}

void HubHostScreen::leaveForMap(engine::GameObject& window, const char* screen) {
  window.setActive(false);
  backToLevelMap(engine(), screen);
}

void HubHostScreen::operatingBack(const engine::GameObject& report) {
  if (report.activeSelf()) return;
  operatingScreenBack(*this);
}

}  // namespace game
