#pragma once
// HubDoor: the main menu's control into the hub of surgery screens (build index 10).
#include "engine/core/behaviour.h"

namespace game {

class HubDoor : public engine::Behaviour {
 public:
  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  // Plays the click and loads the hub.
  void OpenHub();
};

}  // namespace game
