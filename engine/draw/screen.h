#pragma once
// The game's coordinate space: a portrait reference screen of 720 x 1280 units, origin at the
// centre, y up, letterboxed into whatever window or phone screen the platform has.
#include "engine/core/math.h"

namespace engine {

class Engine;

inline constexpr float kReferenceWidth = 720;
inline constexpr float kReferenceHeight = 1280;

struct ScreenMapping {
  int screenWidth = int(kReferenceWidth), screenHeight = int(kReferenceHeight);  // pixels
  Rect viewport{0, 0, kReferenceWidth, kReferenceHeight};  // letterboxed game area, pixels
  float pixelsPerUnit = 1;                                 // screen pixels per world unit
  Vec2 cameraPosition;                                     // world point at the viewport centre

  // Screen pixels (y down) to world units (y up), and back.
  [[nodiscard]] Vec2 toWorld(Vec2 screen) const {
    const Vec2 c{viewport.x + viewport.w / 2, viewport.y + viewport.h / 2};
    return {cameraPosition.x + (screen.x - c.x) / pixelsPerUnit, cameraPosition.y - (screen.y - c.y) / pixelsPerUnit};
  }
  [[nodiscard]] Vec2 toScreen(Vec2 world) const {
    const Vec2 c{viewport.x + viewport.w / 2, viewport.y + viewport.h / 2};
    return {c.x + (world.x - cameraPosition.x) * pixelsPerUnit, c.y - (world.y - cameraPosition.y) * pixelsPerUnit};
  }
};

// orthoSize: half the visible height in world units (640 shows the whole reference screen).
[[nodiscard]] inline ScreenMapping makeScreenMapping(int width, int height, Vec2 cameraPosition = {},
                                                     float orthoSize = kReferenceHeight / 2) {
  ScreenMapping m;
  m.screenWidth = width > 0 ? width : int(kReferenceWidth);
  m.screenHeight = height > 0 ? height : int(kReferenceHeight);
  const float scale = std::fmin(m.screenWidth / kReferenceWidth, m.screenHeight / kReferenceHeight);
  m.viewport.w = kReferenceWidth * scale;
  m.viewport.h = kReferenceHeight * scale;
  m.viewport.x = (m.screenWidth - m.viewport.w) / 2;
  m.viewport.y = (m.screenHeight - m.viewport.h) / 2;
  m.pixelsPerUnit = m.viewport.h / (2 * (orthoSize > 0 ? orthoSize : kReferenceHeight / 2));
  m.cameraPosition = cameraPosition;
  return m;
}

// The mapping for the engine's current screen and main camera (engine/camera.cpp).
[[nodiscard]] ScreenMapping currentScreenMapping(const Engine& engine);

}  // namespace engine
