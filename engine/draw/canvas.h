#pragma once
// A canvas groups the UI images and texts below it (itself included) for drawing.
//
// Draw order, for everything shown (active in the hierarchy) and enabled:
//   items are sorted, stably, by (layer key, tree order), where the layer key is the nearest
//   canvas's sortingOrder for images and texts (0 when no canvas is above them) and the
//   sortingOrder for sprite renderers; tree order is a depth-first walk, persistent roots
//   first, an object before its children, components in the order they were added.
// So canvases and sprites interleave by their sorting orders, and equal keys keep tree order.
// A disabled canvas hides what it holds.
//
// Space: a World canvas (the default) lives in the same world as sprites and is seen through
// the main camera, so pointer conversions with the camera and 2D contacts agree with what is
// drawn. A ScreenOverlay canvas ignores the camera: its content stays fixed on the 720 x 1280
// reference screen (origin at the centre), for heads-up displays.
#include "engine/core/behaviour.h"

namespace engine {

enum class CanvasSpace : uint8_t { World, ScreenOverlay };

class Canvas : public Behaviour {
 public:
  int sortingOrder = 0;
  CanvasSpace space = CanvasSpace::World;

  const TypeInfo& typeInfo() const override { return reflect(); }
  static const TypeInfo& reflect();
};

}  // namespace engine
