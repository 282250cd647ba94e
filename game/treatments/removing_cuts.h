#pragma once
// RemovingCuts: one cut mark of the surgery scenes' cleaning stage. Every time an object leaves
// it (the strokes of "4_ScissorForRemovingCuts") it fades by 0.2; once gone it counts itself in
// Game_Manager.countcuts, shows its particles and the next hand and opens the next cut. The last
// cut (named "5") sends the scissor away and sets Game_Manager.CheckXray.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/draw/ui_image.h"

namespace game {

class RemovingCuts : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Particles{"RemovingCuts", "Particles"};
  engine::Color obj;
  float value = 1.0f;
  engine::Ref<engine::GameObject> HandRevious{"RemovingCuts", "HandRevious"};
  engine::Ref<engine::GameObject> HandNext{"RemovingCuts", "HandNext"};
  engine::Ref<engine::GameObject> NextCut{"RemovingCuts", "NextCut"};
  engine::Ref<engine::Image> ProgressBar{"RemovingCuts", "ProgressBar"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void start() override;
  void onTriggerExit2D(engine::Collider2D& other) override;

 private:
  void gone();
};

}  // namespace game
