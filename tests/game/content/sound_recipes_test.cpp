#include "game/content/sound_recipes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/sound_bank.h"

namespace {

using engine::SoundBank;

// Every clip the game plays: the scenes name some, the code plays the others by name ("wrong" at
// a wrong key, the tools' sounds in the ward, the theatre and the clinic, "done" when a stage or a
// tool is done).
const std::vector<std::string> kSceneClips{"click",   "keypress", "win",  "cutting", "spray",   "water",
                                           "bg_menu", "bg_game",  "pop",  "whoosh",  "siren",   "door",
                                           "heal",    "wrong",    "drop", "scrub",   "bandage", "ice",
                                           "sand",    "oxygen",   "xray", "trim",    "done",    "inject"};

// Root mean square, summed in double so that long clips lose little precision. Samples 0.5 and
// -0.5 give 0.5; an empty clip gives 0 instead of dividing by zero.
double rms(const std::vector<float>& samples) {
  double sum = 0;
  for (float v : samples) sum += static_cast<double>(v) * v;
  return samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
}

// The biggest jump between neighbouring samples: 0, 0.3, -0.2 gives 0.5. Fewer than two samples
// give 0.
float largestStep(const std::vector<float>& s) {
  float most = 0;
  for (size_t i = 1; i < s.size(); ++i) most = std::max(most, std::fabs(s[i] - s[i - 1]));
  return most;
}

// FNV-1a over the samples' bytes.
uint64_t checksum(const std::vector<float>& samples) {
  uint64_t h = 1469598103934665603ull;
  for (float v : samples) {
    unsigned char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    for (unsigned char b : bytes) {
      // Works on the bytes as they lie in memory, so a single changed bit in one sample shows, and
      // the results depend on the machine's byte order.
      h ^= b;
      h *= 1099511628211ull;
    }
  }
  return h;
}

TEST(SoundRecipes, EverySceneClipIsAudibleAndInRange) {
  SoundBank bank(game::soundRecipes());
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
    // Silence would pass the range checks above; this is what catches it.
    EXPECT_GT(rms(clip->samples), 0.01);
    EXPECT_NEAR(bank.clipDuration(name), clip->samples.size() / double(SoundBank::kSampleRate), 1e-9);
  }
  // Sorted copies are compared because order does not matter, while a missing, extra or repeated
  // name still fails.
  std::vector<std::string> listed = bank.clipNames();
  std::vector<std::string> wanted = kSceneClips;
  std::sort(listed.begin(), listed.end());
  std::sort(wanted.begin(), wanted.end());
  EXPECT_EQ(listed, wanted);
}

TEST(SoundRecipes, LoopsHaveTheirLengthAndNoSeam) {
  struct Case {
    const char* name;
    double minSeconds, maxSeconds;
  };
  SoundBank bank(game::soundRecipes());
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

TEST(SoundRecipes, OneShotsStartAndEndAtRest) {
  SoundBank bank(game::soundRecipes());
  for (const std::string& name : kSceneClips) {
    // The bank decides what is a loop. Loops may begin away from zero, as they are held to the
    // seam rule instead.
    if (bank.isLoop(name)) continue;
    SCOPED_TRACE(name);
    const engine::SoundClip* clip = bank.clip(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->loop);
    EXPECT_LT(std::fabs(clip->samples.front()), 0.01f);
    EXPECT_LT(std::fabs(clip->samples.back()), 0.01f);
  }
}

// The clips the game ships, sample for sample: a change to the synthesizer or a recipe that
// alters a sound shows here (update the table when the change is meant).
TEST(SoundRecipes, ClipsAreTheShippedSamples) {
  struct Shipped {
    const char* name;
    size_t samples;
    uint64_t checksum;
  };
  const Shipped shipped[] = {
      {"click", 1764, 0xf7c3772d6eff9f02ull},     {"keypress", 2646, 0x0a48a2120476c078ull},
      {"pop", 5292, 0x448ddd2c76183b36ull},       {"whoosh", 19845, 0x200d65536fa6a846ull},
      {"win", 57330, 0xe7abf3e04c22e696ull},      {"cutting", 26460, 0x27c7a2c611c5a3dfull},
      {"spray", 39690, 0x50ee19991413e293ull},    {"water", 88200, 0xa1cf52392f3bbe2aull},
      {"siren", 88200, 0xd200ffd56a2554bfull},    {"door", 26460, 0x4a0c454ec31ace18ull},
      {"heal", 44100, 0x44f07321890e6a83ull},     {"bg_menu", 352800, 0xec1739fbf23f225aull},
      {"bg_game", 352800, 0xa42b7addc3c08329ull},
  };
  SoundBank bank(game::soundRecipes());
  for (const Shipped& s : shipped) {
    SCOPED_TRACE(s.name);
    const engine::SoundClip* clip = bank.clip(s.name);
    ASSERT_NE(clip, nullptr);
    // Length and content are separate expectations, so a failure tells whether the clip changed
    // its length or only its samples.
    EXPECT_EQ(clip->samples.size(), s.samples);
    EXPECT_EQ(checksum(clip->samples), s.checksum);
  }
}

}  // namespace
