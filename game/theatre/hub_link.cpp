#include "game/theatre/hub_link.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/menu_manager.h"
#include "game/theatre/hub_screens.h"

namespace game {

const engine::TypeInfo& HubLink::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<HubLink>("HubLink")
                                           .field("state", &HubLink::state)
                                           .field("coming", &HubLink::coming)
                                           .field("note", &HubLink::note)
                                           .field("noteText", &HubLink::noteText)
                                           .method("Open", &HubLink::Open)
                                           .method("HideNote", &HubLink::HideNote)
                                           .build();
  return info;
}

bool HubLink::available() const {
  const MenuManager* m = Singleton<MenuManager>::Instance().get();
  return m != nullptr && m->GetMenuForState(state) != nullptr;
}

void HubLink::onEnable() {
  if (engine::GameObject* label = coming.get()) label->setActive(!available());
}

void HubLink::Open() {
  if (available()) {
    hub::menus("HubLink")->PushMenu(state);
    return;
  }
  engine().log().info("HubLink: " + gameStateName(state) + " is coming soon (" + gameObject().path() + ")");
  if (engine::Text* t = noteText.get()) t->text = "This part of the clinic is coming soon!";
  if (engine::GameObject* n = note.get()) {
    n->setActive(true);
    invoke("HideNote", 2);
  }
}

void HubLink::HideNote() {
  cancelInvoke("HideNote");
  if (engine::GameObject* n = note.get()) n->setActive(false);
}

}  // namespace game
