#pragma once
// Emergency: the emergency stage of the ward. When the ward shows the stage it plays the ward
// music and shows the stored patient with the props of the pair; it runs the stage's countdown
// (120 s on the level timer's slot 0), its more-time and level-failed panels, and the booster
// that makes the first-aid tools work twice as fast.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class SoundManager;

class Emergency : public engine::Behaviour {
 public:
  using Obj = engine::Ref<engine::GameObject>;

  Obj character1{"Emergency", "character1"};
  Obj character2{"Emergency", "character2"};
  Obj character3{"Emergency", "character3"};
  Obj character4{"Emergency", "character4"};
  Obj character1And2Objects{"Emergency", "character1And2Objects"};
  Obj character3And4Objects{"Emergency", "character3And4Objects"};
  Obj recomendation{"Emergency", "recomendation"};
  Obj watchVideoPanel{"Emergency", "watchVideoPanel"};
  Obj watchVideoButton{"Emergency", "watchVideoButton"};
  Obj noRewardPanel{"Emergency", "noRewardPanel"};
  Obj boosterButton{"Emergency", "boosterButton"};
  Obj moreTimeRewardedVideoPanel{"Emergency", "moreTimeRewardedVideoPanel"};
  Obj levelFailPanel{"Emergency", "levelFailPanel"};
  int32_t emergencyActivityTime = 120;
  engine::Ref<SoundManager> sm{"Emergency", "sm"};

  static inline engine::Ref<Emergency> _instance{"Emergency", "_instance"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  void start() override;

  // Starts the level timer with emergencyActivityTime seconds on slot 0.
  void startTimer();
  void timesUp();
  // Offers the booster video (or says there is none).
  void booster();
  // The booster offer's watch control: asks for a video with reward::EmergencyBooster.
  void watchVideo();
};

}  // namespace game
