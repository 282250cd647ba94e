#include "engine/input/input_system.h"

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/draw/camera.h"
#include "engine/draw/canvas.h"
#include "engine/draw/graphic.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/input/pointer_targets.h"

namespace engine {

namespace {

// Raises fn on the object's shown and enabled behaviours; each call is its own callback.
void send(Engine& engine, GameObject* object, void (Behaviour::*fn)(Vec2), const char* what, Vec2 pos) {
  if (object == nullptr || object->isDestroyed()) return;
  // The copied list keeps the behaviours alive and the loop steady while handlers add or remove
  // components; the check inside skips one that an earlier handler destroyed or disabled.
  const std::vector<std::shared_ptr<Behaviour>> snapshot = object->components();
  for (const auto& b : snapshot) {
    if (b->isDestroyed() || !b->isActiveAndEnabled()) continue;
    engine.guard(b.get(), what, [&] { (b.get()->*fn)(pos); });
  }
}

}  // namespace

InputSystem::InputSystem(Engine& engine) : engine_(engine) {
  engine_.addSystem(this);
}

InputSystem::~InputSystem() {
  engine_.removeSystem(this);
}

// Components that only show or shape an object and never take pointer events themselves.
bool InputSystem::isPassive(const Behaviour& b) {
  // typeid gives the object's own class, so the casts below run once per class. A class derived
  // from Graphic counts as passive too.
  const std::type_info* type = &typeid(b);
  for (const auto& [t, passive] : passive_) {
    if (t == type) return passive;
  }
  const bool passive =
      dynamic_cast<const Graphic*>(&b) != nullptr || dynamic_cast<const SpriteRenderer*>(&b) != nullptr ||
      dynamic_cast<const Canvas*>(&b) != nullptr || dynamic_cast<const Camera*>(&b) != nullptr ||
      dynamic_cast<const Collider2D*>(&b) != nullptr || dynamic_cast<const Collider3D*>(&b) != nullptr;
  passive_.emplace_back(type, passive);
  return passive;
}

bool InputSystem::hasReceivingBehaviour(const GameObject& o) {
  for (const auto& c : o.components()) {
    if (!c->isDestroyed() && c->isActiveAndEnabled() && !isPassive(*c)) return true;
  }
  return false;
}

GameObject* InputSystem::receiverFor(GameObject* hit) {
  for (GameObject* o = hit; o != nullptr; o = o->parent()) {
    if (hasReceivingBehaviour(*o)) return o;
  }
  // With no receiver up to the root, the hit object itself stands in, so a plain picture can still
  // be the pressed object.
  return hit;
}

GameObject* InputSystem::receiverAt(const Engine& engine, Vec2 pos) {
  return receiverFor(hitTest(engine, pos, engine.screenWidth(), engine.screenHeight(), walk_).object);
}

void InputSystem::clear() {
  pressed_ = nullptr;
  dragged_ = nullptr;
  held_ = false;
  exited_ = false;
}

void InputSystem::onSceneUnloaded(Engine&) {
  clear();
}

void InputSystem::onInput(Engine& engine, const FrameInput& input) {
  engine.setScreenSize(input.screenWidth, input.screenHeight);
  if (input.safeInsets) engine.setSafeInsets(*input.safeInsets);
  bool stepped = false;
  for (const PointerEvent& e : input.pointer) {
    switch (e.type) {
      case PointerEvent::Type::Down:
        if (held_) release(engine, position_, false);
        press(engine, e.position);
        stepped = true;  // no drag step in the frame of the press
        break;
      case PointerEvent::Type::Move:
        if (!held_) break;
        move(engine, e.position);
        stepped = true;
        break;
      case PointerEvent::Type::Up:
        if (!held_) break;
        release(engine, e.position, true);
        stepped = true;
        break;
    }
  }
  if (held_ && !stepped) dragStep(engine, position_);
}

void InputSystem::press(Engine& engine, Vec2 pos) {
  held_ = true;
  exited_ = false;
  position_ = pos;
  const Hit hit = hitTest(engine, pos, engine.screenWidth(), engine.screenHeight(), walk_);
  GameObject* receiver = receiverFor(hit.object);
  pressed_ = receiver;
  dragged_ = hit.collider != nullptr ? hit.object : nullptr;
  send(engine, receiver, &Behaviour::onPointerDown, "onPointerDown", pos);
  // dragged_ is read again because onPointerDown may have destroyed the object; hit.collider is
  // only compared with null, not followed.
  if (hit.collider != nullptr) send(engine, dragged_.get(), &Behaviour::onBeginDrag, "onBeginDrag", pos);
}

void InputSystem::move(Engine& engine, Vec2 pos) {
  position_ = pos;
  // exited_ is tested before receiverAt(), so once the exit is sent, further moves of this press
  // cost no hit test.
  if (GameObject* p = pressed_.get(); p != nullptr && !exited_ && receiverAt(engine, pos) != p) {
    exited_ = true;
    send(engine, p, &Behaviour::onPointerExit, "onPointerExit", pos);
  }
  dragStep(engine, pos);
}

void InputSystem::dragStep(Engine& engine, Vec2 pos) {
  // The drag stays with the object it began on, wherever the pointer is now.
  send(engine, dragged_.get(), &Behaviour::onDrag, "onDrag", pos);
}

void InputSystem::release(Engine& engine, Vec2 pos, bool allowClick) {
  position_ = pos;
  GameObject* p = pressed_.get();
  // What is under the pointer is taken before the release handlers change anything.
  const bool over = p != nullptr && receiverAt(engine, pos) == p;
  send(engine, p, &Behaviour::onPointerUp, "onPointerUp", pos);
  // onPointerUp may have destroyed the object or cleared the press, so pressed_ is read again;
  // send() ignores null.
  if (allowClick && over) send(engine, pressed_.get(), &Behaviour::onPointerClick, "onPointerClick", pos);
  send(engine, dragged_.get(), &Behaviour::onEndDrag, "onEndDrag", pos);
  if (!exited_) send(engine, pressed_.get(), &Behaviour::onPointerExit, "onPointerExit", pos);
  clear();
}

}  // namespace engine
