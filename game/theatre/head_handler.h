#pragma once
// HeadHandler: the head scene's handler. It shows the operating screen and owns the operation's
// countdown: headSurgeryTime seconds on the level timer's text slot 5.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class HeadHandler : public engine::Behaviour {
 public:
  static constexpr int kTimerSlot = 5;

  engine::Ref<engine::GameObject> headSurgery;
  int32_t headSurgeryTime = 90;
  engine::Ref<engine::GameObject> moreTimeRewardedVideoPanel;
  engine::Ref<engine::GameObject> levelFailPanel;

  static inline engine::Ref<HeadHandler> _instance{"HeadHandler", "_instance"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  void start() override;

  // Starts the level timer with headSurgeryTime seconds on slot 5.
  void startTimer();
  // The more-time offer was declined: the level-failed panel replaces it.
  void timesUp();
  // The more-time panel's watch control: stores the more-time reward code before the video.
  void watchVideoMoreTime();
};

}  // namespace game
