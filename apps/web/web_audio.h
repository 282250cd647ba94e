#pragma once
// Audio output through Web Audio: each clip of the sound bank is synthesized on its
// first play and uploaded to the page, which keeps it; the wasm heap does not.
#include <string>

#include "engine/core/platform.h"

namespace web {

class WebAudioOutput : public engine::AudioOutput {
 public:
  void play(uint32_t voice, const std::string& clip, bool loop) override;
  void stop(uint32_t voice) override;
  void setPaused(bool paused) override;
};

}  // namespace web
