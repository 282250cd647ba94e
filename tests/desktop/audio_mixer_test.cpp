/*
 * Drives the desktop mixer one buffer at a time and compares the frames it returns with frames
 * worked out by hand. Clips start as floats, are turned into 16-bit samples by clipOf, are handed
 * to play under a voice number, and come back as floats through mixFrames. Time passes in these
 * tests just by mixing, so a voice ends when enough frames have been asked for. The later tests
 * run the game's own recipes through the same path and check the 16-bit conversion by itself. The
 * expected values need a gain of 1, so tests that compare sounding frames set it first.
 */
#include "apps/desktop/audio_mixer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/pcm16_clip.h"

namespace {

// Clips are kept as 16-bit samples: a mixed frame is within a step of the float it was made from.
engine::Pcm16Clip clipOf(std::vector<float> samples, bool loop = false) {
  // The loop flag travels with the clip, but play takes a loop argument of its own, so tests pass
  // both.
  engine::SoundClip c;
  c.samples = std::move(samples);
  c.loop = loop;
  return engine::toPcm16(c);
}

// Compares frame by frame with a tolerance of one 16-bit step, about 0.00003. A difference in
// length fails at once, before any element is read.
MATCHER_P(FramesNear, expected, "") {
  if (arg.size() != expected.size()) return false;
  for (size_t i = 0; i < arg.size(); ++i) {
    // Written as a negated "<=" so that a NaN frame fails: comparisons with NaN are false, and a
    // plain ">" would let it through.
    if (!(std::fabs(arg[i] - expected[i]) <= 1.0f / 32767.0f)) {
      *result_listener << "frame " << i << " is " << arg[i] << ", not " << expected[i];
      return false;
    }
  }
  return true;
}

// The buffer starts at 99, far outside the range of sound, so a frame that mix leaves unwritten or
// merely adds to shows up as wrong. Silence has to be written as zeros.
std::vector<float> mixFrames(desktop::AudioMixer& mixer, size_t n) {
  std::vector<float> out(n, 99.0f);
  mixer.mix(out.data(), n);
  return out;
}

using Frames = std::vector<float>;

TEST(AudioMixer, OneShotPlaysOnceThenFallsSilentAndFrees) {
  desktop::AudioMixer mixer;
  mixer.setGain(1.0f);
  const engine::Pcm16Clip clip = clipOf({0.1f, 0.2f, 0.3f});
  mixer.play(7, &clip, false);
  // Five frames are asked of a three-sample clip, so the end falls inside the buffer and the last
  // two frames must be zero.
  EXPECT_THAT(mixFrames(mixer, 5), FramesNear(Frames{0.1f, 0.2f, 0.3f, 0, 0}));
  EXPECT_FALSE(mixer.isPlaying(7));
  EXPECT_THAT(mixFrames(mixer, 2), FramesNear(Frames{0, 0}));
}

TEST(AudioMixer, LoopWrapsAcrossBuffers) {
  desktop::AudioMixer mixer;
  mixer.setGain(1.0f);
  const engine::Pcm16Clip clip = clipOf({0.1f, 0.2f, 0.3f}, true);
  mixer.play(1, &clip, true);
  // Four frames use the three samples and wrap once, leaving the position at the second sample.
  // The next buffer must therefore start at 0.2, not at the start of the clip.
  EXPECT_THAT(mixFrames(mixer, 4), FramesNear(Frames{0.1f, 0.2f, 0.3f, 0.1f}));
  EXPECT_THAT(mixFrames(mixer, 4), FramesNear(Frames{0.2f, 0.3f, 0.1f, 0.2f}));
  EXPECT_TRUE(mixer.isPlaying(1));
  mixer.stop(1);
  EXPECT_THAT(mixFrames(mixer, 2), FramesNear(Frames{0, 0}));
}

TEST(AudioMixer, VoicesAddUpClampAndReplaceByNumber) {
  desktop::AudioMixer mixer;
  mixer.setGain(1.0f);
  const engine::Pcm16Clip loud = clipOf({0.9f, -0.9f, 0.5f});
  const engine::Pcm16Clip soft = clipOf({0.05f, 0.05f, 0.05f});
  mixer.play(1, &loud, false);
  mixer.play(2, &loud, false);
  // The sums are 1.8, -1.8 and 1.0, so the first two are clamped to full scale. These three frames
  // also use up both one-shots exactly.
  EXPECT_THAT(mixFrames(mixer, 3), FramesNear(Frames{1.0f, -1.0f, 1.0f}));
  mixer.play(3, &loud, false);
  mixer.play(3, &soft, false);  // same voice: the new clip replaces the old, from its start
  // One voice is left, which also shows that voices 1 and 2 were freed on their last sample,
  // without another mix to notice the end.
  EXPECT_EQ(mixer.activeVoices(), 1u);
  EXPECT_THAT(mixFrames(mixer, 1), FramesNear(Frames{0.05f}));
}

TEST(AudioMixer, ManyVoicesDropTheOldestOneShotFirst) {
  desktop::AudioMixer mixer;
  const engine::Pcm16Clip clip = clipOf(std::vector<float>(100, 0.01f));
  mixer.play(0, &clip, true);  // music keeps playing
  // With the loop on voice 0 this starts six voices more than kMaxVoices. Nothing is mixed in
  // between, so no clip ends by itself and places can come free just by dropping voices. Voice 1
  // is the oldest one-shot and has to go, although the loop is older still.
  for (uint32_t v = 1; v <= desktop::AudioMixer::kMaxVoices + 5; ++v) mixer.play(v, &clip, false);
  EXPECT_EQ(mixer.activeVoices(), desktop::AudioMixer::kMaxVoices);
  EXPECT_TRUE(mixer.isPlaying(0));
  EXPECT_FALSE(mixer.isPlaying(1));
  EXPECT_TRUE(mixer.isPlaying(desktop::AudioMixer::kMaxVoices + 5));
}

TEST(AudioMixer, MissingOrEmptyClipsStopTheVoice) {
  desktop::AudioMixer mixer;
  const engine::Pcm16Clip clip = clipOf({0.5f});
  const engine::Pcm16Clip empty = clipOf({});
  mixer.play(4, &clip, true);
  // Playing null on a busy voice silences the clip already there instead of leaving it running.
  mixer.play(4, nullptr, true);
  EXPECT_FALSE(mixer.isPlaying(4));
  // The voice is already stopped here, so this checks that an empty loop, which has no sample to
  // wrap to, does not start.
  mixer.play(4, &empty, true);
  EXPECT_FALSE(mixer.isPlaying(4));
  EXPECT_THAT(mixFrames(mixer, 2), FramesNear(Frames{0, 0}));
}

TEST(AudioMixer, KnowsWhetherAnyVoicePlaysAClip) {
  desktop::AudioMixer mixer;
  const engine::Pcm16Clip music = clipOf({0.1f, 0.2f}, true);
  const engine::Pcm16Clip other = clipOf({0.3f});
  EXPECT_FALSE(mixer.plays(&music));
  mixer.play(1, &music, true);
  mixer.play(2, &music, true);
  // Two voices share one clip. Stopping one must not make the clip count as unused while the other
  // still reads its samples.
  mixer.stop(1);
  EXPECT_TRUE(mixer.plays(&music)) << "still on voice 2";
  mixer.play(2, &other, false);
  EXPECT_FALSE(mixer.plays(&music));
  EXPECT_TRUE(mixer.plays(&other));
  EXPECT_FALSE(mixer.plays(nullptr));
}

}  // namespace

#include "game/content/sound_recipes.h"

namespace {

// What the desktop plays is each game clip as synthesized, to within one 16-bit step.
TEST(AudioMixer, GameClipsPlayBackAsSynthesized) {
  for (const engine::ClipRecipe& recipe : game::soundRecipes()) {
    SCOPED_TRACE(recipe.name);
    const engine::SoundClip made = engine::synthesize(recipe);
    const engine::Pcm16Clip kept = engine::toPcm16(made);
    EXPECT_EQ(kept.loop, recipe.loop);
    desktop::AudioMixer mixer;
    mixer.setGain(1.0f);
    // Played as a one-shot even when the recipe loops, so the argument to play must win over the
    // clip's own flag for the end to be reached.
    mixer.play(1, &kept, false);
    // One frame more than the clip holds, to see the silence after its last sample.
    const std::vector<float> played = mixFrames(mixer, made.samples.size() + 1);
    // Without this an empty clip would pass, since the loop below would leave worst at 0.
    ASSERT_FALSE(made.samples.empty());
    float worst = 0;
    for (size_t i = 0; i < made.samples.size(); ++i)
      worst = std::max(worst, std::fabs(played[i] - made.samples[i]));
    // Rounding to the nearest step is off by at most half a step, about 0.000015; the 1e-7 leaves
    // room for float arithmetic. A sample beyond full scale would be clamped and fail here.
    EXPECT_LE(worst, 0.5f / 32767.0f + 1e-7f);
    EXPECT_EQ(played.back(), 0.0f) << "a one-shot ends";
    EXPECT_FALSE(mixer.isPlaying(1));
  }
}

TEST(Pcm16Clip, SamplesAreRoundedAndClampedToFullScale) {
  struct Case {
    float in;
    int16_t out;
  };
  // The scale is 32767 both ways, so -1 gives -32767 and not -32768. Halves round away from zero:
  // 0.5 is 16383.5 steps and becomes 16384, while -0.25 is -8191.75 and becomes -8192. NaN has no
  // nearest step and becomes 0.
  for (const Case& c : {Case{0.0f, 0}, Case{1.0f, 32767}, Case{-1.0f, -32767}, Case{0.5f, 16384},
                        Case{-0.25f, -8192}, Case{1.0f / 32767.0f, 1}, Case{0.4f / 32767.0f, 0},
                        Case{3.0f, 32767}, Case{-7.5f, -32767}, Case{std::nanf(""), 0}}) {
    engine::SoundClip clip;
    clip.samples = {c.in};
    clip.loop = true;
    const engine::Pcm16Clip kept = engine::toPcm16(clip);
    ASSERT_EQ(kept.samples.size(), 1u);
    EXPECT_EQ(kept.samples[0], c.out) << c.in;
    EXPECT_TRUE(kept.loop);
  }
  EXPECT_TRUE(engine::toPcm16(engine::SoundClip{}).samples.empty());
}

}  // namespace
