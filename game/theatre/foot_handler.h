#pragma once
// FootHandler: the scene handler of "GamePlayFoot". It shows the operating screen (pushed on the
// scene's menu stack) and runs the surgery's countdown on the level timer's slot 4.
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/theatre/surgery_countdown.h"

namespace game {

class FootHandler : public SurgeryCountdown {
 public:
  static constexpr int kTimerSlot = 4;

  engine::Ref<engine::GameObject> footSurgery{"FootHandler", "footSurgery"};
  // Set in the scene (the foot operation's fixed delays alone take about two minutes).
  int32_t footSurgeryTime = 300;

  static inline engine::Ref<FootHandler> _instance{"FootHandler", "_instance"};

  FootHandler() : SurgeryCountdown("FootHandler", kTimerSlot) {}

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  void start() override;

 protected:
  int32_t& seconds() override { return footSurgeryTime; }
};

}  // namespace game
