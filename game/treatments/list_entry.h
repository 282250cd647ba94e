#pragma once
// Entry i of a scene list of object references, checked: an index past the list or an entry the
// scene left empty throws MissingReference naming the class and the list ("HandsHolder.IceHands[2]"),
// which the engine logs at the callback boundary.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

[[nodiscard]] inline engine::GameObject& listEntry(const std::vector<engine::Ref<engine::GameObject>>& list,
                                                   size_t index, const char* owner, const char* field) {
  if (index < list.size()) {
    if (auto* o = list[index].get()) return *o;
  }
  throw engine::MissingReference(owner, std::string(field) + "[" + std::to_string(index) + "]");
}

}  // namespace game
