#pragma once
// Tells the player, once per launch, that progress can't be saved (a save failed, or the
// settings belong to a newer version of the game): a small panel at the top of the screen for
// a few seconds of real time, drawn over everything and never in the way of a tap.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class SaveNotice : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "SaveNotice";
  static constexpr const char* kTitle = "Progress can't be saved";
  static constexpr double kSeconds = 5;

  // The persistent object with its hidden panel.
  static SaveNotice* install(engine::Engine& engine);

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void update() override;
  [[nodiscard]] bool told() const { return shownAt_ >= 0; }

 private:
  engine::Ref<engine::GameObject> panel_{"SaveNotice", "panel"};
  double shownAt_ = -1;  // unscaled time when shown; -1 until then
};

}  // namespace game
