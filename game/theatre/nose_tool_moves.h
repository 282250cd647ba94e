#pragma once
// What the operating screen and its contact detector do to a tool: its position tweens by index
// (their order on the object), started from where the tool is, and taking it out of the player's
// hand. A missing tween or component throws MissingReference naming the owner and the tool.
#include <cstddef>

#include "engine/core/game_object.h"

namespace engine {
class TweenPosition;
class TweenRotation;
class TweenScale;
}  // namespace engine

namespace game {

[[nodiscard]] engine::TweenPosition& positionTween(engine::GameObject& tool, size_t index, const char* owner);
[[nodiscard]] engine::TweenRotation& rotationTween(engine::GameObject& tool, size_t index, const char* owner);
[[nodiscard]] engine::TweenScale& scaleTween(engine::GameObject& tool, size_t index, const char* owner);

// Sets the start of position tween `index` to the tool's local position and plays it forward.
void playFromHere(engine::GameObject& tool, size_t index, const char* owner);

// The tool can no longer be dragged or touched, and no spring pulls it back to the tray.
void takeOutOfHand(engine::GameObject& tool);

}  // namespace game
