#include "engine/audio/sound_bank.h"

namespace engine {

void SoundBank::add(ClipRecipe recipe) {
  clips_.erase(recipe.name);
  for (ClipRecipe& known : recipes_) {
    if (known.name == recipe.name) {
      known = std::move(recipe);
      return;
    }
  }
  recipes_.push_back(std::move(recipe));
}

const ClipRecipe* SoundBank::find(const std::string& name) const {
  for (const ClipRecipe& recipe : recipes_) {
    if (recipe.name == name) return &recipe;
  }
  return nullptr;
}

bool SoundBank::hasClip(const std::string& name) const {
  return find(name) != nullptr;
}

double SoundBank::clipDuration(const std::string& name) const {
  const ClipRecipe* recipe = find(name);
  return recipe ? static_cast<double>(sampleCount(*recipe)) / kSampleRate : 0.0;
}

bool SoundBank::isLoop(const std::string& name) const {
  const ClipRecipe* recipe = find(name);
  return recipe && recipe->loop;
}

std::vector<std::string> SoundBank::clipNames() const {
  std::vector<std::string> names;
  names.reserve(recipes_.size());
  for (const ClipRecipe& recipe : recipes_) names.push_back(recipe.name);
  return names;
}

const SoundClip* SoundBank::clip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return &it->second;
  const ClipRecipe* recipe = find(name);
  if (!recipe) return nullptr;
  return &clips_.emplace(name, synthesize(*recipe)).first->second;
}

bool SoundBank::release(const std::string& name) { return clips_.erase(name) > 0; }

void SoundBank::synthesizeAll() {
  for (const ClipRecipe& recipe : recipes_) (void)clip(recipe.name);
}

}  // namespace engine
