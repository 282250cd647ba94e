/*
 * Looks up a tool's tweens by their order on the object and offers two shared operations on tools:
 * starting a move from the current position, and ending the player's control. The index is part of
 * the scene's setup, so reordering tweens on an object changes which move plays.
 */
#include "game/theatre/nose_tool_moves.h"

#include <string>

#include "engine/contacts/collider.h"
#include "engine/core/ref.h"
#include "engine/motion/tween.h"
#include "game/foundation/tool_controller.h"
#include "game/foundation/ui_drag_object.h"

namespace game {

namespace {

template <class T>
T& nth(engine::GameObject& tool, size_t index, const char* owner, const char* kind) {
  // Index 1 on a tool named "9_Stitches" with a single TweenPosition throws with "9_Stitches
  // TweenPosition[1]", which names the gap.
  auto all = tool.getComponents<T>();
  if (index >= all.size()) {
    throw engine::MissingReference(owner, tool.name + " " + kind + "[" + std::to_string(index) + "]");
  }
  return *all[index];
}

}  // namespace

engine::TweenPosition& positionTween(engine::GameObject& tool, size_t index, const char* owner) {
  return nth<engine::TweenPosition>(tool, index, owner, "TweenPosition");
}

engine::TweenRotation& rotationTween(engine::GameObject& tool, size_t index, const char* owner) {
  return nth<engine::TweenRotation>(tool, index, owner, "TweenRotation");
}

engine::TweenScale& scaleTween(engine::GameObject& tool, size_t index, const char* owner) {
  return nth<engine::TweenScale>(tool, index, owner, "TweenScale");
}

void playFromHere(engine::GameObject& tool, size_t index, const char* owner) {
  engine::TweenPosition& tween = positionTween(tool, index, owner);
  // Only the start is replaced; the tween's end stays as set up.
  tween.SetStartToCurrentValue();
  tween.PlayForward();
  tween.ResetToBeginning();  // from the start just set, even when it ran before
}

void takeOutOfHand(engine::GameObject& tool) {
  // Each part is optional: a tool without one of them is simply left as it is there.
  if (auto* drag = tool.getComponent<UIDragObject>()) drag->setEnabled(false);
  if (auto* box = tool.getComponent<engine::Collider2D>()) box->setEnabled(false);
  if (auto* spring = tool.getComponent<ToolController>()) spring->setEnabled(false);
}

}  // namespace game
