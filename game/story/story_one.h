#pragma once
// StoryOne: the first comic strip. The blast and the caption fade in, five strips fill in one
// after another while the lightning bolt flashes; then the second story.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/draw/ui_image.h"
#include "game/story/story_screen.h"

namespace game {

class StoryOne : public StoryScreen {
 public:
  using ImageRef = engine::Ref<engine::Image>;
  ImageRef blast{"StoryOne", "blast"};
  ImageRef storyLineText{"StoryOne", "storyLineText"};
  ImageRef stripOne{"StoryOne", "stripOne"}, stripTwo{"StoryOne", "stripTwo"},
      stripThree{"StoryOne", "stripThree"}, stripFour{"StoryOne", "stripFour"},
      stripFive{"StoryOne", "stripFive"};
  engine::Ref<engine::GameObject> lightingBolt{"StoryOne", "lightingBolt"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  // Each time it is shown the story starts again from empty strips.
  void onEnable() override;

  engine::Routine FadeToText(float aValue, float aTime);
  engine::Routine FadeToBlast(float aValue, float aTime);
  void StripOneAppear();
  void StripTwoAppear();
  void StripThreeAppear();
  void StripFourAppear();
  void StripFiveAppear();
  void LightingBoltAppear();
  void LightingBoltDisAppear();
  void MoveToStoryTwo();
};

}  // namespace game
