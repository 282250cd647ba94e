#pragma once
// The back key of an operating screen, alike in the four operations: once per press while
// armed, it opens the quit pop-up (the pop-up re-arms it); over the HUD's windows or an offer
// the HUD answers (resume, home, or the offer's own close).
#include "engine/core/engine.h"
#include "game/foundation/base_menu.h"

namespace game {

void surgeryBackKey(engine::Engine& e, BaseMenu& screen);

}  // namespace game
