#pragma once
// Which patient an operating screen shows: "SelectedPatient" 1 to 4 (the surgery menus' choice,
// counted from 1) names patient 0 to 3; any other value falls back to the visit's patient
// ("CharacterIndex", 0 to 3). -1 when neither names a patient (the screen keeps its own).
#include "engine/core/settings_store.h"

namespace game {

[[nodiscard]] int operatingPatient(const engine::SettingsStore& settings);

// The name and age on patient index's card, as at reception; null texts outside 0 to 3.
struct PatientCard {
  const char* name = nullptr;
  const char* age = nullptr;
};
[[nodiscard]] PatientCard patientCard(int index);

}  // namespace game
