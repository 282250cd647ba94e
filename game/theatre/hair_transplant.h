#pragma once
// HairTransplant: the operating screen of the head scene. A tray brings one tool at a time
// (marker, trimmer, iodine, scissor, cutter, plate, needle, each but the marker and the plate in
// two variants); the player drags it onto the head, the contact detector takes it over, and the
// end of its movement calls the next step here. Steps chain by name after delays; the image
// effects (the marker line, the cut strip, the stitches) are routines that fill an image step by
// step. The needle's return ends the operation in "GamePlayMedia".
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/draw/sprite_name.h"
#include "engine/draw/ui_image.h"
#include "game/foundation/base_menu.h"
#include "game/foundation/sound_manager.h"
#include "game/rewards/video.h"
#include "game/theatre/graft_stage.h"

namespace game {

class HairTransplant : public BaseMenu {
 public:
  engine::Ref<engine::GameObject> marker;
  engine::Ref<engine::GameObject> markerLine;
  engine::Ref<engine::GameObject> tray;
  engine::Ref<engine::GameObject> character;
  engine::SpriteName characterSidePose, characterFrontPose;
  // The patient's back, side and front views for the patients 0 to 3 (optional): the operated
  // patient's are taken when the screen first runs; without them the scene's own stay.
  std::vector<engine::SpriteName> backPoses, sidePoses, frontPoses;
  // Pictures of the patient's hair and scalp: for patients 1 to 3 each shows its sprite's variant
  // named with the patient's number ("head_hair_band_2"), when the catalogue has it.
  std::vector<engine::Ref<engine::Image>> patientImages;
  engine::Ref<engine::GameObject> trimmer, trimmer2;
  engine::Ref<engine::GameObject> hairPortion;
  engine::Ref<engine::GameObject> skinPortion;
  engine::Ref<engine::GameObject> hairParticles, hairParticles2;
  engine::Ref<engine::GameObject> cutter, cutter2;
  engine::Ref<engine::GameObject> cut;
  engine::Ref<engine::GameObject> cutHeavy;
  engine::Ref<engine::GameObject> iodine;
  engine::Ref<engine::GameObject> iodineSpill;
  engine::Ref<engine::GameObject> iodineSpillOnHead;
  engine::SpriteName iodineSprite, iodineSpriteDefault;
  engine::Ref<engine::GameObject> iodine2, iodineSpill2;
  engine::SpriteName iodineSprite2, iodineSpriteDefault2;
  engine::Ref<engine::GameObject> scissor, scissor2;
  engine::Ref<engine::GameObject> plate;
  engine::Ref<engine::GameObject> needle, needle2;
  engine::Ref<engine::GameObject> stitches;
  engine::Ref<engine::GameObject> drillingMachine, machineHole, hairMachine, machineHair;
  engine::Ref<engine::GameObject> hairPointer;
  engine::Ref<engine::GameObject> report, backButton;

  static inline engine::Ref<HairTransplant> _instance{"HairTransplant", "_instance"};
  engine::Ref<SoundManager> sm{"HairTransplant", "sm"};
  engine::Ref<Video> vd{"HairTransplant", "vd"};

  int32_t checkIindex = 1, checkScissorindex = 1, checkCutterindex = 1, checkTrimmerindex = 1,
          checkNeedleindex = 1;
  // Lock icons of the second variants: 0 iodine, 1 scissor, 2 cutter, 3 needle, 4 trimmer. The
  // level HUD hides them by the stored tool flags.
  std::vector<engine::Ref<engine::GameObject>> locks;

  HairTransplant() { state = GameState::HairTransplant; }

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  void start() override;
  // Watches the back key (replaces the menu screen's own step).
  void update() override;

  // Marker.
  void MarkerAnimaionPlay();
  void OnTrayBackMarker();
  // Trimmer.
  void setTrimmerIndex();
  void OnTimmerWorking();
  void TrimmerBackToTray();
  void TrayBackWithTrimmer();
  // Iodine.
  void IodineAppearOnTray();
  void setIodineIndex();
  void IodineChangeSprite();
  void IodineChangeSprite2();
  void IodineSpillOnFaceAnimation();
  void SpillOffAndBackToTray();
  void SpillOffAndBackToTray2();
  void IodineBackToTray();
  void TrayBackWithIodine();
  // Scissor.
  void ScissorOnTray();
  void setScissorIndex();
  void OnScissorCollide();
  void IodineSpillFade();
  void ScissorBackToTray();
  void TrayBackWithScissor();
  void TrayAppearWithCutter();
  // Cutter and plate.
  void setCutterIndex();
  void OnCutterWorking();
  void TrayBackWithCutter();
  void PlateAppearOnTray();
  void PlateBackToTray();
  void PlateReturnWithTray();
  // Needle.
  void ResetTrayWithNeedle();
  void setStichesIndex();
  void DoingTheStichesProcess();
  void NeedleBackToTray();
  // Graft stage (reached only on this screen directly).
  void DrillMachineAppearOnTray();
  void DrillingMachineStartOne();
  void TrayBackWithMachine();
  void AppearTrayWithHairMachine();
  void HairMachineStart();
  void BackToLevelSelection();
  void OnNextButtonPress();

  // Back key and the on-screen back button.
  void LevelBack();
  void OnBackBtnPress() override;
  // Watch-video buttons.
  void boosterWatchVideoButton();
  void headUpgradeWatchVideoButton();

 private:
  void usePatientPoses();
  engine::Routine MarkerLineAppear();
  engine::Routine CutAppear();
  engine::Routine StitchesStart();

  void slideTray(bool in);
  // The graft's steps, pointed at this screen's objects.
  GraftStage& graft();
  // Shows the hint hand, with the guide for the first shown tool its hints name.
  void showPointer();
  void setFill(const engine::Ref<engine::GameObject>& image, float amount);
  [[nodiscard]] engine::GameObject& chosenTrimmer() const;
  [[nodiscard]] engine::GameObject& chosenIodine() const;
  [[nodiscard]] engine::GameObject& chosenScissor() const;
  [[nodiscard]] engine::GameObject& chosenCutter() const;
  [[nodiscard]] engine::GameObject& chosenNeedle() const;

  GraftStage graft_;
};

}  // namespace game
