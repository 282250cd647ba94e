#pragma once
// The hair-sampling screen (HairSampling), with the head operation's graft stage. Sampling: the
// cutter cuts the donor strip at the back of the head ("somthing") and five samples land on the
// plate; each is dragged into the machine ("level"), whose gauge fills. Graft: the tray brings the
// drilling machine, which makes the holes on the crown, then the hair machine, which plants the
// hair (HairTransplantHit on "headHit"; the graft steps are the head operation's, graft_stage.h);
// the report's next stores "levelFive" and goes back to the level map. The back key opens the quit
// pop-up over the paused screen (or leaves, where the scene has none).
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/draw/sprite_name.h"
#include "engine/draw/ui_image.h"
#include "game/theatre/graft_stage.h"
#include "game/ward/hub_host_screen.h"

namespace game {

class HairSamplingScreen : public HubHostScreen {
 public:
  // Sampling.
  engine::Ref<engine::GameObject> cutter;
  engine::Ref<engine::GameObject> donor;                 // "somthing"
  engine::Ref<engine::GameObject> donorCut;              // the cut strip, revealed by fill
  std::vector<engine::Ref<engine::GameObject>> samples;  // "1" to "5" on the plate
  engine::Ref<engine::GameObject> machineLevel;          // the machine's gauge, filled by samples
  engine::Ref<engine::GameObject> pointerToPlate, pointerToMachine;
  // Graft.
  engine::Ref<engine::GameObject> tray;
  engine::Ref<engine::GameObject> headHit;
  engine::Ref<engine::GameObject> drillingMachine, machineHole, hairMachine, machineHair;
  engine::Ref<engine::GameObject> hairPointer;
  engine::Ref<engine::GameObject> report, backButton;

  HairSamplingScreen() { state = GameState::HairSampling; }

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void update() override;
  void OnBackBtnPress() override;

  // Sampling steps, called by the tools' movement ends.
  void CutterArrived();
  void SamplesCut();
  void CutterBack();
  void SampleInMachine();
  // Graft steps.
  void DrillMachineAppearOnTray();
  void DrillingMachineStartOne();
  void TrayBackWithMachine();
  void AppearTrayWithHairMachine();
  void HairMachineStart();
  void BackToLevelSelection();
  void OnNextButtonPress();

  [[nodiscard]] int stored() const { return stored_; }

 private:
  engine::Routine cutStrip();
  engine::Routine landSamples();
  void resetScreen() override;
  void slideTray(bool in);
  void offerSample();
  static engine::Image& imageOf(const engine::Ref<engine::GameObject>& object);
  void setFill(const engine::Ref<engine::GameObject>& image, float amount);

  // The graft's steps, pointed at this screen's objects.
  GraftStage& graft();

  int stored_ = 0;
  GraftStage graft_;
};

}  // namespace game
