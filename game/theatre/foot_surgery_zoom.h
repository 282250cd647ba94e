#pragma once
// footSurgeryZoom: the foot scene's addition to the bone zoom, the plate that the bone platter
// leaves fixed on the bone (shown by NoseSurgeryZoom::BoneTweenEnd).
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class footSurgeryZoom : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> tray{"footSurgeryZoom", "tray"};
  engine::Ref<engine::GameObject> bonePlate{"footSurgeryZoom", "bonePlate"};

  static inline engine::Ref<footSurgeryZoom> _instance{"footSurgeryZoom", "_instance"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  void start() override;
};

}  // namespace game
