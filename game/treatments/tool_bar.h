#pragma once
// Bheavi: the first-aid tool bar. One tool button is interactable (and pulses) at a time; each
// frame it watches the six status bars, and a full bar settles its button with a tick and offers
// the next tool, then empties the bar. It also shows the picture of the stored patient.
#include <array>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component_cache.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

class GameHandler;

class Bheavi : public engine::Behaviour {
 public:
  using Obj = engine::Ref<engine::GameObject>;

  engine::Ref<GameHandler> gh{"Bheavi", "gh"};
  Obj _plucker{"Bheavi", "_plucker"};
  Obj _cleaner{"Bheavi", "_cleaner"};
  Obj _bandage{"Bheavi", "_bandage"};
  Obj _spray{"Bheavi", "_spray"};
  Obj _icebag{"Bheavi", "_icebag"};
  Obj _hotsandbag{"Bheavi", "_hotsandbag"};
  std::vector<Obj> Tick;
  std::vector<Obj> ImagesPatient;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void start() override;
  void update() override;

  // Stops the given button's pulse (bound to each tool button).
  void DisableAnimation(engine::GameObject* AnimationDisableObject);

 private:
  [[nodiscard]] engine::GameObject& button(int tool) const;
  void setInteractable(int tool, bool on);
  void pulse(int tool);
  void settle(int tool);
  void barFull(int tool);

  std::array<engine::ComponentCache<engine::Image>, 6> bars_;  // each status bar's image, watched every frame
};

}  // namespace game
