#include "game/story/story_one.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/menu_manager.h"
#include "game/theatre/hub_screens.h"

namespace game {

const engine::TypeInfo& StoryOne::reflect() {
  using S = StoryOne;
  static const engine::TypeInfo info = engine::TypeBuilder<S>("StoryOne", &StoryScreen::reflect())
                                           .field("blast", &S::blast)
                                           .field("storyLineText", &S::storyLineText)
                                           .field("stripOne", &S::stripOne)
                                           .field("stripTwo", &S::stripTwo)
                                           .field("stripThree", &S::stripThree)
                                           .field("stripFour", &S::stripFour)
                                           .field("stripFive", &S::stripFive)
                                           .field("lightingBolt", &S::lightingBolt)
                                           .method("StripOneAppear", &S::StripOneAppear)
                                           .method("StripTwoAppear", &S::StripTwoAppear)
                                           .method("StripThreeAppear", &S::StripThreeAppear)
                                           .method("StripFourAppear", &S::StripFourAppear)
                                           .method("StripFiveAppear", &S::StripFiveAppear)
                                           .method("LightingBoltAppear", &S::LightingBoltAppear)
                                           .method("LightingBoltDisAppear", &S::LightingBoltDisAppear)
                                           .method("MoveToStoryTwo", &S::MoveToStoryTwo)
                                           .build();
  return info;
}

void StoryOne::onEnable() {
  for (auto* s : {&stripOne, &stripTwo, &stripThree, &stripFour, &stripFive}) clearStrip(**s);
  clearAlpha(*blast);
  clearAlpha(*storyLineText);
  lightingBolt->setActive(false);
  startRoutine(FadeToBlast(1, 5.5f));
  startRoutine(FadeToText(1, 4.5f));
  invoke("StripOneAppear", 4);
  invoke("LightingBoltAppear", 1.5);
}

engine::Routine StoryOne::FadeToText(float aValue, float aTime) {
  return fade(*storyLineText, aValue, aTime);
}
engine::Routine StoryOne::FadeToBlast(float aValue, float aTime) {
  return fade(*blast, aValue, aTime);
}

void StoryOne::StripOneAppear() {
  reveal("StripOneAppear", *stripOne, 0.08f, 0.1, "StripTwoAppear", 0.4);
}
void StoryOne::StripTwoAppear() {
  reveal("StripTwoAppear", *stripTwo, 0.08f, 0.1, "StripThreeAppear", 0.4);
}
void StoryOne::StripThreeAppear() {
  reveal("StripThreeAppear", *stripThree, 0.08f, 0.1, "StripFourAppear", 0.4);
}
void StoryOne::StripFourAppear() {
  reveal("StripFourAppear", *stripFour, 0.08f, 0.1, "StripFiveAppear", 0.4);
}
void StoryOne::StripFiveAppear() {
  reveal("StripFiveAppear", *stripFive, 0.08f, 0.1, "MoveToStoryTwo", 1);
}

void StoryOne::LightingBoltAppear() {
  cancelInvoke("LightingBoltAppear");
  lightingBolt->setActive(true);
  invoke("LightingBoltDisAppear", 0.5);
}

void StoryOne::LightingBoltDisAppear() {
  cancelInvoke("LightingBoltDisAppear");
  lightingBolt->setActive(false);
  invoke("LightingBoltAppear", 1.5);
}

void StoryOne::MoveToStoryTwo() {
  cancelInvoke("MoveToStoryTwo");
  if (MenuManager* m = hub::menus("StoryOne")) m->PushMenu(GameState::StoryTwo);
}

}  // namespace game
