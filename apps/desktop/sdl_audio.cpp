#include "apps/desktop/sdl_audio.h"

#include <algorithm>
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
  releaseUnplayedLoop(voice);
  if (loop && sound != nullptr) loops_[voice] = {clip, sound};
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::stop(uint32_t voice) {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  mixer_.stop(voice);
  releaseUnplayedLoop(voice);
  SDL_UnlockAudioDevice(device_);
}

// With the device locked. One-shots are small and stay; an 8 s music loop is 1.4 MB.
void SdlAudio::releaseUnplayedLoop(uint32_t voice) {
  auto it = loops_.find(voice);
  if (it == loops_.end()) return;
  const Loop ended = it->second;
  loops_.erase(it);
  const bool kept = std::any_of(loops_.begin(), loops_.end(), [&](const auto& l) { return l.second.clip == ended.clip; });
  if (!kept && !mixer_.plays(ended.sound)) bank_.release(ended.clip);
}

void SdlAudio::fill(void* self, Uint8* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  audio->mixer_.mix(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float));
}

}  // namespace desktop
