#pragma once
// A sprite sequence played on the object's UI image or sprite renderer.
// It advances while it is playing and enabled (a disabled animation stands still); with
// playOnStart it plays when first enabled on a shown object. ResetToFirstFrame shows the first
// frame and makes it play again from there (once enabled), so "reset, then enable" restarts it.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event_list.h"
#include "engine/draw/sprite_name.h"

namespace engine {

class FrameAnimation : public Behaviour {
 public:
  std::vector<SpriteName> sprites;
  float framesPerSecond = 10;
  bool loop = true;
  bool playOnStart = true;
  bool ignoreTimeScale = false;
  EventList onFinished;  // raised when a play that does not loop shows its last frame out

  const TypeInfo& typeInfo() const override { return reflect(); }
  static const TypeInfo& reflect();

  // Plays from the current frame (from the first when a play has run out); enables it.
  void Play();
  void Stop();
  void ResetToFirstFrame();

  [[nodiscard]] int frame() const { return frame_; }
  [[nodiscard]] bool isPlaying() const { return playing_; }
  // Advances by dt seconds (what the update step does with the frame's time).
  void advance(double dt);

  void start() override;
  void update() override;

 private:
  void show();
  int frame_ = 0;
  double elapsed_ = 0;  // within the current frame
  bool playing_ = false;
  bool controlled_ = false;
};

}  // namespace engine
