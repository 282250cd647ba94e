#pragma once
// A finished clip kept as 16-bit samples: half the memory of the synthesizer's floats, each
// within half a step (1/65534) of them. Front ends that hold clips for a while keep these.
#include <cstdint>
#include <vector>

#include "engine/audio/sound_synth.h"

namespace engine {

struct Pcm16Clip {
  std::vector<int16_t> samples;  // mono, full scale 32767
  bool loop = false;
};

[[nodiscard]] Pcm16Clip toPcm16(const SoundClip& clip);

// One sample back in -1..1.
[[nodiscard]] inline float pcm16ToFloat(int16_t s) {
  return static_cast<float>(s) * (1.0f / 32767.0f);
}

}  // namespace engine
