#pragma once
// The ambulance intro's tween-end handlers (`loading`).
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class loading : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> yellowCar, yellowCar2, redCar, redCar2, blackCar, yellowBus, yellowBus2;
  engine::Ref<engine::GameObject> ambulance, ambulance2, ambulance3;
  engine::Ref<engine::GameObject> bg, bg2, bg3, loadingBar, fadeInFadeOut;
  std::string ambulance2TurnImage;  // a sprite name
  engine::Ref<engine::GameObject> patient, doorLeft, doorRight;

  // Empty until awake assigns it, so other code can use it only after that; a later instance's
  // awake replaces the earlier one.
  static inline engine::Ref<loading> _instance{"loading", "_instance"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  void start() override;
  void ambulance2TweenEnd();
  void ambulance3TweenEnd();
};

}  // namespace game
