#pragma once
// CharacterSelection: the hub's carousel of the four patients. The arrows move the strip 740
// units a patient and hide at the ends; a patient's button stores "SelectedPatient" (1 to 4) and
// opens the operating screen for that patient.
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/draw/ui_text.h"
#include "game/foundation/base_menu.h"

namespace game {

class CharacterSelection : public BaseMenu {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;
  ObjectRef character{"CharacterSelection", "character"};
  std::vector<engine::Vec3> foward;
  ObjectRef buttonForward{"CharacterSelection", "buttonForward"};
  std::vector<engine::Vec3> backward;
  ObjectRef buttonback{"CharacterSelection", "buttonback"};
  ObjectRef characterButtonOne{"CharacterSelection", "characterButtonOne"},
      characterButtonTwo{"CharacterSelection", "characterButtonTwo"},
      characterButtonThree{"CharacterSelection", "characterButtonThree"},
      characterButtonFour{"CharacterSelection", "characterButtonFour"};
  int32_t counter = 0;
  // Shown for 2 s when the operating screen is not in the hub.
  ObjectRef note{"CharacterSelection", "note"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void start() override;
  void onEnable() override;
  void update() override;

  void OnFrontButtonPress();
  void OnBackButtonPress();
  void OnCharacterOnePress();
  void OnCharacterTwoPress();
  void OnCharacterThreePress();
  void OnCharacterFourPress();
  // Down to the start screen.
  void LevelBack();
  void HideNote();

 private:
  void moveStrip(int tween, const std::vector<engine::Vec3>& targets);
  void choose(int patient, const char* logLine);
  int64_t shownFrame_ = -1;
};

}  // namespace game
