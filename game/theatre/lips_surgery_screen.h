#pragma once
// The lips screen (LipsSurgery): the marker marks the lips, the syringe fills them at four points
// one after another (the point to inject next glows; the lips grow fuller with each), the towel
// wipes the sweat, and the report stores "levelFourSurgery"; its next goes back to the level map.
// The contacts are LipsHit's; each tool movement's end calls the step here. The syringe comes back
// to the tray after every point and is handed back to the player for the next one.
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/draw/sprite_name.h"
#include "game/ward/hub_host_screen.h"

namespace game {

class LipsSurgeryScreen : public HubHostScreen {
 public:
  engine::Ref<engine::GameObject> marker, syringe, towel;
  engine::Ref<engine::GameObject> markerDots;
  // UperOneHit, UperTwoHit, lowerOneHit, lowerTwoHit, in the order they are injected; each with a
  // child "Ring" that shows while it is the point to inject.
  std::vector<engine::Ref<engine::GameObject>> points;
  engine::Ref<engine::GameObject> fullLips;  // image whose alpha grows with each point
  engine::Ref<engine::GameObject> sweat;     // the "sweatingDrop" target
  engine::Ref<engine::GameObject> lipsPointer, headPointer;
  engine::Ref<engine::GameObject> report;
  engine::SpriteName syringeFull, syringeUsed;

  LipsSurgeryScreen() { state = GameState::LipsSurgery; }

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void update() override;
  void OnBackBtnPress() override;

  // Steps, called by the tools' movement ends.
  void MarkerArrived();
  void MarkerBack();
  void Inject(int point);
  void SyringeBack();
  void TowelArrived();
  void TowelBack();
  // The report's next.
  void OnNextButtonPress();

  [[nodiscard]] int injected() const { return injected_; }

 private:
  engine::Routine markLips();
  engine::Routine injectPoint(int point);
  engine::Routine wipe();
  void resetScreen() override;
  // Offers the next point, or the towel once every point is done.
  void offerNext();

  int injected_ = 0;
};

}  // namespace game
