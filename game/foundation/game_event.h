#pragma once
// An event without arguments that code subscribes to and unsubscribes from.
// A copy has no subscribers (handlers belong to the object that added them).
#include <functional>
#include <utility>
#include <vector>

namespace game {

class GameEvent {
 public:
  using Handler = std::function<void()>;

  GameEvent() = default;
  GameEvent(const GameEvent&) {}
  GameEvent& operator=(const GameEvent&) { return *this; }

  // Returns an id for remove().
  int add(Handler handler) {
    handlers_.emplace_back(++nextId_, std::move(handler));
    return nextId_;
  }
  void remove(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
  }
  void invoke() const {
    const auto copy = handlers_;  // handlers may unsubscribe while it runs
    for (const auto& h : copy) h.second();
  }
  [[nodiscard]] bool empty() const { return handlers_.empty(); }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int nextId_ = 0;
};

}  // namespace game
