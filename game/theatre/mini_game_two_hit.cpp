#include "game/theatre/mini_game_two_hit.h"

#include <string>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/motion/tween.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/tool_controller.h"
#include "game/theatre/tool_motion.h"
#include "game/ward/item_property.h"

namespace game {

using namespace tool_motion;

namespace {

void enableTaking(engine::GameObject& item, bool on) {
  if (auto* c = item.getComponent<engine::Collider2D>()) c->setEnabled(on);
  if (auto* spring = item.getComponent<ToolController>()) spring->setEnabled(on);
}

}  // namespace

const engine::TypeInfo& MiniGameTwoHit::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<MiniGameTwoHit>("MiniGameTwoHit")
                                           .field("tempObj", &MiniGameTwoHit::tempObj)
                                           .field("count", &MiniGameTwoHit::count)
                                           .method("AppearAgain", &MiniGameTwoHit::AppearAgain)
                                           .build();
  return info;
}

void MiniGameTwoHit::onTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& item = other.gameObject();
  engine().log().info(gameObject().name + " collide with " + item.name);
  auto* slot = gameObject().getComponent<ItemProperty>();
  auto* tag = item.getComponent<ItemProperty>();
  if (slot == nullptr || tag == nullptr || slot->itemName != tag->itemName) return;
  // Scored once: a filled slot, or an item that already filled one, only logs the contact.
  if (slot->ishit || tag->iWasHit) return;
  engine().log().info("correct hit");
  SoundManager::effect("pop");
  enableTaking(item, false);
  playScale(item, 0, true);
  restartFromCurrent(item, 0);
  if (engine::GameObject* tick = gameObject().findDescendant("tick")) {
    tick->setActive(true);
  } else {
    engine().log().error(gameObject().path() + ": no child named tick");
  }
  slot->ishit = true;
  tag->iWasHit = true;
  tempObj = &item;
  invoke("AppearAgain", 1);
}

void MiniGameTwoHit::AppearAgain() {
  cancelInvoke("AppearAgain");
  engine::GameObject& item = *tempObj;
  playScale(item, 0, false);
  enableTaking(item, true);
  if (engine::GameObject* frame = gameObject().parent()) {
    if (auto* t = frame->getComponent<engine::TweenPosition>()) t->PlayReverse();
  }
}

}  // namespace game
