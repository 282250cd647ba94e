#include "engine/draw/camera.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"

namespace engine {

const TypeInfo& Camera::reflect() {
  static const TypeInfo info = TypeBuilder<Camera>("Camera")
                                   .field("orthographicSize", &Camera::orthographicSize)
                                   .field("backgroundColor", &Camera::backgroundColor)
                                   .build();
  return info;
}

namespace {
// By reflection table (cheaper than a cast on every component of a large tree).
bool isCamera(const Behaviour& b) {
  static const TypeInfo* const camera = &Camera::reflect();
  // Follows the chain of base types, so a class derived from Camera counts as a camera too.
  for (const TypeInfo* t = &b.typeInfo(); t != nullptr; t = t->base) {
    if (t == camera) return true;
  }
  return false;
}

Camera* firstCamera(const GameObject& o) {
  // A hidden or destroyed object ends the search for its whole subtree, not just for itself.
  if (o.isDestroyed() || !o.activeInHierarchy()) return nullptr;
  for (const auto& c : o.components()) {
    if (c->isDestroyed() || !c->enabled()) continue;
    if (isCamera(*c)) return static_cast<Camera*>(c.get());
  }
  for (const auto& ch : o.children()) {
    if (auto* cam = firstCamera(*ch)) return cam;
  }
  return nullptr;
}
}  // namespace

// Kept until an object or component is added, removed, moved, shown, hidden, enabled or disabled.
Camera* Camera::main(const Engine& engine) {
  Engine::TreeLookup& kept = engine.mainCameraLookup();
  // A kept null is an answer too (no camera), so it is returned without a new search. A kept
  // camera that has been destroyed since is searched for again.
  if (kept.current(engine) && (kept.found == nullptr || !kept.found->isDestroyed())) {
    return static_cast<Camera*>(kept.found);
  }
  Camera* found = nullptr;
  (void)engine.firstRoot([&found](const GameObject& r) { return (found = firstCamera(r)) != nullptr; });
  kept.keep(engine, found);
  return found;
}

ScreenMapping Camera::mapping() const {
  const Engine& e = engine();
  return withSafeInsets(
      makeScreenMapping(e.screenWidth(), e.screenHeight(), gameObject().position().xy(), orthographicSize),
      e);
}

ScreenMapping withSafeInsets(ScreenMapping m, const Engine& engine) {
  m.safe = engine.safeInsets();
  return m;
}

ScreenMapping screenMappingFor(const Engine& engine, int width, int height) {
  if (const Camera* cam = Camera::main(engine)) {
    return withSafeInsets(
        makeScreenMapping(width, height, cam->gameObject().position().xy(), cam->orthographicSize), engine);
  }
  return withSafeInsets(makeScreenMapping(width, height), engine);
}

ScreenMapping currentScreenMapping(const Engine& engine) {
  return screenMappingFor(engine, engine.screenWidth(), engine.screenHeight());
}

}  // namespace engine
