#include "game/shell/splash_manage.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/stored_keys.h"
#include "game/rewards/ads_manager_wrapper.h"

namespace game {

const engine::TypeInfo& SplashManage::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<SplashManage>("SplashManage")
                                           .field("MainMenuName", &SplashManage::MainMenuName)
                                           .field("TermsPanel", &SplashManage::TermsPanel)
                                           .field("PrivacyButton", &SplashManage::PrivacyButton)
                                           .field("Background", &SplashManage::Background)
                                           .field("userConsent", &SplashManage::userConsent)
                                           .method("OnClickYes", &SplashManage::OnClickYes)
                                           .method("OnClickNo", &SplashManage::OnClickNo)
                                           .method("OpenTermsPanel", &SplashManage::OpenTermsPanel)
                                           .method("CloseTermsPanel", &SplashManage::CloseTermsPanel)
                                           .method("OpenPrivacyText", &SplashManage::OpenPrivacyText)
                                           .build();
  return info;
}

void SplashManage::initializeAds(bool agree) {
  // With no wrapper instance the call does nothing, and the splash goes on without ads.
  if (auto* ads = AdsManagerWrapper::Instance.get()) ads->initialize(agree);
}

void SplashManage::start() {
  auto& e = engine();
  // Only build index 0 is the splash itself; elsewhere start neither initializes ads nor loads a
  // scene.
  if (e.activeScene().buildIndex != 0) {
    Background->setActive(false);
    PrivacyButton->setActive(true);
    return;
  }
  auto& settings = e.settings();
  if (settings.getInt(keys::TermsShown, 0) == 0) {
    TermsPanel->setActive(true);
    // No scene load is scheduled here: answer starts it once the player has chosen.
    return;
  }
  userConsent = settings.getInt(keys::userConsent) == 1;
  initializeAds(userConsent);
  startRoutine(LoadNextScene());
}

void SplashManage::answer(bool yes) {
  auto& settings = engine().settings();
  settings.setInt(keys::userConsent, yes ? 1 : 0);
  // Stored for a "no" as well as a "yes", so the next splash skips the panel whichever answer was
  // given.
  settings.setInt(keys::TermsShown, 1);
  settings.save();
  userConsent = yes;
  initializeAds(yes);
  TermsPanel->setActive(false);
  // An answer changed in a later scene updates the consent and leaves the player where they are.
  if (engine().activeScene().buildIndex == 0) startRoutine(LoadNextScene());
}

void SplashManage::OnClickYes() {
  answer(true);
}
void SplashManage::OnClickNo() {
  answer(false);
}
void SplashManage::OpenTermsPanel() {
  TermsPanel->setActive(true);
}
void SplashManage::CloseTermsPanel() {
  TermsPanel->setActive(false);
}
void SplashManage::OpenPrivacyText() {
  engine().openPage(kPrivacyPage);
}

engine::Routine SplashManage::LoadNextScene() {
  co_await engine::wait(3);
  // The wrapper is looked up after the wait, not held across it. When it is absent, both waits
  // still run, 6 s in all.
  if (auto* ads = AdsManagerWrapper::Instance.get()) ads->ShowAppOpen();
  co_await engine::wait(3);
  // From build index 0 this loads 1, the index ui_handler.cpp names kMainMenu.
  engine().loadScene(engine().activeScene().buildIndex + 1);
}

}  // namespace game
