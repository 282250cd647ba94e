#pragma once
// OxygenMask: the draggable oxygen mask of the emergency. Dropped on the patient's mouth (a
// collider tagged "OxygenMaskCollider") it fits itself and gives 5 s of oxygen, returns, and 3 s
// later the X-ray machine comes in. Its instance also holds the operating theatre of the surgery
// pop-up.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace game {

class OxygenMask : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> operationTheatre{"OxygenMask", "operationTheatre"};
  engine::Ref<engine::GameObject> otBgExtra{"OxygenMask", "otBgExtra"};

  static inline engine::Ref<OxygenMask> _instance{"OxygenMask", "_instance"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;

 private:
  engine::Routine oxygen();
};

}  // namespace game
