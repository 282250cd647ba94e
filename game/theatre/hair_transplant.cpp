#include "game/theatre/hair_transplant.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/sprite_catalogue.h"
#include "engine/draw/ui_image.h"
#include "engine/motion/tween.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/hint.h"
#include "game/foundation/menu_manager.h"
#include "game/foundation/operating_patient.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/rewards/ads_manager_wrapper.h"
#include "game/rewards/watch_video_button_holder.h"
#include "game/shell/ui_handler.h"
#include "game/theatre/graft_stage.h"
#include "game/theatre/surgery_back_key.h"
#include "game/theatre/tool_motion.h"
#include "game/ward/time_manager.h"

namespace game {

using namespace tool_motion;

namespace {

// Stored under keys::currentLevel when the screen starts.
constexpr int kCurrentLevel = 4;

// Fetches the Image of an object and throws when it has none, so callers can use the result
// without a null check. The field name serves only the error text, for example "cut (its Image)".
engine::Image& imageOf(const engine::Ref<engine::GameObject>& object, const char* field) {
  auto* image = object->getComponent<engine::Image>();
  if (image == nullptr) throw engine::MissingReference("HairTransplant", std::string(field) + " (its Image)");
  return *image;
}

// Alpha runs from 0 (invisible) to 1 (opaque). The object stays active after a fade to 0, so the
// same image can be faded in again later without switching it on.
void fade(const engine::Ref<engine::GameObject>& object, float alpha, float seconds) {
  imageOf(object, object.field()).crossFadeAlpha(alpha, seconds);
}

// A scene without an ads manager counts as having no video ready, which sends the watch-video
// buttons to their "no video" panel.
bool rewardedVideoReady() {
  auto* ads = AdsManagerWrapper::Instance.get();
  return ads != nullptr && ads->IsRewardedVideoAvailable();
}

}  // namespace

const engine::TypeInfo& HairTransplant::reflect() {
  using H = HairTransplant;
  static const engine::TypeInfo info =
      engine::TypeBuilder<H>("HairTransplant", &BaseMenu::reflect())
          .field("marker", &H::marker)
          .field("markerLine", &H::markerLine)
          .field("tray", &H::tray)
          .field("character", &H::character)
          .field("characterSidePose", &H::characterSidePose)
          .field("characterFrontPose", &H::characterFrontPose)
          .field("backPoses", &H::backPoses)
          .field("sidePoses", &H::sidePoses)
          .field("frontPoses", &H::frontPoses)
          .field("patientImages", &H::patientImages)
          .field("trimmer", &H::trimmer)
          .field("trimmer2", &H::trimmer2)
          .field("hairPortion", &H::hairPortion)
          .field("skinPortion", &H::skinPortion)
          .field("hairParticles", &H::hairParticles)
          .field("hairParticles2", &H::hairParticles2)
          .field("cutter", &H::cutter)
          .field("cutter2", &H::cutter2)
          .field("cut", &H::cut)
          .field("cutHeavy", &H::cutHeavy)
          .field("iodine", &H::iodine)
          .field("iodineSpill", &H::iodineSpill)
          .field("iodineSpillOnHead", &H::iodineSpillOnHead)
          .field("iodineSprite", &H::iodineSprite)
          .field("iodineSpriteDefault", &H::iodineSpriteDefault)
          .field("iodine2", &H::iodine2)
          .field("iodineSpill2", &H::iodineSpill2)
          .field("iodineSprite2", &H::iodineSprite2)
          .field("iodineSpriteDefault2", &H::iodineSpriteDefault2)
          .field("scissor", &H::scissor)
          .field("scissor2", &H::scissor2)
          .field("plate", &H::plate)
          .field("needle", &H::needle)
          .field("needle2", &H::needle2)
          .field("stitches", &H::stitches)
          .field("drillingMachine", &H::drillingMachine)
          .field("machineHole", &H::machineHole)
          .field("hairMachine", &H::hairMachine)
          .field("machineHair", &H::machineHair)
          .field("hairPointer", &H::hairPointer)
          .field("report", &H::report)
          .field("backButton", &H::backButton)
          .field("checkIindex", &H::checkIindex)
          .field("checkScissorindex", &H::checkScissorindex)
          .field("checkCutterindex", &H::checkCutterindex)
          .field("checkTrimmerindex", &H::checkTrimmerindex)
          .field("checkNeedleindex", &H::checkNeedleindex)
          .field("locks", &H::locks)
          .method("MarkerAnimaionPlay", &H::MarkerAnimaionPlay)
          .method("OnTrayBackMarker", &H::OnTrayBackMarker)
          .method("setTrimmerIndex", &H::setTrimmerIndex)
          .method("OnTimmerWorking", &H::OnTimmerWorking)
          .method("TrimmerBackToTray", &H::TrimmerBackToTray)
          .method("TrayBackWithTrimmer", &H::TrayBackWithTrimmer)
          .method("IodineAppearOnTray", &H::IodineAppearOnTray)
          .method("setIodineIndex", &H::setIodineIndex)
          .method("IodineChangeSprite", &H::IodineChangeSprite)
          .method("IodineChangeSprite2", &H::IodineChangeSprite2)
          .method("IodineSpillOnFaceAnimation", &H::IodineSpillOnFaceAnimation)
          .method("SpillOffAndBackToTray", &H::SpillOffAndBackToTray)
          .method("SpillOffAndBackToTray2", &H::SpillOffAndBackToTray2)
          .method("IodineBackToTray", &H::IodineBackToTray)
          .method("TrayBackWithIodine", &H::TrayBackWithIodine)
          .method("ScissorOnTray", &H::ScissorOnTray)
          .method("setScissorIndex", &H::setScissorIndex)
          .method("OnScissorCollide", &H::OnScissorCollide)
          .method("IodineSpillFade", &H::IodineSpillFade)
          .method("ScissorBackToTray", &H::ScissorBackToTray)
          .method("TrayBackWithScissor", &H::TrayBackWithScissor)
          .method("TrayAppearWithCutter", &H::TrayAppearWithCutter)
          .method("setCutterIndex", &H::setCutterIndex)
          .method("OnCutterWorking", &H::OnCutterWorking)
          .method("TrayBackWithCutter", &H::TrayBackWithCutter)
          .method("PlateAppearOnTray", &H::PlateAppearOnTray)
          .method("PlateBackToTray", &H::PlateBackToTray)
          .method("PlateReturnWithTray", &H::PlateReturnWithTray)
          .method("ResetTrayWithNeedle", &H::ResetTrayWithNeedle)
          .method("setStichesIndex", &H::setStichesIndex)
          .method("DoingTheStichesProcess", &H::DoingTheStichesProcess)
          .method("NeedleBackToTray", &H::NeedleBackToTray)
          .method("DrillMachineAppearOnTray", &H::DrillMachineAppearOnTray)
          .method("DrillingMachineStartOne", &H::DrillingMachineStartOne)
          .method("TrayBackWithMachine", &H::TrayBackWithMachine)
          .method("AppearTrayWithHairMachine", &H::AppearTrayWithHairMachine)
          .method("HairMachineStart", &H::HairMachineStart)
          .method("BackToLevelSelection", &H::BackToLevelSelection)
          .method("OnNextButtonPress", &H::OnNextButtonPress)
          .method("LevelBack", &H::LevelBack)
          .method("OnBackBtnPress", &H::OnBackBtnPress)
          .method("boosterWatchVideoButton", &H::boosterWatchVideoButton)
          .method("headUpgradeWatchVideoButton", &H::headUpgradeWatchVideoButton)
          .build();
  return info;
}

// ---- creation and first run ---------------------------------------------------------------

void HairTransplant::awake() {
  _instance = this;
  // The stain image must start invisible, since IodineSpillOnFaceAnimation later fades it up to 1.
  // A hundredth of a second makes the change practically immediate.
  fade(iodineSpillOnHead, 0, 0.01f);
}

void HairTransplant::start() {
  sm = PersistentSingleton<SoundManager>::Instance.get();
  vd = Video::_instance.get();
  if (auto* s = sm.get()) {
    s->playBg(1);
  } else {
    engine().log().error("MissingReference: HairTransplant.sm (scene " + engine().activeScene().name + ")");
  }
  engine().settings().setInt(keys::currentLevel, kCurrentLevel);
  engine().settings().save();
  usePatientPoses();
  showPointer();
  Game_Manager::Instance->isBack = true;
  // The stack holds this screen under its pop-ups.
  if (auto* menus = Singleton<MenuManager>::Instance().get()) {
    if (menus->navigationStack.empty() && menus->GetMenuForState(state) == this) menus->PushMenu(state);
  }
}

void HairTransplant::usePatientPoses() {
  const int patient = operatingPatient(engine().settings());
  if (patient < 0) return;
  const auto i = size_t(patient);
  if (i < backPoses.size() && !backPoses[i].empty()) imageOf(character, "character").sprite = backPoses[i];
  if (i < sidePoses.size() && !sidePoses[i].empty()) characterSidePose = sidePoses[i];
  if (i < frontPoses.size() && !frontPoses[i].empty()) characterFrontPose = frontPoses[i];
  if (patient == 0) return;  // patient 0's are the drawn ones
  const engine::SpriteCatalogue* sprites = engine().sprites();
  for (auto& image : patientImages) {
    engine::Image* picture = image.get();
    if (picture == nullptr) continue;
    const std::string variant = picture->sprite.value + "_" + std::to_string(patient);
    if (sprites != nullptr && sprites->has(variant)) picture->sprite = variant;
  }
}

void HairTransplant::update() {
  surgeryBackKey(engine(), *this);
}

// ---- helpers ------------------------------------------------------------------------------

void HairTransplant::slideTray(bool in) {
  playPosition(*tray, 0, in);
  if (in) SoundManager::effect("whoosh");
}

// Call this last in a step, after the tools have been switched on or off, because the choice rests
// on which subjects are active at that moment. It also turns the hint hand on again after
// HairTransplantHit has hidden its pointer on contact.
void HairTransplant::showPointer() {
  engine::GameObject& pointer = *hairPointer;
  pointer.setActive(true);
  // One guide per tool; the first whose tool is on show now.
  bool chosen = false;
  for (const auto& child : pointer.children()) {
    auto* hint = child->getComponent<Hint>();
    // Children without a Hint are skipped and keep whatever active state they had.
    if (hint == nullptr) continue;
    const engine::GameObject* subject = hint->subject.get();
    // At most one guide is shown, and child order decides between candidates. If both trimmers are
    // active and each has a guide, the earlier child wins and the later one is switched off. With
    // no active subject, all guides end up hidden.
    const bool show = !chosen && subject != nullptr && subject->activeInHierarchy();
    child->setActive(show);
    chosen = chosen || show;
  }
}

// The amount is a share of the image, from 0 for nothing drawn to 1 for the whole image.
void HairTransplant::setFill(const engine::Ref<engine::GameObject>& image, float amount) {
  imageOf(image, image.field()).setFillAmount(amount);
}

// Only the value 2 selects the second variant; anything else falls back to the first. The four
// functions below follow the same rule with their own index.
engine::GameObject& HairTransplant::chosenTrimmer() const {
  return checkTrimmerindex == 2 ? *trimmer2 : *trimmer;
}
engine::GameObject& HairTransplant::chosenIodine() const {
  return checkIindex == 2 ? *iodine2 : *iodine;
}
engine::GameObject& HairTransplant::chosenScissor() const {
  return checkScissorindex == 2 ? *scissor2 : *scissor;
}
engine::GameObject& HairTransplant::chosenCutter() const {
  return checkCutterindex == 2 ? *cutter2 : *cutter;
}
engine::GameObject& HairTransplant::chosenNeedle() const {
  return checkNeedleindex == 2 ? *needle2 : *needle;
}

// ---- marker -------------------------------------------------------------------------------

void HairTransplant::MarkerAnimaionPlay() {
  startRoutine(MarkerLineAppear());
}

// Draws the line in uneven steps that total 2.4 seconds: 0.05 at 0.2 s, 0.2 at 0.4 s, 0.3 at 0.8 s
// and so on up to 1.0. Three pauses of 1.5 seconds then let the marker turn back, return and leave
// with the tray, so OnTrayBackMarker runs about 6.9 seconds after the start.
engine::Routine HairTransplant::MarkerLineAppear() {
  co_await engine::wait(0.2);
  setFill(markerLine, 0.05f);
  co_await engine::wait(0.2);
  setFill(markerLine, 0.2f);
  enableFrameAnimation(*marker, true);
  co_await engine::wait(0.4);
  for (float f : {0.3f, 0.4f, 0.5f, 0.6f, 0.7f}) {
    setFill(markerLine, f);
    co_await engine::wait(0.2);
  }
  setFill(markerLine, 0.8f);
  co_await engine::wait(0.4);
  setFill(markerLine, 0.9f);
  co_await engine::wait(0.2);
  setFill(markerLine, 1.0f);
  enableFrameAnimation(*marker, false);
  playRotation(*marker, 0, false);
  co_await engine::wait(1.5);
  playFromCurrent(*marker, 1);
  co_await engine::wait(1.5);
  slideTray(false);
  co_await engine::wait(1.5);
  OnTrayBackMarker();
}

// Runs once the tray has had time to leave, so the marker is exchanged for the trimmers out of
// view. The head changes to its side pose here, and the hair, skin and cut layers that the next
// steps work on are switched on with it.
void HairTransplant::OnTrayBackMarker() {
  marker->setActive(false);
  markerLine->setActive(false);
  imageOf(character, "character").sprite = characterSidePose;
  trimmer->setActive(true);
  trimmer2->setActive(true);
  hairPortion->setActive(true);
  skinPortion->setActive(true);
  slideTray(true);
  cut->setActive(true);
  showPointer();
}

// ---- trimmer ------------------------------------------------------------------------------

void HairTransplant::setTrimmerIndex() {
  checkTrimmerindex = 2;
}

void HairTransplant::OnTimmerWorking() {
  engine::GameObject& t = chosenTrimmer();
  playPosition(t, 1, true);
  SoundManager::effect("trim");
  (checkTrimmerindex == 2 ? hairParticles2 : hairParticles)->setActive(true);
  fade(hairPortion, 0, 4.5f);
  invoke("TrimmerBackToTray", 4.5);
}

void HairTransplant::TrimmerBackToTray() {
  // Drops a call of this step that is still waiting, so that two triggers do not run it twice. The
  // other delayed steps open the same way.
  cancelInvoke("TrimmerBackToTray");
  engine::GameObject& t = chosenTrimmer();
  (checkTrimmerindex == 2 ? hairParticles2 : hairParticles)->setActive(false);
  // The working stroke has to stop before the return movement starts, otherwise both would drive
  // the trimmer's position.
  enablePosition(t, 1, false);
  restartFromCurrent(t, 2);
}

void HairTransplant::TrayBackWithTrimmer() {
  slideTray(false);
  // The one-second delay gives the tray time to leave before IodineAppearOnTray exchanges the
  // tools.
  invoke("IodineAppearOnTray", 1);
}

// ---- iodine -------------------------------------------------------------------------------

void HairTransplant::IodineAppearOnTray() {
  cancelInvoke("IodineAppearOnTray");
  trimmer->setActive(false);
  trimmer2->setActive(false);
  iodine->setActive(true);
  iodine2->setActive(true);
  slideTray(true);
  showPointer();
}

void HairTransplant::setIodineIndex() {
  checkIindex = 2;
}

// Starts the pouring for the first bottle. From here the spill on the head begins after 2.5 s,
// ends 3 s later, and the bottle goes back after another 2.5 s, 8 seconds in all.
void HairTransplant::IodineChangeSprite() {
  engine::Image& image = imageOf(iodine, "iodine");
  image.sprite = iodineSprite;
  // The size is taken from the current sprite, so this has to follow the assignment; otherwise the
  // new picture would be drawn at the old one's size.
  image.setNativeSize();
  playScale(*iodineSpill, 0, true);
  invoke("IodineSpillOnFaceAnimation", 2.5);
}

// Names the second bottle directly, but the step it requests chooses by checkIindex.
// setIodineIndex must therefore have run, or the first bottle's spill would be animated from there
// on.
void HairTransplant::IodineChangeSprite2() {
  engine::Image& image = imageOf(iodine2, "iodine2");
  image.sprite = iodineSprite2;
  image.setNativeSize();
  playScale(*iodineSpill2, 0, true);
  invoke("IodineSpillOnFaceAnimation", 2.5);
}

void HairTransplant::IodineSpillOnFaceAnimation() {
  cancelInvoke("IodineSpillOnFaceAnimation");
  SoundManager::effect("water");
  fade(iodineSpillOnHead, 1, 4.1f);
  if (checkIindex == 2) {
    playScale(*iodineSpill2, 1, true);
    invoke("SpillOffAndBackToTray2", 3);
  } else {
    playScale(*iodineSpill, 1, true);
    invoke("SpillOffAndBackToTray", 3);
  }
}

void HairTransplant::SpillOffAndBackToTray() {
  cancelInvoke("SpillOffAndBackToTray");
  // Scale movement 1 is stopped first so that it does not compete with movement 0, which now plays
  // backwards to shrink the spill away.
  enableScale(*iodineSpill, 1, false);
  playScale(*iodineSpill, 0, false);
  invoke("IodineBackToTray", 2.5);
}

void HairTransplant::SpillOffAndBackToTray2() {
  cancelInvoke("SpillOffAndBackToTray2");
  enableScale(*iodineSpill2, 1, false);
  playScale(*iodineSpill2, 0, false);
  invoke("IodineBackToTray", 2.5);
}

void HairTransplant::IodineBackToTray() {
  cancelInvoke("IodineBackToTray");
  const bool second = checkIindex == 2;
  engine::GameObject& bottle = chosenIodine();
  engine::Image& image = imageOf(second ? iodine2 : iodine, second ? "iodine2" : "iodine");
  // Undoes the sprite change made when pouring began, so the bottle travels back to the tray with
  // its default picture and matching size.
  image.sprite = second ? iodineSpriteDefault2 : iodineSpriteDefault;
  image.setNativeSize();
  restartFromCurrent(bottle, 1);
  playRotation(bottle, 0, false);
}

void HairTransplant::TrayBackWithIodine() {
  slideTray(false);
  invoke("ScissorOnTray", 2);
}

// ---- scissor ------------------------------------------------------------------------------

void HairTransplant::ScissorOnTray() {
  cancelInvoke("ScissorOnTray");
  iodine->setActive(false);
  iodine2->setActive(false);
  scissor->setActive(true);
  scissor2->setActive(true);
  slideTray(true);
  showPointer();
}

void HairTransplant::setScissorIndex() {
  checkScissorindex = 2;
}

void HairTransplant::OnScissorCollide() {
  playRotation(chosenScissor(), 0, true);
  SoundManager::effect("cutting");
  fade(iodineSpillOnHead, 0, 4.1f);
  invoke("IodineSpillFade", 3);
}

// Despite its name this only stops the scissor; the fade was already started by OnScissorCollide.
void HairTransplant::IodineSpillFade() {
  cancelInvoke("IodineSpillFade");
  enableRotation(chosenScissor(), 0, false);
  invoke("ScissorBackToTray", 1);
}

void HairTransplant::ScissorBackToTray() {
  cancelInvoke("ScissorBackToTray");
  playFromCurrent(chosenScissor(), 1);
}

void HairTransplant::TrayBackWithScissor() {
  slideTray(false);
  // Continues with the needle step, not with the cutter; TrayAppearWithCutter is not requested
  // from here.
  invoke("ResetTrayWithNeedle", 1.5);
}

void HairTransplant::TrayAppearWithCutter() {
  scissor->setActive(false);
  scissor2->setActive(false);
  cutter->setActive(true);
  cutter2->setActive(true);
  slideTray(true);
  showPointer();
}

// ---- cutter and plate ---------------------------------------------------------------------

void HairTransplant::setCutterIndex() {
  checkCutterindex = 2;
}

void HairTransplant::OnCutterWorking() {
  SoundManager::effect("cutting");
  startRoutine(CutAppear());
}

// The strip is emptied after half a second, grows by a tenth every 0.4 s from 0.9 s on and is
// complete at 4.5 s. The cutter starts back at 5.1 s, after a short pause on the finished cut.
engine::Routine HairTransplant::CutAppear() {
  co_await engine::wait(0.5);
  playPosition(chosenCutter(), 1, true);
  setFill(cut, 0);
  co_await engine::wait(0.4);
  for (int i = 1; i <= 9; ++i) {
    // The cast keeps the division in floating point. With integers, 1 / 10 to 9 / 10 would all
    // give 0 and the strip would jump from empty to full.
    setFill(cut, float(i) / 10);
    co_await engine::wait(0.4);
  }
  setFill(cut, 1.0f);
  co_await engine::wait(0.6);
  restartFromCurrent(chosenCutter(), 2);
  playRotation(chosenCutter(), 0, false);
}

void HairTransplant::TrayBackWithCutter() {
  slideTray(false);
  invoke("PlateAppearOnTray", 1);
}

void HairTransplant::PlateAppearOnTray() {
  cancelInvoke("PlateAppearOnTray");
  cutter->setActive(false);
  cutter2->setActive(false);
  plate->setActive(true);
  slideTray(true);
  showPointer();
}

void HairTransplant::PlateBackToTray() {
  restartFromCurrent(*plate, 1);
}

void HairTransplant::PlateReturnWithTray() {
  slideTray(false);
  invoke("ResetTrayWithNeedle", 1.5);
}

// ---- needle -------------------------------------------------------------------------------

void HairTransplant::ResetTrayWithNeedle() {
  cancelInvoke("ResetTrayWithNeedle");
  plate->setActive(false);
  scissor->setActive(false);
  scissor2->setActive(false);
  needle->setActive(true);
  needle2->setActive(true);
  slideTray(true);
  showPointer();
}

void HairTransplant::setStichesIndex() {
  checkNeedleindex = 2;
}

void HairTransplant::DoingTheStichesProcess() {
  SoundManager::effect("pop");
  startRoutine(StitchesStart());
}

// The stitches fill by a tenth every 0.1 s and are complete after one second. The needle turns for
// that whole time and is sent back only once its rotation has been stopped.
engine::Routine HairTransplant::StitchesStart() {
  engine::GameObject& n = chosenNeedle();
  restartFromCurrent(n, 1);
  playRotation(n, 0, true);
  setFill(stitches, 0);
  co_await engine::wait(0.1);
  for (int i = 1; i <= 9; ++i) {
    setFill(stitches, float(i) / 10);
    co_await engine::wait(0.1);
  }
  setFill(stitches, 1.0f);
  enableRotation(chosenNeedle(), 0, false);
  restartFromCurrent(chosenNeedle(), 2);
}

void HairTransplant::NeedleBackToTray() {
  slideTray(false);
  engine().log().info("SURGERY COMPLETE");
  SoundManager::effect("done");
  TimeManager::stopStage();
  if (TimeManager::stageFailed()) return;
  engine().loadScene("GamePlayMedia");
  // The graft stage: the scene change above ends this screen before it shows.
  if (auto* menus = Singleton<MenuManager>::Instance().get()) menus->PushMenu(GameState::HairSampling);
  invoke("DrillMachineAppearOnTray", 1.5);
}

// ---- graft stage --------------------------------------------------------------------------

void HairTransplant::DrillMachineAppearOnTray() {
  cancelInvoke("DrillMachineAppearOnTray");
  needle->setActive(false);
  needle2->setActive(false);
  drillingMachine->setActive(true);
  markerLine->setActive(true);
  slideTray(true);
  hairPortion->setActive(false);
  skinPortion->setActive(false);
  stitches->setActive(false);
  cut->setActive(false);
  imageOf(character, "character").sprite = characterFrontPose;
  showPointer();
}

GraftStage& HairTransplant::graft() {
  graft_ = GraftStage(*this, *tray, *drillingMachine, imageOf(machineHole, machineHole.field()), *hairMachine,
                      imageOf(machineHair, machineHair.field()));
  return graft_;
}

void HairTransplant::DrillingMachineStartOne() {
  startRoutine(graft().drillHoles());
}

void HairTransplant::TrayBackWithMachine() {
  graft().trayBackWithMachine();
}

void HairTransplant::AppearTrayWithHairMachine() {
  cancelInvoke("AppearTrayWithHairMachine");
  graft().swapInHairMachine();
  slideTray(true);
  showPointer();
}

void HairTransplant::HairMachineStart() {
  startRoutine(graft().plantHair());
}

void HairTransplant::BackToLevelSelection() {
  cancelInvoke("BackToLevelSelection");
  report->setActive(true);
  // The on-screen back button goes away with the report, leaving the report's own controls as the
  // way on.
  backButton->setActive(false);
}

void HairTransplant::OnNextButtonPress() {
  // Saved before the stack is examined, so the flag is kept even when the level selection screen
  // is not found and nothing is popped.
  engine().settings().setInt(keys::levelFive, 1);
  engine().settings().save();
  MenuManager& menus = *Singleton<MenuManager>::Instance();
  const auto& stack = menus.navigationStack;
  if (std::find(stack.begin(), stack.end(), GameState::LevelSelectionScene) == stack.end()) {
    engine().log().warning("HairTransplant: no level selection screen on the stack; nothing popped");
    return;
  }
  menus.PopMenuToState(GameState::LevelSelectionScene);
}

// ---- back key and watch-video buttons -----------------------------------------------------

void HairTransplant::LevelBack() {
  Game_Manager& gm = *Game_Manager::Instance;
  if (!gm.isBack) return;
  gm.isBack = false;
  OnBackBtnPress();
}

void HairTransplant::OnBackBtnPress() {
  if (report->activeInHierarchy()) {
    engine().setTimeScale(0);
    return;
  }
  MenuManager* menus = Singleton<MenuManager>::Instance().get();
  if (menus == nullptr || menus->GetMenuForState(GameState::QuitPopUp) == nullptr) {
    // No quit pop-up in this scene: the HUD answers (its pause panel, the scene's pop-ups) and
    // the key stays armed.
    Game_Manager::Instance->isBack = true;
    if (UiHandler* hud = UiHandler::_instance.get()) {
      hud->onBackKey();
    } else {
      engine().log().info("HairTransplant: no quit pop-up and no HUD in this scene");
    }
    return;
  }
  // Time is stopped before the pop-up is pushed. Unlike the branch above, this one leaves isBack
  // false, so further presses are ignored until something arms it again.
  engine().setTimeScale(0);
  menus->PushMenu(GameState::QuitPopUp);
}

void HairTransplant::boosterWatchVideoButton() {
  watchVideoButtonHolder& holder = *watchVideoButtonHolder::_instance;
  // Availability is asked at the moment of the press. Without a video the offer button is hidden
  // and the shared noRewardedPanel is shown; headUpgradeWatchVideoButton does the same with its
  // own button and panel.
  if (rewardedVideoReady()) {
    holder.watchVideoBoosterButton->setActive(true);
    holder.watchVideoBoosterPanel->setActive(true);
  } else {
    holder.watchVideoBoosterButton->setActive(false);
    holder.noRewardedPanel->setActive(true);
  }
}

void HairTransplant::headUpgradeWatchVideoButton() {
  watchVideoButtonHolder& holder = *watchVideoButtonHolder::_instance;
  if (rewardedVideoReady()) {
    holder.watchVideoHeadUpgradeButton->setActive(true);
    holder.watchVideoHeadUpgradePanel->setActive(true);
  } else {
    holder.watchVideoHeadUpgradeButton->setActive(false);
    holder.noRewardedPanel->setActive(true);
  }
}

}  // namespace game
