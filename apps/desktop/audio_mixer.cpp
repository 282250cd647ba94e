#include "apps/desktop/audio_mixer.h"

#include <algorithm>

namespace desktop {

void AudioMixer::play(uint32_t voice, const engine::Pcm16Clip* clip, bool loop) {
  stop(voice);
  // An empty clip on a looping voice would keep mix() adding runs of zero samples without end.
  if (!clip || clip->samples.empty()) return;
  if (voices_.size() >= kMaxVoices) {
    // Full: the oldest one-shot makes room, else the oldest voice.
    auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
    voices_.erase(oldest != voices_.end() ? oldest : voices_.begin());
  }
  voices_.push_back({voice, &clip->samples, 0, loop});
}

void AudioMixer::stop(uint32_t voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool AudioMixer::isPlaying(uint32_t voice) const {
  return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

bool AudioMixer::plays(const engine::Pcm16Clip* clip) const {
  return clip != nullptr && std::any_of(voices_.begin(), voices_.end(),
                                        [clip](const Voice& v) { return v.samples == &clip->samples; });
}

void AudioMixer::mix(float* out, size_t frames) {
  std::fill(out, out + frames, 0.0f);
  for (Voice& v : voices_) {
    const std::vector<int16_t>& s = *v.samples;
    size_t written = 0;
    // Copies in runs up to the clip's end. A loop of 300 samples at position 200, asked for 256
    // frames, gives 100, wraps, gives 156 and stops at position 156.
    while (written < frames) {
      if (v.position >= s.size()) {
        if (!v.loop) break;
        v.position = 0;
      }
      const size_t run = std::min(frames - written, s.size() - v.position);
      for (size_t i = 0; i < run; ++i) out[written + i] += engine::pcm16ToFloat(s[v.position + i]);
      written += run;
      v.position += run;
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.samples->size(); });
  for (size_t i = 0; i < frames; ++i) out[i] = std::clamp(out[i] * gain_, -1.0f, 1.0f);
}

}  // namespace desktop
