#pragma once
// The seam between the engine and a front end (desktop window, browser, headless).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct PointerEvent {
  enum class Type : uint8_t { Down, Move, Up };
  Type type = Type::Down;
  Vec2 position;  // screen pixels, y down
};

// Everything a front end observed since the previous frame.
struct FrameInput {
  std::vector<PointerEvent> pointer;
  bool back = false;        // the back key went down
  bool appPause = false;    // the application lost focus / went to the background
  bool appResume = false;   // the application came back
  int screenWidth = 0;      // 0: unchanged
  int screenHeight = 0;
};

// Audio output: the engine decides what plays; the platform makes the sound.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts clip on voice (replacing what the voice played). oneShot voices are mixed freely.
  virtual void play(uint32_t voice, const std::string& clip, bool loop) = 0;
  virtual void stop(uint32_t voice) = 0;
  // Holds every voice where it is (true) and lets them go on (false), as a hidden page does.
  virtual void setPaused(bool paused) { (void)paused; }
};

// Services a front end offers the game.
class PlatformServices {
 public:
  virtual ~PlatformServices() = default;
  virtual void openUrl(const std::string& url) = 0;  // already checked to be http(s)
  virtual void quit() = 0;
};

}  // namespace engine
