#include "game/story/story_two.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/motion/frame_animation.h"
#include "game/foundation/menu_manager.h"
#include "game/theatre/hub_screens.h"

namespace game {

const engine::TypeInfo& StoryTwo::reflect() {
  using S = StoryTwo;
  static const engine::TypeInfo info = engine::TypeBuilder<S>("StoryTwo", &StoryScreen::reflect())
                                           .field("storyLineText", &S::storyLineText)
                                           .field("stripOne", &S::stripOne)
                                           .field("stripTwo", &S::stripTwo)
                                           .field("stripThree", &S::stripThree)
                                           .field("bgAnimation", &S::bgAnimation)
                                           .method("StripOneAppear", &S::StripOneAppear)
                                           .method("StripTwoAppear", &S::StripTwoAppear)
                                           .method("StripThreeAppear", &S::StripThreeAppear)
                                           .method("RunBgAnimation", &S::RunBgAnimation)
                                           .method("MoveToStoryThree", &S::MoveToStoryThree)
                                           .build();
  return info;
}

void StoryTwo::onEnable() {
  for (auto* s : {&stripOne, &stripTwo, &stripThree}) clearStrip(**s);
  clearAlpha(*storyLineText);
  if (auto* frames = bgAnimation->getComponent<engine::FrameAnimation>()) frames->setEnabled(false);
  startRoutine(FadeToText(1, 1.5f));
  invoke("StripOneAppear", 0.5);
  invoke("RunBgAnimation", 0.5);
}

engine::Routine StoryTwo::FadeToText(float aValue, float aTime) {
  return fade(*storyLineText, aValue, aTime);
}

void StoryTwo::StripOneAppear() {
  reveal("StripOneAppear", *stripOne, 0.08f, 0.2, "StripTwoAppear", 0.4);
}
void StoryTwo::StripTwoAppear() {
  reveal("StripTwoAppear", *stripTwo, 0.08f, 0.2, "StripThreeAppear", 0.4);
}
void StoryTwo::StripThreeAppear() {
  reveal("StripThreeAppear", *stripThree, 0.08f, 0.2, "MoveToStoryThree", 0.5);
}

void StoryTwo::RunBgAnimation() {
  cancelInvoke("RunBgAnimation");
  if (auto* frames = bgAnimation->getComponent<engine::FrameAnimation>()) {
    frames->setEnabled(true);
  } else {
    engine().log().error("StoryTwo.bgAnimation " + bgAnimation->path() + " has no FrameAnimation");
  }
}

void StoryTwo::MoveToStoryThree() {
  cancelInvoke("MoveToStoryThree");
  if (MenuManager* m = hub::menus("StoryTwo")) m->PushMenu(GameState::StoryThree);
}

}  // namespace game
