#pragma once
// StartGameScene: the hub's first screen. A sleeping patient who blinks, the oxygen pulsing; play
// opens the level map, the story control the first story strip, the quit control the exit pop-up;
// the back key leads back to the main menu.
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/draw/ui_image.h"
#include "game/foundation/base_menu.h"

namespace game {

class StartGameScene : public BaseMenu {
 public:
  engine::Ref<engine::GameObject> eyeBlink{"StartGameScene", "eyeBlink"};
  engine::Ref<engine::Image> oxygen{"StartGameScene", "oxygen"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void start() override;
  void onEnable() override;
  // Answers the back key while armed and on top: back to the main menu.
  void update() override;
  void OnBackBtnPress() override;

  void OnPlayButtonPress();
  void OnStoryButtonPress();
  void OnQuitButtonPress();
  void EyeBlinkIn();
  void EyeyBlinkOut();
  void OxygenFadeIn();
  void OxygenFadeOut();

 private:
  int64_t shownFrame_ = -1;
};

}  // namespace game
