/*
 * Drives a tool's position, rotation and scale tweens, its frame animation and the components that
 * let the player hold it. The functions keep no state: each looks its component up on the object
 * passed in. The tween functions share one lookup, which logs a missing tween, and then do
 * nothing, so a wrongly built scene shows up in the log.
 */
#include "game/theatre/tool_motion.h"

#include <string>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/motion/frame_animation.h"
#include "engine/motion/tween.h"
#include "game/foundation/tool_controller.h"
#include "game/foundation/ui_drag_object.h"

namespace game::tool_motion {

namespace {

// The k-th tween of type T, or an error in the log naming the object and what it lacks.
template <class T>
T* tween(engine::GameObject& tool, int k, const char* kind) {
  // Places count from 0 within one tween type, so position tween 1 and rotation tween 1 are
  // unrelated.
  if (T* t = engine::tweenAt<T>(tool, k)) return t;
  tool.engine().log().error(tool.path() + ": no " + kind + " tween " + std::to_string(k));
  return nullptr;
}

}  // namespace

void playFromCurrent(engine::GameObject& tool, int k) {
  if (auto* t = tween<engine::TweenPosition>(tool, k, "position")) {
    // Without this the tool would jump to the start stored in the tween. A tool let go at (40,
    // -10) now sets out from (40, -10).
    t->from = tool.localPosition;
    t->PlayForward();
  }
}

void restartFromCurrent(engine::GameObject& tool, int k) {
  if (auto* t = tween<engine::TweenPosition>(tool, k, "position")) {
    t->from = tool.localPosition;
    // The start is set before the reset, so the rewound tween begins at the tool's present place.
    t->ResetToBeginning();
    t->PlayForward();
  }
}

void takeAway(engine::GameObject& tool) {
  // Each part is optional and a missing one is passed over without a log entry.
  if (auto* c = tool.getComponent<engine::Collider2D>()) c->setEnabled(false);
  if (auto* spring = tool.getComponent<ToolController>()) spring->setEnabled(false);
  if (auto* drag = tool.getComponent<UIDragObject>()) drag->setEnabled(false);
}

void takeOverRestart(engine::GameObject& tool, int k) {
  // The spring and the drag go off first, so that they do not pull against the tween that now
  // moves the tool.
  takeAway(tool);
  restartFromCurrent(tool, k);
}

void playPosition(engine::GameObject& tool, int k, bool forward) {
  if (auto* t = tween<engine::TweenPosition>(tool, k, "position")) t->play(forward);
}

void enablePosition(engine::GameObject& tool, int k, bool enabled) {
  if (auto* t = tween<engine::TweenPosition>(tool, k, "position")) t->setEnabled(enabled);
}

void playRotation(engine::GameObject& tool, int k, bool forward) {
  if (auto* t = tween<engine::TweenRotation>(tool, k, "rotation")) t->play(forward);
}

void restartRotation(engine::GameObject& tool, int k) {
  if (auto* t = tween<engine::TweenRotation>(tool, k, "rotation")) {
    t->ResetToBeginning();
    t->PlayForward();
  }
}

void enableRotation(engine::GameObject& tool, int k, bool enabled) {
  if (auto* t = tween<engine::TweenRotation>(tool, k, "rotation")) t->setEnabled(enabled);
}

void playScale(engine::GameObject& tool, int k, bool forward) {
  if (auto* t = tween<engine::TweenScale>(tool, k, "scale")) t->play(forward);
}

void enableScale(engine::GameObject& tool, int k, bool enabled) {
  if (auto* t = tween<engine::TweenScale>(tool, k, "scale")) t->setEnabled(enabled);
}

void enableFrameAnimation(engine::GameObject& tool, bool enabled) {
  if (auto* a = tool.getComponent<engine::FrameAnimation>()) {
    a->setEnabled(enabled);
  } else {
    tool.engine().log().error(tool.path() + ": no frame animation");
  }
}

}  // namespace game::tool_motion
