#pragma once
// A tool of the scar operation as its targets' contact triggers handle it: taken out of the
// player's hand and flown to its working place over the target (one of its position tweens),
// its working sprite shown. Its handling (2D box, 3D box, drag, spring) goes off and on
// together; the screen's steps turn it back on.
#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/draw/sprite_name.h"

namespace game {

// The tool's 2D and 3D boxes, its drag and its spring, switched together.
void setToolHandling(engine::GameObject& tool, bool on);
// A target's contact boxes (2D and 3D) switched together.
void setContactBoxes(engine::GameObject& target, bool on);
// The start of position tween k set to where the tool is now, the tween reset and played forward.
void returnFromHere(engine::GameObject& tool, int k);

class ScarTool : public engine::Behaviour {
 public:
  engine::SpriteName workSprite;  // shown while it works; none: the sprite stays
  engine::ClipName workSound;     // heard as it flies to work; none: silent

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  // Out of the player's hand, where it is.
  void TakeOver();
  // Out of the player's hand, its working sprite on, and position tween k played from where it is.
  void FlyTo(int k);
};

}  // namespace game
