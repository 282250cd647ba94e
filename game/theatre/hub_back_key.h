#pragma once
// The back key of the hub's operating screens (lips, hair sampling): the quit pop-up over the
// paused screen when the scene has one, otherwise one screen back. The game manager's isBack
// keeps a held key from asking twice; the pop-up's answers re-arm it.
#include "game/foundation/base_menu.h"

namespace game {

void operatingScreenBack(BaseMenu& screen);

}  // namespace game
