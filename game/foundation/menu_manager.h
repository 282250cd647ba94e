#pragma once
// MenuManager: one per scene; keeps the stack of screens, shows the top and hides the rest.
// A full screen pushed hides the one below; a pop-up leaves it visible. The stack is parked in
// Game_Manager under the scene's name when the manager is destroyed and taken back by the next
// manager of a scene with that name.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "game/foundation/base_menu.h"
#include "game/foundation/game_state.h"
#include "game/foundation/singleton.h"

namespace game {

class MenuManager : public Singleton<MenuManager> {
 public:
  // Templates: screens are copied under the object tagged "Root" on show and destroyed on hide.
  // Objects: the scene's screen objects are shown and hidden.
  enum class Mode : int32_t { Templates = 0, Objects = 1 };

  std::vector<engine::Ref<BaseMenu>> menus;
  Mode mode = Mode::Templates;
  std::unordered_map<GameState, engine::Ref<BaseMenu>> menuTable;
  GameStateStack navigationStack;
  std::unordered_map<GameState, engine::Ref<BaseMenu>> createdMenus;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  // Parks the stack (replaces the base handler, so the quit flag is never set for this type).
  void onDestroy() override;

  void PushMenu(GameState g);
  void PopMenu();
  void PopMenuToState(GameState g);
  [[nodiscard]] GameState NavigationStackPeek();
  void PurgeNavigationStack();
  // For event lists: the state as its number.
  void PushMenu(int g) { PushMenu(static_cast<GameState>(g)); }
  void PopMenuToState(int g) { PopMenuToState(static_cast<GameState>(g)); }

  void ShowMenu(BaseMenu* bm);
  void HideMenu(BaseMenu* bm);
  [[nodiscard]] BaseMenu* GetMenuForState(GameState g) const;
  void ShowMenuAtState(GameState g);
  void HideMenuAtState(GameState g);
  void HideAllMenus();
  void PopulateMenuHashTable();
  void InitializeNavigationStack();
};

}  // namespace game
