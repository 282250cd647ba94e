#include "engine/motion/particles.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/motion/tween_targets.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;
}

ParticleEffect::ParticleEffect(const ParticleEffect& other)
    : Behaviour(other),
      sprite(other.sprite),
      color(other.color),
      rate(other.rate),
      burst(other.burst),
      duration(other.duration),
      loop(other.loop),
      lifetime(other.lifetime),
      speed(other.speed),
      direction(other.direction),
      spread(other.spread),
      startSize(other.startSize),
      endSize(other.endSize),
      maxParticles(other.maxParticles),
      sortingOrder(other.sortingOrder),
      playOnAwake(other.playOnAwake),
      ignoreTimeScale(other.ignoreTimeScale) {}

const TypeInfo& ParticleEffect::reflect() {
  static const TypeInfo info = TypeBuilder<ParticleEffect>("ParticleEffect")
                                   .field("sprite", &ParticleEffect::sprite)
                                   .field("color", &ParticleEffect::color)
                                   .field("rate", &ParticleEffect::rate)
                                   .field("burst", &ParticleEffect::burst)
                                   .field("duration", &ParticleEffect::duration)
                                   .field("loop", &ParticleEffect::loop)
                                   .field("lifetime", &ParticleEffect::lifetime)
                                   .field("speed", &ParticleEffect::speed)
                                   .field("direction", &ParticleEffect::direction)
                                   .field("spread", &ParticleEffect::spread)
                                   .field("startSize", &ParticleEffect::startSize)
                                   .field("endSize", &ParticleEffect::endSize)
                                   .field("maxParticles", &ParticleEffect::maxParticles)
                                   .field("sortingOrder", &ParticleEffect::sortingOrder)
                                   .field("playOnAwake", &ParticleEffect::playOnAwake)
                                   .field("ignoreTimeScale", &ParticleEffect::ignoreTimeScale)
                                   .method("Play", &ParticleEffect::Play)
                                   .method("Stop", &ParticleEffect::Stop)
                                   .method("Clear", &ParticleEffect::Clear)
                                   .build();
  return info;
}

void ParticleEffect::awake() {
  // A copied effect brings its original's puff objects along: take them over as free puffs.
  for (const auto& c : gameObject().children()) {
    // Both the name and the hidden flag must match, so a visible child that happens to share the
    // name is left alone.
    if (c->name != kPuffName || !c->hiddenInHierarchy) continue;
    c->setActive(false);
    Puff p;
    p.object = c;
    puffs_.push_back(p);
  }
}

void ParticleEffect::onEnable() {
  if (playOnAwake) Play();
}

void ParticleEffect::onDisable() {
  emitting_ = false;
  Clear();
}

// Puffs still alive from an earlier play are kept and count towards maxParticles, which can cut
// the burst short.
void ParticleEffect::Play() {
  emitting_ = true;
  emitted_ = 0;
  pending_ = 0;
  for (int i = 0; i < burst; ++i) emit();
}

void ParticleEffect::Stop() {
  emitting_ = false;
}

void ParticleEffect::Clear() {
  for (auto& p : puffs_) {
    p.alive = false;
    if (auto o = p.object.lock(); o && !o->isDestroyed()) o->setActive(false);
  }
}

size_t ParticleEffect::aliveCount() const {
  return size_t(std::count_if(puffs_.begin(), puffs_.end(), [](const Puff& p) { return p.alive; }));
}

// Erases from and appends to puffs_, so it must not be called while that list is being walked.
void ParticleEffect::emit() {
  if (!hasGameObject()) return;
  puffs_.erase(std::remove_if(puffs_.begin(), puffs_.end(),
                              [](const Puff& p) {
                                auto o = p.object.lock();
                                return !o || o->isDestroyed();
                              }),
               puffs_.end());
  Puff* slot = nullptr;
  for (auto& p : puffs_) {
    if (!p.alive) {
      slot = &p;
      break;
    }
  }
  if (slot == nullptr) {
    // At the limit the puff is dropped, not queued.
    if (int(puffs_.size()) >= maxParticles) return;
    GameObject* o = engine().createObject(kPuffName, &gameObject());
    o->hiddenInHierarchy = true;
    o->setActive(false);
    addPicture(*o, sprite, color, {startSize, startSize}, sortingOrder);
    Puff p;
    p.object = o->shared_from_this();
    puffs_.push_back(p);
    slot = &puffs_.back();
  }
  auto& rng = engine().random();
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  // The spread is centred on the direction: 90 with a spread of 60 gives angles from 60 to 120
  // degrees. Speed varies by a quarter either way, so 60 becomes 45 to 75.
  const float angle = (direction + (unit(rng) - 0.5f) * spread) * kDegToRad;
  const float v = speed * (0.75f + 0.5f * unit(rng));
  slot->velocity = {std::cos(angle) * v, std::sin(angle) * v};
  slot->age = 0;
  // The floor keeps the division by life in showPuff away from zero.
  slot->life = std::max(0.01f, lifetime);
  slot->alive = true;
  if (auto o = slot->object.lock()) {
    o->localPosition = {};
    o->localRotation = 0;
    o->localScale = {1, 1, 1};
    // Size and tint are set before the object is shown, as a reused puff still has the faded look
    // of its last life.
    showPuff(*slot);
    o->setActive(true);
  }
}

void ParticleEffect::showPuff(Puff& p) {
  auto o = p.object.lock();
  if (!o) return;
  // Size and alpha both follow the share of life used up. With the default settings, halfway
  // through gives size 36 and alpha 0.4.
  const float t = clamp01(p.age / p.life);
  const float size = lerp(startSize, endSize, t);
  resizePicture(*o, {size, size}, p.picture);
  Color c = color;
  c.a = color.a * (1 - t);
  writeTint(*o, c, p.picture);
}

void ParticleEffect::update() {
  const Time& t = engine().time();
  advance(ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime);
}

void ParticleEffect::advance(double dt) {
  if (dt <= 0) return;
  for (auto& p : puffs_) {
    if (!p.alive) continue;
    auto o = p.object.lock();
    if (!o || o->isDestroyed()) {
      p.alive = false;
      continue;
    }
    p.age += float(dt);
    if (p.age >= p.life) {
      p.alive = false;
      o->setActive(false);
      continue;
    }
    o->localPosition = o->localPosition + Vec3{p.velocity.x * float(dt), p.velocity.y * float(dt), 0};
    showPuff(p);
  }
  if (!emitting_) return;
  double span = dt;
  // Only the part of the step that falls within the duration emits. With a duration of 1, 0.9
  // already run and a dt of 0.3, the span is 0.1. Without loop, a duration of zero or less sets no
  // end, so emission lasts until Stop or disabling.
  if (!loop && duration > 0 && emitted_ + span > duration) span = std::max(0.0, duration - emitted_);
  emitted_ += dt;
  pending_ += span * std::max(0.f, rate);
  // Fractions carry over between steps: a rate of 20 with a dt of 0.02 owes 0.4 a step, so the
  // third step emits one puff and keeps 0.2. The debt is paid even when emit drops the puff, so a
  // full effect builds up no backlog.
  while (pending_ >= 1) {
    pending_ -= 1;
    emit();
  }
  if (!loop && duration > 0 && emitted_ >= duration) emitting_ = false;
}

}  // namespace engine
