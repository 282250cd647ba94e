#pragma once
// Event lists raised by the object's own life: after it is shown (Enable), after it first runs
// (OnStart), after a 3-D trigger contact with an object of tag Tag (Trigger), and at once when
// it is hidden (Disable). Each raise waits its own delay on game time.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event_list.h"
#include "engine/core/routine.h"

namespace game {

class TriggerEvents : public engine::Behaviour {
 public:
  float EnableTime = 0;
  engine::EventList Enable;
  float StartTime = 0;
  engine::EventList OnStart;
  float TriggerTime = 0;
  std::string Tag = "Player";
  engine::EventList Trigger;
  engine::EventList Disable;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void onEnable() override;
  void start() override;
  void onDisable() override;
  void onTriggerEnter(engine::Collider3D& other) override;

 private:
  engine::Routine raiseAfter(float seconds, const engine::EventList* list);
};

// Raises eventsOnShow each time the object is shown (while invokeOnShow is set) and
// eventsOnHide each time it is hidden.
class InvokeEventsOnShow : public engine::Behaviour {
 public:
  bool invokeOnShow = true;
  engine::EventList eventsOnShow;
  engine::EventList eventsOnHide;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void onEnable() override;
  void onDisable() override;
  void InvokeEventsManually();
};

}  // namespace game
