#pragma once
// LevelSelectionScene: the hub's level map. Four level areas with a lock over levels two to
// four, the doctor standing or walking between the stations; the stored level keys decide, and
// they are read again each time the map is shown (so a return from a level shows its unlock).
#include <cstdint>
#include <vector>

#include "engine/contacts/collider.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/draw/ui_text.h"
#include "game/foundation/base_menu.h"

namespace game {

class LevelSelectionScene : public BaseMenu {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;
  ObjectRef idelOne{"LevelSelectionScene", "idelOne"}, walkingOne{"LevelSelectionScene", "walkingOne"},
      idelTwo{"LevelSelectionScene", "idelTwo"}, walkingThree{"LevelSelectionScene", "walkingThree"},
      idelThree{"LevelSelectionScene", "idelThree"}, walkingFour{"LevelSelectionScene", "walkingFour"},
      idelFour{"LevelSelectionScene", "idelFour"}, walkingFive{"LevelSelectionScene", "walkingFive"},
      idelSix{"LevelSelectionScene", "idelSix"};
  ObjectRef levelockOne{"LevelSelectionScene", "levelockOne"},
      levelLockTwo{"LevelSelectionScene", "levelLockTwo"},
      levelLockThree{"LevelSelectionScene", "levelLockThree"},
      levelLockFour{"LevelSelectionScene", "levelLockFour"};
  ObjectRef buttonOne{"LevelSelectionScene", "buttonOne"}, buttonTwo{"LevelSelectionScene", "buttonTwo"},
      buttonThree{"LevelSelectionScene", "buttonThree"}, buttonFour{"LevelSelectionScene", "buttonFour"};
  bool isWalkingOne = false, isWalkingThree = false, isWalkingFour = false, isWalkingFive = false;
  using AreaRef = engine::Ref<engine::Collider2D>;
  AreaRef buttonLevelOne{"LevelSelectionScene", "buttonLevelOne"},
      buttonLevelTwo{"LevelSelectionScene", "buttonLevelTwo"},
      buttonLevelThree{"LevelSelectionScene", "buttonLevelThree"},
      buttonLevelFour{"LevelSelectionScene", "buttonLevelFour"};
  ObjectRef PopUpGameOne{"LevelSelectionScene", "PopUpGameOne"},
      PopUpGameTwo{"LevelSelectionScene", "PopUpGameTwo"};
  // The guide hand of each level area (shown on the newest open area while no lock pulses).
  std::vector<ObjectRef> areaHands;
  // A short note over the map ("finish the level before"), shown for 2 s.
  ObjectRef note{"LevelSelectionScene", "note"};
  engine::Ref<engine::Text> noteText{"LevelSelectionScene", "noteText"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void start() override;
  void onEnable() override;
  void update() override;
  // Closes an open mini-game pop-up, else back to the start screen.
  void OnBackBtnPress() override;

  // Lays the map out for the stored level keys.
  void Refresh();
  void WalkingOne();
  void WalkingThree();
  void WalkingFour();
  void WalkingFive();
  void OnCharacterOnePress();
  void OnCharacterTwoPress();
  void OnCharacterThreePress();
  void OnCharacterFourPress();
  void MiniGameOnePlayed();
  void MiniGameTwoPlayed();
  // A tap on a lock that cannot be opened yet: the note says so.
  void OnLockPress(engine::GameObject* lock);
  void HideNote();

 private:
  void reset();
  void showHint();
  static void armLock(engine::GameObject& lock, bool armed);
  static void walk(engine::GameObject& walker);
  int64_t shownFrame_ = -1;
};

}  // namespace game
