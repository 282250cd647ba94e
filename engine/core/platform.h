#pragma once
// The seam between the engine and a front end (desktop window, browser, headless).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct PointerEvent {
  enum class Type : uint8_t { Down, Move, Up };
  Type type = Type::Down;
  Vec2 position;  // screen pixels, y down
};

// The parts of the screen that the notch (above) and the home indicator (below) cover, pixels.
struct SafeInsets {
  float top = 0;
  float bottom = 0;
  friend bool operator==(const SafeInsets&, const SafeInsets&) = default;
};

// Everything a front end observed since the previous frame.
struct FrameInput {
  std::vector<PointerEvent> pointer;
  bool back = false;       // the back key went down
  std::string keys;        // a keyboard's letter and digit keys that went down, in order (A-Z, 0-9)
  bool appPause = false;   // the application lost focus / went to the background
  bool appResume = false;  // the application came back
  int screenWidth = 0;     // 0: unchanged
  int screenHeight = 0;
  std::optional<SafeInsets> safeInsets;  // empty: unchanged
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
  // A page the game ships beside itself (a plain file name, such as "privacy.html").
  virtual void openPage(const std::string& name) { (void)name; }
  virtual void quit() = 0;
};

}  // namespace engine
