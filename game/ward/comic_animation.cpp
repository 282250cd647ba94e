#include "game/ward/comic_animation.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/motion/tween.h"

namespace game::comic {

namespace {

void playPanel(engine::GameObject& panel, bool forward) {
  if (auto* t = panel.getComponent<engine::TweenPosition>()) {
    t->play(forward);
  } else {
    panel.engine().log().error(panel.path() + ": no position tween");
  }
}

}  // namespace

const engine::TypeInfo& Animation::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<Animation>("Animation")
                                           .field("LastOne", &Animation::LastOne)
                                           .field("LastTwo", &Animation::LastTwo)
                                           .field("Indication", &Animation::Indication)
                                           .field("One", &Animation::One)
                                           .field("Two", &Animation::Two)
                                           .field("Three", &Animation::Three)
                                           .field("Four", &Animation::Four)
                                           .field("FirstOne", &Animation::FirstOne)
                                           .field("FirstTwo", &Animation::FirstTwo)
                                           .field("FirstThree", &Animation::FirstThree)
                                           .field("FirstFour", &Animation::FirstFour)
                                           .field("indication2", &Animation::indication2)
                                           .method("PlayBackLastTwo", &Animation::PlayBackLastTwo)
                                           .method("ShowPage", &Animation::ShowPage)
                                           .build();
  return info;
}

void Animation::start() {
  Indication = false;
  indication2 = false;
}

void Animation::PlayBackLastTwo() {
  startRoutine(slideBack(lastTwo(), 0.5, &Indication));
}

void Animation::update() {
  if (Indication) {
    Indication = false;
    startRoutine(slideBack(middle(), 0.3, &indication2));
  }
  if (indication2) {
    indication2 = false;
    startRoutine(slideBack(first(), 0.3, nullptr));
  }
}

engine::Routine Animation::slideBack(std::vector<engine::GameObject*> panels, double seconds, bool* then) {
  for (auto* p : panels) playPanel(*p, false);
  co_await engine::wait(seconds);
  for (auto* p : panels) p->setActive(false);
  if (then != nullptr) *then = true;
}

void Animation::ShowPage() {
  stopAllRoutines();
  Indication = false;
  indication2 = false;
  for (auto* p : all()) {
    p->setActive(true);
    if (auto* t = p->getComponent<engine::TweenPosition>()) {
      t->play(true);
      t->ResetToBeginning();
    }
  }
}

bool Animation::wound() const {
  for (auto* p : all()) {
    if (p->activeSelf()) return false;
  }
  return true;
}

std::vector<engine::GameObject*> Animation::lastTwo() const {
  return {&*LastOne, &*LastTwo};
}
std::vector<engine::GameObject*> Animation::middle() const {
  return {&*One, &*Two, &*Three, &*Four};
}
std::vector<engine::GameObject*> Animation::first() const {
  return {&*FirstOne, &*FirstTwo, &*FirstThree, &*FirstFour};
}
std::vector<engine::GameObject*> Animation::all() const {
  std::vector<engine::GameObject*> out = lastTwo();
  for (auto* p : middle()) out.push_back(p);
  for (auto* p : first()) out.push_back(p);
  return out;
}

}  // namespace game::comic
