#include "game/foundation/foundation_statics.h"

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "game/foundation/game_manager.h"
#include "game/shell/ui_handler.h"

namespace game {

namespace {

struct StaticsState {
  std::vector<void (*)()> typeResets;
  // Lives as long as the registration in the engine it was made for.
  std::weak_ptr<int> engineToken;
  engine::Engine* engine = nullptr;
};

StaticsState& state() {
  static StaticsState s;  // the list of types, not game state
  return s;
}

void resetTypeStatics() {
  for (auto* reset : state().typeResets) reset();
  Game_Manager::Instance = nullptr;
}

}  // namespace

void resetFoundationStatics() {
  resetTypeStatics();
  UiHandler::isPaused = false;
}

namespace detail {

void addFoundationReset(void (*reset)()) {
  state().typeResets.push_back(reset);
}

void useEngine(engine::Engine& e) {
  StaticsState& s = state();
  if (!s.engineToken.expired() && s.engine == &e) return;
  resetTypeStatics();
  auto token = std::make_shared<int>(0);
  s.engineToken = token;
  s.engine = &e;
  e.addStaticReset([token] { resetFoundationStatics(); });
}

}  // namespace detail
}  // namespace game
