#pragma once
// Particle effects shown for a while: a copy at a place that is destroyed after its lifetime,
// or the effect object itself moved there and hidden again; and an effect that starts 1.5 s
// after its object first runs.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/foundation/singleton.h"

namespace game {

class ParticleManager : public Singleton<ParticleManager> {
 public:
  engine::Ref<engine::GameObject> Appreciation{"ParticleManager", "Appreciation"};
  engine::Ref<engine::GameObject> LevelCompleted{"ParticleManager", "LevelCompleted"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  // Instance true: a copy of current_particle at position (no rotation), destroyed after
  // lifetime seconds. False: current_particle itself moved there, shown, hidden after lifetime.
  // Returns what is shown (the copy, or current_particle); null when current_particle is.
  engine::GameObject* ShowParticle(engine::GameObject* current_particle, float lifetime,
                                   engine::Vec3 position, bool Instance);

  // Scene-callable: the two effects of the scene at their own place, 2 s each.
  void ShowAppreciation();
  void ShowLevelCompleted();

 private:
  engine::Routine destroyAfter(std::weak_ptr<engine::GameObject> copy, float lifetime);
  engine::Routine hideAfter(std::weak_ptr<engine::GameObject> effect, float lifetime);
};

class WaitForPlayingParticle : public engine::Behaviour {
 public:
  static constexpr double kDelaySeconds = 1.5;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void start() override;

 private:
  engine::Routine playLater();
};

}  // namespace game
