#pragma once
// A game's sounds by name, each made from its recipe on first use (see sound_synth.h).
// The game fills the bank with its recipes; front ends look clips up by the names the scenes use.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/clip_library.h"
#include "engine/audio/sound_synth.h"

namespace engine {

class SoundBank : public ClipLibrary {
 public:
  static constexpr int kSampleRate = engine::kSampleRate;

  SoundBank() = default;
  explicit SoundBank(std::vector<ClipRecipe> recipes) : recipes_(std::move(recipes)) {}
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // Adds a recipe, replacing one of the same name (and its clip, if already made).
  void add(ClipRecipe recipe);

  [[nodiscard]] bool hasClip(const std::string& name) const override;
  // Seconds; 0 for an unknown name. Known without synthesizing the clip.
  [[nodiscard]] double clipDuration(const std::string& name) const override;
  [[nodiscard]] bool isLoop(const std::string& name) const;
  [[nodiscard]] std::vector<std::string> clipNames() const;
  // How a clip is made (engine::synthesize makes it without keeping it here); null when unknown.
  [[nodiscard]] const ClipRecipe* recipe(const std::string& name) const;

  // The clip, synthesized the first time it is asked for; null for an unknown name.
  // The pointer stays valid for the bank's lifetime (or until add replaces that name).
  [[nodiscard]] const SoundClip* clip(const std::string& name);
  void synthesizeAll();
  // Frees a synthesized clip (its recipe stays: the next clip(name) makes the same samples again).
  // Pointers to it become invalid. False when it was not made.
  bool release(const std::string& name);

 private:
  std::vector<ClipRecipe> recipes_;
  std::map<std::string, SoundClip> clips_;
};

}  // namespace engine
