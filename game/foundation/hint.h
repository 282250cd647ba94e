#pragma once
// What a shown hint asks of the player, as data: tap `subject`; drag `subject` onto `target`;
// hold `subject` on `target` for `seconds`. It sits on the object that draws the hint (a guide
// hand, a marker, a pulsing button) and is active exactly while that object is shown, so the
// show and hide of the hint's picture switch it. A player bot reads the active hints.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class Engine;
}

namespace game {

class Hint : public engine::Behaviour {
 public:
  std::string action = "tap";  // "tap", "drag" or "hold"
  engine::Ref<engine::GameObject> subject{"Hint", "subject"};
  engine::Ref<engine::GameObject> target{"Hint", "target"};  // none for a tap
  float seconds = 0;                                         // hold only

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;

  // Shown in the hierarchy (and the component enabled).
  [[nodiscard]] bool isShowing() const { return isActiveAndEnabled(); }
  // Empty when the hint is complete; otherwise what is wrong with it ("drag without a target").
  [[nodiscard]] std::string problem() const;
  [[nodiscard]] static bool isKnownAction(const std::string& action);
  // A finger can reach the subject now: a tap at it (or at one of its shown controls) lands on
  // it rather than on something drawn over it.
  [[nodiscard]] bool reachable() const;
  // The hints shown now, in tree order.
  [[nodiscard]] static std::vector<Hint*> showing(const engine::Engine& engine);
  // The shown hints whose subject is reachable: what a player can do now.
  [[nodiscard]] static std::vector<Hint*> actionable(const engine::Engine& engine);
};

}  // namespace game
