#pragma once
// NoseHandler: the scene handler of "GamePlayNose". It shows the operating screen (pushed on the
// scene's menu stack) and runs the surgery's countdown on the level timer's slot 2.
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/theatre/surgery_countdown.h"

namespace game {

class NoseHandler : public SurgeryCountdown {
 public:
  static constexpr int kTimerSlot = 2;

  engine::Ref<engine::GameObject> noseSurgery{"NoseHandler", "noseSurgery"};
  int32_t noseSurgeryTime = 120;

  static inline engine::Ref<NoseHandler> _instance{"NoseHandler", "_instance"};

  NoseHandler() : SurgeryCountdown("NoseHandler", kTimerSlot) {}

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  void start() override;

 protected:
  int32_t& seconds() override { return noseSurgeryTime; }
};

}  // namespace game
