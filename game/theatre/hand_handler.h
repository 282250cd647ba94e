#pragma once
// HandHandler: the scene handler of "GamePlayHand". It shows the operating screen (pushed on the
// scene's menu stack) and runs the surgery's countdown on the level timer's slot 3.
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/theatre/surgery_countdown.h"

namespace game {

class HandHandler : public SurgeryCountdown {
 public:
  static constexpr int kTimerSlot = 3;

  engine::Ref<engine::GameObject> handSurgery{"HandHandler", "handSurgery"};
  int32_t handSurgeryTime = 240;

  static inline engine::Ref<HandHandler> _instance{"HandHandler", "_instance"};

  HandHandler() : SurgeryCountdown("HandHandler", kTimerSlot) {}

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  void start() override;

 protected:
  int32_t& seconds() override { return handSurgeryTime; }
};

}  // namespace game
