#include "game/treatments/media_handler.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/rewards/ads_manager_wrapper.h"
#include "game/rewards/reward_codes.h"
#include "game/shell/ui_handler.h"
#include "game/treatments/upgraded_tools.h"

namespace game {

namespace {
constexpr double kOfferDelaySeconds = 5;
constexpr int kMediaStartSound = 2;
}  // namespace

const engine::TypeInfo& MediaHandler::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<MediaHandler>("MediaHandler")
                                           .field("characters", &MediaHandler::characters)
                                           .field("watchVideoPanel", &MediaHandler::watchVideoPanel)
                                           .field("upgradedToolImages", &MediaHandler::upgradedToolImages)
                                           .field("congratsTools", &MediaHandler::congratsTools)
                                           .field("congratsPanel", &MediaHandler::congratsPanel)
                                           .method("complete", &MediaHandler::complete)
                                           .method("watchVideo", &MediaHandler::watchVideo)
                                           .build();
  return info;
}

void MediaHandler::awake() {
  _instance = this;
}

void MediaHandler::start() {
  sm = PersistentSingleton<SoundManager>::Instance;
  const int patient = engine().settings().getInt(keys::CharacterIndex);
  // An index outside 0 to 3 shows nobody and logs nothing; the sound still plays.
  if (patient >= 0 && patient <= 3) showListEntry(characters, "characters", patient);
  sm->playSingleAudio(kMediaStartSound);
}

// A bad index or an empty slot is logged with its field, index and scene and then skipped, so a
// missing picture doesn't stop the caller, whereas listEntry would throw.
void MediaHandler::showListEntry(std::vector<engine::Ref<engine::GameObject>>& list, const char* field,
                                 int index) {
  if (index < 0 || size_t(index) >= list.size() || list[size_t(index)].isNone()) {
    engine().log().error("MissingReference: MediaHandler." + std::string(field) + "[" +
                         std::to_string(index) + "] (scene " + engine().activeScene().name + ")");
    return;
  }
  list[size_t(index)]->setActive(true);
}

void MediaHandler::complete() {
  startRoutine(delay());
}

void MediaHandler::watchVideo() {
  askForVideo(reward::MediaTool, sm);
}

engine::Routine MediaHandler::delay() {
  co_await engine::wait(kOfferDelaySeconds);
  auto* ads = AdsManagerWrapper::Instance.get();
  // With every tool unlocked there is nothing to offer: the level is won as without a video.
  const int next = firstLockedTool(engine().settings());
  if (next >= 0 && ads != nullptr && ads->IsRewardedVideoAvailable()) {
    watchVideoPanel->setActive(true);
    showListEntry(upgradedToolImages, "upgradedToolImages", next);
    showListEntry(congratsTools, "congratsTools", next);
  } else {
    UiHandler::_instance->levelWin();
  }
}

bool MediaHandler::closeShownPanel() {
  // Both panels are read with get() and tested, so one the scene left empty counts as not shown.
  engine::GameObject* offer = watchVideoPanel.get();
  engine::GameObject* congrats = congratsPanel.get();
  const bool offerShown = offer != nullptr && offer->activeInHierarchy();
  const bool congratsShown = congrats != nullptr && congrats->activeInHierarchy();
  if (!offerShown && !congratsShown) return false;
  // Both panels go off even if just one was visible, so an immediate second call returns false and
  // doesn't repeat levelWin().
  if (congrats != nullptr) congrats->setActive(false);
  if (offer != nullptr) offer->setActive(false);
  UiHandler::_instance->levelWin();
  return true;
}

}  // namespace game
