#include "apps/desktop/audio_mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

engine::SoundClip clipOf(std::vector<float> samples, bool loop = false) {
  engine::SoundClip c;
  c.samples = std::move(samples);
  c.loop = loop;
  return c;
}

std::vector<float> mixFrames(desktop::AudioMixer& mixer, size_t n) {
  std::vector<float> out(n, 99.0f);
  mixer.mix(out.data(), n);
  return out;
}

TEST(AudioMixer, OneShotPlaysOnceThenFallsSilentAndFrees) {
  desktop::AudioMixer mixer;
  mixer.setGain(1.0f);
  const engine::SoundClip clip = clipOf({0.1f, 0.2f, 0.3f});
  mixer.play(7, &clip, false);
  EXPECT_EQ(mixFrames(mixer, 5), (std::vector<float>{0.1f, 0.2f, 0.3f, 0, 0}));
  EXPECT_FALSE(mixer.isPlaying(7));
  EXPECT_EQ(mixFrames(mixer, 2), (std::vector<float>{0, 0}));
}

TEST(AudioMixer, LoopWrapsAcrossBuffers) {
  desktop::AudioMixer mixer;
  mixer.setGain(1.0f);
  const engine::SoundClip clip = clipOf({0.1f, 0.2f, 0.3f}, true);
  mixer.play(1, &clip, true);
  EXPECT_EQ(mixFrames(mixer, 4), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.1f}));
  EXPECT_EQ(mixFrames(mixer, 4), (std::vector<float>{0.2f, 0.3f, 0.1f, 0.2f}));
  EXPECT_TRUE(mixer.isPlaying(1));
  mixer.stop(1);
  EXPECT_EQ(mixFrames(mixer, 2), (std::vector<float>{0, 0}));
}

TEST(AudioMixer, VoicesAddUpClampAndReplaceByNumber) {
  desktop::AudioMixer mixer;
  mixer.setGain(1.0f);
  const engine::SoundClip loud = clipOf({0.9f, -0.9f, 0.5f});
  const engine::SoundClip soft = clipOf({0.05f, 0.05f, 0.05f});
  mixer.play(1, &loud, false);
  mixer.play(2, &loud, false);
  EXPECT_EQ(mixFrames(mixer, 3), (std::vector<float>{1.0f, -1.0f, 1.0f}));
  mixer.play(3, &loud, false);
  mixer.play(3, &soft, false);  // same voice: the new clip replaces the old, from its start
  EXPECT_EQ(mixer.activeVoices(), 1u);
  EXPECT_EQ(mixFrames(mixer, 1), (std::vector<float>{0.05f}));
}

TEST(AudioMixer, ManyVoicesDropTheOldestOneShotFirst) {
  desktop::AudioMixer mixer;
  const engine::SoundClip clip = clipOf(std::vector<float>(100, 0.01f));
  mixer.play(0, &clip, true);  // music keeps playing
  for (uint32_t v = 1; v <= desktop::AudioMixer::kMaxVoices + 5; ++v) mixer.play(v, &clip, false);
  EXPECT_EQ(mixer.activeVoices(), desktop::AudioMixer::kMaxVoices);
  EXPECT_TRUE(mixer.isPlaying(0));
  EXPECT_FALSE(mixer.isPlaying(1));
  EXPECT_TRUE(mixer.isPlaying(desktop::AudioMixer::kMaxVoices + 5));
}

TEST(AudioMixer, MissingOrEmptyClipsStopTheVoice) {
  desktop::AudioMixer mixer;
  const engine::SoundClip clip = clipOf({0.5f});
  const engine::SoundClip empty = clipOf({});
  mixer.play(4, &clip, true);
  mixer.play(4, nullptr, true);
  EXPECT_FALSE(mixer.isPlaying(4));
  mixer.play(4, &empty, true);
  EXPECT_FALSE(mixer.isPlaying(4));
  EXPECT_EQ(mixFrames(mixer, 2), (std::vector<float>{0, 0}));
}

TEST(AudioMixer, KnowsWhetherAnyVoicePlaysAClip) {
  desktop::AudioMixer mixer;
  const engine::SoundClip music = clipOf({0.1f, 0.2f}, true);
  const engine::SoundClip other = clipOf({0.3f});
  EXPECT_FALSE(mixer.plays(&music));
  mixer.play(1, &music, true);
  mixer.play(2, &music, true);
  mixer.stop(1);
  EXPECT_TRUE(mixer.plays(&music)) << "still on voice 2";
  mixer.play(2, &other, false);
  EXPECT_FALSE(mixer.plays(&music));
  EXPECT_TRUE(mixer.plays(&other));
  EXPECT_FALSE(mixer.plays(nullptr));
}

}  // namespace
