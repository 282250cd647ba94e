/*
 * Runs a scene's screens as a stack. awake indexes the screens by state, takes back a parked stack
 * and shows its top; pushes and pops then change the stack and copy the new top to Game_Manager's
 * Stack_Peek. Showing and hiding by state ends in ShowMenu and HideMenu, where mode decides
 * between toggling the scene's objects and handling copies. onDestroy parks the stack for the next
 * manager under the same scene name.
 */
#include "game/foundation/menu_manager.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/game_manager.h"

namespace game {

const engine::TypeInfo& MenuManager::reflect() {
  // The casts pick the int overloads, as the bare name would be ambiguous between int and
  // GameState.
  static const engine::TypeInfo info =
      engine::TypeBuilder<MenuManager>("MenuManager")
          .field("menus", &MenuManager::menus)
          .field("mode", &MenuManager::mode)
          .method("PushMenu", static_cast<void (MenuManager::*)(int)>(&MenuManager::PushMenu))
          .method("PopMenu", &MenuManager::PopMenu)
          .method("PopMenuToState", static_cast<void (MenuManager::*)(int)>(&MenuManager::PopMenuToState))
          .method("PurgeNavigationStack", &MenuManager::PurgeNavigationStack)
          .build();
  return info;
}

// The order matters: HideAllMenus walks the table, and the top can be shown only once both table
// and stack are filled. An empty stack shows nothing.
void MenuManager::awake() {
  PopulateMenuHashTable();
  InitializeNavigationStack();
  HideAllMenus();
  if (!navigationStack.empty()) ShowMenuAtState(navigationStack.back());
}

void MenuManager::onDestroy() {
  // Game_Manager may be gone before this object, and then there is nowhere to park the stack.
  if (Game_Manager::Instance.isNone()) return;
  auto& stacks = Game_Manager::Instance->navigationManager.navigationStacks;
  const std::string scene = engine().activeScene().name;
  // emplace keeps an existing entry, so the old one is erased first.
  stacks.erase(scene);
  stacks.emplace(scene, navigationStack);
}

void MenuManager::PopulateMenuHashTable() {
  menuTable.clear();
  createdMenus.clear();
  for (size_t i = 0; i < menus.size(); ++i) {
    BaseMenu* bm = menus[i].get();
    if (bm == nullptr) {
      engine().log().error("MenuManager: screen " + std::to_string(i) + " of menus is missing");
      continue;
    }
    // The first screen listed for a state wins; a later one is logged and its object is left as it
    // was.
    if (!menuTable.emplace(bm->state, menus[i]).second) {
      engine().log().error("MenuManager: a second screen for " + gameStateName(bm->state) + " (" +
                           bm->gameObject().path() + ") is ignored");
      continue;
    }
    // In Templates mode this is what hides the originals, since HideMenu touches only their copies
    // there.
    bm->gameObject().setActive(false);
  }
}

void MenuManager::InitializeNavigationStack() {
  auto& stacks = Game_Manager::Instance->navigationManager.navigationStacks;
  auto it = stacks.find(engine().activeScene().name);
  if (it != stacks.end()) {
    // Moved out and erased, so the stack lives either here or in Game_Manager, not in both.
    navigationStack = std::move(it->second);
    stacks.erase(it);
  } else {
    navigationStack.clear();
  }
}

void MenuManager::HideAllMenus() {
  for (auto& [state, bm] : menuTable) HideMenu(bm.get());
}

BaseMenu* MenuManager::GetMenuForState(GameState g) const {
  auto it = menuTable.find(g);
  return it == menuTable.end() ? nullptr : it->second.get();
}

void MenuManager::ShowMenuAtState(GameState g) {
  BaseMenu* bm = GetMenuForState(g);
  if (bm == nullptr) {
    engine().log().error("MenuManager has no screen for " + gameStateName(g));
    return;
  }
  ShowMenu(bm);
}

void MenuManager::HideMenuAtState(GameState g) {
  BaseMenu* bm = GetMenuForState(g);
  if (bm == nullptr) {
    engine().log().error("MenuManager has no screen for " + gameStateName(g));
    return;
  }
  HideMenu(bm);
}

void MenuManager::ShowMenu(BaseMenu* bm) {
  if (bm == nullptr) return;
  switch (mode) {
    case Mode::Objects:
      bm->gameObject().setActive(true);
      break;
    case Mode::Templates: {
      auto it = createdMenus.find(bm->state);
      // A copy still alive is reused. An entry whose object has since been destroyed counts as
      // none and gets a new copy.
      if (it != createdMenus.end() && !it->second.isNone()) {
        it->second->gameObject().setActive(true);
        break;
      }
      engine::GameObject* root = engine().findWithTag("Root");
      engine::GameObject* copy = engine().instantiate(bm->gameObject(), root);
      copy->localScale = {1, 1, 1};
      BaseMenu* live = nullptr;
      // The copy may carry several BaseMenu components. Comparing typeInfo addresses finds the one
      // of the template's exact type, which works because reflect returns one static object per
      // type.
      for (auto* candidate : copy->getComponents<BaseMenu>()) {
        if (&candidate->typeInfo() == &bm->typeInfo()) {
          live = candidate;
          break;
        }
      }
      engine::Ref<BaseMenu> entry{"MenuManager", "createdMenus"};
      entry = live;
      // insert_or_assign also replaces an entry whose copy has died, where emplace would keep it.
      createdMenus.insert_or_assign(bm->state, entry);
      copy->setActive(true);
      break;
    }
  }
}

void MenuManager::HideMenu(BaseMenu* bm) {
  if (bm == nullptr) return;
  switch (mode) {
    case Mode::Objects:
      bm->gameObject().setActive(false);
      break;
    case Mode::Templates: {
      auto it = createdMenus.find(bm->state);
      if (it == createdMenus.end()) break;
      // The reference is copied out first because erase ends the life of the map's own element.
      engine::Ref<BaseMenu> copy = it->second;
      createdMenus.erase(it);
      if (BaseMenu* live = copy.get()) {
        live->gameObject().setActive(false);
        engine().destroy(&live->gameObject());
      }
      break;
    }
  }
}

GameState MenuManager::NavigationStackPeek() {
  if (navigationStack.empty()) {
    engine().log().warning("________________my state peek failed: the navigation stack is empty");
    return GameState::NoseSurgeryZoom;
  }
  engine().log().info("________________my state peek" + gameStateName(navigationStack.back()));
  return navigationStack.back();
}

void MenuManager::PushMenu(GameState g) {
  BaseMenu* bm = GetMenuForState(g);
  if (bm == nullptr) {
    engine().log().error("MenuManager has no screen for " + gameStateName(g) + "; nothing pushed");
    return;
  }
  // Done before the push, while back() is still the old top. With {MainMenuScene}, pushing
  // StoryOne hides MainMenuScene; pushing a pop-up such as QuitPopUp leaves it shown.
  if (!bm->isPopup && !navigationStack.empty()) HideMenuAtState(navigationStack.back());
  navigationStack.push_back(g);
  Game_Manager::Instance->Stack_Peek = g;
  ShowMenu(bm);
}

void MenuManager::PopMenu() {
  engine().log().info("_______" + std::to_string(navigationStack.size()));
  if (navigationStack.empty()) {
    engine().log().error("MenuManager.PopMenu: the navigation stack is empty; nothing popped");
    return;
  }
  HideMenuAtState(navigationStack.back());
  navigationStack.pop_back();
  const GameState top = NavigationStackPeek();
  Game_Manager::Instance->Stack_Peek = top;
  // After a pop-up the screen below is usually still visible, and showing it again just sets it
  // active or reuses its live copy.
  ShowMenuAtState(top);
}

// For {LevelSelectionScene, NoseSurgery, QuitPopUp} and LevelSelectionScene, this hides QuitPopUp,
// NoseSurgery and then the target itself, which is shown again at the end. In Templates mode the
// target therefore comes back as a new copy.
void MenuManager::PopMenuToState(GameState g) {
  if (!navigationStack.empty()) HideMenuAtState(navigationStack.back());
  while (!navigationStack.empty() && navigationStack.back() != g) {
    navigationStack.pop_back();
    if (!navigationStack.empty()) HideMenuAtState(navigationStack.back());
  }
  if (navigationStack.empty()) {
    engine().log().error("MenuManager.PopMenuToState: " + gameStateName(g) +
                         " is not on the navigation stack; the stack is now empty");
    return;
  }
  Game_Manager::Instance->Stack_Peek = g;
  ShowMenuAtState(g);
}

void MenuManager::PurgeNavigationStack() {
  const auto& stacks = Game_Manager::Instance->navigationManager.navigationStacks;
  // A stack parked under this scene's name blocks the clearing. InitializeNavigationStack removes
  // that entry when it takes the stack. No screen is hidden here.
  if (stacks.find(engine().activeScene().name) == stacks.end()) navigationStack.clear();
}

}  // namespace game
