#pragma once
// What the hub's screens share: the back key answered by the top screen only, once per press,
// a push that shows a screen's "coming" note when the hub has no screen for the state yet, and
// the spare copies that stand in for a used screen.
#include <cstdint>

#include "engine/core/game_object.h"
#include "game/foundation/base_menu.h"
#include "game/foundation/game_state.h"

namespace game {

class MenuManager;

namespace hub {

// The scene's menu manager, or none (logged with the caller's name).
[[nodiscard]] MenuManager* menus(const char* caller);
// The back key went down this frame, `screen` is the top of the stack and it was not shown
// in this same frame (the press that brought it up is not its own).
[[nodiscard]] bool backKeyForTop(const BaseMenu& screen, int64_t shownFrame);
// The frame count now (for the shown frame above).
[[nodiscard]] int64_t frameNow(const BaseMenu& screen);

// A hidden copy of object beside it, named "<name> (spare)", to stand in for it later.
engine::GameObject* spareCopy(engine::GameObject& object);
// A spare copy that stands in now takes its own name again.
void dropSpareName(engine::GameObject& object);
// screen is the menu manager's screen for its state from now on.
void takeMenuPlace(MenuManager& menus, BaseMenu& screen);

}  // namespace hub
}  // namespace game
