#include "game/content/sound_recipes.h"

#include <array>
#include <cmath>

namespace game {
namespace {

using engine::addNoise;
using engine::addNote;
using engine::fastSin;
using engine::midiToHz;
using engine::Noise;
using engine::onePoleCoefficient;
using engine::SampleBuffer;
using engine::Wave;
using engine::waveAt;

// Held as a double so that dividing a sample count by it gives fractional seconds instead of an
// integer.
constexpr double kRate = engine::kSampleRate;
constexpr double kPi = 3.14159265358979323846;

// A short tone gives the pitch and a 6 ms burst of high noise gives the attack. Both end well
// inside the 0.04 s clip.
void synthClick(SampleBuffer& b) {
  Noise noise(11);
  addNote(b,
          {.length = 0.025, .freq = 1800, .amp = 0.8f, .attack = 0.0005, .decay = 0.007, .release = 0.005});
  addNoise(b, {.length = 0.006, .amp = 0.4f, .decay = 0.002, .highpass = 3000}, noise);
}

// Built like the click, but duller: a square wave at half the pitch, with noise held between 1500
// and 6000 Hz.
void synthKeypress(SampleBuffer& b) {
  Noise noise(12);
  addNote(b, {.length = 0.04,
              .freq = 900,
              .amp = 0.5f,
              .wave = Wave::Square,
              .attack = 0.0005,
              .decay = 0.01,
              .release = 0.008});
  addNoise(b, {.length = 0.01, .amp = 0.5f, .decay = 0.003, .highpass = 1500, .lowpass = 6000}, noise);
}

// The upward slide makes the pop: 260 to 1100 Hz is a little over two octaves within 70 ms.
void synthPop(SampleBuffer& b) {
  addNote(b, {.length = 0.07,
              .freq = 260,
              .amp = 0.9f,
              .attack = 0.001,
              .decay = 0.035,
              .release = 0.03,
              .slideTo = 1100});
}

void synthWhoosh(SampleBuffer& b) {
  // Noise through a resonant band-pass whose centre sweeps up and back down.
  Noise noise(13);
  const size_t n = b.size();
  // Filter state carried from sample to sample; resetting it inside the loop would remove the
  // filtering.
  double low = 0, band = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(n);
    // t runs from 0 to just under 1, so the centre starts at 300 Hz, reaches 2900 halfway and
    // comes back to about 300.
    const double centre = 300.0 + 2600.0 * std::sin(kPi * t);
    // Converts the centre frequency into the step of a state-variable filter. It is recomputed for
    // each sample because the centre keeps moving.
    const double f = 2.0 * std::sin(kPi * centre / kRate);
    // Damping: a smaller value makes the resonance narrower and stronger.
    const double q = 0.35;
    const double input = noise.next();
    // The order is part of the filter: low uses the previous band, high uses the new low, and band
    // is updated last.
    low += f * band;
    const double high = input - low - q * band;
    band += f * high;
    // A squared sine is 0 at the start, 0.5 at a quarter and 1 in the middle, then falls back
    // towards 0, so the clip has no click at either end.
    const double env = std::pow(std::sin(kPi * t), 2.0);
    b[i] = static_cast<float>(band * env);
  }
}

void synthWin(SampleBuffer& b) {
  const std::array<int, 4> arpeggio{72, 76, 79, 84};
  for (size_t i = 0; i < arpeggio.size(); ++i) {
    // Notes begin 0.11 s apart but last 0.25 s, so each overlaps the next.
    addNote(b, {.start = 0.11 * i,
                .length = 0.25,
                .freq = midiToHz(arpeggio[i]),
                .amp = 0.5f,
                .wave = Wave::Triangle,
                .decay = 0.35,
                .release = 0.05});
  }
  // A closing chord that enters after the fourth arpeggio note has begun at 0.33 s. It runs to
  // 0.48 + 0.65 = 1.13 s, inside the 1.3 s clip.
  for (int note : {84, 88, 91}) {
    addNote(b, {.start = 0.48,
                .length = 0.65,
                .freq = midiToHz(note),
                .amp = 0.35f,
                .wave = Wave::Triangle,
                .decay = 0.45,
                .release = 0.12,
                .vibratoHz = 5.5,
                .vibratoDepth = 0.004});
  }
}

void synthCutting(SampleBuffer& b) {
  Noise noise(14);
  // Three equal cuts, each a noise burst followed by two quieter pings 4 ms and 50 ms later. They
  // share one generator, so the bursts are not copies of each other. The last ping ends at 0.52 s
  // of 0.6.
  for (double start : {0.0, 0.22, 0.44}) {
    addNoise(b, {.start = start, .length = 0.07, .amp = 0.9f, .decay = 0.015, .highpass = 2500}, noise);
    addNote(
        b,
        {.start = start + 0.004, .length = 0.05, .freq = 3300, .amp = 0.3f, .decay = 0.018, .release = 0.01});
    addNote(
        b,
        {.start = start + 0.05, .length = 0.03, .freq = 2100, .amp = 0.15f, .decay = 0.01, .release = 0.01});
  }
}

void synthSpray(SampleBuffer& b) {
  Noise noise(15);
  // Taken from the buffer, so the noise fills the clip even if its length in the table changes.
  const double seconds = b.size() / kRate;
  addNoise(b, {.length = seconds, .amp = 0.8f, .attack = 0.04, .highpass = 2200, .lowpass = 9000}, noise);
  // A soft tail.
  const size_t tail = static_cast<size_t>(0.25 * kRate);
  // Walks back from the last sample, which gets gain 0; the one half a tail earlier gets 0.5. The
  // second condition keeps the index from wrapping below zero in a buffer shorter than the tail.
  for (size_t i = 0; i < tail && i < b.size(); ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / tail;
}

void synthWater(SampleBuffer& b) {
  // A low rumble of filtered noise, cross-faded over the seam, with droplets wrapped around the loop.
  Noise noise(16);
  const size_t n = b.size();
  const size_t fade = static_cast<size_t>(0.25 * kRate);
  // Made longer than the clip by one fade: the extra samples are the natural continuation past the
  // loop's end.
  SampleBuffer bed(n + fade, 0.0f);
  const float lp = onePoleCoefficient(700.0);
  float a = 0, c = 0;
  for (size_t i = 0; i < bed.size(); ++i) {
    // Two low-pass stages in series, the second fed by the first, cut the highs more steeply than
    // one would.
    a += lp * (noise.next() - a);
    c += lp * (a - c);
    // The level swings between 0.6 and 1.0 in exactly two cycles per loop, so it is at the same
    // point on both sides of the seam.
    const double wobble = 0.8 + 0.2 * fastSin(std::fmod(static_cast<double>(i) * 2.0 / n, 1.0));
    bed[i] = static_cast<float>(c * wobble);
  }
  for (size_t i = 0; i < n; ++i) {
    float v = bed[i];
    if (i < fade) {
      const float k = static_cast<float>(i) / static_cast<float>(fade);
      // At i = 0 the output is bed[n], which directly follows the loop's last sample bed[n - 1],
      // so the jump back is not heard. Halfway through the fade both parts count equally, and
      // after it only bed[i] is left.
      v = bed[i] * k + bed[n + i] * (1.0f - k);
    }
    b[i] = v * 3.0f;
  }
  const double seconds = n / kRate;
  for (int i = 0; i < 14; ++i) {
    // Drawn from the generator that made the bed, so changing the bed's length also moves the
    // droplets. A start close to the end, such as 1.99 s of 2, runs past it, which is why these
    // notes wrap.
    const double start = noise.uniform(0.0, seconds);
    const double freq = noise.uniform(500.0, 900.0);
    addNote(b,
            {.start = start,
             .length = 0.03,
             .freq = freq,
             .amp = static_cast<float>(noise.uniform(0.1, 0.25)),
             .attack = 0.001,
             .decay = 0.02,
             .release = 0.01,
             .slideTo = freq * 2.2},
            true);
  }
}

void synthSiren(SampleBuffer& b) {
  // Two tones, high and low, each half a second, with a continuous phase.
  const size_t n = b.size();
  const size_t half = static_cast<size_t>(0.5 * kRate);
  double phase = 0, freq = 960;
  for (size_t i = 0; i < n; ++i) {
    // Integer division numbers the half seconds: 0.7 s falls in number 1, which is odd and gives
    // the lower tone.
    const double target = (i / half) % 2 == 0 ? 960.0 : 770.0;
    // Moves 0.4% of the remaining distance per sample. The first step from 960 towards 770 is 0.76
    // Hz, so the change is a quick glide and not a jump.
    freq += (target - freq) * 0.004;
    // Phase counts whole cycles, so doubling it adds a layer one octave up. The weights 0.7 and
    // 0.3 sum to 1.
    const float v = 0.7f * fastSin(phase) + 0.3f * waveAt(Wave::Triangle, std::fmod(phase * 2.0, 1.0));
    b[i] = v;
    // Adding up small steps keeps the wave continuous while freq changes; computing the phase from
    // time would make it jump. The next line keeps it between 0 and 1.
    phase += freq / kRate;
    phase -= std::floor(phase);
  }
  const size_t edge = static_cast<size_t>(0.06 * kRate);
  // Fades both ends at once over 60 ms, since the tone would otherwise start and stop abruptly.
  for (size_t i = 0; i < edge && i < n; ++i) {
    const float k = static_cast<float>(i) / edge;
    b[i] *= k;
    b[n - 1 - i] *= k;
  }
}

// Two events: a low thud sliding from 75 down to 45 Hz with muffled noise, then a short bright
// click at 0.34 s made of a square wave and high noise.
void synthDoor(SampleBuffer& b) {
  Noise noise(17);
  addNote(b, {.length = 0.18,
              .freq = 75,
              .amp = 0.9f,
              .attack = 0.002,
              .decay = 0.07,
              .release = 0.05,
              .slideTo = 45});
  addNoise(b, {.length = 0.05, .amp = 0.5f, .decay = 0.015, .lowpass = 900}, noise);
  addNote(b, {.start = 0.34,
              .length = 0.02,
              .freq = 1500,
              .amp = 0.3f,
              .wave = Wave::Square,
              .attack = 0.0005,
              .decay = 0.006,
              .release = 0.005});
  addNoise(b, {.start = 0.34, .length = 0.02, .amp = 0.3f, .decay = 0.005, .highpass = 2000}, noise);
}

// A short low double buzz: "no".
void synthWrong(SampleBuffer& b) {
  for (int i = 0; i < 2; ++i) {
    addNote(b, {.start = i * 0.13,
                .length = 0.1,
                .freq = 180,
                .amp = 0.6f,
                .wave = Wave::Square,
                .attack = 0.002,
                .decay = 0.06,
                .release = 0.02,
                .slideTo = 150});
  }
}

void synthHeal(SampleBuffer& b) {
  Noise noise(18);
  const std::array<int, 4> rise{79, 83, 86, 91};
  // Each note starts 0.09 s after the last and rings on beneath it. The second layer is an octave
  // higher at a quarter of the level.
  for (size_t i = 0; i < rise.size(); ++i) {
    const double f = midiToHz(rise[i]);
    addNote(b, {.start = 0.09 * i,
                .length = 0.45,
                .freq = f,
                .amp = 0.4f,
                .decay = 0.35,
                .release = 0.15,
                .vibratoHz = 6.0,
                .vibratoDepth = 0.006});
    addNote(b,
            {.start = 0.09 * i, .length = 0.3, .freq = f * 2.0, .amp = 0.1f, .decay = 0.2, .release = 0.1});
  }
  addNoise(b, {.start = 0.1, .length = 0.6, .amp = 0.08f, .attack = 0.2, .decay = 0.25, .highpass = 6000},
           noise);
}

// A thorn dropped in the tray: a small hollow knock.
void synthDrop(SampleBuffer& b) {
  Noise noise(20);
  addNote(b, {.length = 0.1,
              .freq = 520,
              .amp = 0.7f,
              .attack = 0.001,
              .decay = 0.04,
              .release = 0.03,
              .slideTo = 380});
  addNoise(b, {.length = 0.02, .amp = 0.3f, .decay = 0.006, .highpass = 1500}, noise);
}

// One brush stroke: a short swish of bristles.
void synthScrub(SampleBuffer& b) {
  Noise noise(21);
  addNoise(b, {.length = 0.12, .amp = 0.8f, .attack = 0.02, .decay = 0.06, .highpass = 1800, .lowpass = 7000},
           noise);
}

// A plaster pressed on: a quick tear of tape, then a pat.
void synthBandage(SampleBuffer& b) {
  Noise noise(22);
  addNoise(b, {.length = 0.16, .amp = 0.7f, .attack = 0.005, .decay = 0.1, .highpass = 900, .lowpass = 5000},
           noise);
  addNote(b, {.start = 0.18,
              .length = 0.08,
              .freq = 160,
              .amp = 0.6f,
              .attack = 0.002,
              .decay = 0.04,
              .release = 0.03});
}

// Ice cubes: three glassy clinks.
void synthIce(SampleBuffer& b) {
  const std::array<double, 3> freqs{2600, 3100, 2300};
  for (size_t i = 0; i < freqs.size(); ++i) {
    addNote(b, {.start = 0.07 * i,
                .length = 0.12,
                .freq = freqs[i],
                .amp = 0.4f,
                .wave = Wave::Triangle,
                .attack = 0.0005,
                .decay = 0.05,
                .release = 0.04});
  }
}

// A warm sand bag laid down: a soft low rustle.
void synthSand(SampleBuffer& b) {
  Noise noise(23);
  addNoise(b, {.length = 0.4, .amp = 0.8f, .attack = 0.05, .decay = 0.25, .highpass = 200, .lowpass = 1400},
           noise);
}

// Oxygen through the mask: a breathy hiss that swells and fades.
void synthOxygen(SampleBuffer& b) {
  Noise noise(24);
  const double seconds = b.size() / kRate;
  addNoise(b,
           {.length = seconds, .amp = 0.6f, .attack = 0.4, .decay = 0.6, .highpass = 3000, .lowpass = 10000},
           noise);
}

// The X-ray machine switching on: a mains hum that rises.
void synthXray(SampleBuffer& b) {
  const double seconds = b.size() / kRate;
  addNote(b, {.length = seconds,
              .freq = 100,
              .amp = 0.5f,
              .wave = Wave::Square,
              .attack = 0.1,
              .release = 0.2,
              .slideTo = 150});
  addNote(b, {.length = seconds, .freq = 200, .amp = 0.2f, .attack = 0.1, .release = 0.2, .slideTo = 300});
}

// The syringe's plunger pressed home: a soft hiss of the squirt that fades, then a small click.
void synthInject(SampleBuffer& b) {
  Noise noise(25);
  addNoise(b, {.length = 0.45, .amp = 0.5f, .attack = 0.04, .decay = 0.25, .highpass = 2500, .lowpass = 9000},
           noise);
  addNote(b, {.start = 0.48, .length = 0.03, .freq = 1400, .amp = 0.35f, .decay = 0.015, .release = 0.01});
}

// The hair trimmer: a buzzing motor.
void synthTrim(SampleBuffer& b) {
  const double seconds = b.size() / kRate;
  addNote(b, {.length = seconds,
              .freq = 140,
              .amp = 0.5f,
              .wave = Wave::Square,
              .attack = 0.03,
              .release = 0.1,
              .vibratoHz = 30,
              .vibratoDepth = 0.03});
}

// A stage or a tool done: two bright notes, a fifth apart.
void synthDone(SampleBuffer& b) {
  addNote(b, {.length = 0.14,
              .freq = midiToHz(84),
              .amp = 0.45f,
              .wave = Wave::Triangle,
              .decay = 0.1,
              .release = 0.04});
  addNote(b, {.start = 0.1,
              .length = 0.3,
              .freq = midiToHz(91),
              .amp = 0.45f,
              .wave = Wave::Triangle,
              .decay = 0.25,
              .release = 0.06});
}

// Music: 120 beats a minute, four bars of four beats, so exactly 8 seconds.
constexpr double kBeat = 0.5;

void synthMenuMusic(SampleBuffer& b) {
  struct Chord {
    int bass;
    std::array<int, 3> tones;
  };
  // One chord per bar: a bass note and three tones, as MIDI note numbers.
  const std::array<Chord, 4> bars{
      {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}}};
  // Indexes into a chord's three tones, one for each half beat, so entries must stay between 0 and
  // 2.
  const std::array<int, 8> pattern{0, 1, 2, 1, 0, 2, 1, 2};
  // One entry per beat, with 0 for a rest; 16 beats of 0.5 s fill the 8 seconds.
  const std::array<int, 16> melody{76, 0, 74, 72, 72, 0, 76, 79, 77, 0, 76, 72, 74, 0, 0, 0};
  for (size_t bar = 0; bar < bars.size(); ++bar) {
    const double barStart = bar * 4 * kBeat;
    for (int beat : {0, 2}) {
      addNote(b,
              {.start = barStart + beat * kBeat,
               .length = 0.85,
               .freq = midiToHz(bars[bar].bass),
               .amp = 0.35f,
               .wave = Wave::Triangle,
               .attack = 0.01,
               .decay = 0.7,
               .release = 0.1},
              true);
    }
    for (size_t step = 0; step < pattern.size(); ++step) {
      // Raised an octave above the written chord. In bar 1, step 2 picks tone 64, which becomes 76
      // and starts at 2 + 2 * 0.25 = 2.5 s.
      const int note = bars[bar].tones[pattern[step]] + 12;
      addNote(b,
              {.start = barStart + step * kBeat / 2,
               .length = 0.2,
               .freq = midiToHz(note),
               .amp = 0.16f,
               .attack = 0.003,
               .decay = 0.18,
               .release = 0.06},
              true);
    }
  }
  for (size_t i = 0; i < melody.size(); ++i) {
    // Rests must be skipped, because 0 is itself a valid note number and would be played as a very
    // low tone.
    if (melody[i] == 0) continue;
    addNote(b,
            {.start = i * kBeat,
             .length = 0.4,
             .freq = midiToHz(melody[i]),
             .amp = 0.14f,
             .wave = Wave::Triangle,
             .attack = 0.02,
             .decay = 0.6,
             .release = 0.08,
             .vibratoHz = 5.0,
             .vibratoDepth = 0.003},
            true);
  }
}

void synthGameMusic(SampleBuffer& b) {
  Noise noise(19);
  const std::array<int, 4> roots{45, 41, 48, 43};
  // One entry per half beat, with 0 for a rest: 32 * 0.25 s also makes 8 seconds, so the lead and
  // the four bars end together.
  const std::array<int, 32> lead{69, 0, 72, 0, 76, 74, 72, 0, 69, 0, 72, 0, 77, 76, 74, 0,
                                 72, 0, 76, 0, 79, 77, 76, 0, 74, 0, 71, 0, 74, 0,  0,  0};
  for (size_t bar = 0; bar < roots.size(); ++bar) {
    const double barStart = bar * 4 * kBeat;
    for (int eighth = 0; eighth < 8; ++eighth) {
      const double t = barStart + eighth * kBeat / 2;
      // The fourth and eighth notes of a bar jump up an octave: root 45 becomes 57 there.
      const int note = roots[bar] + (eighth % 4 == 3 ? 12 : 0);
      addNote(b,
              {.start = t,
               .length = 0.16,
               .freq = midiToHz(note),
               .amp = 0.3f,
               .wave = Wave::Triangle,
               .attack = 0.003,
               .decay = 0.15,
               .release = 0.04},
              true);
      // The same bass note again as a quiet square wave, which adds an edge to the softer
      // triangle.
      addNote(b,
              {.start = t,
               .length = 0.12,
               .freq = midiToHz(note),
               .amp = 0.05f,
               .wave = Wave::Square,
               .attack = 0.003,
               .decay = 0.08,
               .release = 0.03},
              true);
      // High noise ticks fall between the beats, on the odd half beats.
      if (eighth % 2 == 1) {
        addNoise(b, {.start = t, .length = 0.05, .amp = 0.25f, .decay = 0.015, .highpass = 7000}, noise,
                 true);
      }
    }
    // Drum hits on the first and third beats, made by a fast slide from 130 down to 48 Hz.
    for (int beat : {0, 2}) {
      addNote(b,
              {.start = barStart + beat * kBeat,
               .length = 0.12,
               .freq = 130,
               .amp = 0.6f,
               .attack = 0.001,
               .decay = 0.07,
               .release = 0.04,
               .slideTo = 48},
              true);
    }
    // A wider noise hit on the fourth beat, 1.5 s into each bar.
    addNoise(b,
             {.start = barStart + 3 * kBeat,
              .length = 0.12,
              .amp = 0.3f,
              .decay = 0.04,
              .highpass = 900,
              .lowpass = 5000},
             noise, true);
  }
  for (size_t i = 0; i < lead.size(); ++i) {
    if (lead[i] == 0) continue;
    addNote(b,
            {.start = i * kBeat / 2,
             .length = 0.18,
             .freq = midiToHz(lead[i]),
             .amp = 0.12f,
             .wave = Wave::Square,
             .attack = 0.004,
             .decay = 0.2,
             .release = 0.05},
            true);
    // Doubles the lead at the same pitch and level; the triangle decays more slowly, so the note
    // softens as it fades.
    addNote(b,
            {.start = i * kBeat / 2,
             .length = 0.2,
             .freq = midiToHz(lead[i]),
             .amp = 0.12f,
             .wave = Wave::Triangle,
             .attack = 0.004,
             .decay = 0.25,
             .release = 0.05},
            true);
  }
}

}  // namespace

const std::vector<engine::ClipRecipe>& soundRecipes() {
  // name, seconds, loop, peak, synth
  static const std::vector<engine::ClipRecipe> recipes{
      {"click", 0.04, false, 0.6f, synthClick},      {"keypress", 0.06, false, 0.5f, synthKeypress},
      {"pop", 0.12, false, 0.7f, synthPop},          {"whoosh", 0.45, false, 0.6f, synthWhoosh},
      {"win", 1.3, false, 0.7f, synthWin},           {"cutting", 0.6, false, 0.65f, synthCutting},
      {"spray", 0.9, false, 0.45f, synthSpray},      {"water", 2.0, true, 0.45f, synthWater},
      {"siren", 2.0, false, 0.45f, synthSiren},      {"door", 0.6, false, 0.7f, synthDoor},
      {"heal", 1.0, false, 0.6f, synthHeal},         {"bg_menu", 8.0, true, 0.45f, synthMenuMusic},
      {"bg_game", 8.0, true, 0.45f, synthGameMusic}, {"wrong", 0.26, false, 0.5f, synthWrong},
      {"drop", 0.12, false, 0.6f, synthDrop},        {"scrub", 0.14, false, 0.4f, synthScrub},
      {"bandage", 0.28, false, 0.55f, synthBandage}, {"ice", 0.3, false, 0.45f, synthIce},
      {"sand", 0.45, false, 0.5f, synthSand},        {"oxygen", 1.5, false, 0.4f, synthOxygen},
      {"xray", 1.5, false, 0.35f, synthXray},        {"trim", 1.0, false, 0.35f, synthTrim},
      {"done", 0.42, false, 0.5f, synthDone},        {"inject", 0.55, false, 0.45f, synthInject},
  };
  return recipes;
}

}  // namespace game
