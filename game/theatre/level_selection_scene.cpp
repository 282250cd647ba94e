#include "game/theatre/level_selection_scene.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/motion/tween.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/hint.h"
#include "game/foundation/menu_manager.h"
#include "game/foundation/sprite_button.h"
#include "game/foundation/stored_keys.h"
#include "game/theatre/hub_screens.h"

namespace game {

const engine::TypeInfo& LevelSelectionScene::reflect() {
  using S = LevelSelectionScene;
  static const engine::TypeInfo info = engine::TypeBuilder<S>("LevelSelectionScene", &BaseMenu::reflect())
                                           .field("idelOne", &S::idelOne)
                                           .field("walkingOne", &S::walkingOne)
                                           .field("idelTwo", &S::idelTwo)
                                           .field("walkingThree", &S::walkingThree)
                                           .field("idelThree", &S::idelThree)
                                           .field("walkingFour", &S::walkingFour)
                                           .field("idelFour", &S::idelFour)
                                           .field("walkingFive", &S::walkingFive)
                                           .field("idelSix", &S::idelSix)
                                           .field("levelockOne", &S::levelockOne)
                                           .field("levelLockTwo", &S::levelLockTwo)
                                           .field("levelLockThree", &S::levelLockThree)
                                           .field("levelLockFour", &S::levelLockFour)
                                           .field("buttonOne", &S::buttonOne)
                                           .field("buttonTwo", &S::buttonTwo)
                                           .field("buttonThree", &S::buttonThree)
                                           .field("buttonFour", &S::buttonFour)
                                           .field("isWalkingOne", &S::isWalkingOne)
                                           .field("isWalkingThree", &S::isWalkingThree)
                                           .field("isWalkingFour", &S::isWalkingFour)
                                           .field("isWalkingFive", &S::isWalkingFive)
                                           .field("buttonLevelOne", &S::buttonLevelOne)
                                           .field("buttonLevelTwo", &S::buttonLevelTwo)
                                           .field("buttonLevelThree", &S::buttonLevelThree)
                                           .field("buttonLevelFour", &S::buttonLevelFour)
                                           .field("PopUpGameOne", &S::PopUpGameOne)
                                           .field("PopUpGameTwo", &S::PopUpGameTwo)
                                           .field("areaHands", &S::areaHands)
                                           .field("note", &S::note)
                                           .field("noteText", &S::noteText)
                                           .method("Refresh", &S::Refresh)
                                           .method("WalkingOne", &S::WalkingOne)
                                           .method("WalkingThree", &S::WalkingThree)
                                           .method("WalkingFour", &S::WalkingFour)
                                           .method("WalkingFive", &S::WalkingFive)
                                           .method("OnCharacterOnePress", &S::OnCharacterOnePress)
                                           .method("OnCharacterTwoPress", &S::OnCharacterTwoPress)
                                           .method("OnCharacterThreePress", &S::OnCharacterThreePress)
                                           .method("OnCharacterFourPress", &S::OnCharacterFourPress)
                                           .method("MiniGameOnePlayed", &S::MiniGameOnePlayed)
                                           .method("MiniGameTwoPlayed", &S::MiniGameTwoPlayed)
                                           .method("OnLockPress", &S::OnLockPress)
                                           .method("HideNote", &S::HideNote)
                                           .build();
  return info;
}

void LevelSelectionScene::start() {
  ++Game_Manager::Instance->globalCounter;
}

void LevelSelectionScene::onEnable() {
  shownFrame_ = hub::frameNow(*this);
  Refresh();
}

void LevelSelectionScene::update() {
  if (hub::backKeyForTop(*this, shownFrame_)) OnBackBtnPress();
}

void LevelSelectionScene::OnBackBtnPress() {
  if (PopUpGameOne->activeInHierarchy()) {
    PopUpGameOne->setActive(false);
    return;
  }
  if (PopUpGameTwo->activeInHierarchy()) {
    PopUpGameTwo->setActive(false);
    return;
  }
  if (MenuManager* m = hub::menus("LevelSelectionScene")) m->PopMenuToState(GameState::StartScene);
}

void LevelSelectionScene::armLock(engine::GameObject& lock, bool armed) {
  if (auto* button = lock.getComponent<SpriteButton>()) button->setEnabled(armed);
  if (auto* pulse = lock.getComponent<engine::TweenScale>()) {
    if (!armed) {
      pulse->ResetToBeginning();
      pulse->sample(0);
    }
    pulse->setEnabled(armed);
  }
  if (auto* hint = lock.getComponent<Hint>()) hint->setEnabled(armed);
}

void LevelSelectionScene::walk(engine::GameObject& walker) {
  walker.setActive(true);
  if (auto* steps = walker.getComponent<engine::TweenPosition>()) {
    steps->ResetToBeginning();
    steps->PlayForward();
  }
}

// The layout with no level key set: level one open, the other areas locked, the doctor at the first station.
void LevelSelectionScene::reset() {
  cancelInvoke();
  isWalkingOne = isWalkingThree = isWalkingFour = isWalkingFive = false;
  for (auto* figure :
       {&walkingOne, &idelTwo, &walkingThree, &idelThree, &walkingFour, &idelFour, &walkingFive, &idelSix}) {
    (*figure)->setActive(false);
  }
  idelOne->setActive(true);
  levelockOne->setActive(false);
  for (auto* lock : {&levelLockTwo, &levelLockThree, &levelLockFour}) {
    (*lock)->setActive(true);
    armLock(**lock, false);
  }
  buttonLevelOne->setEnabled(true);
  buttonLevelTwo->setEnabled(false);
  buttonLevelThree->setEnabled(false);
  buttonLevelFour->setEnabled(false);
  PopUpGameOne->setActive(false);
  PopUpGameTwo->setActive(false);
  for (auto& hand : areaHands) hand->setActive(false);
  note->setActive(false);
}

void LevelSelectionScene::Refresh() {
  reset();
  engine::Engine& e = engine();
  auto key = [&e](const char* k) { return e.settings().getInt(k); };
  auto& log = e.log();
  if (key(keys::levelTwo) == 1 && key(keys::levelThree) == 0) {
    log.info("levelTwo ...");
    armLock(*levelLockTwo, true);
    if (key(keys::levelTwoSurgery) == 1) {
      log.info("levelTwoSurgery ...");
      buttonLevelTwo->setEnabled(true);
      levelLockTwo->setActive(false);
      isWalkingOne = true;
      invoke("WalkingOne", 1);
    }
  }
  if (key(keys::levelThree) == 1 && key(keys::levelFour) == 0) {
    log.info("levelThree ...");
    levelLockTwo->setActive(false);
    buttonLevelTwo->setEnabled(true);
    armLock(*levelLockThree, true);
    idelOne->setActive(false);
    idelTwo->setActive(true);
    if (key(keys::levelThreeSurgery) == 1) {
      log.info("levelThreeSurgery ...");
      buttonLevelTwo->setEnabled(true);
      buttonLevelThree->setEnabled(true);
      levelLockThree->setActive(false);
      isWalkingThree = true;
      invoke("WalkingThree", 1);
    }
  }
  if (key(keys::levelFour) == 1 && key(keys::levelFive) == 0) {
    levelLockTwo->setActive(false);
    levelLockThree->setActive(false);
    buttonLevelOne->setEnabled(true);
    buttonLevelTwo->setEnabled(true);
    buttonLevelThree->setEnabled(true);
    armLock(*levelLockFour, true);
    idelOne->setActive(false);
    idelTwo->setActive(false);
    idelFour->setActive(true);
    if (key(keys::levelFourSurgery) == 1) {
      log.info("levelFourSurgery ...");
      buttonLevelOne->setEnabled(true);
      buttonLevelTwo->setEnabled(true);
      buttonLevelThree->setEnabled(true);
      buttonLevelFour->setEnabled(true);
      levelLockFour->setActive(false);
      isWalkingFive = true;
      invoke("WalkingFive", 1);
    }
  }
  if (key(keys::levelFive) == 1) {
    log.info("levelFive yo ...");
    levelLockTwo->setActive(false);
    levelLockThree->setActive(false);
    levelLockFour->setActive(false);
    // The doctor has reached the last station: only the standing figure there.
    idelOne->setActive(false);
    idelSix->setActive(true);
    buttonLevelOne->setEnabled(true);
    buttonLevelTwo->setEnabled(true);
    buttonLevelThree->setEnabled(true);
    buttonLevelFour->setEnabled(true);
  }
  showHint();
}

// While no lock pulses, a guide hand points at the newest open level area.
void LevelSelectionScene::showHint() {
  for (auto* lock : {&levelLockTwo, &levelLockThree, &levelLockFour}) {
    const engine::GameObject& o = **lock;
    const auto* button = o.getComponent<SpriteButton>();
    if (o.activeSelf() && button != nullptr && button->enabled()) return;
  }
  const AreaRef* areas[] = {&buttonLevelOne, &buttonLevelTwo, &buttonLevelThree, &buttonLevelFour};
  for (int i = 3; i >= 0; --i) {
    if (!(*areas[i])->enabled()) continue;
    if (static_cast<size_t>(i) < areaHands.size()) areaHands[static_cast<size_t>(i)]->setActive(true);
    return;
  }
}

void LevelSelectionScene::WalkingOne() {
  cancelInvoke("WalkingOne");
  if (!isWalkingOne) return;
  engine().log().info("WalkingOne ...");
  idelOne->setActive(false);
  walk(*walkingOne);
}

void LevelSelectionScene::WalkingThree() {
  cancelInvoke("WalkingThree");
  if (!isWalkingThree) return;
  engine().log().info("WalkingThree ...");
  for (auto* o : {&idelOne, &walkingOne, &idelTwo}) (*o)->setActive(false);
  walk(*walkingThree);
}

// The second leg of the walk to level three (the scene chains it on the first leg's arrival).
void LevelSelectionScene::WalkingFour() {
  cancelInvoke("WalkingFour");
  for (auto* o : {&idelOne, &walkingOne, &idelTwo, &walkingThree, &idelThree}) (*o)->setActive(false);
  walk(*walkingFour);
}

void LevelSelectionScene::WalkingFive() {
  cancelInvoke("WalkingFive");
  if (!isWalkingFive) return;
  for (auto* o : {&idelOne, &walkingOne, &idelTwo, &walkingThree, &idelThree, &walkingFour, &idelFour}) {
    (*o)->setActive(false);
  }
  walk(*walkingFive);
}

void LevelSelectionScene::OnCharacterOnePress() {
  engine().log().info("OnCharacterOne Press");
}
void LevelSelectionScene::OnCharacterTwoPress() {
  engine().log().info("OnCharacterTwo Press");
}
void LevelSelectionScene::OnCharacterThreePress() {
  engine().log().info("OnCharacterThree Press");
}
void LevelSelectionScene::OnCharacterFourPress() {
  engine().log().info("OnCharacterFour Press");
}

void LevelSelectionScene::MiniGameOnePlayed() {
  PopUpGameOne->setActive(false);
}
void LevelSelectionScene::MiniGameTwoPlayed() {
  PopUpGameTwo->setActive(false);
}

void LevelSelectionScene::OnLockPress(engine::GameObject* lock) {
  if (lock == nullptr) return;
  const auto* button = lock->getComponent<SpriteButton>();
  if (button != nullptr && button->enabled()) return;  // an open lock answers with its own click
  engine().log().info("LevelSelectionScene: " + lock->name + " is still locked");
  noteText->text = "Finish the level before to open this one!";
  note->setActive(true);
  invoke("HideNote", 2);
}

void LevelSelectionScene::HideNote() {
  cancelInvoke("HideNote");
  note->setActive(false);
}

}  // namespace game
