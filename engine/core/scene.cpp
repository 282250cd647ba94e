/*
 * Holds the build list in the order added, with indices and names unique. Lookups return pointers
 * into the vector, which a later successful add may invalidate.
 */
#include "engine/core/scene.h"

namespace engine {

bool BuildList::add(int index, const std::string& name) {
  if (index < 0 || byIndex(index) != nullptr || byName(name) != nullptr) return false;
  entries_.push_back({index, name});
  return true;
}

const BuildEntry* BuildList::byIndex(int index) const {
  for (const auto& e : entries_) {
    if (e.index == index) return &e;
  }
  return nullptr;
}

const BuildEntry* BuildList::byName(const std::string& name) const {
  for (const auto& e : entries_) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

}  // namespace engine
