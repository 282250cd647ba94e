/*
 * Runs the alpha cross-fade of UI graphics. Starting a fade wakes the update, which moves the
 * alpha each frame and rests again once the target is reached or an alpha is set directly.
 */
#include "engine/draw/graphic.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"

namespace engine {

const TypeInfo& Graphic::reflect() {
  static const TypeInfo info = TypeBuilder<Graphic>("Graphic")
                                   .field("color", &Graphic::color)
                                   .field("raycastTarget", &Graphic::raycastTarget)
                                   .build();
  return info;
}

void Graphic::crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  alpha = clamp01(alpha);
  if (!(duration > 0)) {
    setFadeAlpha(alpha);
    return;
  }
  // Starts from the alpha shown now, so a fade that replaces a running one does not jump.
  fadeFrom_ = fadeAlpha_;
  fadeTo_ = alpha;
  fadeDuration_ = duration;
  fadeElapsed_ = 0;
  fadeRealTime_ = ignoreTimeScale;
  fading_ = true;
  setUpdateResting(false);
}

void Graphic::setFadeAlpha(float alpha) {
  fadeAlpha_ = clamp01(alpha);
  fading_ = false;
  setUpdateResting(true);
}

void Graphic::update() {
  if (!fading_) return;
  const Time& t = engine().time();
  fadeElapsed_ += fadeRealTime_ ? t.unscaledDeltaTime : t.deltaTime;
  if (fadeElapsed_ >= fadeDuration_) {
    fadeAlpha_ = fadeTo_;
    fading_ = false;
    setUpdateResting(true);
    return;
  }
  // From 1 to 0 over 0.5 seconds, 0.125 seconds in gives 0.75.
  fadeAlpha_ = lerp(fadeFrom_, fadeTo_, float(fadeElapsed_ / fadeDuration_));
}

}  // namespace engine
