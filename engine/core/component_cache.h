#pragma once
// The first component of type T on an object (what getComponent<T> returns), kept between
// calls: looked up again only when asked about another object or once that object's components
// were added, removed or destroyed since. For lookups made every frame on the same object.
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

template <class T>
class ComponentCache {
 public:
  T* get(const GameObject& object) {
    if (object.instanceId() != objectId_ || object.componentEdits() != edits_) {
      found_ = object.getComponent<T>();
      objectId_ = object.instanceId();
      edits_ = object.componentEdits();
    }
    return found_;
  }

 private:
  uint64_t objectId_ = 0;  // ids start at 1
  uint64_t edits_ = 0;
  T* found_ = nullptr;
};

// Every component of type T on an object (what getComponents<T> returns), kept the same way.
template <class T>
class ComponentsCache {
 public:
  const std::vector<T*>& get(const GameObject& object) {
    if (object.instanceId() != objectId_ || object.componentEdits() != edits_) {
      found_ = object.getComponents<T>();
      objectId_ = object.instanceId();
      edits_ = object.componentEdits();
    }
    return found_;
  }

 private:
  uint64_t objectId_ = 0;  // ids start at 1
  uint64_t edits_ = 0;
  std::vector<T*> found_;
};

}  // namespace engine
