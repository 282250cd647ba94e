#pragma once
// The game's coordinate space: a portrait reference frame of 720 x 1280 units, origin at the
// centre, y up. The frame is scaled to fit the screen (it matches the width on screens taller
// than 9:16 and the height on wider ones) and centred; the rest of the screen is visible game
// area too, never a bar. What sits past the frame's top and bottom is shown through anchors
// (anchor.h): backgrounds grow over the whole visible height, UI sticks to its top or bottom edge.
// On a screen wider than the frame, the game is shown only in the frame's columns (shownArea):
// what lies beyond its left and right edges stays hidden, and the sides show the scene's side
// art (draw_list_builder.h).
#include <cmath>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/platform.h"

namespace engine {

class Engine;

inline constexpr float kReferenceWidth = 720;
inline constexpr float kReferenceHeight = 1280;

// Where an object of the UI sits when the visible area is taller than the frame (anchor.h).
enum class AnchorEdge : uint8_t { Center, Top, Bottom, Fill };

struct ScreenMapping {
  int screenWidth = int(kReferenceWidth), screenHeight = int(kReferenceHeight);  // pixels
  Rect viewport{0, 0, kReferenceWidth, kReferenceHeight};  // the drawn area: the whole screen, pixels
  Rect frame{0, 0, kReferenceWidth, kReferenceHeight};     // the reference frame inside it, pixels
  float pixelsPerUnit = 1;                                 // screen pixels per world unit
  Vec2 cameraPosition;                                     // world point at the screen centre
  float frameHalfHeight = kReferenceHeight / 2;            // world units (the camera's size)
  SafeInsets safe;                                         // pixels kept clear at the top and bottom

  // Screen pixels (y down) to world units (y up), and back.
  [[nodiscard]] Vec2 toWorld(Vec2 screen) const {
    const Vec2 c{viewport.x + viewport.w / 2, viewport.y + viewport.h / 2};
    return {cameraPosition.x + (screen.x - c.x) / pixelsPerUnit,
            cameraPosition.y - (screen.y - c.y) / pixelsPerUnit};
  }
  [[nodiscard]] Vec2 toScreen(Vec2 world) const {
    const Vec2 c{viewport.x + viewport.w / 2, viewport.y + viewport.h / 2};
    return {c.x + (world.x - cameraPosition.x) * pixelsPerUnit,
            c.y - (world.y - cameraPosition.y) * pixelsPerUnit};
  }
  // Where the game is drawn and touched, pixels: the whole screen, narrowed to the frame's columns
  // on a screen wider than the frame.
  [[nodiscard]] Rect shownArea() const {
    if (frame.w >= viewport.w - 0.5f) return viewport;
    return {frame.x, viewport.y, frame.w, viewport.h};
  }
  [[nodiscard]] bool wider() const { return frame.w < viewport.w - 0.5f; }
  // Half the visible area, world units.
  [[nodiscard]] Vec2 visibleHalfSize() const {
    return {viewport.w / 2 / pixelsPerUnit, viewport.h / 2 / pixelsPerUnit};
  }
  // How far an anchored object is drawn from where its transform puts it, world units: up by
  // the room above the frame for Top, down by the room below it for Bottom, less the safe inset
  // of that edge (so it stays as far from the notch or the home indicator as from the frame's edge).
  [[nodiscard]] Vec2 anchorShift(AnchorEdge edge) const {
    const float room = std::fmax(0.f, visibleHalfSize().y - frameHalfHeight);
    if (edge == AnchorEdge::Top) return {0, room - safe.top / pixelsPerUnit};
    if (edge == AnchorEdge::Bottom) return {0, -(room - safe.bottom / pixelsPerUnit)};
    return {};
  }
  // How much Fill grows a picture: to the visible height (1 when the frame is as tall).
  [[nodiscard]] float anchorGrowth(AnchorEdge edge) const {
    return edge == AnchorEdge::Fill ? std::fmax(1.f, visibleHalfSize().y / frameHalfHeight) : 1.f;
  }
  // Where a world point of an anchored object is drawn (world units), and back.
  [[nodiscard]] Vec2 anchored(Vec2 world, AnchorEdge edge) const {
    if (edge == AnchorEdge::Fill) return cameraPosition + (world - cameraPosition) * anchorGrowth(edge);
    return world + anchorShift(edge);
  }
  [[nodiscard]] Vec2 unanchored(Vec2 drawn, AnchorEdge edge) const {
    if (edge == AnchorEdge::Fill) return cameraPosition + (drawn - cameraPosition) * (1 / anchorGrowth(edge));
    return drawn - anchorShift(edge);
  }
};

// orthoSize: half the frame's height in world units (640: the frame is the reference screen).
[[nodiscard]] inline ScreenMapping makeScreenMapping(int width, int height, Vec2 cameraPosition = {},
                                                     float orthoSize = kReferenceHeight / 2) {
  ScreenMapping m;
  m.screenWidth = width > 0 ? width : int(kReferenceWidth);
  m.screenHeight = height > 0 ? height : int(kReferenceHeight);
  const float scale = std::fmin(m.screenWidth / kReferenceWidth, m.screenHeight / kReferenceHeight);
  m.viewport = {0, 0, float(m.screenWidth), float(m.screenHeight)};
  m.frame.w = kReferenceWidth * scale;
  m.frame.h = kReferenceHeight * scale;
  m.frame.x = (m.screenWidth - m.frame.w) / 2;
  m.frame.y = (m.screenHeight - m.frame.h) / 2;
  m.frameHalfHeight = orthoSize > 0 ? orthoSize : kReferenceHeight / 2;
  m.pixelsPerUnit = m.frame.h / (2 * m.frameHalfHeight);
  m.cameraPosition = cameraPosition;
  return m;
}

// The mapping for the engine's current screen and main camera (engine/camera.cpp).
[[nodiscard]] ScreenMapping currentScreenMapping(const Engine& engine);

}  // namespace engine
