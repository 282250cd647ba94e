/*
 * Reacts to a card entering the reader by swapping pictures: the reader's own card object comes on
 * and the touching card's Image goes off.
 */
#include "game/ward/card_detact.h"

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/ui_image.h"
#include "engine/motion/tween.h"

namespace game {

const engine::TypeInfo& CardDetact::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<CardDetact>("CardDetact")
                                           .field("CardForMachine", &CardDetact::CardForMachine)
                                           .field("Hand", &CardDetact::Hand)
                                           .build();
  return info;
}

void CardDetact::onTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& card = other.gameObject();
  // The name has to equal kCardName exactly, so "card" or "Card2" is ignored.
  if (card.name != kCardName) return;
  CardForMachine->setActive(true);
  if (auto* tween = CardForMachine->getComponent<engine::TweenScale>()) {
    tween->PlayForward();
  } else {
    engine().log().error("CardDetact.CardForMachine has no TweenScale");
  }
  Hand->setActive(false);
  // Just the Image component is disabled; the card object itself stays active in the scene.
  if (auto* image = card.getComponent<engine::Image>()) {
    image->setEnabled(false);
  } else {
    engine().log().error("CardDetact: the card " + card.path() + " has no Image");
  }
}

}  // namespace game
