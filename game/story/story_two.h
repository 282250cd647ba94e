#pragma once
// StoryTwo: the second comic strip. The caption fades in, three strips fill in while the
// background's frame animation runs; then the third story.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/draw/ui_image.h"
#include "game/story/story_screen.h"

namespace game {

class StoryTwo : public StoryScreen {
 public:
  using ImageRef = engine::Ref<engine::Image>;
  ImageRef storyLineText{"StoryTwo", "storyLineText"};
  ImageRef stripOne{"StoryTwo", "stripOne"}, stripTwo{"StoryTwo", "stripTwo"},
      stripThree{"StoryTwo", "stripThree"};
  engine::Ref<engine::GameObject> bgAnimation{"StoryTwo", "bgAnimation"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void onEnable() override;

  engine::Routine FadeToText(float aValue, float aTime);
  void StripOneAppear();
  void StripTwoAppear();
  void StripThreeAppear();
  void RunBgAnimation();
  void MoveToStoryThree();
};

}  // namespace game
