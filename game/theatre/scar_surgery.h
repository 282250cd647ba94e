#pragma once
// ScarSurgery: the scar operation, a screen of the menu stack. A face with two pimples and a scar
// of seven pieces; the tray brings one tool at a time (iodine, scissor, cream tube, plaster,
// injection, laser, machine). The targets' contact triggers, the tools' tween ends and a few
// scene events call the steps below, which chain through delayed calls by name. The eyes blink
// all along; the report's next button stores "levelFour" and goes back to the level map. Each show
// is a fresh operation: the screen keeps a copy of itself made before it first ran and, once left,
// hands its place in the menu manager to that copy (as the hub's operating room renews).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/draw/sprite_name.h"
#include "game/foundation/base_menu.h"

namespace game {

class ScarSurgery : public BaseMenu {
 public:
  engine::Ref<engine::GameObject> eyeBlink;
  engine::Ref<engine::GameObject> tray;
  engine::Ref<engine::GameObject> iodineSpillOne;
  engine::Ref<engine::GameObject> iodineSpillTwo;
  engine::Ref<engine::GameObject> iodine;
  engine::SpriteName iodineBackToState;
  engine::Ref<engine::GameObject> pimpleSpillOne;
  engine::Ref<engine::GameObject> pimpleSpillTwo;
  bool isPimpleOneHit = false, isPimpleTwoHit = false;
  engine::Ref<engine::GameObject> scissor;
  bool isSpillOne = false, isSpillTwo = false;
  engine::Ref<engine::GameObject> pimpleOne;
  engine::Ref<engine::GameObject> pimpleTwo;
  engine::Ref<engine::GameObject> tubeOne;
  engine::Ref<engine::GameObject> tubeTwo;
  engine::Ref<engine::GameObject> tube;
  engine::SpriteName tubeSprite;
  bool isTubeOne = false, isTubeTwo = false;
  engine::Ref<engine::GameObject> plaster;
  engine::Ref<engine::GameObject> injection;
  engine::Ref<engine::GameObject> laserTool;
  std::vector<engine::Ref<engine::GameObject>> scarOnFace;
  engine::Ref<engine::GameObject> machine;
  engine::Ref<engine::GameObject> imageOne;
  int32_t machineCounter = 0;
  engine::Ref<engine::GameObject> plasterOne;
  engine::Ref<engine::GameObject> plasterTwo;
  engine::Ref<engine::GameObject> pointerHandOne;
  engine::Ref<engine::GameObject> pointerHnadTwo;
  engine::Ref<engine::GameObject> injectionPointerOne;
  engine::Ref<engine::GameObject> injectionPointerTwo;
  engine::Ref<engine::GameObject> injectionPointerThree;
  engine::Ref<engine::GameObject> laserPointer;
  engine::Ref<engine::GameObject> machinePointerOne;
  engine::Ref<engine::GameObject> machinePointerTwo;
  engine::Ref<engine::GameObject> machinePointerThree;
  engine::Ref<engine::GameObject> report;
  engine::Ref<engine::GameObject> backButton;

  ScarSurgery() { state = GameState::ScarSurgeryScene; }

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  // Watches the back key (replaces the menu screen's own step).
  void update() override;

  // Eye blink.
  void EyeBlinkIn();
  void EyeyBlinkOut();
  // Iodine.
  void IodineOneSpill();
  void StartIodineOneSpill();
  void IodineOneFaceFadeIn();
  void IodineSpillOneBackToState();
  void IodineTwoSpill();
  void StartIodineTwoSpill();
  void IodineTwoFaceFadeIn();
  void IodineSpillOTwoBackToState();
  void IodineBackToTray();
  void ResetIodine();
  void ResetTrayForScissor();
  // Scissor.
  void OnIodineOneHit();
  void OnIodineTwoHit();
  void StopScissorAndBackToTray();
  void StopScissorAndBackToTrayAgain();
  // The scissor's return tween end: the player may take it again (while a stain is left).
  void ScissorBack();
  void ResetTrayForTube();
  // Cream tube.
  void OnTubeOneAppear();
  void OnTubeTwoAppear();
  void TubeBackToTray();
  void TubeBackToTrayAgain();
  void ResetTube();
  void ResetTubeAgain();
  void CreamDisappear();
  // Plaster.
  void ReadyTrayForPlaster();
  void PlasterOneOn();
  void PlasterTwoOn();
  void PlasterBack();
  void PlasterTrayReverse();
  void ReadyTrayForInjection();
  // Injection.
  void InjectionSpotDone(int spot);  // 1, 2 or 3: the spot the syringe went into
  void TweenRotationPlay();
  void InjectionAnimationPlay();
  void ResetInJectionPosition();
  void RestInjectionAll();
  void ReturnTrayWithInjection();
  void ReadyTrayWithLaser();
  // Laser.
  void LaserAppear();
  void LaserTurnOff();
  void TrayReturnWithLaser();
  void ResetTrayWithMachine();
  // Machine.
  void MahineImageOneAppear();
  void MachineRotateAndImageScaleAgain();
  void MachineRotateAndImageScale();
  void MachineBackToTray();
  void MachineReset();
  // Report and leaving.
  void BackToLevelSelection();
  void OnNextButtonPress();
  void LevelBack();
  void OnBackBtnPress() override;
  // The target's contact boxes off: a spot that reacts once.
  void SwitchOffContact(engine::GameObject* target);
  // Once the screen has been left: the kept copy takes its place, and this one goes.
  void Renew();

 private:
  engine::Routine RemoveScarOnFace();

  void machinePass(int pass, std::initializer_list<int> pieces);
  void fadeScar(int piece, float alpha, float seconds);
  // Shows the guide hands whose step is still to do, each with the hint of the tool on the tray.
  void guide(const std::vector<std::pair<const engine::Ref<engine::GameObject>*, bool>>& hands);
  void guidePimples(bool oneDone, bool twoDone);
  void guideInjection();
  void guideMachine();

  void makeSpare();
  void takeOver();

  std::array<bool, 3> machinePassDone_{};
  bool isSpare_ = false;  // the kept copy, while it waits
  bool shown_ = false;
  engine::Ref<engine::GameObject> spare_{"ScarSurgery", "spare"};
};

}  // namespace game
