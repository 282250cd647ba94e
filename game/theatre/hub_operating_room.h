#pragma once
// HubOperatingRoom: the hub's operating screen with its bone zoom and pop-ups, as one piece that
// can be renewed. An operation runs its screen once; so that the player can operate again in the
// same visit of the hub, the room keeps a copy of itself made before its first use and swaps it in
// (its screens registered with the menu manager in place of the used ones) when a patient is
// chosen again.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class HubOperatingRoom : public engine::Behaviour {
 public:
  static inline engine::Ref<HubOperatingRoom> _instance{"HubOperatingRoom", "_instance"};

  // Set on the kept copy while it waits (it neither publishes itself nor copies itself).
  bool isSpare = false;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;

  // Before the operating screen is pushed: a fresh room when this one has been used.
  void Renew();
  // The report's map control: the game time runs again and the map is shown.
  void BackToMap();
  // The quit pop-up's stop, once it has closed: the nose operating screen shows its report; any
  // other hub screen under the pop-up is left for the map.
  void StopOperation();

 private:
  void makeSpare();
  void takeOver();
  bool used_ = false;
  engine::Ref<engine::GameObject> spare_{"HubOperatingRoom", "spare"};
};

}  // namespace game
