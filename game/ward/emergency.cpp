#include "game/ward/emergency.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/rewards/ads_manager_wrapper.h"
#include "game/rewards/reward_codes.h"
#include "game/ward/time_manager.h"

namespace game {

const engine::TypeInfo& Emergency::reflect() {
  static const engine::TypeInfo info =
      engine::TypeBuilder<Emergency>("Emergency")
          .field("character1", &Emergency::character1)
          .field("character2", &Emergency::character2)
          .field("character3", &Emergency::character3)
          .field("character4", &Emergency::character4)
          .field("character1And2Objects", &Emergency::character1And2Objects)
          .field("character3And4Objects", &Emergency::character3And4Objects)
          .field("recomendation", &Emergency::recomendation)
          .field("watchVideoPanel", &Emergency::watchVideoPanel)
          .field("watchVideoButton", &Emergency::watchVideoButton)
          .field("noRewardPanel", &Emergency::noRewardPanel)
          .field("boosterButton", &Emergency::boosterButton)
          .field("moreTimeRewardedVideoPanel", &Emergency::moreTimeRewardedVideoPanel)
          .field("levelFailPanel", &Emergency::levelFailPanel)
          .field("emergencyActivityTime", &Emergency::emergencyActivityTime)
          .method("startTimer", &Emergency::startTimer)
          .method("timesUp", &Emergency::timesUp)
          .method("booster", &Emergency::booster)
          .method("watchVideo", &Emergency::watchVideo)
          .build();
  return info;
}

void Emergency::awake() {
  _instance = this;
}

void Emergency::start() {
  sm = SoundManager::Instance.get();
  // A missing SoundManager costs just the music; the patient is still set up below.
  if (auto* music = sm.get()) {
    music->playBg(1);
  } else {
    engine().log().error("Emergency: no SoundManager in this run; the ward music stays off");
  }
  const int32_t index = engine().settings().getInt(keys::CharacterIndex);
  engine().log().info(std::to_string(index));
  // Props are shared by pairs: index 1 shows character1And2Objects with character2, index 2 shows
  // character3And4Objects with character3. An index outside 0 to 3 switches on none of them.
  if (index == 0 || index == 1) {
    character1And2Objects->setActive(true);
    (index == 0 ? character1 : character2)->setActive(true);
  } else if (index == 2 || index == 3) {
    character3And4Objects->setActive(true);
    (index == 2 ? character3 : character4)->setActive(true);
  }
  if (engine().settings().getInt(keys::EmergencyBooster) == 1) boosterButton->setActive(false);
}

void Emergency::startTimer() {
  TimeManager& tm = *TimeManager::_instance;
  // Covers both an empty timeText list and an unassigned first entry; either way the countdown is
  // not started.
  engine::Text* slot = tm.timeText.empty() ? nullptr : tm.timeText[0].get();
  if (slot == nullptr) {
    engine().log().error("MissingReference: TimeManager.timeText[0] (scene " + engine().activeScene().name +
                         ")");
    return;
  }
  tm.StartTimeCourtine(emergencyActivityTime, slot);
}

void Emergency::timesUp() {
  moreTimeRewardedVideoPanel->setActive(false);
  levelFailPanel->setActive(true);
}

void Emergency::booster() {
  // The button is set in both branches, since an earlier press may have left it in the other
  // state.
  if (AdsManagerWrapper::Instance->IsRewardedVideoAvailable()) {
    watchVideoButton->setActive(true);
    watchVideoPanel->setActive(true);
  } else {
    watchVideoButton->setActive(false);
    noRewardPanel->setActive(true);
  }
}

void Emergency::watchVideo() {
  askForVideo(reward::EmergencyBooster);
}

}  // namespace game
