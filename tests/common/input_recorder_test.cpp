#include "apps/common/input_recorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using common::ParsedRecording;
using common::RecordedFrame;
using engine::PointerEvent;

RecordedFrame frame(uint64_t index, double dt) {
  RecordedFrame f;
  f.index = index;
  f.dt = dt;
  return f;
}

TEST(InputRecording, WrittenFramesReadBackExactly) {
  std::vector<RecordedFrame> frames;
  RecordedFrame first = frame(0, 1.0 / 60.0);
  first.input.screenWidth = 450;
  first.input.screenHeight = 800;
  first.input.pointer.push_back({PointerEvent::Type::Down, {225.5f, 400.25f}});
  frames.push_back(first);
  RecordedFrame second = frame(1, 0.016693012345678901);
  second.input.pointer.push_back({PointerEvent::Type::Move, {230.125f, 410.0f}});
  second.input.pointer.push_back({PointerEvent::Type::Up, {231.0f, 411.0f}});
  second.input.back = true;
  second.input.keys = "S7";
  frames.push_back(second);
  RecordedFrame third = frame(2, 0.1);
  third.input.appPause = true;
  third.input.appResume = true;
  third.away = 41.123456789012345;
  third.input.screenWidth = 1080;
  third.input.screenHeight = 1920;
  frames.push_back(third);

  std::string text = "# a comment\n\n";
  for (const RecordedFrame& f : frames) text += common::formatFrame(f);
  const ParsedRecording parsed = common::parseRecording(text);
  ASSERT_EQ(parsed.error, "");
  ASSERT_EQ(parsed.frames.size(), frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    const RecordedFrame &a = frames[i], &b = parsed.frames[i];
    EXPECT_EQ(a.index, b.index);
    EXPECT_EQ(a.dt, b.dt);  // bit for bit, so a replay steps the same times
    EXPECT_EQ(a.away, b.away);
    EXPECT_EQ(a.input.screenWidth, b.input.screenWidth);
    EXPECT_EQ(a.input.screenHeight, b.input.screenHeight);
    ASSERT_EQ(a.input.pointer.size(), b.input.pointer.size());
    for (size_t k = 0; k < a.input.pointer.size(); ++k) {
      EXPECT_EQ(a.input.pointer[k].type, b.input.pointer[k].type);
      EXPECT_EQ(a.input.pointer[k].position, b.input.pointer[k].position);
    }
    EXPECT_EQ(a.input.back, b.input.back);
    EXPECT_EQ(a.input.keys, b.input.keys);
    EXPECT_EQ(a.input.appPause, b.input.appPause);
    EXPECT_EQ(a.input.appResume, b.input.appResume);
  }
}

TEST(InputRecording, TheRecorderWritesAFileTheParserReads) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "pocket_clinic_record_test.txt";
  {
    // The inner block destroys the recorder before the file is read, so that what it wrote is no
    // longer held back in an open stream.
    common::InputRecorder recorder;
    ASSERT_TRUE(recorder.open(path.string()));
    RecordedFrame f = frame(0, 0.02);
    f.input.pointer.push_back({PointerEvent::Type::Down, {1, 2}});
    recorder.write(f);
    recorder.write(frame(1, 0.03));
  }
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // Removed before the checks, because a failing ASSERT returns at once and would leave the file
  // behind.
  std::filesystem::remove(path);
  const ParsedRecording parsed = common::parseRecording(text.str());
  ASSERT_EQ(parsed.error, "");
  ASSERT_EQ(parsed.frames.size(), 2u);
  EXPECT_EQ(parsed.frames[1].dt, 0.03);
  EXPECT_EQ(parsed.frames[0].input.pointer.size(), 1u);
}

// Frames through the recorder and back through a replay, as the replay hands them out.
std::vector<RecordedFrame> recordAndReplay(const std::vector<RecordedFrame>& frames, size_t* listed) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "pocket_clinic_sparse_test.txt";
  {
    common::InputRecorder recorder;
    // EXPECT and not ASSERT: googletest's ASSERT macros return without a value, which does not
    // compile in a function that returns a vector.
    EXPECT_TRUE(recorder.open(path.string()));
    for (const RecordedFrame& f : frames) recorder.write(f);
  }
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(path);
  ParsedRecording parsed = common::parseRecording(text.str());
  EXPECT_EQ(parsed.error, "");
  *listed = parsed.frames.size();
  // The frames are moved into the replay, so their number has to be stored in listed before this
  // line.
  common::InputReplay replay(std::move(parsed.frames));
  std::vector<RecordedFrame> out;
  while (!replay.finished()) out.push_back(replay.next(0, 0));
  return out;
}

TEST(InputRecording, QuietFramesAreLeftOutAndReplayTheSame) {
  struct Case {
    const char* name;
    int frames;
    int tapAt;       // -1: none
    int dtChangeAt;  // -1: none
    bool pauseLast;
  };
  const Case cases[] = {
      {"a tap amid quiet frames", 300, 125, -1, false},
      {"a new dt with no input", 200, -1, 77, false},
      {"a quiet stretch to the end", 250, 3, -1, false},
      {"input on the last frame", 130, 10, 90, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<RecordedFrame> frames;
    for (int i = 0; i < c.frames; ++i) {
      RecordedFrame f =
          frame(static_cast<uint64_t>(i), c.dtChangeAt >= 0 && i >= c.dtChangeAt ? 0.02 : 1.0 / 60.0);
      if (i == 0) f.input.screenWidth = 390, f.input.screenHeight = 844;
      if (i == c.tapAt) f.input.pointer.push_back({PointerEvent::Type::Down, {10, 20}});
      if (i == c.tapAt + 1) f.input.pointer.push_back({PointerEvent::Type::Up, {10, 20}});
      if (c.pauseLast && i == c.frames - 1) f.input.appPause = true;
      frames.push_back(f);
    }
    size_t listed = 0;
    const std::vector<RecordedFrame> replayed = recordAndReplay(frames, &listed);
    EXPECT_LT(listed, frames.size() / 4);
    ASSERT_EQ(replayed.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(replayed[i].index, frames[i].index);
      EXPECT_EQ(replayed[i].dt, frames[i].dt);
      ASSERT_EQ(replayed[i].input.pointer.size(), frames[i].input.pointer.size());
      EXPECT_EQ(replayed[i].input.appPause, frames[i].input.appPause);
    }
  }
}

TEST(InputRecording, DamagedTextNamesTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"down 1 2\n", "line 1: `down` before the first frame line"},
      {"frame 0 dt 0.1\nframe 0 dt 0.1\n", "line 2: frame numbers must rise"},
      {"frame 0 dt x\n", "line 1: expected `frame N dt SECONDS`"},
      {"frame 0 dt -1\n", "line 1: frame number or dt out of range"},
      {"frame 0 dt 0.1\ndown 1\n", "line 2: expected `down X Y`"},
      {"frame 0 dt 0.1\nmove 1 2 3\n", "line 2: expected `move X Y`"},
      {"frame 0 dt 0.1\nscreen 0 10\n", "line 2: expected `screen WIDTH HEIGHT`"},
      {"frame 0 dt 0.1\nback now\n", "line 2: `back` takes nothing after it"},
      {"frame 0 dt 0.1\nkey a\n", "line 2: expected `key C` (A-Z, 0-9)"},
      {"frame 0 dt 0.1\nkey AB\n", "line 2: expected `key C` (A-Z, 0-9)"},
      {"frame 0 dt 0.1\n\njump\n", "line 3: unknown item `jump`"},
      {"frame 0 dt 0.1\ndown nan 2\n", "line 2: expected `down X Y`"},
      {"frame 0 dt 0.1\naway\n", "line 2: expected `away SECONDS`"},
      {"frame 0 dt 0.1\naway -3\n", "line 2: expected `away SECONDS`"},
      {"frame 0 dt 0.1\naway 5 s\n", "line 2: expected `away SECONDS`"},
  };
  for (const Case& c : cases) {
    const ParsedRecording parsed = common::parseRecording(c.text);
    EXPECT_EQ(parsed.error, c.error) << c.text;
    EXPECT_TRUE(parsed.frames.empty()) << c.text;
  }
}

// Two frames are listed and four come out. Frames 1 and 2 are filled in with the step of frame 0,
// 0.02, and frame 3 brings its own 0.04.
TEST(InputReplay, FramesLeftOutKeepTheTimeStepAndHaveNoInput) {
  const ParsedRecording parsed = common::parseRecording(
      "frame 0 dt 0.02\nscreen 720 1280\n"
      "frame 3 dt 0.04\ndown 360 640\nresume\naway 12.5\n");
  ASSERT_EQ(parsed.error, "");
  common::InputReplay replay(parsed.frames);
  std::vector<RecordedFrame> out;
  while (!replay.finished()) out.push_back(replay.next(720, 1280));
  ASSERT_EQ(out.size(), 4u);
  for (uint64_t i = 0; i < 4; ++i) EXPECT_EQ(out[i].index, i);
  EXPECT_EQ(out[0].dt, 0.02);
  EXPECT_EQ(out[1].dt, 0.02);
  EXPECT_EQ(out[2].dt, 0.02);
  EXPECT_EQ(out[3].dt, 0.04);
  // A filled-in frame must not repeat the input of its neighbours, or one tap would be played
  // several times.
  EXPECT_TRUE(out[1].input.pointer.empty());
  ASSERT_EQ(out[3].input.pointer.size(), 1u);
  EXPECT_EQ(out[3].input.pointer[0].position, (engine::Vec2{360, 640}));
  EXPECT_EQ(out[0].input.screenWidth, 0);  // the replaying window reports its own size
  EXPECT_EQ(out[1].away, 0.0);
  // The time away belongs to the frame that lists it; the filled-in frame before it has 0.
  EXPECT_EQ(out[3].away, 12.5);
  EXPECT_TRUE(out[3].input.appResume);
}

TEST(InputReplay, TapsLandOnTheSameGamePointInAnotherWindow) {
  // Recorded on the reference screen; replayed in a half-size window and in a wide one.
  const ParsedRecording parsed =
      common::parseRecording("frame 0 dt 0.016\nscreen 720 1280\ndown 360 800\nup 0 0\n");
  ASSERT_EQ(parsed.error, "");
  {
    common::InputReplay replay(parsed.frames);
    // Half the recorded size in both directions, so 360, 800 becomes 180, 400 and the corner stays
    // at 0, 0.
    const RecordedFrame f = replay.next(360, 640);
    EXPECT_EQ(f.input.pointer[0].position, (engine::Vec2{180, 400}));
    EXPECT_EQ(f.input.pointer[1].position, (engine::Vec2{0, 0}));
  }
  {
    // A second replay from the same parsed frames, because the first has already handed out its
    // frame.
    common::InputReplay replay(parsed.frames);
    const RecordedFrame f = replay.next(1920, 1280);  // pillarboxed: the game is 720 wide at x 600
    // The height is unchanged, so the scale is 1 and only the side bar counts: (1920 - 720) / 2 =
    // 600, which moves x from 360 to 960 and from 0 to 600.
    EXPECT_EQ(f.input.pointer[0].position, (engine::Vec2{960, 800}));
    EXPECT_EQ(f.input.pointer[1].position, (engine::Vec2{600, 0}));
  }
}

}  // namespace
