#include "game/ward/key_refusal.h"

#include "engine/core/engine.h"
#include "engine/draw/ui_image.h"
#include "engine/input/pointer_targets.h"
#include "engine/input/ui_button.h"
#include "game/foundation/sound_manager.h"

namespace game {

namespace {
constexpr const char* kWrongKeySound = "wrong";

bool reachable(const engine::Engine& e, const engine::GameObject* o) {
  if (o == nullptr || !o->activeInHierarchy()) return false;
  const engine::Hit hit = engine::hitTest(e, engine::screenPointOf(e, *o));
  return hit && (hit.object == o || hit.object->isDescendantOf(*o));
}
}  // namespace

void KeyRefusal::refuse(engine::Engine& e, SoundManager* sound, const std::string& name) {
  settle();
  ++count_;
  e.log().info("Wrong key " + name);
  if (sound != nullptr) sound->playEffect(kWrongKeySound);
}

void KeyRefusal::refuse(engine::Engine& e, SoundManager* sound, engine::GameObject& key) {
  refuse(e, sound, key.name);
  if (auto* image = key.getComponent<engine::Image>()) {
    key_ = &key;
    color_ = image->color;
    image->color = kColor;
    until_ = e.time().time + kSeconds;
  }
}

void KeyRefusal::update(const engine::Engine& e) {
  if (key_.get() != nullptr && e.time().time >= until_) settle();
}

void KeyRefusal::settle() {
  if (engine::GameObject* key = key_.get()) {
    if (auto* image = key->getComponent<engine::Image>()) image->color = color_;
  }
  key_ = nullptr;
}

KeyboardPress pressShownKey(const engine::Engine& e, engine::GameObject* keys, char c) {
  if (keys == nullptr || !keys->activeInHierarchy() || keys->childCount() == 0)
    return KeyboardPress::Unreachable;
  if (engine::GameObject* key = keys->findDescendant(std::string(1, c)); reachable(e, key)) {
    if (auto* button = key->getComponent<engine::Button>()) button->press();
    return KeyboardPress::Pressed;
  }
  return reachable(e, keys->child(0)) ? KeyboardPress::NoSuchKey : KeyboardPress::Unreachable;
}

}  // namespace game
