/*
 * Converts a float clip to 16-bit samples, rounding to the nearest step: 0.5 becomes 16384 and -1
 * becomes -32767.
 */
#include "engine/audio/pcm16_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

Pcm16Clip toPcm16(const SoundClip& clip) {
  Pcm16Clip out;
  out.loop = clip.loop;
  out.samples.resize(clip.samples.size());
  std::transform(clip.samples.begin(), clip.samples.end(), out.samples.begin(), [](float v) {
    // NaN and infinities become silence first, since clamp would pass NaN on to lround.
    const float scaled = std::clamp(std::isfinite(v) ? v : 0.0f, -1.0f, 1.0f) * 32767.0f;
    return static_cast<int16_t>(std::lround(scaled));
  });
  return out;
}

}  // namespace engine
