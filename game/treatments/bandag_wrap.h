#pragma once
// bandagWrap: the bandage roll of the hand scene. Dragged over a band (tag "wrap") it switches the
// band's collider off and fills the band's image in steps of 0.2 every 0.05 s; each full band
// moves the guide hands on (entry `counter` hidden, the next one shown), and the fourth logs
// "COMPLETE" and loads "GamePlayMedia".
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/draw/ui_image.h"

namespace game {

class bandagWrap : public engine::Behaviour {
 public:
  bool check = false;                                 // a band is filling
  int32_t counter = 0;                                // bands finished
  std::vector<engine::Ref<engine::GameObject>> hand;  // guide hand i is shown while band i is next

  static constexpr int32_t kBands = 4;
  static constexpr float kStep = 0.2f;
  static constexpr double kStepSeconds = 0.05;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void onTriggerEnter2D(engine::Collider2D& other) override;

 private:
  engine::Routine wrapping(engine::Ref<engine::Image> wrapImg);
  void finishBand();
  void setHandShown(int32_t index, bool shown);
};

}  // namespace game
