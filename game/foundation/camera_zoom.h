#pragma once
// Moves and zooms the camera on its object: ZoomIn heads for toPosition and the size value,
// ZoomOut back to where the camera was when this first ran; each move takes 1.25 s of game
// time. Arriving back at the start removes the component.
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/draw/camera.h"

namespace game {

class CameraZoom : public engine::Behaviour {
 public:
  engine::Vec3 toPosition;
  float value = 0;
  engine::Vec3 initialPos;
  float initialvalue = 0;
  bool doZoomIn = false;
  float t = 0;
  float pos_t = 0;
  engine::Ref<engine::Camera> cache_camera{"CameraZoom", "cache_camera"};
  float init_ortho = 0;
  engine::Vec3 lastPosition;

  // Progress per second of both moves (so a move takes 1.25 s).
  static constexpr float kRate = 0.04f * 20;
  static constexpr float kArrivedSquared = 9.9999994e-11f;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void start() override;
  void update() override;

  void ZoomIn();
  void ZoomOut();
};

}  // namespace game
