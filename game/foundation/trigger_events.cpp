/*
 * Raises event lists in answer to life-cycle and contact callbacks. In TriggerEvents the show,
 * start and contact handlers each start a raiseAfter routine, while hiding invokes Disable
 * directly. InvokeEventsOnShow has no delays, and its InvokeEventsManually raises the show list
 * whatever invokeOnShow says.
 */
#include "game/foundation/trigger_events.h"

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"

namespace game {

const engine::TypeInfo& TriggerEvents::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<TriggerEvents>("TriggerEvents")
                                           .field("EnableTime", &TriggerEvents::EnableTime)
                                           .field("Enable", &TriggerEvents::Enable)
                                           .field("StartTime", &TriggerEvents::StartTime)
                                           .field("OnStart", &TriggerEvents::OnStart)
                                           .field("TriggerTime", &TriggerEvents::TriggerTime)
                                           .field("Tag", &TriggerEvents::Tag)
                                           .field("Trigger", &TriggerEvents::Trigger)
                                           .field("Disable", &TriggerEvents::Disable)
                                           .build();
  return info;
}

// The routine keeps a pointer to a member list, not a copy, so the list is raised as it stands
// when the wait ends. The component must therefore outlive the wait.
engine::Routine TriggerEvents::raiseAfter(float seconds, const engine::EventList* list) {
  co_await engine::wait(seconds);
  list->invoke(engine());
}

void TriggerEvents::onEnable() {
  startRoutine(raiseAfter(EnableTime, &Enable));
}
void TriggerEvents::start() {
  startRoutine(raiseAfter(StartTime, &OnStart));
}
void TriggerEvents::onDisable() {
  Disable.invoke(engine());
}

void TriggerEvents::onTriggerEnter(engine::Collider3D& other) {
  // Each matching contact starts a routine of its own and nothing merges them, so two contacts
  // within TriggerTime can raise Trigger twice.
  if (other.gameObject().tag != Tag) return;
  startRoutine(raiseAfter(TriggerTime, &Trigger));
}

const engine::TypeInfo& InvokeEventsOnShow::reflect() {
  static const engine::TypeInfo info =
      engine::TypeBuilder<InvokeEventsOnShow>("InvokeEventsOnShow")
          .field("invokeOnShow", &InvokeEventsOnShow::invokeOnShow)
          .field("eventsOnShow", &InvokeEventsOnShow::eventsOnShow)
          .field("eventsOnHide", &InvokeEventsOnShow::eventsOnHide)
          .method("InvokeEventsManually", &InvokeEventsOnShow::InvokeEventsManually)
          .build();
  return info;
}

void InvokeEventsOnShow::onEnable() {
  if (invokeOnShow) eventsOnShow.invoke(engine());
}
void InvokeEventsOnShow::onDisable() {
  eventsOnHide.invoke(engine());
}
void InvokeEventsOnShow::InvokeEventsManually() {
  eventsOnShow.invoke(engine());
}

}  // namespace game
