#pragma once
// Mixes the 16-bit clips playing on numbered voices into one mono float stream.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/pcm16_clip.h"

namespace desktop {

class AudioMixer {
 public:
  static constexpr size_t kMaxVoices = 32;

  // Starts clip on voice, replacing what the voice played. The clip must outlive its playing.
  void play(uint32_t voice, const engine::Pcm16Clip* clip, bool loop);
  void stop(uint32_t voice);
  void stopAll() { voices_.clear(); }
  // Overwrites out with the next frames of the mix, clamped to -1..1. Finished one-shots drop out.
  void mix(float* out, size_t frames);
  void setGain(float gain) { gain_ = gain; }
  [[nodiscard]] size_t activeVoices() const { return voices_.size(); }
  [[nodiscard]] bool isPlaying(uint32_t voice) const;
  // True while any voice plays clip.
  [[nodiscard]] bool plays(const engine::Pcm16Clip* clip) const;

 private:
  struct Voice {
    uint32_t id;
    const std::vector<int16_t>* samples;
    size_t position;
    bool loop;
  };
  std::vector<Voice> voices_;  // oldest first
  float gain_ = 0.8f;
};

}  // namespace desktop
