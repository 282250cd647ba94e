#include "apps/web/web_audio.h"

#include <emscripten.h>

#include <cstdio>

#include "apps/web/web_glue.h"
#include "engine/audio/sound_bank.h"
#include "game/content/sound_recipes.h"

namespace web {

void WebAudioOutput::play(uint32_t voice, const std::string& clip, bool loop) {
  if (!pocket_web_audio_has(clip.c_str())) {
    // A bank of its own, so the PCM leaves the wasm heap once the page holds a copy.
    const double started = emscripten_get_now();
    engine::SoundBank bank(game::soundRecipes());
    const engine::SoundClip* sound = bank.clip(clip);
    if (sound == nullptr || sound->samples.empty()) {
      std::fprintf(stderr, "Audio: no sound named \"%s\"\n", clip.c_str());
      return;
    }
    pocket_web_audio_upload(clip.c_str(), sound->samples.data(), sound->samples.size(),
                            engine::SoundBank::kSampleRate);
    std::printf("Audio: %s made in %.0f ms\n", clip.c_str(), emscripten_get_now() - started);
  }
  pocket_web_audio_play(voice, clip.c_str(), loop);
}

void WebAudioOutput::stop(uint32_t voice) {
  pocket_web_audio_stop(voice);
}

void WebAudioOutput::setPaused(bool paused) {
  pocket_web_audio_pause(paused);
}

}  // namespace web
