#pragma once
// CollisionForRedDot: on the X-ray machine's detector. Touching the injury of the stored patient
// (by its injury tag) shows the patient's red dot; 3 s later the surgery pop-up, 2.5 s later the
// operating theatre, and 4.5 s later the patient's surgery scene loads by name.
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace game {

class GameHandler;

class CollisionForRedDot : public engine::Behaviour {
 public:
  engine::Ref<GameHandler> gh{"CollisionForRedDot", "gh"};

  struct Patient {
    const char* injuryTag;
    const char* surgeryScene;
  };
  // By patient index; none outside 0 to 3.
  [[nodiscard]] static std::optional<Patient> patient(int32_t index);

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void start() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onTriggerExit2D(engine::Collider2D& other) override;

 private:
  engine::Routine callSurgeryPopup(std::string scene);
};

}  // namespace game
