#include "game/theatre/hub_screens.h"

#include "engine/core/engine.h"
#include "game/foundation/menu_manager.h"

namespace game::hub {

MenuManager* menus(const char* caller) {
  MenuManager* manager = Singleton<MenuManager>::Instance().get();
  if (manager == nullptr && engine::Engine::hasCurrent()) {
    engine::Engine& e = engine::Engine::current();
    e.log().error(std::string(caller) + ": scene " + e.activeScene().name + " has no MenuManager");
  }
  return manager;
}

bool backKeyForTop(const BaseMenu& screen, int64_t shownFrame) {
  engine::Engine& e = screen.engine();
  if (!e.backKeyDown() || e.time().frameCount == shownFrame) return false;
  MenuManager* manager = Singleton<MenuManager>::Instance().get();
  return manager != nullptr && !manager->navigationStack.empty() &&
         manager->navigationStack.back() == screen.state;
}

int64_t frameNow(const BaseMenu& screen) {
  return screen.engine().time().frameCount;
}

namespace {
constexpr const char* kSpare = " (spare)";
}

engine::GameObject* spareCopy(engine::GameObject& object) {
  engine::GameObject* copy = object.engine().instantiate(object, object.parent());
  copy->setActive(false);
  copy->name = object.name + kSpare;
  return copy;
}

void dropSpareName(engine::GameObject& object) {
  object.name = object.name.substr(0, object.name.find(kSpare));
}

void takeMenuPlace(MenuManager& menus, BaseMenu& screen) {
  engine::Ref<BaseMenu> entry{"MenuManager", "menuTable"};
  entry = &screen;
  menus.menuTable.insert_or_assign(screen.state, entry);
}

}  // namespace game::hub
