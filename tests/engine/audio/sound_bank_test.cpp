/*
 * Checks the bank that makes sound clips from recipes. A recipe gives a name, a length in seconds,
 * a loop flag, a peak and a function that writes samples into a buffer; the bank runs the function
 * when the clip is first needed, scales the result to the peak and keeps it. Length, loop flag and
 * recipe can be asked for without making the clip. Adding a recipe under a known name or releasing
 * a clip drops the kept samples, and the next request makes them again.
 */
#include "engine/audio/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::ClipRecipe;
using engine::SampleBuffer;
using engine::SoundBank;

void tone(SampleBuffer& b) {
  // The amplitude of 0.3 is below the recipe's peak of 0.6, so the clip has to be scaled up to
  // pass.
  engine::addNote(b, {.length = 0.2, .freq = 440, .amp = 0.3f, .release = 0.05});
}

void hiss(SampleBuffer& b) {
  // The noise source is made anew from the same number on each call, which makes the hiss
  // repeatable. One shared between calls would go on where it stopped and give other samples.
  engine::Noise noise(7);
  // One second of noise for a clip of half a second: what does not fit is cut off, since no
  // wrapping is asked for.
  engine::addNoise(b, {.length = 1.0, .amp = 0.5f, .highpass = 2000}, noise);
}

// A note that rings past the end of the buffer, wrapped to its start.
void ring(SampleBuffer& b) {
  // The note starts at 0.4 and lasts 0.3, so it ends at 0.7, 0.2 seconds past the end of the
  // 0.5-second loop. The last argument asks for that tail to be added at the start.
  engine::addNote(b, {.start = 0.4, .length = 0.3, .freq = 220, .amp = 0.8f, .release = 0.05}, true);
}

void silence(SampleBuffer&) {}

std::vector<ClipRecipe> recipes() {
  return {{"tone", 0.25, false, 0.6f, tone},
          {"hiss", 0.5, false, 0.4f, hiss},
          {"ring", 0.5, true, 0.5f, ring},
          {"quiet", 0.1, false, 0.5f, silence}};
}

// The largest distance from zero on either side; an empty list gives 0.
float peakOf(const std::vector<float>& s) {
  float most = 0;
  for (float v : s) most = std::max(most, std::fabs(v));
  return most;
}

TEST(SoundBank, ClipsHaveTheirRecipesLengthPeakAndEdges) {
  SoundBank bank(recipes());
  struct Case {
    const char* name;
    size_t samples;
    float peak;
    bool loop;
  };
  // Sample counts are length times rate: 0.25 seconds at 44100 is 11025. The quiet clip is left
  // out, because its peak stays 0 whatever the recipe asks for.
  for (const Case& c : {Case{"tone", 11025, 0.6f, false}, Case{"hiss", 22050, 0.4f, false},
                        Case{"ring", 22050, 0.5f, true}}) {
    SCOPED_TRACE(c.name);
    // Asked before the clip is made, so the length must come from the recipe.
    EXPECT_NEAR(bank.clipDuration(c.name), c.samples / double(SoundBank::kSampleRate), 1e-12);
    EXPECT_EQ(bank.isLoop(c.name), c.loop);
    const engine::SoundClip* clip = bank.clip(c.name);
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->samples.size(), c.samples);
    EXPECT_EQ(clip->loop, c.loop);
    EXPECT_FLOAT_EQ(peakOf(clip->samples), c.peak);
    if (!c.loop) {
      // One-shots are faded to rest at both ends.
      EXPECT_EQ(clip->samples.front(), 0.0f);
      EXPECT_LT(std::fabs(clip->samples.back()), 0.01f);
    }
  }
  // The wrapped note sounds at the start of the loop, where it began nothing.
  const engine::SoundClip* ring = bank.clip("ring");
  // The first 4000 samples are about 0.09 seconds, long before the note's own start at 0.4, so
  // sound here can come only from the wrapped tail.
  EXPECT_GT(peakOf({ring->samples.begin(), ring->samples.begin() + 4000}), 0.1f);
  // A recipe that makes silence stays silent (no division by a zero peak).
  const engine::SoundClip* quiet = bank.clip("quiet");
  ASSERT_NE(quiet, nullptr);
  EXPECT_EQ(peakOf(quiet->samples), 0.0f);
}

TEST(SoundBank, SynthesisIsDeterministicAndCached) {
  SoundBank a(recipes()), b(recipes());
  // One bank makes its clips in one go and the other on request, so the samples may not depend on
  // when or in what order they are made.
  a.synthesizeAll();
  for (const std::string& name : a.clipNames()) {
    const engine::SoundClip* first = a.clip(name);
    EXPECT_EQ(first, a.clip(name)) << name;  // same storage on the second ask
    EXPECT_EQ(first->samples, b.clip(name)->samples) << name;
  }
}

TEST(SoundBank, AddingReplacesARecipeOfTheSameName) {
  SoundBank bank(recipes());
  const size_t before = bank.clipNames().size();
  // Makes the old clip first, so that the replacement has kept samples to get rid of. If they
  // stayed, the count below would still be 11025 and not 22050.
  ASSERT_EQ(bank.clip("tone")->samples.size(), 11025u);
  bank.add({"tone", 0.5, true, 0.9f, tone});
  EXPECT_EQ(bank.clipNames().size(), before);
  EXPECT_TRUE(bank.isLoop("tone"));
  EXPECT_EQ(bank.clip("tone")->samples.size(), 22050u);
  EXPECT_FLOAT_EQ(peakOf(bank.clip("tone")->samples), 0.9f);
  bank.add({"new", 0.1, false, 0.5f, tone});
  EXPECT_EQ(bank.clipNames().size(), before + 1);
}

TEST(SoundBank, UnknownNamesAreRefused) {
  SoundBank bank(recipes());
  SoundBank empty;
  // Names must match exactly: a capital letter or a trailing blank makes another name. Each query
  // has a harmless answer for an unknown name, so callers can ask without checking first.
  for (const char* name : {"", "Tone", "tone ", "nope"}) {
    EXPECT_FALSE(bank.hasClip(name)) << name;
    EXPECT_EQ(bank.clip(name), nullptr) << name;
    EXPECT_EQ(bank.clipDuration(name), 0.0) << name;
    EXPECT_FALSE(bank.isLoop(name)) << name;
    EXPECT_EQ(bank.recipe(name), nullptr) << name;
  }
  ASSERT_NE(bank.recipe("ring"), nullptr);
  EXPECT_EQ(bank.recipe("ring")->name, "ring");
  EXPECT_TRUE(bank.recipe("ring")->loop);
  EXPECT_FALSE(empty.hasClip("tone"));
  EXPECT_TRUE(empty.clipNames().empty());
}

}  // namespace

namespace {

TEST(SoundBank, AReleasedClipIsMadeAgainSampleForSample) {
  SoundBank bank(recipes());
  // The answer tells whether samples were really dropped, so a known clip that has not been made
  // gives false, like an unknown name.
  EXPECT_FALSE(bank.release("ring")) << "not made yet";
  // A copy, not a pointer, because the clip's samples are given up by the release on the next
  // line.
  const std::vector<float> first = bank.clip("ring")->samples;
  EXPECT_TRUE(bank.release("ring"));
  EXPECT_TRUE(bank.hasClip("ring")) << "the recipe stays";
  // Asking again runs the recipe afresh. The exact match matters, since a clip may be released and
  // remade without the listener noticing.
  const engine::SoundClip* again = bank.clip("ring");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->samples, first);
  EXPECT_FALSE(bank.release("nothing"));
}

}  // namespace
