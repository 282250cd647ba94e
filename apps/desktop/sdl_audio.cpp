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

// On the game's thread. Map entries stay put as others are added, so the voices' pointers hold;
// a clip is freed only with the device locked.
const engine::Pcm16Clip* SdlAudio::clip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return &it->second;
  const engine::ClipRecipe* recipe = bank_.recipe(name);
  if (recipe == nullptr) return nullptr;
  // The float samples live only while they are converted.
  return &clips_.emplace(name, engine::toPcm16(engine::synthesize(*recipe))).first->second;
}

void SdlAudio::play(uint32_t voice, const std::string& name, bool loop) {
  if (device_ == 0) return;
  // Silent long clips go first, so a new one is made where they were.
  SDL_LockAudioDevice(device_);
  mixer_.stop(voice);
  releaseSilentLongClips(name);
  SDL_UnlockAudioDevice(device_);
  const engine::Pcm16Clip* sound = clip(name);
  if (!sound && unknownClips_.insert(name).second) {
    std::fprintf(stderr, "pocket-clinic: no sound named \"%s\"\n", name.c_str());
  }
  SDL_LockAudioDevice(device_);
  mixer_.play(voice, sound, loop);
  SDL_UnlockAudioDevice(device_);
}

// A stopped long clip stays until the next play: the next scene's music is often the same.
void SdlAudio::stop(uint32_t voice) {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  mixer_.stop(voice);
  SDL_UnlockAudioDevice(device_);
}

// A paused device stops calling for samples: every voice stays where it was.
void SdlAudio::setPaused(bool paused) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

// With the device locked, so no voice can start on a clip while it is freed. keep: the clip about to
// play, kept if made.
void SdlAudio::releaseSilentLongClips(const std::string& keep) {
  for (auto it = clips_.begin(); it != clips_.end();) {
    if (it->first != keep && it->second.samples.size() >= kLongClipSamples && !mixer_.plays(&it->second)) {
      it = clips_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlAudio::fill(void* self, Uint8* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  audio->mixer_.mix(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float));
}

}  // namespace desktop
