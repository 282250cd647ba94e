#pragma once
// The game's sounds: every clip the scenes name, as a recipe for the engine's synthesizer.
//   engine::SoundBank bank(game::soundRecipes());
#include <vector>

#include "engine/audio/sound_synth.h"

namespace game {

[[nodiscard]] const std::vector<engine::ClipRecipe>& soundRecipes();

}  // namespace game
