#pragma once
// A list of bound calls set in a scene file: target object, behaviour type, method, argument.
// Controls, tween ends, animation events and contacts raise them.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/field_codec.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"

namespace engine {

class GameObject;

struct BoundCall {
  std::string targetPath;  // as written in the scene file
  Ref<GameObject> target{"EventList", "target"};
  std::string type;
  std::string method;
  CallArg arg;
};

class EventList {
 public:
  std::vector<BoundCall> calls;

  // Raises every bound call, then every listener added in code.
  void invoke(Engine& engine) const;
  void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void removeAllListeners() { listeners_.clear(); }
  [[nodiscard]] bool empty() const { return calls.empty() && listeners_.empty(); }
  [[nodiscard]] bool hasCall(const std::string& type, const std::string& method) const;

 private:
  std::vector<std::function<void()>> listeners_;
};

// Scene syntax: [{"target": "Canvas/Yes", "type": "SplashManage", "method": "OnClickYes", "arg": 1}, ...]
// arg: an integer, a number, a string, or {"object": "path"}.
template <>
struct FieldCodec<EventList> {
  static constexpr const char* name = "event list";
  static std::optional<std::string> validate(const nlohmann::json& j, const FieldContext& ctx);
  static void apply(EventList& v, const nlohmann::json& j, FieldContext& ctx);
  static std::string toText(const EventList& v);
  static void remap(EventList& v, const RemapTable& table);
};

}  // namespace engine
