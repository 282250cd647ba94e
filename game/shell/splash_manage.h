#pragma once
// The splash: asks once for consent, starts the advertising bridge, then the main menu.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace game {

// The privacy text, shipped beside the game (apps/common/privacy.html).
inline constexpr const char* kPrivacyPage = "privacy.html";

class SplashManage : public engine::Behaviour {
 public:
  std::string MainMenuName;
  engine::Ref<engine::GameObject> TermsPanel;
  engine::Ref<engine::GameObject> PrivacyButton;
  engine::Ref<engine::GameObject> Background;
  bool userConsent = false;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void start() override;
  void OnClickYes();
  void OnClickNo();
  // The privacy control of a later scene: shows the terms panel again, so the answer can change.
  void OpenTermsPanel();
  // Its close control there: hides the panel and keeps the answer given before.
  void CloseTermsPanel();
  // The privacy text the game ships beside it (what the ads and analytics record, where it is kept).
  void OpenPrivacyText();
  // Waits 3 s, asks for an app-open ad, waits 3 s more, loads the next scene.
  engine::Routine LoadNextScene();

 private:
  void answer(bool yes);
  static void initializeAds(bool agree);
};

}  // namespace game
