/*
 * Runs a countdown while the panel is shown and asks the advertising bridge for an interstitial
 * when it reaches zero. Enabling the panel starts the routine; the count running out, Nothanks()
 * or hiding the panel ends it, and each of them puts i back to kCountFrom.
 */
#include "game/rewards/rewarded_inter_panel.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/rewards/ads_manager_wrapper.h"

namespace game {

const engine::TypeInfo& RewardedInterPanel::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<RewardedInterPanel>("RewardedInterPanel")
                                           .field("msg", &RewardedInterPanel::msg)
                                           .field("RewardMsg", &RewardedInterPanel::RewardMsg)
                                           .field("i", &RewardedInterPanel::i)
                                           .field("NothankAd", &RewardedInterPanel::NothankAd)
                                           .method("Nothanks", &RewardedInterPanel::Nothanks)
                                           .build();
  return info;
}

void RewardedInterPanel::onEnable() {
  routine_ = startRoutine(countdown());
}

// The routine stops with the panel; whoever hid it, the next showing counts from the start.
void RewardedInterPanel::onDisable() {
  i = kCountFrom;
}

engine::Routine RewardedInterPanel::countdown() {
  while (true) {
    // The test precedes the text, so zero is never displayed: from i = 3 the panel shows 3, 2 and
    // 1 for a second each, then requests the ad.
    if (i <= 0) {
      showInterstitial();
      i = kCountFrom;
      gameObject().setActive(false);
      co_return;
    }
    msg->text = "Ads Starting in " + std::to_string(i) + " sec";
    // Waits in real time, so a changed game time scale does not stretch or stop the count.
    co_await engine::waitRealtime(1);
    i -= 1;
  }
}

void RewardedInterPanel::Nothanks() {
  // Stopping the routine first keeps the countdown from requesting an ad of its own after the
  // player declines; NothankAd alone decides whether declining shows one.
  stopRoutine(routine_);
  i = kCountFrom;
  if (NothankAd) showInterstitial();
  gameObject().setActive(false);
}

void RewardedInterPanel::showInterstitial() {
  if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get()) {
    ads->ShowInterstitial();
  } else {
    engine().log().error(
        "RewardedInterPanel: no advertising bridge (AdsManagerWrapper.Instance); no interstitial");
  }
}

}  // namespace game
