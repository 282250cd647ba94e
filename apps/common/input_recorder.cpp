#include "apps/common/input_recorder.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace common {
namespace {

constexpr float kReferenceWidth = 720.0f;
constexpr float kReferenceHeight = 1280.0f;

const char* pointerWord(engine::PointerEvent::Type type) {
  switch (type) {
    case engine::PointerEvent::Type::Down:
      return "down";
    case engine::PointerEvent::Type::Move:
      return "move";
    case engine::PointerEvent::Type::Up:
      return "up";
  }
  // Reached only by a value outside the three enumerators; the word written still parses.
  return "move";
}

// 17 digits bring back the same double when read and 9 digits the same float, while short values
// stay short (0.5 is written as 0.5). The longest 17-digit result, such as
// -1.2345678901234567e-308, takes 24 characters and fits buf.
std::string number(double v, int digits) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);
  return buf;
}

struct Letterbox {
  float scale, x, y;
};

// The smaller ratio fits the whole reference area; what is left over is split evenly. For 1080 x
// 1280 the scale is min(1.5, 1) = 1, so x = (1080 - 720) / 2 = 180 and y = 0.
Letterbox letterbox(int w, int h) {
  const float scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
  return {scale, (w - kReferenceWidth * scale) / 2, (h - kReferenceHeight * scale) / 2};
}

}  // namespace

std::string formatFrame(const RecordedFrame& frame) {
  std::string out = "frame " + std::to_string(frame.index) + " dt " + number(frame.dt, 17) + "\n";
  const engine::FrameInput& in = frame.input;
  if (in.screenWidth > 0 && in.screenHeight > 0) {
    out += "screen " + std::to_string(in.screenWidth) + " " + std::to_string(in.screenHeight) + "\n";
  }
  for (const engine::PointerEvent& e : in.pointer) {
    out += std::string(pointerWord(e.type)) + " " + number(e.position.x, 9) + " " + number(e.position.y, 9) +
           "\n";
  }
  if (in.back) out += "back\n";
  for (char c : in.keys) out += std::string("key ") + c + "\n";
  if (in.appPause) out += "pause\n";
  if (in.appResume) out += "resume\n";
  if (frame.away > 0) out += "away " + number(frame.away, 17) + "\n";
  return out;
}

ParsedRecording parseRecording(const std::string& text) {
  ParsedRecording result;
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  // A replay steps every frame from the first to the last: at most this many from one listed
  // frame to the next (over four hours idle at 60 a second), and in all.
  constexpr uint64_t kMaxFrameGap = 1'000'000;
  constexpr uint64_t kMaxFrames = 10'000'000;
  auto fail = [&](const std::string& why) {
    result.frames.clear();
    result.error = "line " + std::to_string(lineNumber) + ": " + why;
    return result;
  };
  while (std::getline(lines, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string word, extra;
    words >> word;
    if (word == "frame") {
      std::string dtWord;
      long long index = -1;
      double dt = -1;
      if (!(words >> index >> dtWord >> dt) || dtWord != "dt" || (words >> extra)) {
        return fail("expected `frame N dt SECONDS`");
      }
      if (index < 0 || !std::isfinite(dt) || dt < 0 || dt > 10)
        return fail("frame number or dt out of range");
      if (!result.frames.empty() && static_cast<uint64_t>(index) <= result.frames.back().index) {
        return fail("frame numbers must rise");
      }
      if (!result.frames.empty() &&
          static_cast<uint64_t>(index) - result.frames.back().index > kMaxFrameGap) {
        return fail("more than " + std::to_string(kMaxFrameGap) + " frames since the frame before");
      }
      if (!result.frames.empty() &&
          static_cast<uint64_t>(index) - result.frames.front().index >= kMaxFrames) {
        return fail("more than " + std::to_string(kMaxFrames) + " frames in one recording");
      }
      RecordedFrame frame;
      frame.index = static_cast<uint64_t>(index);
      frame.dt = dt;
      result.frames.push_back(frame);
      continue;
    }
    if (result.frames.empty()) return fail("`" + word + "` before the first frame line");
    engine::FrameInput& in = result.frames.back().input;
    if (word == "screen") {
      int w = 0, h = 0;
      if (!(words >> w >> h) || (words >> extra) || w <= 0 || h <= 0 || w > 65536 || h > 65536) {
        return fail("expected `screen WIDTH HEIGHT`");
      }
      in.screenWidth = w;
      in.screenHeight = h;
    } else if (word == "down" || word == "move" || word == "up") {
      float x = 0, y = 0;
      if (!(words >> x >> y) || (words >> extra) || !std::isfinite(x) || !std::isfinite(y)) {
        return fail("expected `" + word + " X Y`");
      }
      engine::PointerEvent e;
      e.type = word == "down" ? engine::PointerEvent::Type::Down
               : word == "up" ? engine::PointerEvent::Type::Up
                              : engine::PointerEvent::Type::Move;
      e.position = {x, y};
      in.pointer.push_back(e);
    } else if (word == "away") {
      double away = -1;
      if (!(words >> away) || (words >> extra) || !std::isfinite(away) || away < 0 || away > 1e9) {
        return fail("expected `away SECONDS`");
      }
      result.frames.back().away = away;
    } else if (word == "key") {
      std::string key;
      if (!(words >> key) || (words >> extra) || key.size() != 1 ||
          !((key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= '0' && key[0] <= '9'))) {
        return fail("expected `key C` (A-Z, 0-9)");
      }
      in.keys += key;
    } else if (word == "back" || word == "pause" || word == "resume") {
      if (words >> extra) return fail("`" + word + "` takes nothing after it");
      (word == "back" ? in.back : word == "pause" ? in.appPause : in.appResume) = true;
    } else {
      return fail("unknown item `" + word + "`");
    }
  }
  return result;
}

InputRecorder::~InputRecorder() {
  close();
}

// Closing first ends an earlier recording with its held frame and clears wroteAny_, so the new
// file's first frame is written whatever it holds.
bool InputRecorder::open(const std::string& path) {
  close();
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) return false;
  std::fputs("# pocket-clinic input recording\n", file_);
  return true;
}

void InputRecorder::write(const RecordedFrame& frame) {
  if (!file_) return;
  const engine::FrameInput& in = frame.input;
  const bool quiet = in.pointer.empty() && !in.back && in.keys.empty() && !in.appPause && !in.appResume &&
                     in.screenWidth == 0 && in.screenHeight == 0 && frame.away == 0;
  if (wroteAny_ && quiet && frame.dt == lastDt_ && frame.index % 60 != 0) {
    leftOut_ = frame;
    return;
  }
  leftOut_.reset();
  wroteAny_ = true;
  lastDt_ = frame.dt;
  const std::string text = formatFrame(frame);
  std::fwrite(text.data(), 1, text.size(), file_);
  if (!quiet || frame.index % 60 == 0) std::fflush(file_);
}

// Without an open file this only resets the state, so open() and the destructor can both call it.
// The held frame is written so that a replay lasts as long as the recording did.
void InputRecorder::close() {
  if (file_) {
    if (leftOut_) {
      const std::string text = formatFrame(*leftOut_);
      std::fwrite(text.data(), 1, text.size(), file_);
    }
    std::fclose(file_);
  }
  file_ = nullptr;
  wroteAny_ = false;
  leftOut_.reset();
}

InputReplay::InputReplay(std::vector<RecordedFrame> frames) : frames_(std::move(frames)) {
  // Counting starts at the first listed number, so no empty frames are made up before it.
  if (!frames_.empty()) frameNumber_ = frames_.front().index;
}

RecordedFrame InputReplay::next(int screenWidth, int screenHeight) {
  RecordedFrame out;
  out.index = frameNumber_;
  const RecordedFrame& listed = frames_[next_];
  // next_ stays put while the counter crosses a gap. With frames 0 and 60 listed, the first call
  // returns 0, the next 59 calls make up 1 to 59, and the one after returns 60.
  if (listed.index != frameNumber_) {
    out.dt = lastDt_;  // a frame left out: no input, the previous dt
    ++frameNumber_;
    return out;
  }
  ++next_;
  ++frameNumber_;
  out.dt = listed.dt;
  out.away = listed.away;
  lastDt_ = listed.dt;
  // Taken before the pointers are moved, so a frame that brings both is converted with its own
  // screen size. The size then holds until another screen line.
  if (listed.input.screenWidth > 0) {
    recordedWidth_ = listed.input.screenWidth;
    recordedHeight_ = listed.input.screenHeight;
  }
  out.input = listed.input;
  out.input.screenWidth = 0;
  out.input.screenHeight = 0;
  if (recordedWidth_ > 0 && screenWidth > 0 && screenHeight > 0) {
    for (engine::PointerEvent& e : out.input.pointer) {
      e.position = remapPointer(e.position, recordedWidth_, recordedHeight_, screenWidth, screenHeight);
    }
  }
  return out;
}

engine::Vec2 remapPointer(engine::Vec2 p, int fromWidth, int fromHeight, int toWidth, int toHeight) {
  // An unknown size leaves the point as it is and keeps a scale of 0 out of the divisions below.
  if (fromWidth <= 0 || fromHeight <= 0 || toWidth <= 0 || toHeight <= 0) return p;
  const Letterbox from = letterbox(fromWidth, fromHeight);
  const Letterbox to = letterbox(toWidth, toHeight);
  // Goes through game coordinates: (100, 200) on 720 x 1280 is the same there, and on 1440 x 1280
  // (scale 1, x offset 360) becomes (460, 200). Points in the bars are not clamped.
  const engine::Vec2 game{(p.x - from.x) / from.scale, (p.y - from.y) / from.scale};
  return {to.x + game.x * to.scale, to.y + game.y * to.scale};
}

}  // namespace common
