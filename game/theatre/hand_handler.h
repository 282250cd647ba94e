#pragma once
// HandHandler: the scene handler of "GamePlayHand". It shows the operating screen (pushed on the
// scene's menu stack) and runs the surgery's countdown on the level timer's slot 3.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class HandHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> handSurgery{"HandHandler", "handSurgery"};
  int32_t handSurgeryTime = 240;
  engine::Ref<engine::GameObject> moreTimeRewardedVideoPanel{"HandHandler", "moreTimeRewardedVideoPanel"};
  engine::Ref<engine::GameObject> levelFailPanel{"HandHandler", "levelFailPanel"};

  static inline engine::Ref<HandHandler> _instance{"HandHandler", "_instance"};
  static constexpr int kTimerSlot = 3;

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
