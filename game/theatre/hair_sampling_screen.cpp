#include "game/theatre/hair_sampling_screen.h"

#include <string>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/ui_image.h"
#include "engine/motion/frame_animation.h"
#include "engine/motion/tween.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/hint.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/foundation/tool_controller.h"
#include "game/foundation/ui_drag_object.h"
#include "game/theatre/graft_stage.h"
#include "game/theatre/hub_back_key.h"
#include "game/theatre/tool_motion.h"
#include "game/ward/level_keys.h"

namespace game {

using namespace tool_motion;

namespace {

// The guide hand stands a little right of and below what it points at.
constexpr engine::Vec2 kHandOffset{20, -55};

// On its rest place and the player's: movements stopped and put back, collider, spring and drag on.
void restTool(engine::GameObject& tool) {
  for (auto* t : tool.getComponents<engine::TweenPosition>()) t->setEnabled(false);
  for (auto* t : tool.getComponents<engine::TweenRotation>()) {
    t->ResetToBeginning();
    t->setEnabled(false);
  }
  for (auto* t : tool.getComponents<engine::TweenScale>()) {
    t->ResetToBeginning();
    t->setEnabled(false);
  }
  tool.localRotation = 0;
  tool.localScale = {1, 1, 1};
  if (auto* a = tool.getComponent<engine::FrameAnimation>()) a->setEnabled(false);
  if (auto* spring = tool.getComponent<ToolController>()) {
    spring->setEnabled(true);
    if (spring->BounceBack) tool.localPosition = spring->startPos;
  }
  if (auto* c = tool.getComponent<engine::Collider2D>()) c->setEnabled(true);
  if (auto* d = tool.getComponent<UIDragObject>()) d->setEnabled(true);
}

void setCollider(engine::GameObject& o, bool on) {
  if (auto* c = o.getComponent<engine::Collider2D>()) c->setEnabled(on);
}

}  // namespace

const engine::TypeInfo& HairSamplingScreen::reflect() {
  using S = HairSamplingScreen;
  static const engine::TypeInfo info = engine::TypeBuilder<S>("HairSamplingScreen", &BaseMenu::reflect())
                                           .field("cutter", &S::cutter)
                                           .field("donor", &S::donor)
                                           .field("donorCut", &S::donorCut)
                                           .field("samples", &S::samples)
                                           .field("machineLevel", &S::machineLevel)
                                           .field("pointerToPlate", &S::pointerToPlate)
                                           .field("pointerToMachine", &S::pointerToMachine)
                                           .field("tray", &S::tray)
                                           .field("headHit", &S::headHit)
                                           .field("drillingMachine", &S::drillingMachine)
                                           .field("machineHole", &S::machineHole)
                                           .field("hairMachine", &S::hairMachine)
                                           .field("machineHair", &S::machineHair)
                                           .field("hairPointer", &S::hairPointer)
                                           .field("report", &S::report)
                                           .field("backButton", &S::backButton)
                                           .method("CutterArrived", &S::CutterArrived)
                                           .method("SamplesCut", &S::SamplesCut)
                                           .method("CutterBack", &S::CutterBack)
                                           .method("SampleInMachine", &S::SampleInMachine)
                                           .method("DrillMachineAppearOnTray", &S::DrillMachineAppearOnTray)
                                           .method("DrillingMachineStartOne", &S::DrillingMachineStartOne)
                                           .method("TrayBackWithMachine", &S::TrayBackWithMachine)
                                           .method("AppearTrayWithHairMachine", &S::AppearTrayWithHairMachine)
                                           .method("HairMachineStart", &S::HairMachineStart)
                                           .method("BackToLevelSelection", &S::BackToLevelSelection)
                                           .method("OnNextButtonPress", &S::OnNextButtonPress)
                                           .build();
  return info;
}

void HairSamplingScreen::resetScreen() {
  stopAllRoutines();
  cancelInvoke();
  stored_ = 0;
  for (auto* tool : {&*cutter, &*drillingMachine, &*hairMachine}) restTool(*tool);
  cutter->setActive(true);
  drillingMachine->setActive(false);
  hairMachine->setActive(false);
  for (const auto& s : samples) {
    restTool(*s);
    s->setActive(false);
  }
  setCollider(*donor, true);
  donor->setActive(true);
  setFill(donorCut, 0);
  setFill(machineLevel, 0);
  setFill(machineHole, 0);
  setFill(machineHair, 0);
  setCollider(*headHit, false);
  pointerToMachine->setActive(false);
  hairPointer->setActive(false);
  report->setActive(false);
  backButton->setActive(true);
  // The tray stands in view with the cutter.
  if (auto* slide = tray->getComponent<engine::TweenPosition>()) {
    slide->setEnabled(false);
    slide->sample(1);
  }
  slideHand(*pointerToPlate, *cutter, *donor, kHandOffset);
}

void HairSamplingScreen::update() {
  if (engine().backKeyDown()) OnBackBtnPress();
}

void HairSamplingScreen::OnBackBtnPress() {
  operatingBack(*report);
}

void HairSamplingScreen::slideTray(bool in) {
  playPosition(*tray, 0, in);
}

engine::Image& HairSamplingScreen::imageOf(const engine::Ref<engine::GameObject>& object) {
  auto* i = object->getComponent<engine::Image>();
  if (i == nullptr)
    throw engine::MissingReference("HairSamplingScreen", std::string(object.field()) + " (its Image)");
  return *i;
}

void HairSamplingScreen::setFill(const engine::Ref<engine::GameObject>& image, float amount) {
  imageOf(image).setFillAmount(amount);
}

// ---- sampling ------------------------------------------------------------------------------

void HairSamplingScreen::CutterArrived() {
  startRoutine(cutStrip());
}

engine::Routine HairSamplingScreen::cutStrip() {
  // The stroke along the strip (the cutter's position tween 1); its end lands the samples.
  playPosition(*cutter, 1, true);
  for (int i = 1; i <= 10; ++i) {
    co_await engine::wait(0.15);
    setFill(donorCut, float(i) / 10);
  }
}

void HairSamplingScreen::SamplesCut() {
  startRoutine(landSamples());
}

engine::Routine HairSamplingScreen::landSamples() {
  for (const auto& s : samples) {
    s->setActive(true);
    co_await engine::wait(0.2);
  }
  engine().log().info("Hair samples on the plate: " + std::to_string(samples.size()));
  restartFromCurrent(*cutter, 2);
}

void HairSamplingScreen::CutterBack() {
  cutter->setActive(false);
  offerSample();
}

void HairSamplingScreen::offerSample() {
  for (const auto& s : samples) {
    if (s->activeSelf()) {
      slideHand(*pointerToMachine, *s, *machineLevel->parent(), kHandOffset);
      return;
    }
  }
}

void HairSamplingScreen::SampleInMachine() {
  // The sample that has arrived: the shown one the detector took over.
  for (const auto& s : samples) {
    const auto* c = s->getComponent<engine::Collider2D>();
    if (s->activeSelf() && c != nullptr && !c->enabled()) {
      s->setActive(false);
      break;
    }
  }
  stored_ += 1;
  setFill(machineLevel, float(stored_) / float(samples.empty() ? 1 : samples.size()));
  engine().log().info("Samples in the machine: " + std::to_string(stored_));
  if (size_t(stored_) < samples.size()) {
    offerSample();
    return;
  }
  invoke("DrillMachineAppearOnTray", 1);
}

// ---- graft ---------------------------------------------------------------------------------

void HairSamplingScreen::DrillMachineAppearOnTray() {
  cancelInvoke("DrillMachineAppearOnTray");
  drillingMachine->setActive(true);
  restTool(*drillingMachine);
  setCollider(*headHit, true);
  slideTray(true);
  slideHand(*hairPointer, *drillingMachine, *headHit, kHandOffset);
}

GraftStage& HairSamplingScreen::graft() {
  graft_ =
      GraftStage(*this, *tray, *drillingMachine, imageOf(machineHole), *hairMachine, imageOf(machineHair));
  return graft_;
}

void HairSamplingScreen::DrillingMachineStartOne() {
  startRoutine(graft().drillHoles());
}

void HairSamplingScreen::TrayBackWithMachine() {
  graft().trayBackWithMachine();
}

void HairSamplingScreen::AppearTrayWithHairMachine() {
  cancelInvoke("AppearTrayWithHairMachine");
  graft().swapInHairMachine();
  restTool(*hairMachine);
  slideTray(true);
  slideHand(*hairPointer, *hairMachine, *headHit, kHandOffset);
}

void HairSamplingScreen::HairMachineStart() {
  startRoutine(graft().plantHair());
}

void HairSamplingScreen::BackToLevelSelection() {
  cancelInvoke("BackToLevelSelection");
  engine().log().info("HAIR SAMPLING COMPLETE");
  SoundManager::effect("done");
  report->setActive(true);
  backButton->setActive(false);
}

void HairSamplingScreen::OnNextButtonPress() {
  storeLevelKey(engine(), keys::levelFive, keys::levelFourSurgery);
  leaveForMap(*report, "HairSamplingScreen");
}

}  // namespace game
