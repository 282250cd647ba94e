#include "game/shell/exit_script.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/services/ad_sdk.h"
#include "game/foundation/back_key.h"
#include "game/rewards/ads_manager_wrapper.h"
#include "game/rewards/reward_codes.h"
#include "game/treatments/upgraded_tools.h"

namespace game {

const engine::TypeInfo& ExitScript::reflect() {
  static const engine::TypeInfo info =
      engine::TypeBuilder<ExitScript>("ExitScript")
          .field("exitPanel", &ExitScript::exitPanel)
          .field("noRewardedAvailable", &ExitScript::noRewardedAvailable)
          .field("isCheck", &ExitScript::isCheck)
          .field("btn_sound", &ExitScript::btn_sound)
          .field("PrivacyBtn", &ExitScript::PrivacyBtn)
          .field("specialOfferPanel", &ExitScript::specialOfferPanel)
          .field("upgradedToolImages", &ExitScript::upgradedToolImages)
          .field("congratsTools", &ExitScript::congratsTools)
          .field("congratsPanel", &ExitScript::congratsPanel)
          .field("watchVideoButton", &ExitScript::watchVideoButton)
          .field("popUps", &ExitScript::popUps)
          .field("offerControl", &ExitScript::offerControl)
          .method("yes", &ExitScript::yes)
          .method("no", &ExitScript::no)
          .method("specialOffer", &ExitScript::specialOffer)
          .method("watchVideoSpecialOffer", &ExitScript::watchVideoSpecialOffer)
          .method("specialOfferCross", &ExitScript::specialOfferCross)
          .build();
  return info;
}

void ExitScript::awake() {
  _instance = this;
}

void ExitScript::update() {
  if (engine().backKeyDown()) backKey();
}

void ExitScript::backKey() {
  // A pop-up over the menu closes first, as its own control would close it.
  if (BackKey* keys = popUps.get(); keys != nullptr && keys->closeShownPanel()) return;
  setShown(PrivacyBtn, "PrivacyBtn", false);
  const bool wasOpen = isCheck;
  isCheck = !isCheck;
  click();
  if (wasOpen) {
    setShown(PrivacyBtn, "PrivacyBtn", true);
    if (engine::GameObject* panel = exitPanel.get()) panel->setActive(false);
    // The banner came with the dialog and goes with it.
    if (auto* ads = AdsManagerWrapper::Instance.get()) ads->HideRectBanner();
    return;
  }
  if (engine::GameObject* panel = exitPanel.get()) {
    panel->setActive(true);
    // The offer's control only while a tool is left to unlock.
    if (engine::GameObject* offer = offerControl.get())
      offer->setActive(firstLockedTool(engine().settings()) >= 0);
    if (auto* ads = AdsManagerWrapper::Instance.get()) ads->ShowRectBanner(engine::AdPosition::BottomRight);
  }
}

void ExitScript::click() {
  engine::GameObject* holder = btn_sound.get();
  // An unset holder and a holder without an AudioSource end in the same log entry; the caller
  // carries on without the sound.
  engine::AudioSource* source = holder != nullptr ? holder->getComponent<engine::AudioSource>() : nullptr;
  if (source == nullptr) {
    engine().log().error("MissingReference: ExitScript.btn_sound (an object with an AudioSource; scene " +
                         engine().activeScene().name + ")");
    return;
  }
  source->play();
}

void ExitScript::setShown(const engine::Ref<engine::GameObject>& object, const char* field, bool shown) {
  if (engine::GameObject* o = object.get()) {
    o->setActive(shown);
    return;
  }
  engine().log().error(std::string("MissingReference: ExitScript.") + field + " (scene " +
                       engine().activeScene().name + ")");
}

void ExitScript::showOnly(std::vector<engine::Ref<engine::GameObject>>& list, const char* field, int index) {
  // The sign is tested first because a negative index cast to size_t would become a huge number.
  // Index -1 is a valid request for no picture, so it is not logged.
  if (index >= 0 && (size_t(index) >= list.size() || list[size_t(index)].isNone())) {
    engine().log().error(std::string("MissingReference: ExitScript.") + field + "[" + std::to_string(index) +
                         "] (scene " + engine().activeScene().name + ")");
  }
  // Visits the whole list, so a picture left from an earlier call is hidden. With five entries,
  // index 2 shows the third and hides the rest, while index 7 is logged and hides all five.
  for (size_t i = 0; i < list.size(); ++i) {
    if (engine::GameObject* o = list[i].get()) o->setActive(int(i) == index);
  }
}

void ExitScript::yes() {
  click();
  if (engine::GameObject* panel = exitPanel.get()) panel->setActive(false);
  engine::Engine& e = engine();
  // The save is made before quit is requested, and its result does not hold up the exit.
  e.log().info("Quit: the settings are saved and the game ends");
  (void)e.settings().save();  // a failure is logged and counted by the store
  e.quit();
}

void ExitScript::no() {
  if (auto* ads = AdsManagerWrapper::Instance.get()) ads->HideRectBanner();
  click();
  setShown(PrivacyBtn, "PrivacyBtn", true);
  if (engine::GameObject* panel = exitPanel.get()) panel->setActive(false);
  // Set outright instead of flipped, so the next back key opens the dialog whatever the state was
  // before.
  isCheck = false;
}

void ExitScript::specialOffer() {
  const int next = firstLockedTool(engine().settings());
  if (next < 0) {
    // Nothing left to unlock: no offer, the dialog stays.
    if (engine::GameObject* panel = exitPanel.get()) panel->setActive(true);
    return;
  }
  auto* ads = AdsManagerWrapper::Instance.get();
  if (ads != nullptr && ads->IsRewardedVideoAvailable()) {
    setShown(watchVideoButton, "watchVideoButton", true);
    setShown(specialOfferPanel, "specialOfferPanel", true);
  } else {
    setShown(watchVideoButton, "watchVideoButton", false);
    setShown(noRewardedAvailable, "noRewardedAvailable", true);
  }
  // Only the next tool's pictures: an earlier offer's tool may have been unlocked since.
  showOnly(upgradedToolImages, "upgradedToolImages", next);
  showOnly(congratsTools, "congratsTools", next);
}

void ExitScript::watchVideoSpecialOffer() {
  askForVideo(reward::SpecialOffer);
}

void ExitScript::specialOfferCross() {
  setShown(specialOfferPanel, "specialOfferPanel", false);
  // Returns to the exit dialog behind the offer. isCheck is left alone, so the back key goes on
  // from the state it had.
  if (engine::GameObject* panel = exitPanel.get()) panel->setActive(true);
  if (auto* ads = AdsManagerWrapper::Instance.get()) ads->ShowInterstitial();
}

}  // namespace game
