#pragma once
// The level map's completion keys, as the hub's screens write them: each key is stored (value 1,
// saved at once) only when the key before it is set, so exactly one map state applies; then the
// screen goes back to the map.
#include "engine/core/engine.h"

namespace game {

// Stores key = 1 and saves when `before` is 1; otherwise logs why not and stores nothing.
// True when stored.
bool storeLevelKey(engine::Engine& engine, const char* key, const char* before);
// Pops the menu stack down to the level map (logs a warning when the map is not on it).
void backToLevelMap(engine::Engine& engine, const char* screen);

}  // namespace game
