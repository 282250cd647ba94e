/*
 * Steps a frame index through a list of sprites at a fixed rate and writes the current sprite to
 * the object. The update step picks scaled or unscaled time and hands it to advance, which turns
 * time into whole frames and calls show. Play, Stop and ResetToFirstFrame set the same index,
 * clock and playing flag, and also mark the animation as controlled so that start leaves it alone.
 */
#include "engine/motion/frame_animation.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/motion/tween_targets.h"

namespace engine {

const TypeInfo& FrameAnimation::reflect() {
  static const TypeInfo info = TypeBuilder<FrameAnimation>("FrameAnimation")
                                   .field("sprites", &FrameAnimation::sprites)
                                   .field("framesPerSecond", &FrameAnimation::framesPerSecond)
                                   .field("loop", &FrameAnimation::loop)
                                   .field("playOnStart", &FrameAnimation::playOnStart)
                                   .field("ignoreTimeScale", &FrameAnimation::ignoreTimeScale)
                                   .field("onFinished", &FrameAnimation::onFinished)
                                   .method("Play", &FrameAnimation::Play)
                                   .method("Stop", &FrameAnimation::Stop)
                                   .method("ResetToFirstFrame", &FrameAnimation::ResetToFirstFrame)
                                   .build();
  return info;
}

void FrameAnimation::show() {
  if (!hasGameObject() || sprites.empty()) return;
  if (frame_ >= int(sprites.size())) frame_ = int(sprites.size()) - 1;
  writeSprite(gameObject(), sprites[size_t(frame_)]);
}

void FrameAnimation::Play() {
  controlled_ = true;
  // A play that has run out rests on the last frame, so it starts over here; one stopped earlier
  // goes on from where it stood.
  if (!playing_ && !loop && frame_ >= int(sprites.size()) - 1) {
    frame_ = 0;
    elapsed_ = 0;
  }
  playing_ = true;
  setEnabled(true);
  show();
}

void FrameAnimation::Stop() {
  controlled_ = true;
  playing_ = false;
}

void FrameAnimation::ResetToFirstFrame() {
  controlled_ = true;
  frame_ = 0;
  elapsed_ = 0;
  playing_ = true;
  show();
}

void FrameAnimation::start() {
  if (playOnStart && !controlled_) {
    playing_ = true;
    show();
  }
}

void FrameAnimation::update() {
  const Time& t = engine().time();
  advance(ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime);
}

void FrameAnimation::advance(double dt) {
  if (!playing_ || sprites.empty() || framesPerSecond <= 0 || dt <= 0) return;
  const double frameTime = 1.0 / framesPerSecond;
  elapsed_ += dt;
  // Time short of a whole frame stays in elapsed_. At 10 frames a second, a dt of 0.25 gives 2
  // steps and keeps 0.05.
  if (elapsed_ < frameTime) return;
  const auto steps = int64_t(std::floor(elapsed_ / frameTime));
  elapsed_ -= double(steps) * frameTime;
  const int64_t n = int64_t(sprites.size());
  int64_t next = frame_ + steps;
  bool finished = false;
  if (next >= n) {
    if (loop) {
      next %= n;
    } else {
      next = n - 1;
      finished = true;
    }
  }
  frame_ = int(next);
  show();
  // The state is settled before the event is raised, so a listener that calls Play restarts from
  // frame 0.
  if (finished) {
    playing_ = false;
    elapsed_ = 0;
    onFinished.invoke(engine());
  }
}

}  // namespace engine
