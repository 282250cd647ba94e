#pragma once
// Input recording for replays: written by the desktop front end (--record) and the headless
// driver (play --record), read by both (--replay, replay).
//
// Plain text, one item a line; blank lines and lines starting with '#' are skipped:
//   frame N dt T   starts frame N (0, 1, 2, ...); T: the frame's unscaled seconds
//   screen W H     the screen size in pixels, from this frame on (written when it changes)
//   down X Y       pointer down at screen pixels X Y (y down); likewise move and up
//   move X Y
//   up X Y
//   back           the back key went down
//   key C          the keyboard's letter or digit key C went down (A-Z, 0-9)
//   pause          the application lost focus or was minimised
//   resume         the application came back
//   away T         real seconds the application was away, reported before this frame is run
// Every line after a frame line, up to the next one, is that frame's input, in order.
// Frame numbers rise; a frame left out between two listed ones has no input and the dt
// of the frame before it. T is written with 17 digits, so a replay steps the same times.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/platform.h"

namespace common {

struct RecordedFrame {
  uint64_t index = 0;
  double dt = 0;
  double away = 0;           // real seconds away without frames, before this one (engine advanceRealTime)
  engine::FrameInput input;  // screenWidth/Height set when a screen line came with the frame
};

// The lines for one frame.
[[nodiscard]] std::string formatFrame(const RecordedFrame& frame);

struct ParsedRecording {
  std::vector<RecordedFrame> frames;
  std::string error;  // "line N: ..." when the text is not a recording
};
[[nodiscard]] ParsedRecording parseRecording(const std::string& text);

// Writes frames to a file as they happen. A frame with no input and the dt of the last written
// one is left out (a replay steps it the same), except one a second, so a file cut short by a
// crash still holds all but the last second; close() writes the last frame if it was left out.
class InputRecorder {
 public:
  InputRecorder() = default;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;
  ~InputRecorder();
  bool open(const std::string& path);  // false if the file cannot be written
  void write(const RecordedFrame& frame);
  void close();
  [[nodiscard]] bool isOpen() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
  bool wroteAny_ = false;
  double lastDt_ = 0;
  std::optional<RecordedFrame> leftOut_;  // the last frame, when it was left out
};

// Hands out recorded frames one by one, pointer positions moved from the recorded
// screen to the current one through the game's letterbox.
class InputReplay {
 public:
  explicit InputReplay(std::vector<RecordedFrame> frames);
  [[nodiscard]] bool finished() const { return next_ >= frames_.size(); }
  // The next frame's dt, time away and input (screen size fields left 0). Call only while not finished.
  RecordedFrame next(int screenWidth, int screenHeight);

 private:
  std::vector<RecordedFrame> frames_;
  size_t next_ = 0;
  uint64_t frameNumber_ = 0;
  double lastDt_ = 1.0 / 60.0;
  int recordedWidth_ = 0, recordedHeight_ = 0;
};

// A point on one screen to the same place of the game on another (portrait 720 x 1280, letterboxed).
[[nodiscard]] engine::Vec2 remapPointer(engine::Vec2 p, int fromWidth, int fromHeight, int toWidth,
                                        int toHeight);

}  // namespace common
