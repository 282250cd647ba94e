#pragma once
// HeadHandler: the head scene's handler. It shows the operating screen and owns the operation's
// countdown: headSurgeryTime seconds on the level timer's text slot 5.
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/theatre/surgery_countdown.h"

namespace game {

class HeadHandler : public SurgeryCountdown {
 public:
  static constexpr int kTimerSlot = 5;

  engine::Ref<engine::GameObject> headSurgery{"HeadHandler", "headSurgery"};
  int32_t headSurgeryTime = 90;

  static inline engine::Ref<HeadHandler> _instance{"HeadHandler", "_instance"};

  HeadHandler() : SurgeryCountdown("HeadHandler", kTimerSlot) {}

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  void start() override;

 protected:
  int32_t& seconds() override { return headSurgeryTime; }
};

}  // namespace game
