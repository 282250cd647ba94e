#include "engine/engine_types.h"

#include "engine/collider.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/sprite_renderer.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/frame_animation.h"
#include "engine/object_pool.h"
#include "engine/particles.h"
#include "engine/tween.h"

namespace engine {

void registerEngineTypes(TypeRegistry& registry) {
  registry.add(Collider2D::reflect());
  registry.add(Collider3D::reflect());
  registry.add(Image::reflect());
  registry.add(SpriteRenderer::reflect());
  registry.add(Text::reflect());
  registry.add(Canvas::reflect());
  registry.add(Camera::reflect());
  registry.add(Button::reflect());
  registry.add(Tweener::reflect());
  registry.add(TweenPosition::reflect());
  registry.add(TweenRotation::reflect());
  registry.add(TweenScale::reflect());
  registry.add(TweenAlpha::reflect());
  registry.add(TweenColor::reflect());
  registry.add(FrameAnimation::reflect());
  registry.add(Animator::reflect());
  registry.add(ParticleEffect::reflect());
  registry.add(ObjectPool::reflect());
  registry.add(AudioSource::reflect());
}

}  // namespace engine
