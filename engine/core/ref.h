#pragma once
// Weak references for scene fields and static instance fields.
// A reference reads as none once its target is destroyed; using a none reference throws
// MissingReference, which the engine catches at the callback boundary and logs.
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/object.h"

namespace engine {

class MissingReference : public std::runtime_error {
 public:
  MissingReference(std::string owner, std::string field)
      : std::runtime_error("MissingReference: " + owner + "." + field),
        owner_(std::move(owner)),
        field_(std::move(field)) {}
  [[nodiscard]] const std::string& owner() const { return owner_; }
  [[nodiscard]] const std::string& field() const { return field_; }

 private:
  std::string owner_, field_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(const char* owner, const char* field) : owner_(owner), field_(field) {}
  Ref(const Ref& other) = default;
  // Assignment takes the target only; the label stays this field's.
  Ref& operator=(const Ref& other) {
    ptr_ = other.ptr_;
    raw_ = other.raw_;
    return *this;
  }
  template <class U>
  Ref& operator=(const std::shared_ptr<U>& target) {
    std::shared_ptr<T> t = std::static_pointer_cast<T>(target);
    raw_ = t.get();
    ptr_ = std::move(t);
    return *this;
  }
  template <class U>
  Ref& operator=(U* target) {
    if (target == nullptr) {
      ptr_.reset();
      raw_ = nullptr;
    } else {
      std::shared_ptr<T> t = std::static_pointer_cast<T>(target->shared_from_this());
      raw_ = t.get();
      ptr_ = std::move(t);
    }
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    ptr_.reset();
    raw_ = nullptr;
    return *this;
  }

  // The target, or nullptr when none. Never throws. The game runs on one thread: a target not
  // expired is alive, so no shared pointer (two atomic counts) is taken to look at it.
  [[nodiscard]] T* get() const {
    if (raw_ == nullptr || ptr_.expired() || raw_->isDestroyed()) return nullptr;
    return raw_;
  }
  [[nodiscard]] std::shared_ptr<T> lock() const {
    auto p = ptr_.lock();
    if (!p || p->isDestroyed()) return nullptr;
    return p;
  }
  [[nodiscard]] bool isNone() const { return get() == nullptr; }
  explicit operator bool() const { return get() != nullptr; }

  // Checked access: throws MissingReference naming the owner class and field.
  T* operator->() const { return require(); }
  T& operator*() const { return *require(); }
  T* require() const {
    T* p = get();
    if (p == nullptr) throw MissingReference(owner_, field_);
    return p;
  }

  void setLabel(const char* owner, const char* field) {
    owner_ = owner;
    field_ = field;
  }
  [[nodiscard]] const char* owner() const { return owner_; }
  [[nodiscard]] const char* field() const { return field_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  std::weak_ptr<T> ptr_;
  T* raw_ = nullptr;  // what ptr_ points at
  const char* owner_ = "?";
  const char* field_ = "?";
};

}  // namespace engine
