#include "game/foundation/hint.h"

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/graphic.h"
#include "engine/input/pointer_targets.h"
#include "engine/input/ui_button.h"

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

bool Hint::isKnownAction(const std::string& a) {
  return a == "tap" || a == "drag" || a == "hold";
}

// Returns the first failure only. A tap passes without a target, while a hold needs both a target
// and a positive time.
std::string Hint::problem() const {
  if (!isKnownAction(action)) return "unknown action \"" + action + "\" (tap, drag or hold)";
  if (subject.isNone()) return "no subject";
  if (action != "tap" && target.isNone()) return action + " without a target";
  // Written as a negated comparison so that NaN is refused along with zero and negative values.
  if (action == "hold" && !(seconds > 0)) return "hold without seconds";
  return {};
}

void Hint::awake() {
  const std::string p = problem();
  if (!p.empty()) {
    engine().log().error("Hint on " + gameObject().path() + ": " + p + " (scene " +
                         engine().activeScene().name + ")");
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

namespace game {

namespace {

bool hitsItself(const engine::Engine& e, const engine::GameObject& o) {
  const engine::Hit hit = engine::hitTest(e, engine::screenPointOf(e, o));
  // A hit on a descendant counts too, since a child drawn over its parent may be what the test
  // finds.
  return hit && (hit.object == &o || hit.object->isDescendantOf(o));
}

}  // namespace

// Looks at the subject alone; the target of a drag or hold is not tested.
bool Hint::reachable() const {
  const engine::GameObject* s = subject.get();
  if (s == nullptr || !s->activeInHierarchy()) return false;
  const engine::Engine& e = s->engine();
  // A subject with a picture or a collider is tapped on itself; a group through its controls.
  const bool touchable =
      s->getComponent<engine::Graphic>() != nullptr || s->getComponent<engine::Collider2D>() != nullptr;
  // A subject that is covered at its own point still gets a chance through its buttons below.
  if (touchable && hitsItself(e, *s)) return true;
  for (auto* control : s->getComponentsInChildren<engine::Button>()) {
    if (control->isActiveAndEnabled() && hitsItself(e, control->gameObject())) return true;
  }
  return false;
}

std::vector<Hint*> Hint::actionable(const engine::Engine& e) {
  std::vector<Hint*> out;
  for (auto* h : showing(e)) {
    if (h->reachable()) out.push_back(h);
  }
  return out;
}

}  // namespace game
