#include "game/ward/key_guide.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/hint.h"
#include "game/ward/fee_submission.h"
#include "game/ward/scholar_ship.h"
#include "game/ward/text_generator.h"

namespace game {

const engine::TypeInfo& KeyGuide::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<KeyGuide>("KeyGuide")
                                           .field("desk", &KeyGuide::desk)
                                           .field("scholarship", &KeyGuide::scholarship)
                                           .field("hand", &KeyGuide::hand)
                                           .field("offset", &KeyGuide::offset)
                                           .field("idleSeconds", &KeyGuide::idleSeconds)
                                           .field("blockers", &KeyGuide::blockers)
                                           .build();
  return info;
}

namespace {

engine::GameObject* keyFor(engine::GameObject* keys, const std::string& expected, int32_t index) {
  if (keys == nullptr || !keys->activeInHierarchy() || index < 0 || size_t(index) >= expected.size())
    return nullptr;
  engine::GameObject* key = keys->findDescendant(std::string(1, expected[size_t(index)]));
  return key != nullptr && key->activeInHierarchy() ? key : nullptr;
}

}  // namespace

engine::GameObject* KeyGuide::nextKey() const {
  if (const ScholarShip* s = scholarship.get(); s != nullptr && s->isActiveAndEnabled())
    return keyFor(s->Alphabets.get(), s->NameC, s->counterForName);
  const FeeSubmission* d = desk.get();
  if (d == nullptr || !d->isActiveAndEnabled() || !d->CheckInput) return nullptr;
  if (const engine::GameObject* cheque = d->SecondScreen.get(); cheque != nullptr && cheque->activeSelf())
    return keyFor(d->Alphabets.get(), d->NameC, d->counterForChequeName);
  const std::string* expected = nullptr;
  int32_t index = 0;
  engine::GameObject* keys = nullptr;
  switch (d->Switch) {
    case 0:
      expected = &d->NameC, index = d->counterForName, keys = d->Alphabets.get();
      break;
    case 1:
      expected = &d->AgeC, index = d->counterForAge, keys = d->Numbers.get();
      break;
    case 2:
      expected = &d->DoctorNameC, index = d->counterForDocName, keys = d->Alphabets.get();
      break;
    default:
      return nullptr;
  }
  return keyFor(keys, *expected, index);
}

void KeyGuide::lateUpdate() {
  engine::GameObject& h = *hand;
  engine::GameObject* key = nextKey();
  const FeeSubmission* d = desk.get();
  const ScholarShip* s = scholarship.get();
  const int progress =
      (d == nullptr ? -1
                    : d->counterForName + d->counterForAge + d->counterForDocName + d->counterForChequeName) +
      (s == nullptr ? 0 : s->counterForName);
  bool blocked = false;
  for (const auto& b : blockers) blocked = blocked || (b.get() != nullptr && b->activeInHierarchy());
  // The auto-fill types the form itself: no key to point at.
  if (auto* autoFill = TextGenerator::_instance.get()) blocked = blocked || autoFill->isTyping();
  // The pause counts from the last right key, or from when nothing covers the keys any more.
  if (progress != lastProgress_ || blocked) {
    lastProgress_ = progress;
    idle_ = 0;
  } else {
    idle_ += engine().time().deltaTime;
  }
  // A wrong key brings the hand to the right one at once.
  const int wrong = (d == nullptr ? 0 : d->wrongKeys()) + (s == nullptr ? 0 : s->wrongKeys());
  if (wrong != lastWrongKeys_) {
    lastWrongKeys_ = wrong;
    if (!blocked) idle_ = std::max(idle_, double(idleSeconds));
  }
  const bool show = key != nullptr && idle_ >= idleSeconds && !blocked;
  if (show) {
    const engine::Vec3 at = key->position();
    h.setPosition({at.x + offset.x, at.y + offset.y, at.z});
    if (auto* hint = h.getComponent<Hint>()) hint->subject = key;
  }
  if (h.activeSelf() != show) h.setActive(show);
}

}  // namespace game
