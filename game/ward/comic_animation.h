#pragma once
// The comic page that winds itself back, panel group by panel group: the last two panels slide
// back off the page, then the four middle ones, then the first four, each group hidden after its
// slide. Every panel's position tween, played forward, brought it onto the page.
//
// Its own scope (game::comic) keeps it apart from the engine's Animator and FrameAnimation; in
// scene files it is "Animation".
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace game::comic {

class Animation : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> LastOne, LastTwo;
  bool Indication = false;
  engine::Ref<engine::GameObject> One, Two, Three, Four;
  engine::Ref<engine::GameObject> FirstOne, FirstTwo, FirstThree, FirstFour;
  bool indication2 = false;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void start() override;
  void update() override;

  // Starts the wind-back.
  void PlayBackLastTwo();
  // Puts every panel back on show and slides it onto the page again (a page read once more).
  void ShowPage();

  // Every panel hidden: the wind-back is over.
  [[nodiscard]] bool wound() const;

 private:
  engine::Routine slideBack(std::vector<engine::GameObject*> panels, double seconds, bool* then);
  [[nodiscard]] std::vector<engine::GameObject*> lastTwo() const;
  [[nodiscard]] std::vector<engine::GameObject*> middle() const;
  [[nodiscard]] std::vector<engine::GameObject*> first() const;
  [[nodiscard]] std::vector<engine::GameObject*> all() const;
};

}  // namespace game::comic
