#pragma once
// An event list without arguments for scene wiring; no behaviour of its own.
#include "engine/core/event_list.h"

namespace game {

using CustomEvents = engine::EventList;

}  // namespace game
