#include "game/shell/patient_progress.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/hint.h"
#include "game/foundation/stored_keys.h"

namespace game {

const engine::TypeInfo& PatientProgress::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<PatientProgress>("PatientProgress")
                                           .field("cards", &PatientProgress::cards)
                                           .field("pointer", &PatientProgress::pointer)
                                           .field("offset", &PatientProgress::offset)
                                           .build();
  return info;
}

int PatientProgress::nextPatient() const {
  for (size_t i = 0; i < cards.size(); ++i) {
    if (engine().settings().getInt(keys::Treated(int(i))) != 1) return int(i);
  }
  return -1;
}

void PatientProgress::onEnable() {
  for (size_t i = 0; i < cards.size(); ++i) {
    engine::GameObject& card = *cards[i];
    engine::GameObject* tick = card.find("Treated");
    if (tick == nullptr) {
      engine().log().error("PatientProgress.cards: " + card.path() + " has no Treated child");
      continue;
    }
    tick->setActive(engine().settings().getInt(keys::Treated(int(i))) == 1);
  }
  engine::GameObject& hand = *pointer;
  const int next = nextPatient();
  if (next < 0) {
    hand.setActive(false);
    return;
  }
  engine::GameObject& card = *cards[size_t(next)];
  const engine::Vec3 at = card.position();
  hand.setPosition({at.x + offset.x, at.y + offset.y, at.z});
  if (auto* hint = hand.getComponent<Hint>()) hint->subject = &card;
  hand.setActive(true);
}

const engine::TypeInfo& TreatedMark::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<TreatedMark>("TreatedMark").build();
  return info;
}

void TreatedMark::onEnable() {
  const int patient = engine().settings().getInt(keys::CharacterIndex);
  if (patient < 0 || patient > 3) return;
  engine().settings().setInt(keys::Treated(patient), 1);
  engine().settings().save();
  engine().log().info("Treated patient " + std::to_string(patient));
}

}  // namespace game
