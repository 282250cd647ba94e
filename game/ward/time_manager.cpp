#include "game/ward/time_manager.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/motion/tween.h"
#include "game/rewards/ads_manager_wrapper.h"
#include "game/theatre/foot_handler.h"
#include "game/theatre/hand_handler.h"
#include "game/theatre/head_handler.h"
#include "game/theatre/nose_handler.h"
#include "game/ward/emergency.h"
#include "game/ward/game_handler.h"
#include "game/ward/reception_handler.h"

namespace game {

namespace {

// The comparison is t < 26, so 25 is the first number shown with the pulse.
constexpr int kPulseBelow = 26;

// A missing ads manager counts as no video, which sends the caller to the level-failed panel.
bool rewardedVideoAvailable() {
  auto* ads = AdsManagerWrapper::Instance.get();
  return ads != nullptr && ads->IsRewardedVideoAvailable();
}

bool isLoaded(const engine::Engine& e, const char* scene, int buildIndex) {
  return e.sceneByName(scene).buildIndex == buildIndex;
}

}  // namespace

const engine::TypeInfo& TimeManager::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<TimeManager>("TimeManager")
                                           .field("timeText", &TimeManager::timeText)
                                           .field("time", &TimeManager::time)
                                           .field("RewardActive", &TimeManager::RewardActive)
                                           .field("stop", &TimeManager::stop)
                                           .field("t", &TimeManager::t)
                                           .field("once", &TimeManager::once)
                                           .method("stopC", &TimeManager::stopC)
                                           .method("myTimer", &TimeManager::myTimer)
                                           .build();
  return info;
}

// The pulse is switched off here so that the display rests until setPulse turns it on. A scene
// without the tagged object is logged, and setPulse then does nothing.
void TimeManager::awake() {
  _instance = this;
  Timer = engine().findWithTag("Timer");
  if (auto* display = Timer.get()) {
    if (auto* pulse = display->getComponent<engine::TweenScale>()) pulse->setEnabled(false);
  } else {
    engine().log().error("TimeManager: no shown object tagged \"Timer\" (scene " +
                         engine().activeScene().name + ")");
  }
}

void TimeManager::start() {
  engine().setTimeScale(1);
}

void TimeManager::StartTimeCourtine(int32_t tag, engine::Text* s) {
  // Drops a tick still booked by an earlier countdown; otherwise it would also take a second off
  // the new one.
  cancelInvoke("myTimer");
  t = tag;
  showText = s;
  stop = false;
  invoke("myTimer", 1);
}

void TimeManager::stopC() {
  stop = true;
}

// Called on each counting tick, so it must be harmless to repeat: a running pulse is not started
// again, and the resting size is restored only if the pulse was enabled.
void TimeManager::setPulse(bool on) {
  engine::GameObject* display = Timer.get();
  if (display == nullptr) return;
  if (auto* pulse = display->getComponent<engine::TweenScale>()) {
    if (on && !pulse->isPlaying()) pulse->PlayForward();
    if (!on && pulse->enabled()) pulse->sample(0);  // back to the resting size
    pulse->setEnabled(on);
  }
  if (auto* sound = display->getComponent<engine::AudioSource>()) sound->setEnabled(on);
}

void TimeManager::myTimer() {
  cancelInvoke("myTimer");
  // A stopped countdown never fails the level, also when it stood at 0.
  if (stop) return;
  if (t > 0) {
    --t;
    showText->text = std::to_string(t);
    setPulse(t < kPulseBelow);
    invoke("myTimer", 1);
    if (t > 0) return;
  }
  timeOut();
}

void TimeManager::stopStage() {
  if (TimeManager* timer = _instance.get()) timer->stopC();
}

bool TimeManager::stageFailed() {
  auto shown = [](const engine::Ref<engine::GameObject>& panel) {
    return panel.get() != nullptr && panel->activeInHierarchy();
  };
  if (ReceptionHandler* rh = ReceptionHandler::_instance.get(); rh != nullptr && shown(rh->levelFailPanel)) {
    return true;
  }
  if (Emergency* em = Emergency::_instance.get(); em != nullptr && shown(em->levelFailPanel)) return true;
  const SurgeryCountdown* handlers[] = {NoseHandler::_instance.get(), HandHandler::_instance.get(),
                                        FootHandler::_instance.get(), HeadHandler::_instance.get()};
  for (const SurgeryCountdown* h : handlers) {
    if (h != nullptr && shown(h->levelFailPanel)) return true;
  }
  return false;
}

void TimeManager::offerOrFail(engine::GameObject& offer, engine::GameObject& failPanel) {
  if (offer.activeInHierarchy()) {
    // The second time-out tick while the offer stands (its video may be playing): it stays.
  } else if (rewardedVideoAvailable()) {
    offer.setActive(true);
    RewardActive = true;
  } else {
    RewardActive = false;
    failPanel.setActive(true);
  }
}

void TimeManager::timeOut() {
  engine::Engine& e = engine();
  if (isLoaded(e, "GamePlayReceptionAndEmergency", 4)) {
    GameHandler& gh = *GameHandler::_instance;
    if (gh.reception->activeInHierarchy()) {
      ReceptionHandler& rh = *ReceptionHandler::_instance;
      offerOrFail(*rh.moreTimeRewardedVideoPanel, *rh.levelFailPanel);
      // Behind the offer the countdown goes on from the reception's time.
      if (rh.moreTimeRewardedVideoPanel->activeInHierarchy()) t = rh.receptionActivityTime;
    } else if (gh.emergency->activeInHierarchy()) {
      Emergency& em = *Emergency::_instance;
      offerOrFail(*em.moreTimeRewardedVideoPanel, *em.levelFailPanel);
    }
  } else if (isLoaded(e, "GamePlayNose", 5)) {
    surgeryTimeOut(*NoseHandler::_instance);
  } else if (isLoaded(e, "GamePlayHand", 8)) {
    surgeryTimeOut(*HandHandler::_instance);
  } else if (isLoaded(e, "GamePlayFoot", 7)) {
    surgeryTimeOut(*FootHandler::_instance);
  } else if (isLoaded(e, "GamePlayHead", 6)) {
    surgeryTimeOut(*HeadHandler::_instance);
  }
  e.log().info("LEVEL FAILED");
}

void TimeManager::surgeryTimeOut(SurgeryCountdown& handler) {
  offerOrFail(*handler.moreTimeRewardedVideoPanel, *handler.levelFailPanel);
}

}  // namespace game
