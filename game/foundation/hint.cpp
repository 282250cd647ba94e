#include "game/foundation/hint.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"

namespace game {

const engine::TypeInfo& Hint::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<Hint>("Hint")
                                           .field("action", &Hint::action)
                                           .field("subject", &Hint::subject)
                                           .field("target", &Hint::target)
                                           .field("seconds", &Hint::seconds)
                                           .build();
  return info;
}

bool Hint::isKnownAction(const std::string& a) { return a == "tap" || a == "drag" || a == "hold"; }

std::string Hint::problem() const {
  if (!isKnownAction(action)) return "unknown action \"" + action + "\" (tap, drag or hold)";
  if (subject.isNone()) return "no subject";
  if (action != "tap" && target.isNone()) return action + " without a target";
  if (action == "hold" && !(seconds > 0)) return "hold without seconds";
  return {};
}

void Hint::awake() {
  const std::string p = problem();
  if (!p.empty()) {
    engine().log().error("Hint on " + gameObject().path() + ": " + p + " (scene " + engine().activeScene().name +
                         ")");
  }
}

std::vector<Hint*> Hint::showing(const engine::Engine& e) {
  std::vector<Hint*> out;
  for (auto* h : e.findObjectsOfType<Hint>()) {
    if (h->isShowing()) out.push_back(h);
  }
  return out;
}

}  // namespace game
