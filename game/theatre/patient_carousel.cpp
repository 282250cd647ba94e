#include "game/theatre/patient_carousel.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/motion/tween.h"
#include "game/foundation/hint.h"
#include "game/foundation/menu_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/theatre/hub_operating_room.h"
#include "game/theatre/hub_screens.h"

namespace game {

const engine::TypeInfo& CharacterSelection::reflect() {
  using S = CharacterSelection;
  static const engine::TypeInfo info = engine::TypeBuilder<S>("CharacterSelection", &BaseMenu::reflect())
                                           .field("character", &S::character)
                                           .field("foward", &S::foward)
                                           .field("buttonForward", &S::buttonForward)
                                           .field("backward", &S::backward)
                                           .field("buttonback", &S::buttonback)
                                           .field("characterButtonOne", &S::characterButtonOne)
                                           .field("characterButtonTwo", &S::characterButtonTwo)
                                           .field("characterButtonThree", &S::characterButtonThree)
                                           .field("characterButtonFour", &S::characterButtonFour)
                                           .field("counter", &S::counter)
                                           .field("note", &S::note)
                                           .method("OnFrontButtonPress", &S::OnFrontButtonPress)
                                           .method("OnBackButtonPress", &S::OnBackButtonPress)
                                           .method("OnCharacterOnePress", &S::OnCharacterOnePress)
                                           .method("OnCharacterTwoPress", &S::OnCharacterTwoPress)
                                           .method("OnCharacterThreePress", &S::OnCharacterThreePress)
                                           .method("OnCharacterFourPress", &S::OnCharacterFourPress)
                                           .method("LevelBack", &S::LevelBack)
                                           .method("HideNote", &S::HideNote)
                                           .build();
  return info;
}

void CharacterSelection::start() {
  const std::vector<engine::Vec3> stops{{0, 0, 0}, {-740, 0, 0}, {-1480, 0, 0}, {-2220, 0, 0}};
  foward = stops;
  backward = stops;
}

void CharacterSelection::onEnable() {
  shownFrame_ = hub::frameNow(*this);
}

// The back key: one screen back, to the map.
void CharacterSelection::update() {
  if (hub::backKeyForTop(*this, shownFrame_)) OnBackBtnPress();
}

void CharacterSelection::moveStrip(int tween, const std::vector<engine::Vec3>& targets) {
  const auto tweens = character->getComponents<engine::TweenPosition>();
  if (static_cast<size_t>(tween) >= tweens.size() || static_cast<size_t>(counter) >= targets.size()) {
    engine().log().error("CharacterSelection: " + character->path() + " has no position tween " +
                         std::to_string(tween) + " or no stop " + std::to_string(counter));
    return;
  }
  engine::TweenPosition& move = *tweens[static_cast<size_t>(tween)];
  move.from = character->localPosition;
  move.to = targets[static_cast<size_t>(counter)];
  move.ResetToBeginning();
  move.PlayForward();
  // The hint is on the button of the patient in view.
  const ObjectRef* buttons[] = {&characterButtonOne, &characterButtonTwo, &characterButtonThree,
                                &characterButtonFour};
  for (int i = 0; i < 4; ++i) {
    if (auto* hint = (*buttons[i])->getComponent<Hint>()) hint->setEnabled(i == counter);
  }
}

// A press past an end keeps the counter at the end and moves nothing.
void CharacterSelection::OnFrontButtonPress() {
  engine().log().info("counter : " + std::to_string(counter));
  ++counter;
  if (counter > 3) {
    counter = 3;
    return;
  }
  if (counter == 3) {
    buttonForward->setActive(false);
  } else {
    buttonForward->setActive(true);
    buttonback->setActive(true);
  }
  engine().log().info("counter Again: " + std::to_string(counter));
  moveStrip(0, foward);
}

void CharacterSelection::OnBackButtonPress() {
  --counter;
  engine().log().info("counter : " + std::to_string(counter));
  if (counter < 0) {
    counter = 0;
    return;
  }
  if (counter != 0) {
    buttonback->setActive(true);
    buttonForward->setActive(true);
  } else {
    buttonback->setActive(false);
  }
  moveStrip(1, backward);
}

void CharacterSelection::choose(int patient, const char* logLine) {
  engine::Engine& e = engine();
  e.log().info(logLine);
  e.settings().setInt(keys::SelectedPatient, patient);
  if (!e.settings().save()) e.log().error("CharacterSelection: the settings could not be saved");
  MenuManager* m = hub::menus("CharacterSelection");
  if (m == nullptr) return;
  if (m->GetMenuForState(GameState::NoseSurgery) == nullptr) {
    e.log().info("CharacterSelection: the operating screen is coming soon");
    if (engine::GameObject* n = note.get()) {
      n->setActive(true);
      invoke("HideNote", 2);
    }
    return;
  }
  if (HubOperatingRoom* room = HubOperatingRoom::_instance.get()) room->Renew();
  m->PushMenu(GameState::NoseSurgery);
}

void CharacterSelection::OnCharacterOnePress() {
  choose(1, "Character One Press ...");
}
void CharacterSelection::OnCharacterTwoPress() {
  choose(2, "Character Two Press ...");
}
void CharacterSelection::OnCharacterThreePress() {
  choose(3, "Character Three Press ...");
}
void CharacterSelection::OnCharacterFourPress() {
  choose(4, "Character Four Press ...");
}

void CharacterSelection::LevelBack() {
  if (MenuManager* m = hub::menus("CharacterSelection")) m->PopMenuToState(GameState::StartScene);
}

void CharacterSelection::HideNote() {
  cancelInvoke("HideNote");
  if (engine::GameObject* n = note.get()) n->setActive(false);
}

}  // namespace game
