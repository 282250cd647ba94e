/*
 * Shows particle effects for a limited time. ShowParticle places either a copy or the original,
 * then starts a routine that waits and destroys the copy or hides the original; the two
 * scene-callable methods use it on the originals. A separate component plays the effect on its own
 * object after a delay. The show routines hold weak pointers, so an effect that goes away during
 * the wait is simply skipped.
 */
#include "game/foundation/particle_manager.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/motion/particles.h"

namespace game {

namespace {
constexpr float kSceneEffectSeconds = 2;
}  // namespace

const engine::TypeInfo& ParticleManager::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<ParticleManager>("ParticleManager")
                                           .field("Appreciation", &ParticleManager::Appreciation)
                                           .field("LevelCompleted", &ParticleManager::LevelCompleted)
                                           .method("ShowAppreciation", &ParticleManager::ShowAppreciation)
                                           .method("ShowLevelCompleted", &ParticleManager::ShowLevelCompleted)
                                           .build();
  return info;
}

engine::GameObject* ParticleManager::ShowParticle(engine::GameObject* current_particle, float lifetime,
                                                  engine::Vec3 position, bool Instance) {
  engine::Engine& e = engine();
  if (current_particle == nullptr || current_particle->isDestroyed()) {
    e.log().error("ParticleManager.ShowParticle: no effect object (scene " + e.activeScene().name + ")");
    return nullptr;
  }
  if (Instance) {
    engine::GameObject* copy = e.instantiate(*current_particle, current_particle->parent());
    // Position and rotation are set before activation, so the copy of a hidden original first
    // appears in its final place.
    copy->setPosition(position);
    copy->setRotation(0);
    copy->setActive(true);
    startRoutine(destroyAfter(copy->weak_from_this(), lifetime));
    // The pointer gives no ownership, and the routine destroys the copy after lifetime, so a
    // caller must not keep it longer.
    return copy;
  }
  current_particle->setPosition(position);
  current_particle->setActive(true);
  // The original is only hidden, which leaves it ready for the next call.
  startRoutine(hideAfter(current_particle->weak_from_this(), lifetime));
  return current_particle;
}

void ParticleManager::ShowAppreciation() {
  if (engine::GameObject* effect = Appreciation.get()) {
    // Passing the effect's own position makes the move inside ShowParticle change nothing.
    ShowParticle(effect, kSceneEffectSeconds, effect->position(), false);
  } else {
    engine().log().error("MissingReference: ParticleManager.Appreciation (scene " +
                         engine().activeScene().name + ")");
  }
}

void ParticleManager::ShowLevelCompleted() {
  if (engine::GameObject* effect = LevelCompleted.get()) {
    ShowParticle(effect, kSceneEffectSeconds, effect->position(), false);
  } else {
    engine().log().error("MissingReference: ParticleManager.LevelCompleted (scene " +
                         engine().activeScene().name + ")");
  }
}

// The weak pointer is taken by value because the coroutine outlives the call; a reference to the
// caller's temporary would dangle after the wait.
engine::Routine ParticleManager::destroyAfter(std::weak_ptr<engine::GameObject> copy, float lifetime) {
  co_await engine::wait(lifetime);
  // lock fails once the object is freed, and isDestroyed covers one that is destroyed but still
  // held elsewhere.
  if (auto object = copy.lock(); object && !object->isDestroyed()) engine().destroy(object.get());
}

engine::Routine ParticleManager::hideAfter(std::weak_ptr<engine::GameObject> effect, float lifetime) {
  co_await engine::wait(lifetime);
  if (auto object = effect.lock(); object && !object->isDestroyed()) object->setActive(false);
}

const engine::TypeInfo& WaitForPlayingParticle::reflect() {
  static const engine::TypeInfo info =
      engine::TypeBuilder<WaitForPlayingParticle>("WaitForPlayingParticle").build();
  return info;
}

void WaitForPlayingParticle::start() {
  startRoutine(playLater());
}

engine::Routine WaitForPlayingParticle::playLater() {
  co_await engine::wait(kDelaySeconds);
  // Looked up after the wait, so the component present at that moment is the one played.
  if (auto* effect = gameObject().getComponent<engine::ParticleEffect>()) {
    effect->Play();
  } else {
    engine().log().error("WaitForPlayingParticle on " + gameObject().path() + ": no ParticleEffect to play");
  }
}

}  // namespace game
