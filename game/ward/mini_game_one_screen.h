#pragma once
// The sorting game's screen (MiniGameOne): a comic page tells the task and winds itself back when
// the player taps start; then a round of items falls from the top, one every spawnSeconds, each
// from its kind's object pool, and the player drags each into the box of its kind. `lives` items
// lost (let go outside their box or fallen to the bottom) end the round in the lose window (score,
// retry, back); a round whose items have all left play with lives to spare is won: the win window
// (score, next) stores "levelTwoSurgery" and next goes back to the level map. The back key leaves
// for the screen below at any time; the round starts afresh each time the screen is shown.
//
// A guide hand always shows the oldest item in play and its box (its Hint names both).
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/draw/sprite_name.h"
#include "engine/draw/ui_text.h"
#include "game/ward/hub_host_screen.h"

namespace game {

class MiniGameOneScreen : public HubHostScreen {
 public:
  engine::Ref<engine::GameObject> comicPage;  // the page's group, its comic Animation inside
  engine::Ref<engine::GameObject> startButton;
  engine::Ref<engine::GameObject> field;               // the items' space: pools, hearts, guide
  std::vector<engine::Ref<engine::GameObject>> pools;  // one per kind, kinds 1 to 4
  std::vector<engine::Ref<engine::GameObject>> boxes;  // box1 to box4
  std::vector<int32_t> order;                          // the round: kinds 1 to 4 in falling order
  std::vector<float> lanes;                            // x of the lanes in field space, taken in turn
  float spawnY = 560, bottomY = -820;
  float fallSeconds = 7, spawnSeconds = 2;
  int32_t lives = 3;
  std::vector<engine::Ref<engine::GameObject>> hearts;  // images, one per life
  engine::SpriteName heartFull, heartLost;
  std::vector<engine::Ref<engine::Text>> labels;            // the four kinds' counts
  std::vector<engine::Ref<engine::GameObject>> dummyItems;  // the four kinds' dummies
  std::vector<engine::Ref<engine::GameObject>> effects;     // the heart effects
  engine::Ref<engine::GameObject> guide;                    // hand with a Hint and a position tween
  engine::Ref<engine::Text> scoreText;
  engine::Ref<engine::GameObject> winWindow, loseWindow;
  engine::Ref<engine::Text> winScore, loseScore;

  MiniGameOneScreen() { state = GameState::MiniGameOne; }

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void update() override;

  // Start control of the comic page: the page winds back, then the round falls.
  void StartRound();
  // Retry control of the lose window: a fresh round at once.
  void OnRetry();
  // Next control of the win window: back to the level map.
  void OnNextButtonPress();

  [[nodiscard]] int32_t score() const;
  [[nodiscard]] bool playing() const { return playing_; }

 private:
  void resetScreen() override;
  engine::Routine fall(double firstWait);
  void resetRound();
  void spawn(size_t i);
  void endRound(bool won);
  void refreshHud();
  void pointGuide();

  bool playing_ = false;
  size_t spawned_ = 0;
  engine::GameObject* guided_ = nullptr;
};

}  // namespace game
