#include "game/foundation/game_state.h"

#include <array>

namespace game {

std::string gameStateName(GameState state) {
  static constexpr std::array<const char*, 22> names{
      "MainMenuScene",  "SelectionScene", "GamePlayScene",   "ExitPanel",           "DummyScene",
      "StoryOne",       "StoryTwo",       "StoryThree",      "LevelSelectionScene", "MiniGameOne",
      "MiniGameTwo",    "NoseSurgery",    "NoseSurgeryZoom", "ScarSurgeryScene",    "LipsSurgery",
      "HairTransplant", "HairSampling",   "StartScene",      "CharacterSelection",  "QuitPopUp",
      "ExitPopUp",      "RateUs"};
  const auto i = static_cast<int32_t>(state);
  if (i >= 0 && i < int32_t(names.size())) return names[size_t(i)];
  return std::to_string(i);
}

}  // namespace game
