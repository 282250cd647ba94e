/*
 * Gathers the reflected descriptions of the engine's own components into one registry through a
 * fixed list of calls.
 */
#include "engine/engine_types.h"

#include "engine/audio/audio.h"
#include "engine/contacts/collider.h"
#include "engine/draw/anchor.h"
#include "engine/draw/camera.h"
#include "engine/draw/canvas.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/ui_image.h"
#include "engine/draw/ui_text.h"
#include "engine/input/ui_button.h"
#include "engine/motion/animator.h"
#include "engine/motion/frame_animation.h"
#include "engine/motion/object_pool.h"
#include "engine/motion/particles.h"
#include "engine/motion/tween.h"

namespace engine {

// The types are named one by one, so a new engine component stays out of the registry until it
// gets its own line here. Where reflect() keeps its description in a static, as Image and Animator
// do, the reference handed over does not depend on any object's lifetime.
void registerEngineTypes(TypeRegistry& registry) {
  registry.add(Collider2D::reflect());
  registry.add(Collider3D::reflect());
  registry.add(Image::reflect());
  registry.add(SpriteRenderer::reflect());
  registry.add(Text::reflect());
  registry.add(Canvas::reflect());
  registry.add(Camera::reflect());
  registry.add(Anchor::reflect());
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
