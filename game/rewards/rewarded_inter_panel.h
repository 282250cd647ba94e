#pragma once
// RewardedInterPanel: a countdown panel before an interstitial. While shown it counts
// "Ads Starting in 5 sec" down to 1 on real time (pauses do not hold it), then asks the
// advertising bridge for an interstitial and hides itself.
#include <cstdint>
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/draw/ui_text.h"

namespace game {

class RewardedInterPanel : public engine::Behaviour {
 public:
  static constexpr int32_t kCountFrom = 5;

  engine::Ref<engine::Text> msg{"RewardedInterPanel", "msg"};
  engine::Ref<engine::Text> RewardMsg{"RewardedInterPanel", "RewardMsg"};  // not used
  int32_t i = kCountFrom;
  std::function<void()> Reward;  // not used
  bool NothankAd = true;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void onEnable() override;
  void onDisable() override;
  // Stops the countdown, asks for the interstitial when NothankAd is set, and hides the panel.
  void Nothanks();

 private:
  engine::Routine countdown();
  void showInterstitial();
  engine::RoutineId routine_;
};

}  // namespace game
