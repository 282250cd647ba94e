#pragma once
// FootHandler: the scene handler of "GamePlayFoot". It shows the operating screen (pushed on the
// scene's menu stack) and runs the surgery's countdown on the level timer's slot 4.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class FootHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> footSurgery{"FootHandler", "footSurgery"};
  // Set in the scene (the foot operation's fixed delays alone take about two minutes).
  int32_t footSurgeryTime = 300;
  engine::Ref<engine::GameObject> moreTimeRewardedVideoPanel{"FootHandler", "moreTimeRewardedVideoPanel"};
  engine::Ref<engine::GameObject> levelFailPanel{"FootHandler", "levelFailPanel"};

  static inline engine::Ref<FootHandler> _instance{"FootHandler", "_instance"};
  static constexpr int kTimerSlot = 4;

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
