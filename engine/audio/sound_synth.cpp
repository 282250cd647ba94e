/*
 * Builds clips by adding notes and filtered noise into a shared float buffer. synthesize sizes and
 * zeroes the buffer, lets the recipe's function fill it, fades the edges of one-shots and scales
 * the result to its peak. Because sounds are summed, the buffer may exceed 1 until that last step.
 * Oscillator phase is counted in cycles from 0 to 1, not in radians.
 */
#include "engine/audio/sound_synth.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kRate = kSampleRate;
constexpr double kPi = 3.14159265358979323846;

// The wave is a template argument, so it is chosen once per note instead of once per sample in
// renderNote.
template <Wave wave>
float waveAtT(double phase) {
  if constexpr (wave == Wave::Sine) return fastSin(phase);
  if constexpr (wave == Wave::Triangle)
    return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
  if constexpr (wave == Wave::Square) return phase < 0.5 ? 1.0f : -1.0f;
  if constexpr (wave == Wave::Saw) return static_cast<float>(2.0 * phase - 1.0);
  return 0.0f;
}

template <Wave wave>
void renderNote(SampleBuffer& buf, const Note& n, bool wrap) {
  const size_t total = buf.size();
  if (total == 0) return;
  const size_t first = static_cast<size_t>(n.start * kRate);
  const size_t gate = static_cast<size_t>(n.length * kRate);
  // The release is added after the gate, so a note lasts longer than its length.
  const size_t count = gate + static_cast<size_t>(n.release * kRate);
  const size_t attack = std::max<size_t>(1, static_cast<size_t>(n.attack * kRate));
  // A factor per sample that brings the level to 1/e after n.decay seconds. With the default of
  // 1e9 it rounds to exactly 1 as a float, so the note does not decay.
  const float decayMul = static_cast<float>(std::exp(-1.0 / (n.decay * kRate)));
  // The gate-th root of the frequency ratio: sliding from 440 to 880 Hz over 4410 samples
  // multiplies the step by 2^(1/4410) each time, doubling it by the end of the gate.
  const double slideMul = n.slideTo > 0 && gate > 0 ? std::pow(n.slideTo / n.freq, 1.0 / gate) : 1.0;
  const float releaseStep = count > gate ? 1.0f / static_cast<float>(count - gate) : 0.0f;
  const double vibStep = n.vibratoHz / kRate;
  double step = n.freq / kRate;
  double phase = 0;
  double vibPhase = 0;
  float env = n.amp;
  float release = 1.0f;
  size_t index = first % total;
  if (first >= total && !wrap) return;
  for (size_t i = 0; i < count; ++i, ++index) {
    if (index >= total) {
      if (!wrap) break;
      index = 0;
    }
    float level = env * release;
    // The ramp starts at 0, so the first sample is silent. attack is at least 1, which keeps the
    // division valid.
    if (i < attack) level *= static_cast<float>(i) / static_cast<float>(attack);
    buf[index] += level * waveAtT<wave>(phase);
    double advance = step;
    if (n.vibratoDepth > 0) {
      advance *= 1.0 + n.vibratoDepth * fastSin(vibPhase);
      vibPhase += vibStep;
      if (vibPhase >= 1.0) vibPhase -= 1.0;
    }
    phase += advance;
    // One subtraction is enough while a step stays below a full cycle; fastSin needs a phase under
    // 1.
    if (phase >= 1.0) phase -= 1.0;
    env *= decayMul;
    // During the gate the pitch slides; afterwards it holds its last value while the release falls
    // in a straight line towards 0.
    if (i < gate) {
      step *= slideMul;
    } else {
      release -= releaseStep;
    }
  }
}

}  // namespace

float waveAt(Wave wave, double phase) {
  switch (wave) {
    case Wave::Sine:
      return fastSin(phase);
    case Wave::Triangle:
      return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    case Wave::Square:
      return phase < 0.5 ? 1.0f : -1.0f;
    case Wave::Saw:
      return static_cast<float>(2.0 * phase - 1.0);
  }
  return 0.0f;
}

double midiToHz(int note) {
  // Note 69 is 440 Hz and each 12 notes double it, so 81 gives 880.
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

float onePoleCoefficient(double cutoffHz) {
  return static_cast<float>(1.0 - std::exp(-2.0 * kPi * cutoffHz / kRate));
}

void addNote(SampleBuffer& buf, const Note& n, bool wrap) {
  switch (n.wave) {
    case Wave::Sine:
      return renderNote<Wave::Sine>(buf, n, wrap);
    case Wave::Triangle:
      return renderNote<Wave::Triangle>(buf, n, wrap);
    case Wave::Square:
      return renderNote<Wave::Square>(buf, n, wrap);
    case Wave::Saw:
      return renderNote<Wave::Saw>(buf, n, wrap);
  }
}

void addNoise(SampleBuffer& buf, const NoiseBurst& b, Noise& noise, bool wrap) {
  const size_t total = buf.size();
  if (total == 0) return;
  const size_t first = static_cast<size_t>(b.start * kRate);
  const size_t count = static_cast<size_t>(b.length * kRate);
  // Unused filters pass the signal through: with 0 the low part stays 0 and nothing is subtracted,
  // and with 1 the smoothed value equals the input.
  const float hp = b.highpass > 0 ? onePoleCoefficient(b.highpass) : 0.0f;
  const float lp = b.lowpass > 0 ? onePoleCoefficient(b.lowpass) : 1.0f;
  const double decayMul = std::exp(-1.0 / (b.decay * kRate));
  // The last 64 samples ramp down to avoid a click; a burst of 64 or fewer ramps over its whole
  // length.
  const size_t releaseStart = count > 64 ? count - 64 : 0;
  float low = 0, smooth = 0;
  double env = 1.0;
  for (size_t i = 0; i < count; ++i) {
    size_t index = first + i;
    if (index >= total) {
      if (!wrap) break;
      index %= total;
    }
    const double t = i / kRate;
    // With an attack of 0 the test fails at once, so there is no division by zero.
    double level = t < b.attack ? t / b.attack : 1.0;
    if (i >= releaseStart)
      level *= static_cast<double>(count - i) / static_cast<double>(count - releaseStart);
    // The generator belongs to the caller and moves on with each sample, so reordering bursts that
    // share it changes their sound.
    float v = noise.next();
    low += hp * (v - low);
    v -= low;  // highpass: the input less its low part
    smooth += lp * (v - smooth);
    buf[index] += static_cast<float>(b.amp * level * env) * smooth;
    env *= decayMul;
  }
}

void normalize(SampleBuffer& buf, float peak) {
  float most = 0;
  for (float v : buf) most = std::max(most, std::fabs(v));
  // Silence would otherwise divide by zero.
  if (most <= 0) return;
  const float gain = peak / most;
  for (float& v : buf) v = std::clamp(v * gain, -1.0f, 1.0f);
}

void fadeEdges(SampleBuffer& buf) {
  // 88 samples are about 2 ms. Taking at most half the buffer keeps the two fades from overlapping
  // in a very short clip.
  const size_t n = std::min<size_t>(buf.size() / 2, 88);
  for (size_t i = 0; i < n; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(n);
    buf[i] *= k;
    buf[buf.size() - 1 - i] *= k;
  }
}

size_t sampleCount(const ClipRecipe& recipe) {
  // Rounded, so a product just below a whole number does not lose a sample.
  return recipe.seconds > 0 ? static_cast<size_t>(std::lround(recipe.seconds * kRate)) : 0;
}

SoundClip synthesize(const ClipRecipe& recipe) {
  SoundClip made;
  made.loop = recipe.loop;
  made.samples.assign(sampleCount(recipe), 0.0f);
  if (recipe.synth != nullptr) recipe.synth(made.samples);
  // Fading comes before normalizing so that the peak is measured on the faded samples; the other
  // way round, a clip loudest at its edge would end up below its peak.
  if (!recipe.loop) fadeEdges(made.samples);
  normalize(made.samples, recipe.peak);
  return made;
}

}  // namespace engine
