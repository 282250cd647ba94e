/*
 * Resolves a spec string to one game object. A leading '@' searches the event lists of components;
 * any other spec is tried as a path first, and as an exact name only when no object is found at
 * that path. The event and name searches collect their candidates and leave the verdict to
 * single(), while a path hit is final even when that object is hidden. error is written only on
 * failure, so the returned pointer, not the text, tells success.
 */
#include "apps/web/object_lookup.h"

#include <cctype>
#include <vector>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/event_list.h"
#include "engine/game_object.h"
#include "engine/reflection.h"

namespace web {

namespace {

std::string lower(std::string text) {
  // tolower is undefined for negative values other than EOF, and a plain char can be negative,
  // hence the cast.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A substring test that ignores case, so both onClick and PressedList pass.
bool isControlEvent(const std::string& fieldName) {
  const std::string name = lower(fieldName);
  return name.find("click") != std::string::npos || name.find("press") != std::string::npos;
}

bool callsMethod(const engine::GameObject& object, const std::string& type, const std::string& method,
                 const std::string* arg) {
  bool matches = false;
  for (const auto& c : object.components()) {
    if (c->isDestroyed() || !c->enabled()) continue;
    c->typeInfo().forEachField([&](const engine::FieldInfo& f) {
      if (!f.eventList || !isControlEvent(f.name)) return;
      for (const engine::BoundCall& call : f.eventList(*c)->calls) {
        if (call.type == type && call.method == method && (arg == nullptr || call.arg.describe() == *arg)) {
          // There is no early exit: further matches leave the flag set, so an object that binds
          // the call twice is still one candidate.
          matches = true;
        }
      }
    });
  }
  return matches;
}

engine::GameObject* single(const std::vector<engine::GameObject*>& found, const std::string& spec,
                           std::string& error) {
  if (found.size() == 1) return found.front();
  if (found.empty()) {
    error = "nothing shown matches " + spec;
  } else {
    error = "more than one object matches " + spec + ":";
    for (const engine::GameObject* o : found) error += " " + o->path();
  }
  return nullptr;
}

}  // namespace

engine::GameObject* findShownObject(const engine::Engine& engine, const std::string& spec, std::string& error) {
  std::vector<engine::GameObject*> found;
  if (!spec.empty() && spec[0] == '@') {
    // Example: "@Shop.buy:3.5" splits at the first dot into Shop and buy:3.5, then at the colon
    // into buy and 3.5. Without a colon a null argument is passed on, and any bound argument
    // matches.
    const size_t dot = spec.find('.');
    if (dot == std::string::npos) {
      error = "expected @Type.method[:ARG], found " + spec;
      return nullptr;
    }
    const std::string type = spec.substr(1, dot - 1);
    std::string method = spec.substr(dot + 1);
    std::string arg;
    bool hasArg = false;
    if (const size_t colon = method.find(':'); colon != std::string::npos) {
      arg = method.substr(colon + 1);
      method = method.substr(0, colon);
      hasArg = true;
    }
    for (engine::GameObject* o : engine.allObjects(false)) {
      if (callsMethod(*o, type, method, hasArg ? &arg : nullptr)) found.push_back(o);
    }
    return single(found, spec, error);
  }
  if (engine::GameObject* o = engine.findByPath(spec)) {
    if (o->activeInHierarchy()) return o;
    error = o->path() + " is hidden";
    return nullptr;
  }
  for (engine::GameObject* o : engine.allObjects(false)) {
    if (o->name == spec) found.push_back(o);
  }
  return single(found, spec, error);
}

}  // namespace web
