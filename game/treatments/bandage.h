#pragma once
// bandage: the ward bandage (tool 2). Each wound spot it touches gets a bandage (the spot's first
// child); the tool jumps away, springs back and is invisible and untouchable for 1.5 s. The
// fourth spot finishes the tool.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace game {

class GameHandler;

class bandage : public engine::Behaviour {
 public:
  engine::Color tmp;
  engine::Ref<GameHandler> gh{"bandage", "gh"};

  // Spots bandaged in this ward run; done at 4.
  static inline float bandageCounter = 0;

  // Where the tool jumps after each spot (world), before its spring draws it back.
  static constexpr engine::Vec2 kAway{0, 9};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  void start() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;

 private:
  engine::Routine dragOff();
};

}  // namespace game
