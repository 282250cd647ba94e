#include "engine/core/event_list.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

void EventList::invoke(Engine& engine) const {
  const auto snapshot = calls;  // a call may edit the list it came from
  for (const auto& c : snapshot) {
    GameObject* target = c.target.get();
    if (target == nullptr) {
      engine.log().error("EventList: the target '" + c.targetPath + "' of " + c.type + "." + c.method +
                         " is missing");
      continue;
    }
    Behaviour* b = target->getComponentByType(c.type);
    if (b == nullptr) {
      engine.log().error("EventList: " + target->path() + " has no " + c.type + " for " + c.method);
      continue;
    }
    engine.callMethod(*b, c.method, c.arg);
  }
  const auto listeners = listeners_;
  for (const auto& l : listeners) engine.guard(nullptr, "event listener", l);
}

// Compares names exactly as bound: a base type name doesn't match a call bound to a derived type.
bool EventList::hasCall(const std::string& type, const std::string& method) const {
  for (const auto& c : calls) {
    if (c.type == type && c.method == method) return true;
  }
  return false;
}

namespace {
std::optional<std::string> validateCall(const nlohmann::json& c, const FieldContext& ctx) {
  if (!c.is_object()) return std::string("expected {\"target\", \"type\", \"method\"}");
  for (const char* key : {"target", "type", "method"}) {
    if (!c.contains(key) || !c[key].is_string()) return std::string("expected a string \"") + key + "\"";
  }
  for (const auto& [key, value] : c.items()) {
    if (key != "target" && key != "type" && key != "method" && key != "arg")
      return "unknown key \"" + key + "\"";
  }
  const auto path = c["target"].get<std::string>();
  const auto type = c["type"].get<std::string>();
  const auto method = c["method"].get<std::string>();
  if (!ctx.objectExists(path)) return "no object at path \"" + path + "\"";
  const TypeInfo* info = ctx.registry().find(type);
  if (info == nullptr) return "unknown type \"" + type + "\"";
  bool onTarget = false;
  for (const auto& t : ctx.componentTypesAt(path)) {
    const TypeInfo* ti = ctx.registry().find(t);
    if (ti != nullptr && ti->isA(type)) onTarget = true;
  }
  if (!onTarget) return "object \"" + path + "\" has no " + type;
  const MethodInfo* m = info->findMethod(method);
  if (m == nullptr) return type + " has no method \"" + method + "\"";
  const bool hasArg = c.contains("arg");
  if (!hasArg)
    return m->arg == ArgKind::None || m->arg == ArgKind::Object
               ? std::nullopt
               : std::optional<std::string>(type + "." + method + " expects an argument");
  const auto& a = c["arg"];
  switch (m->arg) {
    case ArgKind::None:
      return type + "." + method + " takes no argument";
    case ArgKind::Int:
      if (!a.is_number_integer()) return std::string("expected an integer argument");
      break;
    case ArgKind::Float:
      if (!a.is_number()) return std::string("expected a number argument");
      break;
    case ArgKind::Text:
      if (!a.is_string()) return std::string("expected a string argument");
      break;
    case ArgKind::Object:
      if (!a.is_object() || !a.contains("object") || !a["object"].is_string()) {
        return std::string("expected {\"object\": path} as argument");
      }
      if (!ctx.objectExists(a["object"].get<std::string>())) {
        return "no object at path \"" + a["object"].get<std::string>() + "\"";
      }
      break;
  }
  return std::nullopt;
}
}  // namespace

std::optional<std::string> FieldCodec<EventList>::validate(const nlohmann::json& j, const FieldContext& ctx) {
  if (!j.is_array()) return std::string("expected a list of bound calls");
  for (size_t i = 0; i < j.size(); ++i) {
    if (auto err = validateCall(j[i], ctx)) return "call " + std::to_string(i) + ": " + *err;
  }
  return std::nullopt;
}

void FieldCodec<EventList>::apply(EventList& v, const nlohmann::json& j, FieldContext& ctx) {
  // Replaces the bound calls only; listeners added in code stay.
  v.calls.clear();
  for (const auto& c : j) {
    BoundCall call;
    call.targetPath = c["target"].get<std::string>();
    call.target = ctx.resolveObject(call.targetPath);
    call.type = c["type"].get<std::string>();
    call.method = c["method"].get<std::string>();
    if (c.contains("arg")) {
      const auto& a = c["arg"];
      // Integers also satisfy is_number, so this test has to come first. Both number fields are
      // set because 2 is valid for a Float method too: it is stored as kind Int with intValue 2
      // and floatValue 2.0.
      if (a.is_number_integer()) {
        call.arg.kind = ArgKind::Int;
        call.arg.intValue = a.get<int>();
        call.arg.floatValue = a.get<float>();
      } else if (a.is_number()) {
        call.arg.kind = ArgKind::Float;
        call.arg.floatValue = a.get<float>();
      } else if (a.is_string()) {
        call.arg.kind = ArgKind::Text;
        call.arg.text = a.get<std::string>();
      } else if (a.is_object()) {
        call.arg.kind = ArgKind::Object;
        call.arg.text = a["object"].get<std::string>();
        call.arg.object = ctx.resolveObject(call.arg.text).get();
      }
    }
    v.calls.push_back(std::move(call));
  }
}

// A call without an argument prints as "SplashManage.OnClickYes@Canvas/Yes", and calls are joined
// by semicolons. The stored path is used, so a lost target still prints.
std::string FieldCodec<EventList>::toText(const EventList& v) {
  std::string out;
  for (const auto& c : v.calls) {
    if (!out.empty()) out += ";";
    out += c.type + "." + c.method;
    if (c.arg.kind != ArgKind::None) out += ":" + c.arg.describe();
    out += "@" + c.targetPath;
  }
  return out;
}

void FieldCodec<EventList>::remap(EventList& v, const RemapTable& table) {
  for (auto& c : v.calls) {
    if (auto* t = c.target.get()) {
      auto it = table.find(static_cast<const Object*>(t));
      if (it != table.end()) c.target = std::dynamic_pointer_cast<GameObject>(it->second);
    }
    // An object argument inside the copied subtree names its copy too (a key handing itself in).
    if (c.arg.kind == ArgKind::Object && c.arg.object != nullptr) {
      auto it = table.find(static_cast<const Object*>(c.arg.object));
      if (it != table.end()) {
        if (auto* copy = dynamic_cast<GameObject*>(it->second.get())) c.arg.object = copy;
      }
    }
  }
}

}  // namespace engine
