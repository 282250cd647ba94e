#pragma once
// A screen the hub's level map opens for one level (the sorting and matching games, the lips and
// hair-sampling screens): each show starts it afresh, a guide hand slides from what to use to
// where it goes, and the end window's next goes back to the map.
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/foundation/base_menu.h"

namespace game {

class HubHostScreen : public BaseMenu {
 public:
  // Each show starts the screen afresh.
  void onEnable() override { resetScreen(); }

 protected:
  virtual void resetScreen() = 0;

  // Where the hand stands over o, `offset` from its point, in the hand's parent's space.
  [[nodiscard]] static engine::Vec3 handPlace(const engine::GameObject& hand, const engine::GameObject& o,
                                              engine::Vec2 offset);
  // Shows the hand, its Hint naming subject and target, sliding from one to the other.
  static void slideHand(engine::GameObject& hand, engine::GameObject& subject, engine::GameObject& target,
                        engine::Vec2 offset);
  // The end window's next: the window closes and the map comes back (`screen` names this one in
  // a warning when the map is not on the stack).
  void leaveForMap(engine::GameObject& window, const char* screen);
  // The back key of an operating screen: over its report it does nothing; else the quit pop-up.
  void operatingBack(const engine::GameObject& report);
};

}  // namespace game
