#pragma once
// The sound synthesizer: notes and noise bursts mixed into mono float PCM at 44.1 kHz, and a
// recipe (a length, a peak and a function that fills the samples) turned into a finished clip.
// Deterministic: the same recipe gives the same samples, bit for bit.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

constexpr int kSampleRate = 44100;

using SampleBuffer = std::vector<float>;

struct SoundClip {
  SampleBuffer samples;  // mono, within -1..1
  bool loop = false;     // made to repeat without a seam
};

// sin(2*pi*phase) for phase in [0, 1), within about 0.1 %.
[[nodiscard]] inline float fastSin(double phase) {
  double x = phase * 2.0;
  double sign = 1.0;
  if (x >= 1.0) {
    x -= 1.0;
    sign = -1.0;
  }
  double y = 4.0 * x * (1.0 - x);
  y = 0.225 * (y * y - y) + y;
  return static_cast<float>(sign * y);
}

// Deterministic white noise in -1..1 (xorshift).
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
  }
  double uniform(double lo, double hi) { return lo + (hi - lo) * (next() * 0.5 + 0.5); }

 private:
  uint32_t state_;
};

enum class Wave : uint8_t { Sine, Triangle, Square, Saw };

[[nodiscard]] float waveAt(Wave wave, double phase);
[[nodiscard]] double midiToHz(int note);
// The coefficient of a one-pole filter with this cut-off.
[[nodiscard]] float onePoleCoefficient(double cutoffHz);

struct Note {
  double start = 0;     // seconds
  double length = 0.1;  // gate, seconds; a short release follows
  double freq = 440;    // Hz
  float amp = 0.5f;
  Wave wave = Wave::Sine;
  double attack = 0.004;  // seconds
  double decay = 1e9;     // exponential time constant, seconds
  double release = 0.02;  // seconds
  double slideTo = 0;     // Hz reached at the end of the gate (0: none)
  double vibratoHz = 0;
  double vibratoDepth = 0;  // fraction of the frequency
};

// Adds a note to buf. With wrap, what rings past the end continues at the start (seamless loops).
void addNote(SampleBuffer& buf, const Note& n, bool wrap = false);

// A burst of filtered noise: highpass and lowpass cut-offs in Hz (0: off).
struct NoiseBurst {
  double start = 0;
  double length = 0.05;
  float amp = 0.5f;
  double attack = 0.001;
  double decay = 1e9;
  double highpass = 0;
  double lowpass = 0;
};

void addNoise(SampleBuffer& buf, const NoiseBurst& b, Noise& noise, bool wrap = false);

// Scales buf so its loudest sample is peak (clamped to -1..1); silence stays silence.
void normalize(SampleBuffer& buf, float peak);
// Fades the first and last two milliseconds so one-shots start and end at rest.
void fadeEdges(SampleBuffer& buf);

// How to make one clip: synth fills a zeroed buffer of the clip's length.
struct ClipRecipe {
  std::string name;
  double seconds = 0;
  bool loop = false;
  float peak = 0.5f;
  void (*synth)(SampleBuffer&) = nullptr;
};

[[nodiscard]] size_t sampleCount(const ClipRecipe& recipe);
// The finished clip: synthesized, faded at its edges unless it loops, normalized to its peak.
[[nodiscard]] SoundClip synthesize(const ClipRecipe& recipe);

}  // namespace engine
