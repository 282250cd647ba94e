#pragma once
// What the six first-aid tools of the ward share: the patient's face restart, their status bars,
// their hand holders, the booster key and the tool completion that hands off to the oxygen mask.
#include "engine/core/game_object.h"

namespace engine {
class Engine;
class Image;
class TweenPosition;
}  // namespace engine

namespace game {

class GameHandler;

// Restarts the four face animations (hiding each face first unless hideFirst is false).
void faceRestart(GameHandler& gh, bool hideFirst);
// Sets the fill amount of status bar `tool`.
void setStatusBar(GameHandler& gh, int tool, float fill);
// Hides the tool's entry of the ward controller's hand holders.
void hideHandHolder(GameHandler& gh, int tool);
// One more treatment finished; the sixth shows the danger sign, the oxygen mask and its guide
// hand, and hides every status bar and guide holder.
void toolCompletion(GameHandler& gh);
// The stored emergency booster is 1: the fading tools work twice as fast.
[[nodiscard]] bool emergencyBoosted(engine::Engine& engine);
// The object's UI image, or an error naming who wanted it (and null).
engine::Image* imageOf(engine::GameObject& object, const char* who);
// Resets the object's first position tween to its beginning and plays it forward.
void replayPositionTween(engine::GameObject& object, const char* who);

}  // namespace game
