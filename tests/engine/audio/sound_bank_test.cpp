#include "engine/audio/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::SoundBank;

// The names the scenes play.
const std::vector<std::string> kSceneClips{"click", "keypress", "win",     "cutting", "spray",
                                           "water", "bg_menu",  "bg_game", "pop",     "whoosh",
                                           "siren", "door",     "heal"};

double rms(const std::vector<float>& samples) {
  double sum = 0;
  for (float v : samples) sum += static_cast<double>(v) * v;
  return samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
}

float largestStep(const std::vector<float>& s) {
  float most = 0;
  for (size_t i = 1; i < s.size(); ++i) most = std::max(most, std::fabs(s[i] - s[i - 1]));
  return most;
}

TEST(SoundBank, EverySceneClipIsAudibleAndInRange) {
  SoundBank bank;
  for (const std::string& name : kSceneClips) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(bank.hasClip(name));
    const engine::SoundClip* clip = bank.clip(name);
    ASSERT_NE(clip, nullptr);
    ASSERT_FALSE(clip->samples.empty());
    for (float v : clip->samples) {
      ASSERT_TRUE(std::isfinite(v));
      ASSERT_LE(std::fabs(v), 1.0f);
    }
    EXPECT_GT(rms(clip->samples), 0.01);
    EXPECT_NEAR(bank.clipDuration(name), clip->samples.size() / double(SoundBank::kSampleRate), 1e-9);
  }
  std::vector<std::string> listed = bank.clipNames();
  std::vector<std::string> wanted = kSceneClips;
  std::sort(listed.begin(), listed.end());
  std::sort(wanted.begin(), wanted.end());
  EXPECT_EQ(listed, wanted);
}

TEST(SoundBank, LoopsHaveTheirLengthAndNoSeam) {
  struct Case {
    const char* name;
    double minSeconds, maxSeconds;
  };
  SoundBank bank;
  for (const Case& c : {Case{"water", 1.0, 4.0}, Case{"bg_menu", 7.9, 8.1}, Case{"bg_game", 7.9, 8.1}}) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(bank.isLoop(c.name));
    EXPECT_GE(bank.clipDuration(c.name), c.minSeconds);
    EXPECT_LE(bank.clipDuration(c.name), c.maxSeconds);
    const engine::SoundClip* clip = bank.clip(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->loop);
    // Going from the last sample back to the first is no bigger a step than the clip makes anyway.
    const float seam = std::fabs(clip->samples.front() - clip->samples.back());
    EXPECT_LE(seam, largestStep(clip->samples));
  }
}

TEST(SoundBank, OneShotsStartAndEndAtRest) {
  SoundBank bank;
  for (const std::string& name : kSceneClips) {
    if (bank.isLoop(name)) continue;
    SCOPED_TRACE(name);
    const engine::SoundClip* clip = bank.clip(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->loop);
    EXPECT_LT(std::fabs(clip->samples.front()), 0.01f);
    EXPECT_LT(std::fabs(clip->samples.back()), 0.01f);
  }
}

TEST(SoundBank, SynthesisIsDeterministicAndCached) {
  SoundBank a, b;
  a.synthesizeAll();
  for (const std::string& name : kSceneClips) {
    const engine::SoundClip* first = a.clip(name);
    EXPECT_EQ(first, a.clip(name)) << name;  // same storage on the second ask
    EXPECT_EQ(first->samples, b.clip(name)->samples) << name;
  }
}

TEST(SoundBank, UnknownNamesAreRefused) {
  SoundBank bank;
  for (const char* name : {"", "Click", "bg_menu ", "nope"}) {
    EXPECT_FALSE(bank.hasClip(name)) << name;
    EXPECT_EQ(bank.clip(name), nullptr) << name;
    EXPECT_EQ(bank.clipDuration(name), 0.0) << name;
    EXPECT_FALSE(bank.isLoop(name)) << name;
  }
}

}  // namespace
