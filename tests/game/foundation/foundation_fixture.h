#pragma once
// A fresh engine with in-memory settings and scenes built in code, for the foundation tests.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/settings_store.h"
#include "game/foundation/base_menu.h"
#include "game/foundation/foundation_statics.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/menu_manager.h"
#include "tests/support/recorder.h"

namespace foundation_test {

inline constexpr double kFrame = 1.0 / 60;

struct World {
  engine::MemorySettingsBackend* backend = nullptr;
  std::unique_ptr<engine::SettingsStore> store = makeStore(backend);  // outlives the engine
  engine::Engine e;
  testing_support::CodeScenes scenes{e};

  World() {
    game::resetFoundationStatics();
    e.log().setEcho(false);
    e.setSettings(store.get());
  }
  static std::unique_ptr<engine::SettingsStore> makeStore(engine::MemorySettingsBackend*& backend) {
    auto b = std::make_unique<engine::MemorySettingsBackend>();
    backend = b.get();
    return std::make_unique<engine::SettingsStore>(std::move(b));
  }
  ~World() { e.resetProcessStatics(); }

  void frame(bool back = false) {
    engine::FrameInput in;
    in.back = back;
    e.step(in, kFrame);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
};

// A screen object under parent with a BaseMenu.
inline game::BaseMenu* makeScreen(engine::Engine& e, engine::GameObject* parent, const std::string& name,
                                  game::GameState state, bool popup) {
  auto* bm = e.createObject(name, parent)->addComponent<game::BaseMenu>();
  bm->state = state;
  bm->isPopup = popup;
  return bm;
}

// A MenuManager whose fields are set before its object is created (as a scene file does).
inline game::MenuManager* makeMenuManager(engine::Engine& e, const std::vector<game::BaseMenu*>& screens,
                                          game::MenuManager::Mode mode) {
  auto holder = e.makeDetachedObject("MenuManager");
  auto* mm = holder->addComponent<game::MenuManager>();
  mm->mode = mode;
  for (auto* s : screens) {
    engine::Ref<game::BaseMenu> r;
    r = s;
    mm->menus.push_back(r);
  }
  e.attachRoot(holder);
  return mm;
}

}  // namespace foundation_test
