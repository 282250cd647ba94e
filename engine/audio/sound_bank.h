#pragma once
// The game's sounds, synthesized on first use: mono float PCM at 44.1 kHz.
// Front ends (desktop, web) look clips up by the names the scenes use.
#include <map>
#include <string>
#include <vector>

namespace engine {

struct SoundClip {
  std::vector<float> samples;  // mono, within -1..1
  bool loop = false;           // made to repeat without a seam
};

class SoundBank {
 public:
  static constexpr int kSampleRate = 44100;

  SoundBank() = default;
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  [[nodiscard]] bool hasClip(const std::string& name) const;
  // Seconds; 0 for an unknown name. Known without synthesizing the clip.
  [[nodiscard]] double clipDuration(const std::string& name) const;
  [[nodiscard]] bool isLoop(const std::string& name) const;
  [[nodiscard]] std::vector<std::string> clipNames() const;

  // The clip, synthesized the first time it is asked for; null for an unknown name.
  // The pointer stays valid for the bank's lifetime.
  [[nodiscard]] const SoundClip* clip(const std::string& name);
  void synthesizeAll();

 private:
  std::map<std::string, SoundClip> clips_;
};

}  // namespace engine
