#pragma once
// Common base of everything a scene holds (objects and their behaviours).
#include <cstdint>

namespace engine {

class Object {
 public:
  Object() : id_(nextId()) {}
  Object(const Object&) : id_(nextId()) {}  // a copy is a new identity
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  [[nodiscard]] uint64_t instanceId() const { return id_; }
  // True once the engine has destroyed it (end of the frame of the destroy call).
  [[nodiscard]] bool isDestroyed() const { return destroyed_; }

 protected:
  friend class Engine;
  bool destroyed_ = false;

 private:
  static uint64_t nextId() {
    static uint64_t counter = 0;  // ids only; never reset, never reused
    return ++counter;
  }
  uint64_t id_;
};

}  // namespace engine
