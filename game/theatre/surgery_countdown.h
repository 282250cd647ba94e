#pragma once
// SurgeryCountdown: what the surgery scenes' handlers share: the operation's countdown on one of
// the level timer's text slots, the more-time offer and the level-failed panel. Each handler
// keeps its own seconds field (its scene sets it by name) and hands it over through seconds().
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class SurgeryCountdown : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> moreTimeRewardedVideoPanel;
  engine::Ref<engine::GameObject> levelFailPanel;

  // Starts the level timer with seconds() on this handler's slot.
  void startTimer();
  // The more-time offer was declined: the level-failed panel replaces it.
  void timesUp();
  // The more-time panel's watch control: asks for a video with reward::MoreTime.
  void watchVideoMoreTime();
  // The more-time video was watched: the countdown starts again with the given seconds.
  void grantMoreTime(int32_t moreSeconds);

 protected:
  SurgeryCountdown(const char* owner, int timerSlot)
      : moreTimeRewardedVideoPanel{owner, "moreTimeRewardedVideoPanel"},
        levelFailPanel{owner, "levelFailPanel"},
        timerSlot_(timerSlot) {}

  // The handler's countdown length in seconds (its reflected field).
  virtual int32_t& seconds() = 0;
  // Shows the operating screen, pushing its menu when it is the first of the scene's empty stack.
  static void showOperatingScreen(engine::GameObject& screen);

 private:
  int timerSlot_;
};

}  // namespace game
