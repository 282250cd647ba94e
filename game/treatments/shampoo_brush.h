#pragma once
// ShampooBrush: the cleaner (tool 1). Each stroke over a blood stain (a contact enter) takes
// shampooAlpha off the stain and adds it to the brush's foam (its first child); a clean stain
// rests the brush for 1.5 s. The fourth stain finishes the tool.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace game {

class GameHandler;
class SoundManager;

class ShampooBrush : public engine::Behaviour {
 public:
  engine::Color tmp, tmp2, tmp3;
  engine::Ref<GameHandler> gh{"ShampooBrush", "gh"};
  engine::Ref<SoundManager> sm{"ShampooBrush", "sm"};

  // Stains cleaned in this ward run; done at 4.
  static inline float bubleCounter = 0;
  static inline engine::Ref<ShampooBrush> _instance{"ShampooBrush", "_instance"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  void start() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;

 private:
  engine::Routine cleanReset();
};

}  // namespace game
