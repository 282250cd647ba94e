#pragma once
// The level timer: one countdown per scene, shown on the text slot of the running stage
// (0 emergency, 1 reception, 2 nose, 3 hand, 4 foot, 5 head). In the last 25 seconds the
// display tagged "Timer" pulses and its sound plays; at zero the running stage offers more time
// for a rewarded video, or fails.
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/draw/ui_text.h"

namespace game {

class SurgeryCountdown;

class TimeManager : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Text>> timeText;
  engine::Ref<engine::GameObject> Timer{"TimeManager", "Timer"};
  int32_t time = 0;
  static inline engine::Ref<TimeManager> _instance{"TimeManager", "_instance"};
  bool RewardActive = false;
  bool stop = false;
  int32_t t = 0;
  engine::Ref<engine::Text> showText{"TimeManager", "showText"};
  bool once = false;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  void start() override;

  // Starts (or restarts) the countdown with tag seconds shown on s.
  void StartTimeCourtine(int32_t tag, engine::Text* s);
  // Halts the countdown at its next tick.
  void stopC();
  // One tick (a delayed call by name).
  void myTimer();

  // The running stage's work is done: its countdown stops (no time-out follows).
  static void stopStage();
  // The running stage's level-failed panel is shown: none of its scheduled changes goes ahead.
  [[nodiscard]] static bool stageFailed();

 private:
  void setPulse(bool on);
  void timeOut();
  // The stage's more-time offer while a video can be shown, else its level-failed panel; a shown
  // offer stays (its video may be playing).
  void offerOrFail(engine::GameObject& offer, engine::GameObject& failPanel);
  // A surgery's countdown ran out: the more-time offer while a video can be shown, else the level fails.
  void surgeryTimeOut(SurgeryCountdown& handler);
};

}  // namespace game
