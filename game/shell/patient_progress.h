#pragma once
// Progress on the patient selection: each treated patient's card carries a tick (stored key
// "Treated" + index, written by TreatedMark when the level-complete window opens), and a guide
// hand points at the first patient not treated yet (none once all four are).
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

class PatientProgress : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> cards;  // patient 0 to 3; each has a "Treated" child
  engine::Ref<engine::GameObject> pointer;             // the guide hand; carries a Hint
  engine::Vec2 offset{90, -120};                       // from the card's centre

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void onEnable() override;

  // The first patient not treated, or -1 when all are.
  [[nodiscard]] int nextPatient() const;
};

// On the level-complete window: the patient of this run ("CharacterIndex") is stored as treated.
class TreatedMark : public engine::Behaviour {
 public:
  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void onEnable() override;
};

}  // namespace game
