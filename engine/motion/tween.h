#pragma once
// Tweens as components: position, rotation, scale, alpha and colour.
//
// A tween moves a value from `from` to `to` over `duration` seconds (after `delay`), through
// `curve`, once, looping or ping-ponging. It advances in its update step while it is playing
// and enabled: a disabled tween stands still and resumes where it was when enabled again.
// With playOnStart (the default) a tween plays forward when its object is first shown with
// the tween enabled, like a UI tween kit's tweens; otherwise it waits for PlayForward or
// PlayReverse (both also enable it). Time that overshoots the end lands on the end state in
// the same frame; a Once play then stops and raises onFinished once. A play started from rest
// (or a reset) shows its first value at once and begins to move in the next frame, so tweens
// chained through onFinished keep exact time. Several tweens of one
// kind on an object keep their list order: tweenAt<TweenPosition>(obj, 1) is the second.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event_list.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/motion/tween_curves.h"
#include "engine/motion/tween_targets.h"

namespace engine {

class Tweener : public Behaviour {
 public:
  // Settings a step does not read come first; what every step reads comes last, next to the
  // kind's from and to (fewer cache lines per step).
  float delay = 0;  // seconds before a play from rest begins to move
  bool playOnStart = true;
  std::vector<CurveKey> customCurve;  // used when curve is Custom
  EventList onFinished;

 private:
  double delayLeft_ = 0;
  bool controlled_ = false;  // played or reset before start: playOnStart gives way
  bool delayPending_ = true;
  bool playing_ = false;
  int direction_ = 1;
  float factor_ = 0;
  int64_t startFrame_ = -1;  // the frame a play from rest (or a reset) happened in

 public:
  float duration = 1;  // seconds
  TweenCurve curve = TweenCurve::Linear;
  TweenStyle style = TweenStyle::Once;
  bool ignoreTimeScale = false;  // true: advances on real time (pauses and slow motion do not hold it)

  static const TypeInfo& reflect();

  // Scene-callable controls.
  void PlayForward() { play(true); }
  void PlayReverse() { play(false); }
  void Toggle() { play(direction_ < 0); }
  // Back to the start of the current direction (from for forward, to for reverse), shown at once;
  // the delay applies again. Does not start a play.
  void ResetToBeginning();
  // from (or to) becomes the object's current value (local unless the tween is in world space).
  void SetStartToCurrentValue() { captureFrom(); }
  void SetEndToCurrentValue() { captureTo(); }

  void play(bool forward);
  // Shows the value at factor (0: from, 1: to) without changing the play state.
  void sample(float factor);
  // Advances by dt seconds (what the update step does with the frame's time).
  void advance(double dt);

  [[nodiscard]] float factor() const { return factor_; }
  [[nodiscard]] bool isPlaying() const { return playing_; }
  [[nodiscard]] bool isForward() const { return direction_ > 0; }
  [[nodiscard]] bool isWaitingForDelay() const { return playing_ && delayPending_; }

  void start() override;
  void update() override;

 protected:
  Tweener() = default;
  Tweener(const Tweener&) = default;
  // Writes lerp(from, to, t) to the object; t is the curved factor (may leave 0..1 for custom curves).
  virtual void applyValue(float t) = 0;
  virtual void captureFrom() = 0;
  virtual void captureTo() = 0;

 private:
  void markStart();
};

class TweenPosition : public Tweener {
 public:
  Vec3 from, to;
  bool worldSpace = false;

  const TypeInfo& typeInfo() const override { return reflect(); }
  static const TypeInfo& reflect();
  // Adds (or reuses the first) position tween on obj and plays it from the current position to pos.
  static TweenPosition* Begin(GameObject& obj, float duration, Vec3 pos);

  [[nodiscard]] Vec3 value() const;

 protected:
  void applyValue(float t) override;
  void captureFrom() override { from = value(); }
  void captureTo() override { to = value(); }
};

class TweenRotation : public Tweener {
 public:
  float from = 0, to = 0;  // degrees about z, local

  const TypeInfo& typeInfo() const override { return reflect(); }
  static const TypeInfo& reflect();
  static TweenRotation* Begin(GameObject& obj, float duration, float degrees);

 protected:
  void applyValue(float t) override;
  void captureFrom() override;
  void captureTo() override;
};

class TweenScale : public Tweener {
 public:
  Vec3 from{1, 1, 1}, to{1, 1, 1};

  const TypeInfo& typeInfo() const override { return reflect(); }
  static const TypeInfo& reflect();
  static TweenScale* Begin(GameObject& obj, float duration, Vec3 scale);

 protected:
  void applyValue(float t) override;
  void captureFrom() override;
  void captureTo() override;
};

// Drives the alpha of the object's image, sprite renderer or text (and of its children's
// with includeChildren).
class TweenAlpha : public Tweener {
 public:
  float from = 1, to = 1;
  bool includeChildren = false;

  const TypeInfo& typeInfo() const override { return reflect(); }
  static const TypeInfo& reflect();
  static TweenAlpha* Begin(GameObject& obj, float duration, float alpha);

 protected:
  void applyValue(float t) override;
  void captureFrom() override;
  void captureTo() override;
};

// Drives the colour of the object's image, sprite renderer or text.
class TweenColor : public Tweener {
 public:
  Color from, to;

  const TypeInfo& typeInfo() const override { return reflect(); }
  static const TypeInfo& reflect();
  static TweenColor* Begin(GameObject& obj, float duration, Color color);

 protected:
  void applyValue(float t) override;
  void captureFrom() override;
  void captureTo() override;

 private:
  PictureLookup picture_;
};

// The index-th tween of type T on obj (list order), or null.
template <class T>
[[nodiscard]] T* tweenAt(const GameObject& obj, int index) {
  if (index < 0) return nullptr;
  int i = 0;
  for (const auto& c : obj.components()) {
    if (c->isDestroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) {
      if (i++ == index) return t;
    }
  }
  return nullptr;
}

}  // namespace engine
