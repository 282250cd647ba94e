#include "apps/desktop/sdl_audio.h"

#include <cstdio>

namespace desktop {

SdlAudio::~SdlAudio() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

bool SdlAudio::open() {
  SDL_AudioSpec want{};
  want.freq = engine::SoundBank::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SdlAudio::fill;
  want.userdata = this;
  SDL_AudioSpec got{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);  // SDL converts to what the device takes
  if (device_ == 0) return false;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::play(uint32_t voice, const std::string& clip, bool loop) {
  if (device_ == 0) return;
  const engine::SoundClip* sound = bank_.clip(clip);  // synthesized here, on the game's thread
  if (!sound && unknownClips_.insert(clip).second) {
    std::fprintf(stderr, "pocket-clinic: no sound named \"%s\"\n", clip.c_str());
  }
  SDL_LockAudioDevice(device_);
  mixer_.play(voice, sound, loop);
  if (sound != nullptr && sound->samples.size() >= kLongClipSamples) longClips_[clip] = sound;
  releaseSilentLongClips();
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::stop(uint32_t voice) {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  mixer_.stop(voice);
  releaseSilentLongClips();
  SDL_UnlockAudioDevice(device_);
}

// With the device locked, so no voice can start on a clip while it is freed.
void SdlAudio::releaseSilentLongClips() {
  for (auto it = longClips_.begin(); it != longClips_.end();) {
    if (mixer_.plays(it->second)) {
      ++it;
    } else {
      bank_.release(it->first);
      it = longClips_.erase(it);
    }
  }
}

void SdlAudio::fill(void* self, Uint8* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  audio->mixer_.mix(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float));
}

}  // namespace desktop
