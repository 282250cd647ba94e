#include "game/theatre/hub_operating_room.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/menu_manager.h"
#include "game/theatre/hub_screens.h"
#include "game/theatre/nose_surgery.h"

namespace game {

const engine::TypeInfo& HubOperatingRoom::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<HubOperatingRoom>("HubOperatingRoom")
                                           .field("isSpare", &HubOperatingRoom::isSpare)
                                           .method("Renew", &HubOperatingRoom::Renew)
                                           .method("BackToMap", &HubOperatingRoom::BackToMap)
                                           .method("StopOperation", &HubOperatingRoom::StopOperation)
                                           .build();
  return info;
}

void HubOperatingRoom::awake() {
  if (isSpare) return;
  _instance = this;
  makeSpare();
}

// Copies the room while none of its screens has run (the copy keeps their start state).
void HubOperatingRoom::makeSpare() {
  isSpare = true;
  spare_ = hub::spareCopy(gameObject());
  isSpare = false;
}

void HubOperatingRoom::Renew() {
  if (!used_) {
    used_ = true;
    return;
  }
  engine::GameObject* next = spare_.get();
  auto* room = next != nullptr ? next->getComponent<HubOperatingRoom>() : nullptr;
  if (room == nullptr) {
    engine().log().error("HubOperatingRoom: no spare room to renew " + gameObject().path());
    return;
  }
  room->takeOver();
  engine().log().info("HubOperatingRoom: a fresh operating room for the next patient");
  engine().destroy(&gameObject());
}

// The copy becomes the room: its screens replace the used ones in the menu manager's table.
void HubOperatingRoom::takeOver() {
  engine::GameObject& me = gameObject();
  hub::dropSpareName(me);
  isSpare = false;
  used_ = true;
  _instance = this;
  if (MenuManager* m = hub::menus("HubOperatingRoom")) {
    for (const auto& child : me.children()) {
      if (auto* screen = child->getComponent<BaseMenu>()) hub::takeMenuPlace(*m, *screen);
    }
  }
  if (Game_Manager* gm = Game_Manager::Instance.get()) {
    gm->countcuts = 0;
    gm->CheckXray = false;
    gm->isClipperOne = gm->isClipperTwo = false;
    gm->isBackFromNoseSurgeryZoom = false;
    gm->isBack = true;
  }
  me.setActive(true);
  makeSpare();
}

void HubOperatingRoom::BackToMap() {
  engine().setTimeScale(1);
  if (Game_Manager* gm = Game_Manager::Instance.get()) gm->isBack = true;
  if (MenuManager* m = hub::menus("HubOperatingRoom")) m->PopMenuToState(GameState::LevelSelectionScene);
}

void HubOperatingRoom::StopOperation() {
  MenuManager* m = hub::menus("HubOperatingRoom");
  if (m == nullptr || m->navigationStack.empty()) return;
  NoseSurgery* nose = NoseSurgery::_instance.get();
  if (m->navigationStack.back() == GameState::NoseSurgery && nose != nullptr) {
    nose->BackToLevelSelection();
    return;
  }
  engine().log().info("HubOperatingRoom: " + gameStateName(m->navigationStack.back()) +
                      " stopped, back to the map");
  BackToMap();
}

}  // namespace game
