#pragma once
// An orthographic camera: it shows 2 * orthographicSize world units of height, centred on
// its object's world position, letterboxed into the screen. The main camera is the first
// shown and enabled camera in tree order; without one the view is the reference screen
// centred on the origin.
#include "engine/core/behaviour.h"
#include "engine/draw/screen.h"

namespace engine {

class Camera : public Behaviour {
 public:
  float orthographicSize = kReferenceHeight / 2;  // half the visible height, world units
  Color backgroundColor{0, 0, 0, 1};

  const TypeInfo& typeInfo() const override { return reflect(); }
  static const TypeInfo& reflect();

  [[nodiscard]] static Camera* main(const Engine& engine);

  // The mapping for the engine's screen size as seen through this camera.
  [[nodiscard]] ScreenMapping mapping() const;
  [[nodiscard]] Vec2 screenToWorld(Vec2 screen) const { return mapping().toWorld(screen); }
  [[nodiscard]] Vec2 worldToScreen(Vec2 world) const { return mapping().toScreen(world); }
};

// The mapping of a screen of width x height pixels through the engine's main camera.
[[nodiscard]] ScreenMapping screenMappingFor(const Engine& engine, int width, int height);
// The fixed mapping of screen-overlay canvases (the reference screen centred on the origin).
[[nodiscard]] inline ScreenMapping overlayScreenMapping(int width, int height) {
  return makeScreenMapping(width, height);
}
// m with the engine's safe insets (Engine::safeInsets), for a mapping of the engine's screen.
[[nodiscard]] ScreenMapping withSafeInsets(ScreenMapping m, const Engine& engine);

}  // namespace engine
