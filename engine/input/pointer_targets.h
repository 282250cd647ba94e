#pragma once
// Which pointer target is topmost at a screen point: the reverse of draw order (canvas.h).
// Targets: UI images with raycastTarget (inside their box), sprite renderers whose object has
// an enabled 2D collider (inside the collider), and objects with an enabled 2D collider and no
// picture (layer key of their canvas, else 0). Texts never block; hidden or disabled things
// are not targets.
#include "engine/core/math.h"
#include "engine/draw/screen.h"

namespace engine {

class Engine;
class Behaviour;
class GameObject;
class Collider2D;
struct RenderWalk;

struct Hit {
  GameObject* object = nullptr;    // null: nothing was hit
  Behaviour* target = nullptr;     // the image, sprite renderer or collider that was hit
  Collider2D* collider = nullptr;  // the object's enabled 2D collider, if it contains the point
  Vec2 world;                      // the point in the target's world space
  explicit operator bool() const { return object != nullptr; }
};

[[nodiscard]] Hit hitTest(const Engine& engine, Vec2 screen, int screenWidth, int screenHeight);
// The same with working storage kept by the caller.
[[nodiscard]] Hit hitTest(const Engine& engine, Vec2 screen, int screenWidth, int screenHeight,
                          RenderWalk& scratch);
// For the engine's current screen size.
[[nodiscard]] Hit hitTest(const Engine& engine, Vec2 screen);

// The mapping an object is drawn with on the engine's screen: the main camera's, or the fixed
// reference screen when a screen-overlay canvas holds it. For tools that point at objects
// (the headless driver's taps and drags) and for pointer positions in an object's world.
[[nodiscard]] ScreenMapping mappingFor(const Engine& engine, const GameObject& object);
// The screen point over the object's world origin.
[[nodiscard]] Vec2 screenPointOf(const Engine& engine, const GameObject& object);

}  // namespace engine
