#pragma once
// StoryThree: the last comic strip. The lips flash, the caption fades in, six strips fill in;
// then its done control shows, which (like the back key) leads back to the start screen.
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/draw/ui_image.h"
#include "game/story/story_screen.h"

namespace game {

class StoryThree : public StoryScreen {
 public:
  using ImageRef = engine::Ref<engine::Image>;
  engine::Ref<engine::GameObject> lips{"StoryThree", "lips"};
  ImageRef storyLineText{"StoryThree", "storyLineText"};
  ImageRef stripOne{"StoryThree", "stripOne"}, stripTwo{"StoryThree", "stripTwo"},
      stripThree{"StoryThree", "stripThree"}, stripFour{"StoryThree", "stripFour"},
      stripFive{"StoryThree", "stripFive"}, stripSix{"StoryThree", "stripSix"};
  // The way out, shown once the last strip is full.
  engine::Ref<engine::GameObject> doneControl{"StoryThree", "doneControl"};
  // The skip control while the strips fill in (optional).
  engine::Ref<engine::GameObject> skipControl{"StoryThree", "skipControl"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void onEnable() override;
  // The back key leaves the stories for the start screen.
  void update() override;

  engine::Routine FadeToText(float aValue, float aTime);
  void StripOneAppear();
  void StripTwoAppear();
  void StripThreeAppear();
  void StripFourAppear();
  void StripFiveAppear();
  void StripSixAppear();
  void LipAppear();
  void LipDisApear();
  // After the last strip: the done control appears.
  void MoveToMainMenu();
  // Back to the start screen.
  void MoveToStart();

 private:
  int64_t shownFrame_ = -1;
};

}  // namespace game
