#include "engine/motion/tween.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/motion/tween_targets.h"

namespace engine {

const TypeInfo& Tweener::reflect() {
  static const TypeInfo info = TypeBuilder<Tweener>("Tweener")
                                   .field("duration", &Tweener::duration)
                                   .field("delay", &Tweener::delay)
                                   .field("curve", &Tweener::curve)
                                   .field("customCurve", &Tweener::customCurve)
                                   .field("style", &Tweener::style)
                                   .field("ignoreTimeScale", &Tweener::ignoreTimeScale)
                                   .field("playOnStart", &Tweener::playOnStart)
                                   .field("onFinished", &Tweener::onFinished)
                                   .method("PlayForward", &Tweener::PlayForward)
                                   .method("PlayReverse", &Tweener::PlayReverse)
                                   .method("Toggle", &Tweener::Toggle)
                                   .method("ResetToBeginning", &Tweener::ResetToBeginning)
                                   .method("SetStartToCurrentValue", &Tweener::SetStartToCurrentValue)
                                   .method("SetEndToCurrentValue", &Tweener::SetEndToCurrentValue)
                                   .build();
  return info;
}

// Continues from factor_ instead of rewinding, so a reversal in mid-play turns round where it is.
// After a finished forward play factor_ is 1: play(false) runs back from there, while another
// visible forward run needs ResetToBeginning().
void Tweener::play(bool forward) {
  controlled_ = true;
  direction_ = forward ? 1 : -1;
  // Only a play from rest arms the delay again; a change of direction during a play does not wait
  // a second time.
  if (!playing_) {
    delayPending_ = true;
    delayLeft_ = delay;
    markStart();
  }
  playing_ = true;
  setEnabled(true);
  // While a delay is still to run, the object keeps the value it has; advance() writes the first
  // one when the delay is used up.
  if (!(delayPending_ && delayLeft_ > 0)) sample(factor_);
}

void Tweener::ResetToBeginning() {
  controlled_ = true;
  // Depends on direction_, so a caller that wants the forward start must set the direction first,
  // as startBegun() does with play(true).
  factor_ = direction_ > 0 ? 0.f : 1.f;
  delayPending_ = true;
  delayLeft_ = delay;
  markStart();
  sample(factor_);
}

void Tweener::sample(float f) {
  if (!hasGameObject()) return;
  applyValue(evaluateCurve(curve, customCurve, f));
}

// A play or reset made before this runs sets controlled_, and then playOnStart must not override
// it.
void Tweener::start() {
  if (playOnStart && !controlled_) play(true);
}

void Tweener::markStart() {
  if (hasGameObject()) startFrame_ = engine().time().frameCount;
}

void Tweener::update() {
  if (!playing_) return;
  const Time& t = engine().time();
  if (t.frameCount == startFrame_) return;  // a play begins moving in the frame after it starts
  advance(ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime);
}

// Works on the delay first, then the factor, then the object's value, and raises onFinished last,
// so a handler already sees the end value.
void Tweener::advance(double dt) {
  if (!playing_ || dt < 0) return;
  if (delayPending_) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    // With 0.2 s of delay left and a dt of 0.3, delayLeft_ becomes -0.1 and the tween moves by 0.1
    // s.
    dt = -delayLeft_;  // the part of the frame after the delay moves the tween
    delayPending_ = false;
  }
  // Without a positive duration the step is large enough to pass either end, even when dt is 0;
  // startBegun() relies on this.
  const double step = duration > 0 ? dt / duration : 1e9;
  double f = factor_ + step * direction_;
  bool finished = false;
  switch (style) {
    case TweenStyle::Once:
      if (direction_ > 0 ? f >= 1 : f <= 0) {
        f = direction_ > 0 ? 1 : 0;
        finished = true;
      }
      break;
    case TweenStyle::Loop:
      if (duration <= 0) {
        f = direction_ > 0 ? 1 : 0;
      } else if (f > 1 || f < 0) {
        // Going forward 1.25 becomes 0.25, and in reverse -0.25 becomes 0.75. Exactly 0 or 1 is
        // left alone, so the end value can be shown.
        f -= std::floor(f);
      }
      break;
    case TweenStyle::PingPong:
      if (duration <= 0) {
        f = direction_ > 0 ? 1 : 0;
      } else if (f > 1 || f < 0) {
        // k counts whole passes, and an odd count means the tween is on its way back. 1.25 gives k
        // = 1 and reflects to 0.75 with the direction flipped; 2.25 gives k = 2 and stays forward
        // at 0.25; -0.25 gives k = -1 and reflects to 0.25. fabs is needed because fmod keeps the
        // sign of a negative k.
        const double k = std::floor(f);
        const double frac = f - k;
        const bool odd = std::fmod(std::fabs(k), 2.0) == 1.0;
        f = odd ? 1 - frac : frac;
        if (odd) direction_ = -direction_;
      }
      break;
  }
  factor_ = float(f);
  sample(factor_);
  if (finished) {
    // Cleared before the event, so a handler that calls play() starts from rest with a fresh delay
    // and start frame.
    playing_ = false;
    onFinished.invoke(engine());
  }
}

// ---------------------------------------------------------------------------------------------

namespace {
// A reused tween keeps its style, curve and other settings; only duration and delay are replaced.
// A new one gets playOnStart off, since the caller starts it.
template <class T>
T* beginTween(GameObject& obj, float duration) {
  T* t = obj.getComponent<T>();
  if (t == nullptr) {
    t = obj.addComponent<T>();
    t->playOnStart = false;
  }
  t->duration = duration;
  t->delay = 0;
  return t;
}

template <class T>
void startBegun(T* t) {
  // Must come before play(), which may write a value to the object and so change what is captured.
  t->SetStartToCurrentValue();
  if (t->duration <= 0) {
    t->play(true);
    // For a Once tween at rest this lands on the target and raises onFinished before Begin
    // returns.
    t->advance(0);
    return;
  }
  t->play(true);
  // A reused tween may be in mid-play, where play() leaves factor_ and the start frame alone; the
  // reset sets both.
  t->ResetToBeginning();
}
}  // namespace

const TypeInfo& TweenPosition::reflect() {
  static const TypeInfo info = TypeBuilder<TweenPosition>("TweenPosition", &Tweener::reflect())
                                   .field("from", &TweenPosition::from)
                                   .field("to", &TweenPosition::to)
                                   .field("worldSpace", &TweenPosition::worldSpace)
                                   .build();
  return info;
}

// Reads in the same space that applyValue() writes, so captured ends match the tween's worldSpace
// setting.
Vec3 TweenPosition::value() const {
  const GameObject& o = gameObject();
  return worldSpace ? o.position() : o.localPosition;
}

void TweenPosition::applyValue(float t) {
  GameObject& o = gameObject();
  const Vec3 v = lerp(from, to, t);
  if (worldSpace) {
    o.setPosition(v);
  } else {
    o.localPosition = v;
  }
}

TweenPosition* TweenPosition::Begin(GameObject& obj, float duration, Vec3 pos) {
  auto* t = beginTween<TweenPosition>(obj, duration);
  // Set before startBegun(), because a duration of 0 applies the target there.
  t->to = pos;
  startBegun(t);
  return t;
}

const TypeInfo& TweenRotation::reflect() {
  static const TypeInfo info = TypeBuilder<TweenRotation>("TweenRotation", &Tweener::reflect())
                                   .field("from", &TweenRotation::from)
                                   .field("to", &TweenRotation::to)
                                   .build();
  return info;
}

void TweenRotation::applyValue(float t) {
  gameObject().localRotation = lerp(from, to, t);
}
void TweenRotation::captureFrom() {
  from = gameObject().localRotation;
}
void TweenRotation::captureTo() {
  to = gameObject().localRotation;
}

TweenRotation* TweenRotation::Begin(GameObject& obj, float duration, float degrees) {
  auto* t = beginTween<TweenRotation>(obj, duration);
  t->to = degrees;
  startBegun(t);
  return t;
}

const TypeInfo& TweenScale::reflect() {
  static const TypeInfo info = TypeBuilder<TweenScale>("TweenScale", &Tweener::reflect())
                                   .field("from", &TweenScale::from)
                                   .field("to", &TweenScale::to)
                                   .build();
  return info;
}

void TweenScale::applyValue(float t) {
  gameObject().localScale = lerp(from, to, t);
}
void TweenScale::captureFrom() {
  from = gameObject().localScale;
}
void TweenScale::captureTo() {
  to = gameObject().localScale;
}

TweenScale* TweenScale::Begin(GameObject& obj, float duration, Vec3 scale) {
  auto* t = beginTween<TweenScale>(obj, duration);
  t->to = scale;
  startBegun(t);
  return t;
}

const TypeInfo& TweenAlpha::reflect() {
  static const TypeInfo info = TypeBuilder<TweenAlpha>("TweenAlpha", &Tweener::reflect())
                                   .field("from", &TweenAlpha::from)
                                   .field("to", &TweenAlpha::to)
                                   .field("includeChildren", &TweenAlpha::includeChildren)
                                   .build();
  return info;
}

// Gives the same alpha to the object and, with includeChildren, to its whole subtree, replacing
// whatever alphas the descendants had. Inactive children are written too; a destroyed child is
// skipped with everything below it.
void TweenAlpha::applyValue(float t) {
  const float a = lerp(from, to, t);
  GameObject& o = gameObject();
  writeAlpha(o, a);
  if (!includeChildren) return;
  auto walk = [a](auto& self, GameObject& g) -> void {
    for (const auto& c : g.children()) {
      if (c->isDestroyed()) continue;
      writeAlpha(*c, a);
      self(self, *c);
    }
  };
  walk(walk, o);
}

// Without a picture or text to read, from keeps its earlier value; captureTo() treats to the same
// way.
void TweenAlpha::captureFrom() {
  if (auto c = readTint(gameObject())) from = c->a;
}
void TweenAlpha::captureTo() {
  if (auto c = readTint(gameObject())) to = c->a;
}

TweenAlpha* TweenAlpha::Begin(GameObject& obj, float duration, float alpha) {
  auto* t = beginTween<TweenAlpha>(obj, duration);
  t->to = alpha;
  startBegun(t);
  return t;
}

const TypeInfo& TweenColor::reflect() {
  static const TypeInfo info = TypeBuilder<TweenColor>("TweenColor", &Tweener::reflect())
                                   .field("from", &TweenColor::from)
                                   .field("to", &TweenColor::to)
                                   .build();
  return info;
}

void TweenColor::applyValue(float t) {
  writeTint(gameObject(), lerp(from, to, t), picture_);
}
void TweenColor::captureFrom() {
  if (auto c = readTint(gameObject())) from = *c;
}
void TweenColor::captureTo() {
  if (auto c = readTint(gameObject())) to = *c;
}

TweenColor* TweenColor::Begin(GameObject& obj, float duration, Color color) {
  auto* t = beginTween<TweenColor>(obj, duration);
  t->to = color;
  startBegun(t);
  return t;
}

}  // namespace engine
