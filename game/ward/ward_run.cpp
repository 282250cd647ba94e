/*
 * Resets the static counters of a ward run, both when the player leaves a level and when an engine
 * resets its statics. WardExit's two controls share leave(), which clears the counters and
 * restores the time scale before the next scene is loaded.
 */
#include "game/ward/ward_run.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/sound_manager.h"
#include "game/treatments/bandage.h"
#include "game/treatments/fading_tools.h"
#include "game/treatments/hands_holder.h"
#include "game/treatments/plucker.h"
#include "game/treatments/shampoo_brush.h"
#include "game/ward/game_handler.h"

namespace game {

void clearWardRunCounters() {
  GameHandler::toolCounter = 0;
  HandsHolder::resetCounters();
  plucker::thronCalculator = 0;
  ShampooBrush::bubleCounter = 0;
  bandage::bandageCounter = 0;
  spray::sprayCounter = 0;
  iceBag::iceCounter = 0;
  sandBag::sandCounter = 0;
}

void useWardRunStatics(engine::Engine& e) {
  struct Owner {
    std::weak_ptr<int> token;
    const engine::Engine* engine = nullptr;
  };
  static Owner owner;  // which engine the reset is registered with, not game state
  // The reset lambda holds the only lasting reference to the token, so the token expires once the
  // engine drops that lambda. Comparing addresses alone would not do: a new engine may be created
  // at an old one's address and would then be left without the reset.
  if (!owner.token.expired() && owner.engine == &e) return;
  clearWardRunCounters();
  auto token = std::make_shared<int>(0);
  owner.token = token;
  owner.engine = &e;
  e.addStaticReset([token] { clearWardRunCounters(); });
}

const engine::TypeInfo& WardExit::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<WardExit>("WardExit")
                                           .method("retry", &WardExit::retry)
                                           .method("home", &WardExit::home)
                                           .build();
  return info;
}

void WardExit::leave() {
  clearWardRunCounters();
  engine().setTimeScale(1);
  // The click sound is optional; leaving works without a sound manager.
  if (auto* sm = PersistentSingleton<SoundManager>::Instance.get()) sm->playButtonAudio();
}

void WardExit::retry() {
  leave();
  engine().loadScene(engine().activeScene().name);
}

void WardExit::home() {
  leave();
  engine().loadScene("MainMenu");
}

}  // namespace game
