#include "game/foundation/operating_patient.h"

#include "game/foundation/stored_keys.h"

namespace game {

int operatingPatient(const engine::SettingsStore& settings) {
  const int selected = settings.getInt(keys::SelectedPatient);
  if (selected >= 1 && selected <= 4) return selected - 1;
  if (!settings.hasKey(keys::CharacterIndex)) return -1;
  const int visit = settings.getInt(keys::CharacterIndex);
  if (visit >= 0 && visit <= 3) return visit;
  return -1;
}

PatientCard patientCard(int index) {
  static constexpr PatientCard kCards[] = {{"SAM", "34"}, {"OMAR", "27"}, {"LUCY", "19"}, {"MAYA", "45"}};
  if (index < 0 || index > 3) return {};
  return kCards[index];
}

}  // namespace game
