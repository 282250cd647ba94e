#include "game/ward/collect_monez.h"

#include <array>
#include <utility>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/motion/tween.h"
#include "game/foundation/sound_manager.h"

namespace game {

// Notes are tagged with the bare number and coins with a Coin prefix, so "5" is worth 0 while
// "Coin5" is worth 5.
int32_t moneyValue(const std::string& tag) {
  static constexpr std::array<std::pair<const char*, int32_t>, 6> kValues{
      {{"50", 50}, {"20", 20}, {"10", 10}, {"Coin5", 5}, {"Coin2", 2}, {"Coin1", 1}}};
  for (const auto& [name, value] : kValues) {
    if (tag == name) return value;
  }
  return 0;
}

const engine::TypeInfo& CollectMonez::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<CollectMonez>("CollectMonez")
                                           .field("count", &CollectMonez::count)
                                           .field("count2", &CollectMonez::count2)
                                           .field("MoneyHand", &CollectMonez::MoneyHand)
                                           .field("Slip", &CollectMonez::Slip)
                                           .method("PlayTweenFirst", &CollectMonez::PlayTweenFirst)
                                           .method("ClickonSlip", &CollectMonez::ClickonSlip)
                                           .build();
  return info;
}

void CollectMonez::onTriggerEnter2D(engine::Collider2D& other) {
  engine().log().info("Fee Collision");
  engine::GameObject& money = other.gameObject();
  count += moneyValue(money.tag);
  engine().destroy(&money);
  SoundManager::effect("drop");
}

void CollectMonez::PlayTweenFirst(engine::GameObject* slip) {
  if (slip == nullptr) {
    engine().log().error("CollectMonez.PlayTweenFirst: no slip object given");
    return;
  }
  auto* tween = slip->getComponent<engine::TweenPosition>();
  if (tween == nullptr) {
    engine().log().error("CollectMonez.PlayTweenFirst: " + slip->path() + " has no TweenPosition");
    return;
  }
  // The reset comes first so that a repeated call plays the whole move again instead of staying at
  // its end.
  tween->ResetToBeginning();
  tween->PlayForward();
}

void CollectMonez::ClickonSlip(engine::GameObject* slip) {}

}  // namespace game
