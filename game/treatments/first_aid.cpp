#include "game/treatments/first_aid.h"

#include "engine/core/engine.h"
#include "engine/draw/ui_image.h"
#include "engine/motion/frame_animation.h"
#include "engine/motion/tween.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/treatments/list_entry.h"
#include "game/ward/game_handler.h"

namespace game {

void faceRestart(GameHandler& gh, bool hideFirst) {
  for (auto* face : {&gh.faceExpression, &gh.faceExpression2, &gh.faceExpression3, &gh.faceExpression4}) {
    engine::GameObject& o = **face;
    // Hiding comes first and showing last, so the animation is rewound while the face is out of
    // sight. With hideFirst false a visible face stays visible throughout.
    if (hideFirst) o.setActive(false);
    if (auto* anim = o.getComponent<engine::FrameAnimation>()) {
      anim->ResetToFirstFrame();
      anim->setEnabled(true);
    }
    o.setActive(true);
  }
}

void setStatusBar(GameHandler& gh, int tool, float fill) {
  engine::GameObject& bar = listEntry(gh.statusBars, size_t(tool), "GameHandler", "statusBars");
  if (auto* image = imageOf(bar, "GameHandler.statusBars")) image->setFillAmount(fill);
}

void hideHandHolder(GameHandler& gh, int tool) {
  listEntry(gh.handHolder, size_t(tool), "GameHandler", "handHolder").setActive(false);
}

void toolCompletion(GameHandler& gh) {
  ++GameHandler::toolCounter;
  SoundManager::effect("done");
  if (GameHandler::toolCounter != 6) return;
  gh.danger->setActive(true);
  gh.oxygenMask->setActive(true);
  listEntry(gh.handHolder, 6, "GameHandler", "handHolder").setActive(true);
  for (size_t i = 0; i < gh.statusBars.size(); ++i) {
    listEntry(gh.statusBarsParents, i, "GameHandler", "statusBarsParents").setActive(false);
    listEntry(gh.guideHolder, i, "GameHandler", "guideHolder").setActive(false);
  }
}

bool emergencyBoosted(engine::Engine& engine) {
  return engine.settings().getInt(keys::EmergencyBooster) == 1;
}

engine::Image* imageOf(engine::GameObject& object, const char* who) {
  auto* image = object.getComponent<engine::Image>();
  // Callers must test the result, as null comes back after the error is logged.
  if (image == nullptr)
    object.engine().log().error(std::string(who) + ": " + object.path() + " has no Image");
  return image;
}

void replayPositionTween(engine::GameObject& object, const char* who) {
  auto* tween = object.getComponent<engine::TweenPosition>();
  if (tween == nullptr) {
    object.engine().log().error(std::string(who) + ": " + object.path() + " has no TweenPosition");
    return;
  }
  tween->ResetToBeginning();
  tween->PlayForward();
}

}  // namespace game
