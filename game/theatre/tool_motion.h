#pragma once
// The moves the operating screens and their contact detectors make with a tool's tweens and
// components. Position tweens are picked by their place among the object's position tweens.
#include "engine/core/game_object.h"

namespace game::tool_motion {

// Sets the start of position tween k to the object's local position and plays it forward.
void playFromCurrent(engine::GameObject& tool, int k);
// The same, from the tween's beginning (reset first).
void restartFromCurrent(engine::GameObject& tool, int k);
// Disables the tool's collider, its spring and its drag: the player cannot take it again.
void takeAway(engine::GameObject& tool);
// Takes the tool over and restarts its position tween k from where it is.
void takeOverRestart(engine::GameObject& tool, int k);

void playPosition(engine::GameObject& tool, int k, bool forward);
void enablePosition(engine::GameObject& tool, int k, bool enabled);
void playRotation(engine::GameObject& tool, int k, bool forward);
void restartRotation(engine::GameObject& tool, int k);
void enableRotation(engine::GameObject& tool, int k, bool enabled);
void playScale(engine::GameObject& tool, int k, bool forward);
void enableScale(engine::GameObject& tool, int k, bool enabled);
void enableFrameAnimation(engine::GameObject& tool, bool enabled);

}  // namespace game::tool_motion
