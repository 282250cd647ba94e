#pragma once
// The emergency stage's controller, as far as the ward's timer and rewards reach it: its
// countdown of emergencyActivityTime seconds on the level timer's slot 0, its more-time and
// level-failed panels and its booster button. The treatments of the stage build on it.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class Emergency : public engine::Behaviour {
 public:
  int32_t emergencyActivityTime = 120;
  engine::Ref<engine::GameObject> moreTimeRewardedVideoPanel;
  engine::Ref<engine::GameObject> levelFailPanel;
  engine::Ref<engine::GameObject> boosterButton;

  static inline engine::Ref<Emergency> _instance{"Emergency", "_instance"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  // Starts the level timer with emergencyActivityTime seconds on its slot 0.
  void startTimer();
  // The more-time offer was declined: the level-failed panel replaces it.
  void timesUp();
};

}  // namespace game
