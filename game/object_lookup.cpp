#include "game/object_lookup.h"

#include <cctype>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event_list.h"

namespace game {

namespace {
std::string lower(std::string s) {
  // tolower is undefined for negative values, which a plain char can hold, hence the cast to
  // unsigned char.
  for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

engine::GameObject* findObject(const engine::Engine& e, const std::string& query, std::string& error) {
  if (!query.empty() && query[0] == '@') {
    // @Type.method[:ARG]
    const size_t dot = query.find('.');
    if (dot == std::string::npos) {
      error = "expected @Type.method, found " + query;
      return nullptr;
    }
    const std::string type = query.substr(1, dot - 1);
    std::string method = query.substr(dot + 1);
    std::string arg;
    bool hasArg = false;
    if (const size_t colon = method.find(':'); colon != std::string::npos) {
      arg = method.substr(colon + 1);
      method = method.substr(0, colon);
      hasArg = true;
    }
    std::vector<engine::GameObject*> found;
    for (auto* o : e.allObjects(false)) {
      bool matches = false;
      for (const auto& c : o->components()) {
        if (c->isDestroyed() || !c->enabled()) continue;
        c->typeInfo().forEachField([&](const engine::FieldInfo& f) {
          if (!f.eventList) return;
          const std::string fname = lower(f.name);
          if (fname.find("click") == std::string::npos && fname.find("press") == std::string::npos) return;
          for (const auto& call : f.eventList(*c)->calls) {
            if (call.type == type && call.method == method && (!hasArg || call.arg.describe() == arg))
              matches = true;
          }
        });
      }
      if (matches) found.push_back(o);
    }
    if (found.size() == 1) return found.front();
    if (found.empty()) {
      error = "no shown control calls " + type + "." + method + (hasArg ? " with " + arg : "");
    } else {
      error = "ambiguous " + query + ", candidates:";
      for (auto* o : found) error += " " + o->path();
    }
    return nullptr;
  }
  if (query.find('/') != std::string::npos) {
    if (auto* o = e.findByPath(query)) return o;
  }
  std::vector<engine::GameObject*> named;
  for (auto* o : e.allObjects(true)) {
    if (o->name == query) named.push_back(o);
  }
  if (named.size() == 1) return named.front();
  if (named.empty()) {
    error = "no object named or at path \"" + query + "\"";
  } else {
    error = "ambiguous object name \"" + query + "\", candidates:";
    for (auto* o : named) error += " " + o->path();
  }
  return nullptr;
}

}  // namespace game
