#include "engine/audio/sound_bank.h"

namespace engine {

void SoundBank::add(ClipRecipe recipe) {
  // Drops the old samples while recipe.name is still intact, before the move below. A replaced
  // recipe keeps its place in the list.
  clips_.erase(recipe.name);
  for (ClipRecipe& known : recipes_) {
    if (known.name == recipe.name) {
      known = std::move(recipe);
      return;
    }
  }
  recipes_.push_back(std::move(recipe));
}

const ClipRecipe* SoundBank::recipe(const std::string& name) const {
  for (const ClipRecipe& known : recipes_) {
    if (known.name == name) return &known;
  }
  return nullptr;
}

bool SoundBank::hasClip(const std::string& name) const {
  return recipe(name) != nullptr;
}

double SoundBank::clipDuration(const std::string& name) const {
  const ClipRecipe* known = recipe(name);
  // Uses the same sample count as synthesis, so the length matches the buffer: 22050 samples give
  // 0.5 s.
  return known ? static_cast<double>(sampleCount(*known)) / kSampleRate : 0.0;
}

bool SoundBank::isLoop(const std::string& name) const {
  const ClipRecipe* known = recipe(name);
  return known && known->loop;
}

std::vector<std::string> SoundBank::clipNames() const {
  std::vector<std::string> names;
  names.reserve(recipes_.size());
  for (const ClipRecipe& known : recipes_) names.push_back(known.name);
  return names;
}

const SoundClip* SoundBank::clip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return &it->second;
  const ClipRecipe* known = recipe(name);
  if (!known) return nullptr;
  // Map entries stay put when others are inserted, so pointers handed out earlier remain valid.
  return &clips_.emplace(name, synthesize(*known)).first->second;
}

bool SoundBank::release(const std::string& name) {
  return clips_.erase(name) > 0;
}

void SoundBank::synthesizeAll() {
  for (const ClipRecipe& known : recipes_) (void)clip(known.name);
}

}  // namespace engine
