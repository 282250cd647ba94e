// Feeds arbitrary bytes to the input-recording reader. A recording it accepts must be written
// back and read the same, and replay frame by frame (up to a bound) onto odd screen sizes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "apps/common/input_recorder.h"

namespace {

void require(bool condition) {
  if (!condition) __builtin_trap();
}

bool samePointer(const engine::PointerEvent& a, const engine::PointerEvent& b) {
  // Written with 9 significant digits: a float comes back exactly.
  return a.type == b.type && a.position.x == b.position.x && a.position.y == b.position.y;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  common::ParsedRecording parsed = common::parseRecording(input);
  if (!parsed.error.empty()) {
    require(parsed.frames.empty());
    return 0;
  }
  std::string text;
  for (const auto& f : parsed.frames) text += common::formatFrame(f);
  const common::ParsedRecording again = common::parseRecording(text);
  require(again.error.empty() && again.frames.size() == parsed.frames.size());
  for (size_t i = 0; i < parsed.frames.size(); ++i) {
    const auto& a = parsed.frames[i];
    const auto& b = again.frames[i];
    require(a.index == b.index && a.dt == b.dt && a.input.back == b.input.back &&
            a.input.appPause == b.input.appPause && a.input.appResume == b.input.appResume &&
            a.input.screenWidth == b.input.screenWidth && a.input.screenHeight == b.input.screenHeight &&
            a.input.pointer.size() == b.input.pointer.size());
    for (size_t p = 0; p < a.input.pointer.size(); ++p)
      require(samePointer(a.input.pointer[p], b.input.pointer[p]));
  }

  // Replay onto a screen whose size comes from the input; frames left out are stepped too, so
  // bound the walk (a recording may name frame numbers far apart).
  const int width = 1 + int(size % 2048), height = 1 + int((size * 7) % 4096);
  common::InputReplay replay(std::move(parsed.frames));
  for (int step = 0; step < 20000 && !replay.finished(); ++step) {
    const common::RecordedFrame f = replay.next(width, height);
    require(std::isfinite(f.dt) && f.dt >= 0);
    for (const auto& p : f.input.pointer) (void)engine::Vec2(p.position);
  }
  return 0;
}
