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

}  // namespace game::hub
