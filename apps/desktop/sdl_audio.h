#pragma once
// The game's audio output through an SDL audio device, mono float at 44.1 kHz. Clips are made
// from the bank's recipes on first use and kept as 16-bit samples.
#include <SDL.h>

#include <map>
#include <set>
#include <string>

#include "apps/desktop/audio_mixer.h"
#include "engine/audio/pcm16_clip.h"
#include "engine/audio/sound_bank.h"
#include "engine/core/platform.h"

namespace desktop {

class SdlAudio : public engine::AudioOutput {
 public:
  explicit SdlAudio(const engine::SoundBank& bank) : bank_(bank) {}
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  ~SdlAudio() override;

  // Opens the default device; false when there is none (then every call is silent).
  bool open();
  [[nodiscard]] bool isOpen() const { return device_ != 0; }

  void play(uint32_t voice, const std::string& clip, bool loop) override;
  void stop(uint32_t voice) override;
  void setPaused(bool paused) override;

 private:
  static void fill(void* self, Uint8* stream, int bytes);
  const engine::Pcm16Clip* clip(const std::string& name);
  void releaseSilentLongClips(const std::string& keep);

  // Clips of a second or more (music, the siren) are freed when another clip is played and no voice
  // plays them, and made again, sample for sample, when next played; short ones stay.
  static constexpr size_t kLongClipSamples = engine::SoundBank::kSampleRate;

  const engine::SoundBank& bank_;
  AudioMixer mixer_;  // touched by the device's thread: lock the device around changes
  SDL_AudioDeviceID device_ = 0;
  std::set<std::string> unknownClips_;
  std::map<std::string, engine::Pcm16Clip> clips_;  // made and not yet freed
};

}  // namespace desktop
