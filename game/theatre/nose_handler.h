#pragma once
// NoseHandler: the scene handler of "GamePlayNose". It shows the operating screen (pushed on the
// scene's menu stack) and runs the surgery's countdown on the level timer's slot 2.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class NoseHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> noseSurgery{"NoseHandler", "noseSurgery"};
  int32_t noseSurgeryTime = 120;
  engine::Ref<engine::GameObject> moreTimeRewardedVideoPanel{"NoseHandler", "moreTimeRewardedVideoPanel"};
  engine::Ref<engine::GameObject> levelFailPanel{"NoseHandler", "levelFailPanel"};

  static inline engine::Ref<NoseHandler> _instance{"NoseHandler", "_instance"};
  static constexpr int kTimerSlot = 2;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  void start() override;

  void startTimer();
  void timesUp();
  // The more-time panel's watch control: reward code 9, the video asked for.
  void watchVideoMoreTime();
};

}  // namespace game
