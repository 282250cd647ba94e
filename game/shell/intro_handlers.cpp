#include "game/shell/intro_handlers.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/sprite_catalogue.h"
#include "engine/draw/sprite_name.h"
#include "engine/draw/ui_image.h"
#include "engine/motion/tween.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/stored_keys.h"

namespace game {

// The quoted names are separate from the member names, so renaming a member leaves its registered
// name as it was.
const engine::TypeInfo& loading::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<loading>("loading")
                                           .field("yellowCar", &loading::yellowCar)
                                           .field("yellowCar2", &loading::yellowCar2)
                                           .field("redCar", &loading::redCar)
                                           .field("redCar2", &loading::redCar2)
                                           .field("blackCar", &loading::blackCar)
                                           .field("yellowBus", &loading::yellowBus)
                                           .field("yellowBus2", &loading::yellowBus2)
                                           .field("ambulance", &loading::ambulance)
                                           .field("ambulance2", &loading::ambulance2)
                                           .field("ambulance3", &loading::ambulance3)
                                           .field("bg", &loading::bg)
                                           .field("bg2", &loading::bg2)
                                           .field("bg3", &loading::bg3)
                                           .field("loadingBar", &loading::loadingBar)
                                           .field("fadeInFadeOut", &loading::fadeInFadeOut)
                                           .field("ambulance2TurnImage", &loading::ambulance2TurnImage)
                                           .field("patient", &loading::patient)
                                           .field("doorLeft", &loading::doorLeft)
                                           .field("doorRight", &loading::doorRight)
                                           .method("ambulance2TweenEnd", &loading::ambulance2TweenEnd)
                                           .method("ambulance3TweenEnd", &loading::ambulance3TweenEnd)
                                           .build();
  return info;
}

void loading::start() {
  // The ambulance comes with its siren.
  if (auto* sound = PersistentSingleton<SoundManager>::Instance.get()) sound->playEffect("siren");
}

void loading::awake() {
  _instance = this;
  // The patient chosen on the selection screen lies on the stretcher ("Patient" under it).
  engine::GameObject* stretcher = patient.get();
  // Without a stretcher only the head choice is skipped; the instance above is already set.
  if (stretcher == nullptr) return;
  // The loop does not stop at the first match, so each direct child named "Patient" that has an
  // Image gets the head.
  for (const auto& child : stretcher->children()) {
    auto* image = child->name == "Patient" ? child->getComponent<engine::Image>() : nullptr;
    if (image == nullptr) continue;
    const int index = engine().settings().getInt(keys::CharacterIndex, 0);
    // Indexes 0 to 3 are kept and others fall back to 0: a stored 2 gives "patient_head_2", while
    // 4 or -1 gives "patient_head_0".
    const std::string sprite = "patient_head_" + std::to_string(index < 0 || index > 3 ? 0 : index);
    const engine::SpriteCatalogue* sprites = engine().sprites();
    // With a catalogue, an unknown name leaves the image's present sprite in place; without one,
    // the name is set unchecked.
    if (sprites == nullptr || sprites->has(sprite)) image->sprite.value = sprite;
  }
}

void loading::ambulance2TweenEnd() {
  yellowBus2->setActive(false);
  yellowCar2->setActive(false);
  redCar2->setActive(false);
  fadeInFadeOut->setActive(true);
  bg2->setActive(false);
  bg3->setActive(true);
  ambulance3->setActive(true);
  ambulance2->setActive(false);
}

void loading::ambulance3TweenEnd() {
  // Its wheels stop turning.
  for (size_t i = 0; i < 2; ++i) {
    // Children 0 and 1 are taken as the wheels, so their order under ambulance3 matters. If child
    // 0 is missing, child 1 is still stopped.
    engine::GameObject* wheel = ambulance3->child(i);
    if (wheel == nullptr) {
      engine().log().error("loading.ambulance3 has no child " + std::to_string(i));
      continue;
    }
    for (auto* t : wheel->getComponents<engine::TweenRotation>()) t->setEnabled(false);
  }
}

}  // namespace game
