#pragma once
// The matching game's screen (MiniGameTwo): tools on a tray, their outlines on a board. The player
// drags each tool onto its outline (the slot's MiniGameTwoHit); a matched tool comes back faded and
// its slot keeps its tick. With every slot matched the win window shows, "levelThreeSurgery" is
// stored and next goes back to the level map. A guide hand shows the first tool still to match and
// its slot; the back key leaves for the screen below; each show starts the board afresh.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/draw/ui_text.h"
#include "game/ward/hub_host_screen.h"

namespace game {

class MiniGameTwoScreen : public HubHostScreen {
 public:
  std::vector<engine::Ref<engine::GameObject>> slots;  // each with ItemProperty and MiniGameTwoHit
  std::vector<engine::Ref<engine::GameObject>> items;  // each with ItemProperty, drag and spring
  engine::Ref<engine::GameObject> guide;               // hand with a Hint and a position tween
  engine::Ref<engine::Text> progress;
  engine::Ref<engine::GameObject> winWindow;
  float winDelay = 1.2f;  // seconds after the last match (its tool has come back)

  MiniGameTwoScreen() { state = GameState::MiniGameTwo; }

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void update() override;

  void ShowWin();
  void OnNextButtonPress();

  [[nodiscard]] int matched() const;

 private:
  void resetScreen() override;
  void pointGuide();
  // The slot whose name tag matches the item's, or null.
  [[nodiscard]] engine::GameObject* slotFor(const engine::GameObject& item) const;

  bool won_ = false;
  const engine::GameObject* guided_ = nullptr;
};

}  // namespace game
