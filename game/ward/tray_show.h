#pragma once
// Two small behaviours that bring in a tray: vien on a vein contact, TrayOn when it first runs.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class vien : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> tray{"vien", "tray"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  // "VienHigh": the next tool's tray shows; "MidCollider": that object hides and this one moves.
  void onTriggerEnter2D(engine::Collider2D& other) override;
};

class TrayOn : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> tray{"TrayOn", "tray"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void start() override;
};

}  // namespace game
