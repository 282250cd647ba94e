#pragma once
// The reception stage: the patient's splash screen and ID card, the reception countdown, the
// reception's more-time and level-failed panels, and the auto-fill booster's button.
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace game {

class SoundManager;

class ReceptionHandler : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> idCards;
  std::vector<engine::Ref<engine::GameObject>> splashScreens;
  engine::Ref<engine::GameObject> timer;
  int32_t receptionActivityTime = 90;
  engine::Ref<engine::GameObject> moreTimeRewardedVideoPanel;
  engine::Ref<engine::GameObject> levelFailPanel;
  engine::Ref<engine::GameObject> boosterButton;
  engine::Ref<SoundManager> sm{"ReceptionHandler", "sm"};

  static inline engine::Ref<ReceptionHandler> _instance{"ReceptionHandler", "_instance"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  void start() override;

  // Starts the level timer with receptionActivityTime seconds on its slot 1.
  void startTimer();
  // The more-time offer was declined: the level-failed panel replaces it.
  void timesUp();
  void turnOnCustomers();

 private:
  engine::Routine turnOfSplash();
};

}  // namespace game
