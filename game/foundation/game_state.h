#pragma once
// The screen identifiers of the menu stack (reached as Game_Manager::GameState).
#include <cstdint>
#include <string>
#include <vector>

namespace game {

enum class GameState : int32_t {
  MainMenuScene = 0,
  SelectionScene = 1,
  GamePlayScene = 2,
  ExitPanel = 3,
  DummyScene = 4,
  StoryOne = 5,
  StoryTwo = 6,
  StoryThree = 7,
  LevelSelectionScene = 8,
  MiniGameOne = 9,
  MiniGameTwo = 10,
  NoseSurgery = 11,
  NoseSurgeryZoom = 12,
  ScarSurgeryScene = 13,
  LipsSurgery = 14,
  HairTransplant = 15,
  HairSampling = 16,
  StartScene = 17,
  CharacterSelection = 18,
  QuitPopUp = 19,
  ExitPopUp = 20,
  RateUs = 21,
};

// The value's name ("NoseSurgery"), or its number for a value outside the 22.
[[nodiscard]] std::string gameStateName(GameState state);

// A stack of screens; the top is the back.
using GameStateStack = std::vector<GameState>;

}  // namespace game
