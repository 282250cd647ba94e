#pragma once
// What UI images and texts share: a colour, a raycast flag, a press tint and an alpha
// cross-fade that runs on real time by default (so it plays while the game is paused).
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class Graphic : public Behaviour {
 public:
  Graphic() { setUpdateResting(true); }  // its update only runs a cross-fade

  Color color;
  bool raycastTarget = true;

  static const TypeInfo& reflect();

  // Fades the drawn alpha (a multiplier on color.a) to alpha over duration seconds.
  void crossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = true);
  [[nodiscard]] float fadeAlpha() const { return fadeAlpha_; }
  void setFadeAlpha(float alpha);  // at once; stops a running cross-fade
  [[nodiscard]] bool isFading() const { return fading_; }

  // A multiplier a button's transition sets (white: none).
  Color tint;

  // The colour to draw: color times tint, alpha times the cross-fade.
  [[nodiscard]] Color drawColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * fadeAlpha_};
  }

  void update() override;

 private:
  float fadeAlpha_ = 1;
  float fadeFrom_ = 1, fadeTo_ = 1;
  double fadeDuration_ = 0, fadeElapsed_ = 0;
  bool fadeRealTime_ = true;
  bool fading_ = false;
};

}  // namespace engine
