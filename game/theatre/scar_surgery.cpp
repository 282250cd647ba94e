#include "game/theatre/scar_surgery.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/ui_image.h"
#include "engine/motion/animator.h"
#include "engine/motion/frame_animation.h"
#include "engine/motion/tween.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/hint.h"
#include "game/foundation/menu_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/theatre/hub_screens.h"
#include "game/theatre/scar_tool.h"
#include "game/theatre/tool_motion.h"

namespace game {

using namespace tool_motion;

namespace {

constexpr int kCurrentLevel = 3;

engine::Image& imageOf(const engine::Ref<engine::GameObject>& object) {
  auto* image = object->getComponent<engine::Image>();
  if (image == nullptr)
    throw engine::MissingReference("ScarSurgery", std::string(object.field()) + " (its Image)");
  return *image;
}

void fade(const engine::Ref<engine::GameObject>& object, float alpha, float seconds) {
  imageOf(object).crossFadeAlpha(alpha, seconds);
}

engine::GameObject& childNamed(engine::GameObject& parent, const char* name) {
  for (const auto& child : parent.children()) {
    if (child->name == name) return *child;
  }
  throw engine::MissingReference("ScarSurgery", parent.name + "/" + name);
}

void setSprite(const engine::Ref<engine::GameObject>& object, const engine::SpriteName& sprite) {
  engine::Image& image = imageOf(object);
  image.sprite = sprite;
  image.setNativeSize();
}

}  // namespace

const engine::TypeInfo& ScarSurgery::reflect() {
  using S = ScarSurgery;
  static const engine::TypeInfo info =
      engine::TypeBuilder<S>("ScarSurgery", &BaseMenu::reflect())
          .field("eyeBlink", &S::eyeBlink)
          .field("tray", &S::tray)
          .field("iodineSpillOne", &S::iodineSpillOne)
          .field("iodineSpillTwo", &S::iodineSpillTwo)
          .field("iodine", &S::iodine)
          .field("iodineBackToState", &S::iodineBackToState)
          .field("pimpleSpillOne", &S::pimpleSpillOne)
          .field("pimpleSpillTwo", &S::pimpleSpillTwo)
          .field("isPimpleOneHit", &S::isPimpleOneHit)
          .field("isPimpleTwoHit", &S::isPimpleTwoHit)
          .field("scissor", &S::scissor)
          .field("isSpillOne", &S::isSpillOne)
          .field("isSpillTwo", &S::isSpillTwo)
          .field("pimpleOne", &S::pimpleOne)
          .field("pimpleTwo", &S::pimpleTwo)
          .field("tubeOne", &S::tubeOne)
          .field("tubeTwo", &S::tubeTwo)
          .field("tube", &S::tube)
          .field("tubeSprite", &S::tubeSprite)
          .field("isTubeOne", &S::isTubeOne)
          .field("isTubeTwo", &S::isTubeTwo)
          .field("plaster", &S::plaster)
          .field("injection", &S::injection)
          .field("laserTool", &S::laserTool)
          .field("scarOnFace", &S::scarOnFace)
          .field("machine", &S::machine)
          .field("imageOne", &S::imageOne)
          .field("machineCounter", &S::machineCounter)
          .field("plasterOne", &S::plasterOne)
          .field("plasterTwo", &S::plasterTwo)
          .field("pointerHandOne", &S::pointerHandOne)
          .field("pointerHnadTwo", &S::pointerHnadTwo)
          .field("injectionPointerOne", &S::injectionPointerOne)
          .field("injectionPointerTwo", &S::injectionPointerTwo)
          .field("injectionPointerThree", &S::injectionPointerThree)
          .field("laserPointer", &S::laserPointer)
          .field("machinePointerOne", &S::machinePointerOne)
          .field("machinePointerTwo", &S::machinePointerTwo)
          .field("machinePointerThree", &S::machinePointerThree)
          .field("report", &S::report)
          .field("backButton", &S::backButton)
          .method("EyeBlinkIn", &S::EyeBlinkIn)
          .method("EyeyBlinkOut", &S::EyeyBlinkOut)
          .method("IodineOneSpill", &S::IodineOneSpill)
          .method("StartIodineOneSpill", &S::StartIodineOneSpill)
          .method("IodineOneFaceFadeIn", &S::IodineOneFaceFadeIn)
          .method("IodineSpillOneBackToState", &S::IodineSpillOneBackToState)
          .method("IodineTwoSpill", &S::IodineTwoSpill)
          .method("StartIodineTwoSpill", &S::StartIodineTwoSpill)
          .method("IodineTwoFaceFadeIn", &S::IodineTwoFaceFadeIn)
          .method("IodineSpillOTwoBackToState", &S::IodineSpillOTwoBackToState)
          .method("IodineBackToTray", &S::IodineBackToTray)
          .method("ResetIodine", &S::ResetIodine)
          .method("ResetTrayForScissor", &S::ResetTrayForScissor)
          .method("OnIodineOneHit", &S::OnIodineOneHit)
          .method("OnIodineTwoHit", &S::OnIodineTwoHit)
          .method("StopScissorAndBackToTray", &S::StopScissorAndBackToTray)
          .method("StopScissorAndBackToTrayAgain", &S::StopScissorAndBackToTrayAgain)
          .method("ScissorBack", &S::ScissorBack)
          .method("ResetTrayForTube", &S::ResetTrayForTube)
          .method("OnTubeOneAppear", &S::OnTubeOneAppear)
          .method("OnTubeTwoAppear", &S::OnTubeTwoAppear)
          .method("TubeBackToTray", &S::TubeBackToTray)
          .method("TubeBackToTrayAgain", &S::TubeBackToTrayAgain)
          .method("ResetTube", &S::ResetTube)
          .method("ResetTubeAgain", &S::ResetTubeAgain)
          .method("CreamDisappear", &S::CreamDisappear)
          .method("ReadyTrayForPlaster", &S::ReadyTrayForPlaster)
          .method("PlasterOneOn", &S::PlasterOneOn)
          .method("PlasterTwoOn", &S::PlasterTwoOn)
          .method("PlasterBack", &S::PlasterBack)
          .method("PlasterTrayReverse", &S::PlasterTrayReverse)
          .method("ReadyTrayForInjection", &S::ReadyTrayForInjection)
          .method("InjectionSpotDone", &S::InjectionSpotDone)
          .method("TweenRotationPlay", &S::TweenRotationPlay)
          .method("InjectionAnimationPlay", &S::InjectionAnimationPlay)
          .method("ResetInJectionPosition", &S::ResetInJectionPosition)
          .method("RestInjectionAll", &S::RestInjectionAll)
          .method("ReturnTrayWithInjection", &S::ReturnTrayWithInjection)
          .method("ReadyTrayWithLaser", &S::ReadyTrayWithLaser)
          .method("LaserAppear", &S::LaserAppear)
          .method("LaserTurnOff", &S::LaserTurnOff)
          .method("TrayReturnWithLaser", &S::TrayReturnWithLaser)
          .method("ResetTrayWithMachine", &S::ResetTrayWithMachine)
          .method("MahineImageOneAppear", &S::MahineImageOneAppear)
          .method("MachineRotateAndImageScaleAgain", &S::MachineRotateAndImageScaleAgain)
          .method("MachineRotateAndImageScale", &S::MachineRotateAndImageScale)
          .method("MachineBackToTray", &S::MachineBackToTray)
          .method("MachineReset", &S::MachineReset)
          .method("BackToLevelSelection", &S::BackToLevelSelection)
          .method("OnNextButtonPress", &S::OnNextButtonPress)
          .method("LevelBack", &S::LevelBack)
          .method("OnBackBtnPress", &S::OnBackBtnPress)
          .method("SwitchOffContact", &S::SwitchOffContact)
          .method("Renew", &S::Renew)
          .build();
  return info;
}

// ---- creation, first run, back key ---------------------------------------------------------

void ScarSurgery::awake() {
  fade(pimpleSpillOne, 0, 0.1f);
  fade(pimpleSpillTwo, 0, 0.1f);
  fade(tubeOne, 0, 0.1f);
  fade(tubeTwo, 0, 0.1f);
}

void ScarSurgery::onEnable() {
  if (isSpare_) return;
  shown_ = true;
  // Copied before anything of the operation has run (start comes later).
  if (spare_.isNone()) makeSpare();
}

void ScarSurgery::onDisable() {
  // Left (not the kept copy put away, nor a scene going: a destroyed screen's calls are dropped).
  if (!isSpare_ && shown_) invoke("Renew", 0);
}

void ScarSurgery::makeSpare() {
  isSpare_ = true;
  spare_ = hub::spareCopy(gameObject());
  isSpare_ = false;
}

void ScarSurgery::Renew() {
  cancelInvoke("Renew");
  if (gameObject().activeInHierarchy()) return;  // shown again meanwhile: this operation goes on
  engine::GameObject* next = spare_.get();
  auto* fresh = next != nullptr ? next->getComponent<ScarSurgery>() : nullptr;
  if (fresh == nullptr) {
    engine().log().error("ScarSurgery: no kept copy to renew " + gameObject().path());
    return;
  }
  fresh->takeOver();
  engine().destroy(&gameObject());
}

// The copy takes the used screen's name and its place in the menu manager's table.
void ScarSurgery::takeOver() {
  hub::dropSpareName(gameObject());
  isSpare_ = false;
  shown_ = false;
  if (MenuManager* menus = hub::menus("ScarSurgery")) hub::takeMenuPlace(*menus, *this);
}

void ScarSurgery::start() {
  engine().settings().setInt(keys::currentLevel, kCurrentLevel);
  engine().settings().save();
  Game_Manager& gm = *Game_Manager::Instance;
  gm.isBack = true;
  machineCounter = 0;
  isPimpleOneHit = isPimpleTwoHit = false;
  isSpillOne = isSpillTwo = false;
  isTubeOne = isTubeTwo = false;
  EyeyBlinkOut();
  gm.isInjectionOne = gm.isInJectionTwo = gm.isInJectionThree = false;
  gm.isPlasticOne = gm.isPlasticTwo = false;
  guidePimples(false, false);
}

void ScarSurgery::update() {
  if (!engine().backKeyDown()) return;
  Game_Manager& gm = *Game_Manager::Instance;
  if (!gm.isBack) return;
  gm.isBack = false;
  OnBackBtnPress();
}

void ScarSurgery::LevelBack() {
  Game_Manager& gm = *Game_Manager::Instance;
  if (!gm.isBack) return;
  gm.isBack = false;
  OnBackBtnPress();
}

void ScarSurgery::OnBackBtnPress() {
  Game_Manager& gm = *Game_Manager::Instance;
  // Over the report the key does nothing, and stays armed.
  if (report->activeInHierarchy()) {
    gm.isBack = true;
    return;
  }
  MenuManager& menus = *Singleton<MenuManager>::Instance();
  if (menus.GetMenuForState(GameState::QuitPopUp) == nullptr) {
    // Without a quit pop-up the key goes one screen back rather than dead.
    engine().log().warning("ScarSurgery: scene " + engine().activeScene().name +
                           " has no QuitPopUp screen; the back key goes one screen back");
    gm.isBack = true;
    BaseMenu::OnBackBtnPress();
    return;
  }
  engine().setTimeScale(0);
  menus.PushMenu(GameState::QuitPopUp);
}

// ---- hints ---------------------------------------------------------------------------------

void ScarSurgery::guide(const std::vector<std::pair<const engine::Ref<engine::GameObject>*, bool>>& hands) {
  for (const auto& [ref, done] : hands) {
    engine::GameObject& hand = **ref;
    hand.setActive(!done);
    // A hand that guides several tools holds one hint for each: the one of the tool on show.
    for (const auto& child : hand.children()) {
      const auto* hint = child->getComponent<Hint>();
      if (hint == nullptr) continue;
      const engine::GameObject* subject = hint->subject.get();
      child->setActive(subject != nullptr && subject->activeSelf());
    }
  }
}

void ScarSurgery::guidePimples(bool oneDone, bool twoDone) {
  guide({{&pointerHandOne, oneDone}, {&pointerHnadTwo, twoDone}});
}

void ScarSurgery::guideInjection() {
  const Game_Manager& gm = *Game_Manager::Instance;
  guide({{&injectionPointerOne, gm.isInjectionOne},
         {&injectionPointerTwo, gm.isInJectionTwo},
         {&injectionPointerThree, gm.isInJectionThree}});
}

void ScarSurgery::guideMachine() {
  guide({{&machinePointerOne, machinePassDone_[0]},
         {&machinePointerTwo, machinePassDone_[1]},
         {&machinePointerThree, machinePassDone_[2]}});
}

void ScarSurgery::SwitchOffContact(engine::GameObject* target) {
  if (target == nullptr) {
    engine().log().error("ScarSurgery.SwitchOffContact: no target");
    return;
  }
  setContactBoxes(*target, false);
}

// ---- eye blink -----------------------------------------------------------------------------

void ScarSurgery::EyeyBlinkOut() {
  cancelInvoke("EyeyBlinkOut");
  eyeBlink->setActive(false);
  invoke("EyeBlinkIn", 1.5);
}

void ScarSurgery::EyeBlinkIn() {
  cancelInvoke("EyeBlinkIn");
  eyeBlink->setActive(true);
  invoke("EyeyBlinkOut", 0.5);
}

// ---- iodine --------------------------------------------------------------------------------

void ScarSurgery::IodineOneSpill() {
  iodineSpillOne->setActive(true);
  playScale(*iodineSpillOne, 0, true);
}

void ScarSurgery::StartIodineOneSpill() {
  playScale(*iodineSpillOne, 1, true);
  isPimpleOneHit = true;
  IodineOneFaceFadeIn();
  invoke("IodineSpillOneBackToState", 5);
}

void ScarSurgery::IodineOneFaceFadeIn() {
  fade(pimpleSpillOne, 1, 5);
}

void ScarSurgery::IodineSpillOneBackToState() {
  cancelInvoke("IodineSpillOneBackToState");
  enableScale(*iodineSpillOne, 1, false);
  playScale(*iodineSpillOne, 2, true);
}

void ScarSurgery::IodineTwoSpill() {
  iodineSpillTwo->setActive(true);
  playScale(*iodineSpillTwo, 0, true);
}

void ScarSurgery::StartIodineTwoSpill() {
  playScale(*iodineSpillTwo, 1, true);
  isPimpleTwoHit = true;
  IodineTwoFaceFadeIn();
  invoke("IodineSpillOTwoBackToState", 5);
}

void ScarSurgery::IodineTwoFaceFadeIn() {
  fade(pimpleSpillTwo, 1, 5);
}

void ScarSurgery::IodineSpillOTwoBackToState() {
  cancelInvoke("IodineSpillOTwoBackToState");
  enableScale(*iodineSpillTwo, 1, false);
  playScale(*iodineSpillTwo, 2, true);
}

void ScarSurgery::IodineBackToTray() {
  setSprite(iodine, iodineBackToState);
  returnFromHere(*iodine, 2);
  playRotation(*iodine, 0, false);
}

void ScarSurgery::ResetIodine() {
  setToolHandling(*iodine, true);
  if (isPimpleOneHit && isPimpleTwoHit) {
    setToolHandling(*iodine, false);
    playPosition(*tray, 0, false);
    invoke("ResetTrayForScissor", 1.5);
    return;
  }
  guidePimples(isPimpleOneHit, isPimpleTwoHit);
}

void ScarSurgery::ResetTrayForScissor() {
  iodine->setActive(false);
  scissor->setActive(true);
  guidePimples(false, false);
  playPosition(*tray, 0, true);
}

// ---- scissor -------------------------------------------------------------------------------

void ScarSurgery::OnIodineOneHit() {
  fade(pimpleSpillOne, 0, 4.5f);
  isSpillOne = true;
  invoke("StopScissorAndBackToTray", 4.5);
}

void ScarSurgery::OnIodineTwoHit() {
  fade(pimpleSpillTwo, 0, 4.5f);
  isSpillTwo = true;
  invoke("StopScissorAndBackToTrayAgain", 4.5);
}

void ScarSurgery::StopScissorAndBackToTray() {
  cancelInvoke("StopScissorAndBackToTray");
  // The pimple just scraped stops reacting; the other one stays open for the scissor.
  setContactBoxes(*pimpleOne, false);
  enableRotation(*scissor, 0, false);
  returnFromHere(*scissor, 2);
  if (isSpillOne && isSpillTwo) {
    setContactBoxes(*pimpleOne, true);
    setContactBoxes(*pimpleTwo, true);
    playPosition(*tray, 0, false);
    invoke("ResetTrayForTube", 1.5);
  }
}

void ScarSurgery::StopScissorAndBackToTrayAgain() {
  cancelInvoke("StopScissorAndBackToTrayAgain");
  setContactBoxes(*pimpleTwo, false);
  enableRotation(*scissor, 0, false);
  returnFromHere(*scissor, 2);
  if (isSpillOne && isSpillTwo) {
    setContactBoxes(*pimpleOne, true);
    setContactBoxes(*pimpleTwo, true);
    playPosition(*tray, 0, false);
    invoke("ResetTrayForTube", 2.5);
  }
}

void ScarSurgery::ScissorBack() {
  if (isSpillOne && isSpillTwo) return;
  setToolHandling(*scissor, true);
  guidePimples(isSpillOne, isSpillTwo);
}

void ScarSurgery::ResetTrayForTube() {
  scissor->setActive(false);
  tube->setActive(true);
  guidePimples(false, false);
  playPosition(*tray, 0, true);
}

// ---- cream tube ----------------------------------------------------------------------------

void ScarSurgery::OnTubeOneAppear() {
  engine::GameObject& spill = childNamed(*tube, "spill");
  spill.setActive(true);
  if (auto* grow = engine::tweenAt<engine::TweenScale>(spill, 0)) {
    grow->ResetToBeginning();
    grow->PlayForward();
  }
  // The pimple just creamed stops reacting until the plasters come.
  setContactBoxes(*pimpleOne, false);
  fade(tubeOne, 1, 5.5f);
  isTubeOne = true;
  invoke("TubeBackToTray", 4.5);
}

void ScarSurgery::OnTubeTwoAppear() {
  engine::GameObject& spill = childNamed(*tube, "spill");
  spill.setActive(true);
  if (auto* grow = engine::tweenAt<engine::TweenScale>(spill, 0)) {
    grow->ResetToBeginning();
    grow->PlayForward();
  }
  setContactBoxes(*pimpleTwo, false);
  fade(tubeTwo, 1, 5.5f);
  isTubeTwo = true;
  invoke("TubeBackToTrayAgain", 4.5);
}

void ScarSurgery::TubeBackToTray() {
  cancelInvoke("TubeBackToTray");
  childNamed(*tube, "spill").setActive(false);
  setSprite(tube, tubeSprite);
  returnFromHere(*tube, 1);
  invoke("ResetTube", 0.8);
}

void ScarSurgery::TubeBackToTrayAgain() {
  cancelInvoke("TubeBackToTrayAgain");
  childNamed(*tube, "spill").setActive(false);
  setSprite(tube, tubeSprite);
  returnFromHere(*tube, 1);
  invoke("ResetTubeAgain", 0.8);
}

void ScarSurgery::ResetTube() {
  cancelInvoke("ResetTube");
  setToolHandling(*tube, true);
  if (isTubeOne && isTubeTwo) {
    setToolHandling(*tube, false);
    invoke("CreamDisappear", 1.2);
    return;
  }
  guidePimples(isTubeOne, isTubeTwo);
}

void ScarSurgery::ResetTubeAgain() {
  cancelInvoke("ResetTubeAgain");
  setToolHandling(*tube, true);
  if (isTubeOne && isTubeTwo) {
    setToolHandling(*tube, false);
    invoke("CreamDisappear", 1.2);
    return;
  }
  guidePimples(isTubeOne, isTubeTwo);
}

void ScarSurgery::CreamDisappear() {
  cancelInvoke("CreamDisappear");
  fade(tubeOne, 0, 1.5f);
  fade(tubeTwo, 0, 1.5f);
  playPosition(*tray, 0, false);
  invoke("ReadyTrayForPlaster", 1.5);
}

// ---- plaster -------------------------------------------------------------------------------

void ScarSurgery::ReadyTrayForPlaster() {
  tube->setActive(false);
  plaster->setActive(true);
  setContactBoxes(*pimpleOne, true);
  setContactBoxes(*pimpleTwo, true);
  guidePimples(false, false);
  playPosition(*tray, 0, true);
}

void ScarSurgery::PlasterOneOn() {
  plasterOne->setActive(true);
  setContactBoxes(*pimpleOne, false);
  Game_Manager::Instance->isPlasticOne = true;
}

void ScarSurgery::PlasterTwoOn() {
  plasterTwo->setActive(true);
  setContactBoxes(*pimpleTwo, false);
  Game_Manager::Instance->isPlasticTwo = true;
}

void ScarSurgery::PlasterBack() {
  const Game_Manager& gm = *Game_Manager::Instance;
  setToolHandling(*plaster, true);
  if (gm.isPlasticOne && gm.isPlasticTwo) {
    setToolHandling(*plaster, false);
    PlasterTrayReverse();
    return;
  }
  guidePimples(gm.isPlasticOne, gm.isPlasticTwo);
}

void ScarSurgery::PlasterTrayReverse() {
  playPosition(*tray, 0, false);
  invoke("ReadyTrayForInjection", 1.5);
}

void ScarSurgery::ReadyTrayForInjection() {
  plaster->setActive(false);
  injection->setActive(true);
  guideInjection();
  playPosition(*tray, 0, true);
}

// ---- injection -----------------------------------------------------------------------------

void ScarSurgery::InjectionSpotDone(int spot) {
  Game_Manager& gm = *Game_Manager::Instance;
  switch (spot) {
    case 1:
      gm.isInjectionOne = true;
      break;
    case 2:
      gm.isInJectionTwo = true;
      break;
    case 3:
      gm.isInJectionThree = true;
      break;
    default:
      engine().log().error("ScarSurgery.InjectionSpotDone: no spot " + std::to_string(spot) + " (1 to 3)");
  }
}

void ScarSurgery::TweenRotationPlay() {
  playRotation(*injection, 0, true);
  invoke("InjectionAnimationPlay", 1.5);
}

void ScarSurgery::InjectionAnimationPlay() {
  cancelInvoke("InjectionAnimationPlay");
  if (auto* frames = injection->getComponent<engine::FrameAnimation>()) {
    frames->ResetToFirstFrame();
    frames->Play();
  } else {
    engine().log().error(injection->path() + ": no frame animation");
  }
  invoke("ResetInJectionPosition", 1.5);
}

void ScarSurgery::ResetInJectionPosition() {
  returnFromHere(*injection, 2);
  playRotation(*injection, 0, false);
}

void ScarSurgery::RestInjectionAll() {
  const Game_Manager& gm = *Game_Manager::Instance;
  setToolHandling(*injection, true);
  if (auto* frames = injection->getComponent<engine::FrameAnimation>()) {
    frames->ResetToFirstFrame();
    frames->Stop();
  }
  if (gm.isInjectionOne && gm.isInJectionTwo && gm.isInJectionThree) {
    setToolHandling(*injection, false);
    ReturnTrayWithInjection();
    return;
  }
  guideInjection();
}

void ScarSurgery::ReturnTrayWithInjection() {
  playPosition(*tray, 0, false);
  invoke("ReadyTrayWithLaser", 1.5);
}

void ScarSurgery::ReadyTrayWithLaser() {
  cancelInvoke("ReadyTrayWithLaser");
  injection->setActive(false);
  laserTool->setActive(true);
  guide({{&laserPointer, false}});
  playPosition(*tray, 0, true);
}

// ---- laser ---------------------------------------------------------------------------------

void ScarSurgery::LaserAppear() {
  invoke("LaserTurnOff", 6);
  startRoutine(RemoveScarOnFace());
}

engine::Routine ScarSurgery::RemoveScarOnFace() {
  // Piece i starts fading after the i-th wait: 0.5, 1, 2, 3.5, 4, 5 and 5.5 s in.
  static constexpr float kWaits[] = {0.5f, 0.5f, 1.0f, 1.5f, 0.5f, 1.0f, 0.5f};
  for (int piece = 0; piece < 7; ++piece) {
    co_await engine::wait(kWaits[piece]);
    fadeScar(piece, 0.3f, 0.5f);
  }
}

void ScarSurgery::fadeScar(int piece, float alpha, float seconds) {
  if (piece >= int(scarOnFace.size())) {
    engine().log().error("MissingReference: ScarSurgery.scarOnFace[" + std::to_string(piece) + "]");
    return;
  }
  fade(scarOnFace[size_t(piece)], alpha, seconds);
}

void ScarSurgery::LaserTurnOff() {
  cancelInvoke("LaserTurnOff");
  if (auto* animator = laserTool->getComponent<engine::Animator>()) animator->setEnabled(false);
  childNamed(*laserTool, "laser").setActive(false);
  playFromCurrent(*laserTool, 1);
  invoke("TrayReturnWithLaser", 1);
}

void ScarSurgery::TrayReturnWithLaser() {
  cancelInvoke("TrayReturnWithLaser");
  playPosition(*tray, 0, false);
  invoke("ResetTrayWithMachine", 1);
}

void ScarSurgery::ResetTrayWithMachine() {
  cancelInvoke("ResetTrayWithMachine");
  laserTool->setActive(false);
  machine->setActive(true);
  guideMachine();
  playPosition(*tray, 0, true);
}

// ---- machine -------------------------------------------------------------------------------

void ScarSurgery::machinePass(int pass, std::initializer_list<int> pieces) {
  for (int piece : pieces) fadeScar(piece, 0, 1.5f);
  machinePassDone_[size_t(pass)] = true;
  playScale(*imageOne, 1, true);
  invoke("MachineBackToTray", 3);
}

void ScarSurgery::MahineImageOneAppear() {
  machinePass(0, {0, 1, 2});
}

void ScarSurgery::MachineRotateAndImageScaleAgain() {
  machinePass(1, {3, 4});
}

void ScarSurgery::MachineRotateAndImageScale() {
  machinePass(2, {5, 6});
}

void ScarSurgery::MachineBackToTray() {
  cancelInvoke("MachineBackToTray");
  playRotation(*machine, 0, false);
  playRotation(*machine, 1, false);
  returnFromHere(*machine, 1);
  enableScale(*imageOne, 1, false);
  if (auto* grow = engine::tweenAt<engine::TweenScale>(*imageOne, 0)) grow->ResetToBeginning();
}

void ScarSurgery::MachineReset() {
  ++machineCounter;
  setToolHandling(*machine, true);
  if (machineCounter == 3) {
    setToolHandling(*machine, false);
    playPosition(*tray, 0, false);
    pimpleOne->setActive(false);
    pimpleTwo->setActive(false);
    plasterOne->setActive(false);
    plasterTwo->setActive(false);
    invoke("BackToLevelSelection", 2);
    return;
  }
  guideMachine();
}

// ---- report --------------------------------------------------------------------------------

void ScarSurgery::BackToLevelSelection() {
  cancelInvoke("BackToLevelSelection");
  report->setActive(true);
  backButton->setActive(false);
}

void ScarSurgery::OnNextButtonPress() {
  engine().settings().setInt(keys::levelFour, 1);
  engine().settings().save();
  MenuManager* menus = Singleton<MenuManager>::Instance().get();
  if (menus == nullptr) {
    engine().log().error("ScarSurgery: no MenuManager in scene " + engine().activeScene().name);
    return;
  }
  const auto& stack = menus->navigationStack;
  if (std::find(stack.begin(), stack.end(), GameState::LevelSelectionScene) == stack.end()) {
    engine().log().warning("ScarSurgery: no level selection screen on the stack; nothing popped");
    return;
  }
  menus->PopMenuToState(GameState::LevelSelectionScene);
}

}  // namespace game
