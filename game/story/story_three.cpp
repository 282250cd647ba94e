#include "game/story/story_three.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/menu_manager.h"
#include "game/theatre/hub_screens.h"

namespace game {

const engine::TypeInfo& StoryThree::reflect() {
  using S = StoryThree;
  static const engine::TypeInfo info = engine::TypeBuilder<S>("StoryThree", &StoryScreen::reflect())
                                           .field("lips", &S::lips)
                                           .field("storyLineText", &S::storyLineText)
                                           .field("stripOne", &S::stripOne)
                                           .field("stripTwo", &S::stripTwo)
                                           .field("stripThree", &S::stripThree)
                                           .field("stripFour", &S::stripFour)
                                           .field("stripFive", &S::stripFive)
                                           .field("stripSix", &S::stripSix)
                                           .field("doneControl", &S::doneControl)
                                           .field("skipControl", &S::skipControl)
                                           .method("StripOneAppear", &S::StripOneAppear)
                                           .method("StripTwoAppear", &S::StripTwoAppear)
                                           .method("StripThreeAppear", &S::StripThreeAppear)
                                           .method("StripFourAppear", &S::StripFourAppear)
                                           .method("StripFiveAppear", &S::StripFiveAppear)
                                           .method("StripSixAppear", &S::StripSixAppear)
                                           .method("LipAppear", &S::LipAppear)
                                           .method("LipDisApear", &S::LipDisApear)
                                           .method("MoveToMainMenu", &S::MoveToMainMenu)
                                           .method("MoveToStart", &S::MoveToStart)
                                           .build();
  return info;
}

void StoryThree::onEnable() {
  shownFrame_ = hub::frameNow(*this);
  for (auto* s : {&stripOne, &stripTwo, &stripThree, &stripFour, &stripFive, &stripSix}) clearStrip(**s);
  clearAlpha(*storyLineText);
  lips->setActive(false);
  doneControl->setActive(false);
  if (engine::GameObject* skip = skipControl.get()) skip->setActive(true);
  invoke("LipAppear", 0.5);
  startRoutine(FadeToText(1, 2.5f));
  invoke("StripOneAppear", 1.5);
}

void StoryThree::update() {
  if (hub::backKeyForTop(*this, shownFrame_)) MoveToStart();
}

engine::Routine StoryThree::FadeToText(float aValue, float aTime) {
  return fade(*storyLineText, aValue, aTime);
}

void StoryThree::StripOneAppear() {
  reveal("StripOneAppear", *stripOne, 0.05f, 0.1, "StripTwoAppear", 0.4);
}
void StoryThree::StripTwoAppear() {
  reveal("StripTwoAppear", *stripTwo, 0.08f, 0.1, "StripThreeAppear", 0.4);
}
void StoryThree::StripThreeAppear() {
  reveal("StripThreeAppear", *stripThree, 0.08f, 0.1, "StripFourAppear", 0.4);
}
void StoryThree::StripFourAppear() {
  reveal("StripFourAppear", *stripFour, 0.08f, 0.1, "StripFiveAppear", 0.4);
}
void StoryThree::StripFiveAppear() {
  reveal("StripFiveAppear", *stripFive, 0.08f, 0.1, "StripSixAppear", 0.4);
}
void StoryThree::StripSixAppear() {
  reveal("StripSixAppear", *stripSix, 0.08f, 0.1, "MoveToMainMenu", 1);
}

void StoryThree::LipAppear() {
  cancelInvoke("LipAppear");
  lips->setActive(true);
  invoke("LipDisApear", 0.5);
}

void StoryThree::LipDisApear() {
  cancelInvoke("LipDisApear");
  lips->setActive(false);
  invoke("LipAppear", 0.6);
}

void StoryThree::MoveToMainMenu() {
  cancelInvoke("MoveToMainMenu");
  engine().log().info("StoryThree: the story is over");
  doneControl->setActive(true);
  if (engine::GameObject* skip = skipControl.get()) skip->setActive(false);
}

void StoryThree::MoveToStart() {
  if (MenuManager* m = hub::menus("StoryThree")) m->PopMenuToState(GameState::StartScene);
}

}  // namespace game
