#pragma once
// Puts a first-aid spot where this run's patient has it, when the spot is first shown. Patients 0
// and 1, and 2 and 3, share their spots; each patient's wounds sit where that patient was hurt.
// Entry i of `positions` (local) is patient i's; any other "CharacterIndex" keeps the scene's place.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace game {

class PatientLayout : public engine::Behaviour {
 public:
  std::vector<engine::Vec3> positions;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
};

}  // namespace game
