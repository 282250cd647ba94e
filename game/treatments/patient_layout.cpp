#include "game/treatments/patient_layout.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "game/foundation/stored_keys.h"

namespace game {

const engine::TypeInfo& PatientLayout::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<PatientLayout>("PatientLayout")
                                           .field("positions", &PatientLayout::positions)
                                           .build();
  return info;
}

void PatientLayout::awake() {
  const int32_t index = engine().settings().getInt(keys::CharacterIndex);
  if (index < 0 || index > 3) return;
  const auto i = static_cast<size_t>(index);
  if (i >= positions.size()) {
    engine().log().error("PatientLayout: " + gameObject().path() + " positions has no entry for patient " +
                         std::to_string(index));
    return;
  }
  gameObject().localPosition = positions[i];
}

}  // namespace game
