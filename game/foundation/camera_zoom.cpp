/*
 * Moves the camera's object and its orthographic size together, by linear interpolation from the
 * last arrival point to the target chosen by doZoomIn. start() records the home view; update()
 * advances the progress each frame until the position matches. ZoomIn() has to come before the
 * first update(), because a camera still at home with doZoomIn false counts as arrived and the
 * component is destroyed.
 */
#include "game/foundation/camera_zoom.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"

namespace game {

namespace {
constexpr float kCameraDepth = -10;
}  // namespace

const engine::TypeInfo& CameraZoom::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<CameraZoom>("CameraZoom")
                                           .field("toPosition", &CameraZoom::toPosition)
                                           .field("value", &CameraZoom::value)
                                           .method("ZoomIn", &CameraZoom::ZoomIn)
                                           .method("ZoomOut", &CameraZoom::ZoomOut)
                                           .build();
  return info;
}

void CameraZoom::start() {
  cache_camera = gameObject().getComponent<engine::Camera>();
  initialvalue = cache_camera->orthographicSize;
  init_ortho = initialvalue;
  initialPos = gameObject().position();
}

void CameraZoom::ZoomIn() {
  t = 0;
  doZoomIn = true;
}

void CameraZoom::ZoomOut() {
  t = 0;
  doZoomIn = false;
}

void CameraZoom::update() {
  engine::Camera& camera = *cache_camera;
  engine::GameObject& holder = gameObject();
  const engine::Vec3 targetPos = doZoomIn ? toPosition : initialPos;
  const float targetSize = doZoomIn ? value : initialvalue;
  const engine::Vec3 now = holder.position();
  // In the view's plane: every move puts the camera at depth -10, whatever depth the target names.
  const float dx = now.x - targetPos.x, dy = now.y - targetPos.y;
  // Arrival is judged by x and y alone, within about 0.00001 units; the size is not compared.
  if (dx * dx + dy * dy < kArrivedSquared) {
    engine().log().info("***********");
    // While zoomed in, this branch repeats every frame and keeps the starting point and size fresh
    // for the next move.
    lastPosition = {now.x, now.y, kCameraDepth};
    init_ortho = camera.orthographicSize;
    t = 0;
    pos_t = 0;
    if (!doZoomIn) engine().destroy(this);
    return;
  }
  const float p = std::clamp(pos_t, 0.0f, 1.0f);
  holder.setPosition({lastPosition.x + (targetPos.x - lastPosition.x) * p,
                      lastPosition.y + (targetPos.y - lastPosition.y) * p, kCameraDepth});
  // The size follows t as the position follows pos_t: going from 5 to 3 with t at 0.4 gives 5 +
  // 0.4 * (3 - 5) = 4.2.
  camera.orthographicSize = init_ortho + std::clamp(t, 0.0f, 1.0f) * (targetSize - init_ortho);
  const float dt = float(engine().time().deltaTime);
  t += dt * kRate;
  pos_t += dt * kRate;
  engine().log().info("++++++++++");
}

}  // namespace game
