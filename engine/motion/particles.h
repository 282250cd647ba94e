#pragma once
// A particle effect: puffs that drift out from the object and fade.
//
// Puffs are hidden-from-tools child objects with a picture (a UI image under a canvas, else a
// sprite renderer), so they are drawn like everything else and move with the effect. While
// playing it emits `rate` puffs a second (plus `burst` at once when it starts), for `duration`
// seconds unless it loops; each puff lives `lifetime` seconds, moving at `speed` in a direction
// within `spread` degrees around `direction` (0: +x, 90: up), growing from startSize to endSize
// and fading from the colour's alpha to 0. Stop ends the emission; live puffs fade out.
// With playOnAwake it plays each time it becomes enabled on a shown object.
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/draw/sprite_name.h"
#include "engine/motion/tween_targets.h"

namespace engine {

class ParticleEffect : public Behaviour {
 public:
  SpriteName sprite{"circle"};
  Color color{1, 1, 1, 0.8f};
  float rate = 20;
  int burst = 0;
  float duration = 1;
  bool loop = false;
  float lifetime = 1;
  float speed = 60;
  float direction = 90;
  float spread = 360;
  float startSize = 24;
  float endSize = 48;
  int maxParticles = 64;
  int sortingOrder = 0;  // for sprite-renderer puffs
  bool playOnAwake = true;
  bool ignoreTimeScale = false;

  ParticleEffect() = default;
  ParticleEffect(const ParticleEffect& other);  // settings only, no puffs

  const TypeInfo& typeInfo() const override { return reflect(); }
  static const TypeInfo& reflect();

  void Play();
  void Stop();   // no new puffs; live ones fade out
  void Clear();  // removes the live puffs at once
  [[nodiscard]] bool isPlaying() const { return emitting_; }
  [[nodiscard]] size_t aliveCount() const;
  void advance(double dt);

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  static constexpr const char* kPuffName = "ParticlePuff";

 private:
  struct Puff {
    std::weak_ptr<GameObject> object;
    float age = 0;
    float life = 1;
    Vec2 velocity;
    bool alive = false;
    PictureLookup picture;
  };
  void emit();
  void showPuff(Puff& p);

  std::vector<Puff> puffs_;
  bool emitting_ = false;
  double emitted_ = 0;  // seconds of emission so far
  double pending_ = 0;  // fractional puffs owed
};

}  // namespace engine
