#pragma once
// plucker: the thorn plucker (tool 0). Touching a thorn picks it up (every thorn's collider off
// until the tray), touching the tray drops it there; the fifth thorn finishes the tool.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/draw/sprite_name.h"

namespace game {

class GameHandler;

class plucker : public engine::Behaviour {
 public:
  engine::SpriteName pluckerWithThron;
  engine::SpriteName pluckerNormal;
  std::vector<engine::Ref<engine::GameObject>> throns;
  engine::Ref<engine::GameObject> trayCollector{"plucker", "trayCollector"};
  // Optional: a guide shown while a thorn is carried, pointing at the tray.
  engine::Ref<engine::GameObject> trayHint{"plucker", "trayHint"};
  engine::Ref<GameHandler> gh{"plucker", "gh"};

  // Thorns delivered to the tray in this ward run; done at 5.
  static inline float thronCalculator = 0;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  void start() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;

  [[nodiscard]] bool carrying() const { return carrying_; }

 private:
  void pickThorn(engine::GameObject& thorn);
  void dropInTray();
  bool carrying_ = false;
};

}  // namespace game
