#include "game/theatre/nose_surgery.h"

#include <iterator>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/motion/tween.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/hint.h"
#include "game/foundation/menu_manager.h"
#include "game/foundation/operating_patient.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/foundation/ui_drag_object.h"
#include "game/rewards/video.h"
#include "game/theatre/nose_tool_moves.h"
#include "game/ward/time_manager.h"

namespace game {

namespace {
constexpr const char* kOwner = "NoseSurgery";
}

const engine::TypeInfo& NoseSurgery::reflect() {
  using S = NoseSurgery;
  static const engine::TypeInfo info =
      engine::TypeBuilder<S>("NoseSurgery", &BaseMenu::reflect())
          .field("oxygen", &S::oxygen)
          .field("eyeBlink", &S::eyeBlink)
          .field("oxygenMask", &S::oxygenMask)
          .field("tray", &S::tray)
          .field("marker", &S::marker)
          .field("markerDots", &S::markerDots)
          .field("iodine", &S::iodine)
          .field("iodineSprite", &S::iodineSprite)
          .field("iodineRevertSprite", &S::iodineRevertSprite)
          .field("iodineOnFace", &S::iodineOnFace)
          .field("iodineSpill", &S::iodineSpill)
          .field("iodine2", &S::iodine2)
          .field("iodineSprite2", &S::iodineSprite2)
          .field("iodineRevertSprite2", &S::iodineRevertSprite2)
          .field("iodineSpill2", &S::iodineSpill2)
          .field("scissor", &S::scissor)
          .field("scissor2", &S::scissor2)
          .field("injection", &S::injection)
          .field("cap", &S::cap)
          .field("cutter", &S::cutter)
          .field("cut", &S::cut)
          .field("cutter2", &S::cutter2)
          .field("clipperOne", &S::clipperOne)
          .field("clipperTwo", &S::clipperTwo)
          .field("clipperOne2", &S::clipperOne2)
          .field("clipperTwo2", &S::clipperTwo2)
          .field("clipperCut", &S::clipperCut)
          .field("zoomClipperCut", &S::zoomClipperCut)
          .field("stitches", &S::stitches)
          .field("stitchesTool", &S::stitchesTool)
          .field("stitchesTool2", &S::stitchesTool2)
          .field("noseHit", &S::noseHit)
          .field("pointedHand", &S::pointedHand)
          .field("backButton", &S::backButton)
          .field("Chearacter2", &S::Chearacter2)
          .field("character", &S::character)
          .field("characterOne", &S::characterOne)
          .field("characterTwo", &S::characterTwo)
          .field("characterThree", &S::characterThree)
          .field("characterFour", &S::characterFour)
          .field("OneEyeBlink", &S::OneEyeBlink)
          .field("twoEyeBlink", &S::twoEyeBlink)
          .field("threeEyeBlink", &S::threeEyeBlink)
          .field("fourEyeBlink", &S::fourEyeBlink)
          .field("characterOnefoot", &S::characterOnefoot)
          .field("characterTwofoot", &S::characterTwofoot)
          .field("characterThreefoot", &S::characterThreefoot)
          .field("characterFourfoot", &S::characterFourfoot)
          .field("checkBandage", &S::checkBandage)
          .field("HandOne", &S::HandOne)
          .field("Xray", &S::Xray)
          .field("age", &S::age)
          .field("patientName", &S::patientName)
          .field("portraits", &S::portraits)
          .field("ages", &S::ages)
          .field("Steps", &S::Steps)
          .field("ProgressBar", &S::ProgressBar)
          .field("InnerProgressBar", &S::InnerProgressBar)
          .field("CheckPointSound", &S::CheckPointSound)
          .field("eyes", &S::eyes)
          .field("locks", &S::locks)
          .field("checkIindex", &S::checkIindex)
          .field("checkScissorindex", &S::checkScissorindex)
          .field("checkCutterindex", &S::checkCutterindex)
          .field("checkClipperindex", &S::checkClipperindex)
          .field("checkNeedleindex", &S::checkNeedleindex)
          .field("clipperCount", &S::clipperCount)
          .method("EyeBlinkIn", &S::EyeBlinkIn)
          .method("EyeyBlinkOut", &S::EyeyBlinkOut)
          .method("OxygenFadeIn", &S::OxygenFadeIn)
          .method("OxygenFadeOut", &S::OxygenFadeOut)
          .method("OxygenMaskPlay", &S::OxygenMaskPlay)
          .method("PlayXraySecondTween", &S::PlayXraySecondTween)
          .method("PlayMarkerEffect", &S::PlayMarkerEffect)
          .method("MarkerAndTrayReturn", &S::MarkerAndTrayReturn)
          .method("TrayReverse", &S::TrayReverse)
          .method("GetIodineReady", &S::GetIodineReady)
          .method("IodineTextureChange", &S::IodineTextureChange)
          .method("IodineTextureChange2", &S::IodineTextureChange2)
          .method("checkIodineIndex", &S::checkIodineIndex)
          .method("IodineOnFace", &S::IodineOnFace)
          .method("IodineBackToState", &S::IodineBackToState)
          .method("IodineBackToState2", &S::IodineBackToState2)
          .method("IodineRevertSprite", &S::IodineRevertSprite)
          .method("IodineRevertSprite2", &S::IodineRevertSprite2)
          .method("TrayReverseAgain", &S::TrayReverseAgain)
          .method("GetScissorReady", &S::GetScissorReady)
          .method("scissorIndex", &S::scissorIndex)
          .method("FadeIodineOnNose", &S::FadeIodineOnNose)
          .method("ScissorBackToTray", &S::ScissorBackToTray)
          .method("ScissorBackToTray2", &S::ScissorBackToTray2)
          .method("TrayBackAgain", &S::TrayBackAgain)
          .method("InjectionReady", &S::InjectionReady)
          .method("TrayReturnWithInjection", &S::TrayReturnWithInjection)
          .method("CutterReady", &S::CutterReady)
          .method("setCutterIndex", &S::setCutterIndex)
          .method("ToolCutterAndNoseCutEffect", &S::ToolCutterAndNoseCutEffect)
          .method("ToolCutterAndNoseCutEffect2", &S::ToolCutterAndNoseCutEffect2)
          .method("cutterBackToTrayCheck", &S::cutterBackToTrayCheck)
          .method("CutterBackToTray", &S::CutterBackToTray)
          .method("CutterBackToTray2", &S::CutterBackToTray2)
          .method("TrayReturnWithCutter", &S::TrayReturnWithCutter)
          .method("ClipperReady", &S::ClipperReady)
          .method("setClipperIndex", &S::setClipperIndex)
          .method("checkCliperOneAndTwo", &S::checkCliperOneAndTwo)
          .method("clippers", &S::clippers)
          .method("ClipperStretch", &S::ClipperStretch)
          .method("ClipperStretch2", &S::ClipperStretch2)
          .method("NoseSurgery_Zoom", &S::NoseSurgery_Zoom)
          .method("ErrorHandler", &S::ErrorHandler)
          .method("BackFromZoomScene", &S::BackFromZoomScene)
          .method("TrayBackWithClipper", &S::TrayBackWithClipper)
          .method("GetStitchesReady", &S::GetStitchesReady)
          .method("setStichesIndex", &S::setStichesIndex)
          .method("StitchesToolStitches", &S::StitchesToolStitches)
          .method("TrayBackStitches", &S::TrayBackStitches)
          .method("mediaScene", &S::mediaScene)
          .method("HubSurgeryDone", &S::HubSurgeryDone)
          // Hand scene.
          .method("OnNextButtonPress", &S::OnNextButtonPress)
          // foot scene's bandage and plaster choice
          .field("Bandages", &S::Bandages)
          .field("BandageBar", &S::BandageBar)
          .field("SunnyPlas", &S::SunnyPlas)
          .field("SunnyPlasBar", &S::SunnyPlasBar)
          .field("NextButton", &S::NextButton)
          .method("ShowBandageBar", &S::ShowBandageBar)
          .method("SelectBandage", &S::SelectBandage)
          .method("SelectSunnyPlas", &S::SelectSunnyPlas)
          .method("NextButtonClick", &S::NextButtonClick)
          // menus around the operation
          .field("report", &S::report)
          .field("Status", &S::Status)
          .field("clipper", &S::clipper)
          .method("BackToLevelSelection", &S::BackToLevelSelection)
          .method("LevelBack", &S::LevelBack)
          .method("OnBackBtnPress", &S::OnBackBtnPress)
          .method("boosterWatchVideoButton", &S::boosterWatchVideoButton)
          .method("upgradeWatchVideoButton", &S::upgradeWatchVideoButton)
          .build();
  return info;
}

void NoseSurgery::awake() {
  _instance = this;
  // The stain starts transparent and stays so until IodineOnFace fades it in.
  iodineOnFace->crossFadeAlpha(0, 0.1f);
}

void NoseSurgery::start() {
  vd = engine().findObjectOfType<Video>(true);
  sm = SoundManager::Instance.get();
  if (auto* music = sm.get()) {
    music->playBg(1);
  } else {
    engine().log().error("NoseSurgery: no SoundManager in this run; the theatre music stays off");
  }
  setPatientPictures();
  checkBandage = false;
  Game_Manager& gm = *Game_Manager::Instance;
  gm.isClipperOne = false;
  gm.isClipperTwo = false;
  placedClipperPair_ = 0;
  gm.isBack = true;
  invoke("EyeBlinkIn", 5);
}

void NoseSurgery::setPatientPictures() {
  struct Look {
    const engine::SpriteName* main;
    const engine::SpriteName* blink;
    const engine::SpriteName* second;
  };
  const Look looks[] = {{&characterOnefoot, &OneEyeBlink, &characterOne},
                        {&characterTwofoot, &twoEyeBlink, &characterTwo},
                        {&characterThreefoot, &threeEyeBlink, &characterThree},
                        {&characterFourfoot, &fourEyeBlink, &characterFour}};
  const int patient = operatingPatient(engine().settings());
  if (patient < 0) return;  // no patient named: the scene's pictures stay
  const Look& look = looks[patient];
  auto put = [&](engine::Image* image, const engine::SpriteName& sprite, const char* field) {
    if (image == nullptr) return;
    if (sprite.empty()) {
      engine().log().error("NoseSurgery: no " + std::string(field) + " picture for patient " +
                           std::to_string(patient) + " (scene " + engine().activeScene().name + ")");
      return;
    }
    image->sprite = sprite;
  };
  put(character.get(), *look.main, "main");
  put(eyeBlink.get(), *look.blink, "eye blink");
  put(Chearacter2.get(), *look.second, "second");
  for (auto& portrait : portraits) put(portrait.get(), *look.second, "second");
  const PatientCard card = patientCard(patient);
  age->text = size_t(patient) < ages.size() ? ages[size_t(patient)] : card.age;
  if (engine::Text* name = patientName.get()) name->text = card.name;
}

// Both flags are one-shot signals: CheckXray is cleared here before its routine starts, and the
// zoom flag is cleared inside ErrorHandler. Left set, either would start its step again on the
// next frame.
void NoseSurgery::update() {
  Game_Manager* gm = Game_Manager::Instance.get();
  if (gm != nullptr && gm->CheckXray) {
    gm->CheckXray = false;
    startRoutine(HideXray());
  }
  if (gm != nullptr && gm->isBackFromNoseSurgeryZoom) ErrorHandler();
  watchBackKey();
}

// ---- idle loops ----

void NoseSurgery::EyeBlinkIn() {
  // The blink is a loop of two calls: the picture shows for 0.5 s, then hides for 5 s. Once eyes
  // is set, this half no longer schedules the other, so the picture stays on and the loop ends.
  cancelInvoke("EyeBlinkIn");
  eyeBlink->gameObject().setActive(true);
  if (!eyes) invoke("EyeyBlinkOut", 0.5);
}

void NoseSurgery::EyeyBlinkOut() {
  cancelInvoke("EyeyBlinkOut");
  eyeBlink->gameObject().setActive(false);
  invoke("EyeBlinkIn", 5);
}

// Together with OxygenFadeOut this makes an endless pulse: a fade of 0.5 s, a hold of 0.5 s, then
// the opposite fade, 2 s for a full cycle. Neither half has a stop condition.
void NoseSurgery::OxygenFadeIn() {
  cancelInvoke("OxygenFadeIn");
  oxygen->crossFadeAlpha(1, 0.5f);
  invoke("OxygenFadeOut", 1);
}

void NoseSurgery::OxygenFadeOut() {
  cancelInvoke("OxygenFadeOut");
  oxygen->crossFadeAlpha(0, 0.5f);
  invoke("OxygenFadeIn", 1);
}

void NoseSurgery::OxygenMaskPlay() {
  SoundManager::effect("oxygen");
  startRoutine(EyeBlinkOn());
}

engine::Routine NoseSurgery::EyeBlinkOn() {
  co_await engine::wait(1.5);
  positionTween(*tray, 0, kOwner).PlayForward();
  if (Game_Manager::Instance->countcuts >= 4) {
    // A tool the player took while the tray came in is at work already: no hand on it.
    const Hint* hint = pointedHand->getComponent<Hint>();
    const engine::GameObject* tool = hint != nullptr ? hint->subject.get() : nullptr;
    const UIDragObject* drag = tool != nullptr ? tool->getComponent<UIDragObject>() : nullptr;
    if (drag == nullptr || drag->enabled()) pointedHand->setActive(true);
    positionTween(*Steps, 0, kOwner).PlayForward();
  } else {
    HandOne->setActive(true);
    ProgressBar->setActive(true);
  }
}

engine::Routine NoseSurgery::HideXray() {
  co_await engine::wait(0);
  marker->setActive(true);
  setStepLabel("Marker");
  // This tool is looked up by name and may be absent, in which case nothing needs hiding.
  if (auto* scissors = engine().find("4_ScissorForRemovingCuts")) scissors->setActive(false);
  // Only aims the hand; EyeBlinkOn shows it 1.5 s later along with the tray.
  aimHint(*marker);
  startRoutine(EyeBlinkOn());
}

void NoseSurgery::PlayXraySecondTween() {
  // Tween numbers count from 0, so 1 is the second scale tween on the object. Reordering an
  // object's tweens in the scene changes which movement a step plays.
  scaleTween(*Xray, 1, kOwner).PlayForward();
}

// ---- shared step pieces ----

void NoseSurgery::slideTrayIn() {
  SoundManager::effect("whoosh");
  positionTween(*tray, 0, kOwner).PlayForward();
  positionTween(*Steps, 0, kOwner).PlayForward();
}

void NoseSurgery::slideTrayOut() {
  positionTween(*tray, 0, kOwner).PlayReverse();
  positionTween(*Steps, 0, kOwner).PlayReverse();
}

// Steps must have a first child with a Text on it. If either is absent this throws, naming the
// field, and the calling step stops there with its later lines not run.
void NoseSurgery::setStepLabel(const std::string& text) {
  engine::GameObject* label = Steps->child(0);
  engine::Text* t = label != nullptr ? label->getComponent<engine::Text>() : nullptr;
  if (t == nullptr) throw engine::MissingReference(kOwner, "Steps (first child's Text)");
  t->text = text;
}

void NoseSurgery::aimHint(engine::GameObject& tool) {
  // The hand stands under the tool it names: the clippers sit to either side of their slot.
  if (!handHome_) handHome_ = pointedHand->localPosition.x;
  const float sideways = tool.parent() != nullptr && tool.parent()->parent() != nullptr &&
                                 tool.parent()->parent()->name == "Tray"
                             ? tool.localPosition.x
                             : 0;
  pointedHand->localPosition.x = *handHome_ + sideways;
  if (auto* hint = pointedHand->getComponent<Hint>()) {
    hint->subject = &tool;
    hint->target = noseHit.get();  // the mask may have had a target of its own (the foot scene's face)
  }
}

// The hand is aimed before it is shown, so it does not appear with the previous tool's data.
void NoseSurgery::pointAt(engine::GameObject& tool) {
  aimHint(tool);
  pointedHand->setActive(true);
}

// ---- marker ----

void NoseSurgery::PlayMarkerEffect() {
  cancelInvoke("PlayMarkerEffect");
  SoundManager::effect("scrub");
  positionTween(*marker, 0, kOwner).PlayForward();
  scaleTween(*markerDots, 0, kOwner).PlayForward();
}

// Sends the marker back with its third movement. The tray leaves 3.5 s later and the iodine is set
// out 2 s after that, 5.5 s from this call.
void NoseSurgery::MarkerAndTrayReturn() {
  cancelInvoke("MarkerAndTrayReturn");
  playFromHere(*marker, 2, kOwner);
  invoke("TrayReverse", 3.5);
}

void NoseSurgery::TrayReverse() {
  cancelInvoke("TrayReverse");
  slideTrayOut();
  // The delay gives the tray time to slide out, so that the tools are swapped out of the player's
  // sight. The later tray returns use the same pattern with 1.5 or 2 s.
  invoke("GetIodineReady", 2);
}

// ---- iodine ----

void NoseSurgery::GetIodineReady() {
  // Both bottles are offered but the hand points at the first; the player may take either.
  // checkIodineIndex records the second, and without that call the later steps treat the first as
  // the one in use.
  cancelInvoke("GetIodineReady");
  marker->setActive(false);
  setStepLabel("Pyodine");
  iodine->gameObject().setActive(true);
  iodine2->gameObject().setActive(true);
  pointAt(iodine->gameObject());
  slideTrayIn();
}

void NoseSurgery::IodineTextureChange() {
  cancelInvoke("IodineTextureChange");
  iodine->sprite = iodineSprite;
  // The image's rectangle keeps its old size when the sprite changes; without this the new picture
  // would be stretched to fit the old one.
  iodine->setNativeSize();
}

void NoseSurgery::IodineTextureChange2() {
  cancelInvoke("IodineTextureChange2");
  iodine2->sprite = iodineSprite2;
  iodine2->setNativeSize();
}

// Has to run before IodineOnFace, which reads the index to choose the spill and the bottle to send
// back. Nothing in the chain sets it back to 1.
void NoseSurgery::checkIodineIndex() {
  engine().log().info("yes");
  checkIindex = 2;
}

void NoseSurgery::IodineOnFace() {
  cancelInvoke("IodineOnFace");
  SoundManager::effect("water");
  iodineOnFace->crossFadeAlpha(1, 2.5f);
  if (checkIindex == 2) {
    engine().log().info("2");
    scaleTween(*iodineSpill2, 1, kOwner).PlayForward();
    invoke("IodineBackToState2", 2.5);
  } else {
    engine().log().info("1");
    scaleTween(*iodineSpill, 1, kOwner).PlayForward();
    invoke("IodineBackToState", 2.5);
  }
}

void NoseSurgery::IodineBackToState() {
  cancelInvoke("IodineBackToState");
  // The spill's growing tween is switched off before the next one plays, since two active scale
  // tweens would both write the same object's scale.
  scaleTween(*iodineSpill, 1, kOwner).setEnabled(false);
  scaleTween(*iodineSpill, 2, kOwner).PlayForward();
  invoke("IodineRevertSprite", 1);
}

void NoseSurgery::IodineBackToState2() {
  cancelInvoke("IodineBackToState2");
  scaleTween(*iodineSpill2, 1, kOwner).setEnabled(false);
  scaleTween(*iodineSpill2, 2, kOwner).PlayForward();
  invoke("IodineRevertSprite2", 1);
}

// Common end for either bottle: the upright picture returns, then the bottle goes back with its
// second movement. Counted from IodineOnFace, the tray leaves after 2.5 + 1 + 1 = 4.5 s and the
// scissors are set out at 6.5 s.
void NoseSurgery::iodineRevert(engine::Image& bottle, const engine::SpriteName& sprite) {
  bottle.sprite = sprite;
  bottle.setNativeSize();
  playFromHere(bottle.gameObject(), 1, kOwner);
  invoke("TrayReverseAgain", 1);
}

void NoseSurgery::IodineRevertSprite() {
  cancelInvoke("IodineRevertSprite");
  iodineRevert(*iodine, iodineRevertSprite);
}

void NoseSurgery::IodineRevertSprite2() {
  cancelInvoke("IodineRevertSprite2");
  iodineRevert(*iodine2, iodineRevertSprite2);
}

void NoseSurgery::TrayReverseAgain() {
  cancelInvoke("TrayReverseAgain");
  slideTrayOut();
  invoke("GetScissorReady", 2);
}

// ---- scissor ----

void NoseSurgery::GetScissorReady() {
  cancelInvoke("GetScissorReady");
  iodine->gameObject().setActive(false);
  iodine2->gameObject().setActive(false);
  setStepLabel("Scissor");
  scissor->setActive(true);
  scissor2->setActive(true);
  pointAt(*scissor);
  slideTrayIn();
}

void NoseSurgery::scissorIndex() {
  checkScissorindex = 2;
}

void NoseSurgery::FadeIodineOnNose() {
  cancelInvoke("FadeIodineOnNose");
  SoundManager::effect("cutting");
  iodineOnFace->crossFadeAlpha(0, 2.5f);
  invoke(checkScissorindex == 2 ? "ScissorBackToTray2" : "ScissorBackToTray", 3.5);
}

void NoseSurgery::ScissorBackToTray() {
  cancelInvoke("ScissorBackToTray");
  // Stops the cutting motion, which would otherwise keep turning the scissors on their way back.
  // No next step is scheduled here: TrayBackAgain has to be called when the movement ends.
  rotationTween(*scissor, 0, kOwner).setEnabled(false);
  playFromHere(*scissor, 1, kOwner);
}

void NoseSurgery::ScissorBackToTray2() {
  cancelInvoke("ScissorBackToTray2");
  rotationTween(*scissor2, 0, kOwner).setEnabled(false);
  playFromHere(*scissor2, 1, kOwner);
}

void NoseSurgery::TrayBackAgain() {
  cancelInvoke("TrayBackAgain");
  slideTrayOut();
  invoke("InjectionReady", 2);
}

// ---- injection ----

void NoseSurgery::InjectionReady() {
  cancelInvoke("InjectionReady");
  scissor->setActive(false);
  scissor2->setActive(false);
  setStepLabel("Injection");
  injection->setActive(true);
  pointAt(*injection);
  slideTrayIn();
}

// Ends the blink loop as the injection takes effect. The picture is hidden now, but an EyeBlinkIn
// still pending shows it again and, finding eyes set, leaves it on.
void NoseSurgery::TrayReturnWithInjection() {
  cancelInvoke("TrayReturnWithInjection");
  slideTrayOut();
  eyeBlink->gameObject().setActive(false);
  eyes = true;
  invoke("CutterReady", 1.5);
}

void NoseSurgery::CutterReady() {
  cancelInvoke("CutterReady");
  injection->setActive(false);
  setStepLabel("Cutter");
  cutter->setActive(true);
  cutter2->setActive(true);
  pointAt(*cutter);
  slideTrayIn();
}

void NoseSurgery::setCutterIndex() {
  checkCutterindex = 2;
}

void NoseSurgery::cutStroke(engine::GameObject& tool) {
  SoundManager::effect("cutting");
  playFromHere(tool, 0, kOwner);
  scaleTween(cut->gameObject(), 0, kOwner).PlayForward();
}

void NoseSurgery::ToolCutterAndNoseCutEffect() {
  cancelInvoke("ToolCutterAndNoseCutEffect");
  cutStroke(*cutter);
}

void NoseSurgery::ToolCutterAndNoseCutEffect2() {
  cancelInvoke("ToolCutterAndNoseCutEffect2");
  cutStroke(*cutter2);
}

// Runs the chosen return at once instead of scheduling it. Here 1 is tested and any other value
// means the second scalpel, while the other tools test for 2.
void NoseSurgery::cutterBackToTrayCheck() {
  if (checkCutterindex == 1) {
    CutterBackToTray();
  } else {
    CutterBackToTray2();
  }
}

// The tray leaves 2.5 s after the scalpel starts back and the clippers are set out 1.5 s later, 4
// s in all.
void NoseSurgery::cutterBack(engine::GameObject& tool) {
  playFromHere(tool, 2, kOwner);
  invoke("TrayReturnWithCutter", 2.5);
}

void NoseSurgery::CutterBackToTray() {
  cancelInvoke("CutterBackToTray");
  cutterBack(*cutter);
}

void NoseSurgery::CutterBackToTray2() {
  cancelInvoke("CutterBackToTray2");
  cutterBack(*cutter2);
}

void NoseSurgery::TrayReturnWithCutter() {
  cancelInvoke("TrayReturnWithCutter");
  slideTrayOut();
  invoke("ClipperReady", 1.5);
}

// ---- clippers ----

void NoseSurgery::ClipperReady() {
  // Four clippers go on the tray: clipperOne with clipperTwo, and clipperOne2 with clipperTwo2. A
  // pair is used as a whole, so one index covers both of its halves.
  cancelInvoke("ClipperReady");
  cutter->setActive(false);
  cutter2->setActive(false);
  setStepLabel("Clipper");
  clipperOne->setActive(true);
  clipperTwo->setActive(true);
  clipperOne2->setActive(true);
  clipperTwo2->setActive(true);
  pointAt(*clipperOne);
  slideTrayIn();
}

// Must come before the first call of clippers(), which already uses the index to find the other
// half of the pair. BackFromZoomScene reads it again to close and return the same pair.
void NoseSurgery::setClipperIndex() {
  checkClipperindex = 2;
}

bool NoseSurgery::acceptsClipper(const engine::GameObject& tool) {
  const engine::GameObject* first[] = {clipperOne.get(), clipperTwo.get()};
  const engine::GameObject* second[] = {clipperOne2.get(), clipperTwo2.get()};
  const bool isFirst = &tool == first[0] || &tool == first[1];
  const bool isSecond = &tool == second[0] || &tool == second[1];
  if (!isFirst && !isSecond) return true;  // not one of this screen's clippers
  const int pair = isFirst ? 1 : 2;
  const Game_Manager& gm = *Game_Manager::Instance;
  const bool one = &tool == first[0] || &tool == second[0];
  if (placedClipperPair_ != 0 && (pair != placedClipperPair_ || (one ? gm.isClipperOne : gm.isClipperTwo))) {
    return false;
  }
  placedClipperPair_ = pair;
  return true;
}

// Another way to the stretch, driven by the two flags that start() clears, and for the first pair
// only. If clippers() has also scheduled ClipperStretch and both calls are pending, the
// cancelInvoke there leaves a single run.
void NoseSurgery::checkCliperOneAndTwo() {
  const Game_Manager& gm = *Game_Manager::Instance;
  if (gm.isClipperOne && gm.isClipperTwo) invoke("ClipperStretch", 0.5);
}

void NoseSurgery::clippers() {
  SoundManager::effect("pop");
  const int32_t before = clipperCount++;
  if (before == 0) {
    // One of the pair is on: the hand shows the other one (the one still draggable).
    const bool second = checkClipperindex == 2;
    engine::GameObject& one = second ? *clipperOne2 : *clipperOne;
    engine::GameObject& two = second ? *clipperTwo2 : *clipperTwo;
    const auto* box = one.getComponent<engine::Collider2D>();
    pointAt(box != nullptr && box->enabled() ? one : two);
  } else if (before == 1) {
    invoke(checkClipperindex == 2 ? "ClipperStretch2" : "ClipperStretch", 0.5);
  }
}

// Both halves spread while the opened incision is shown, and the zoom follows after 1 s.
// BackFromZoomScene plays the same two tweens in reverse, so they must stay at number 0.
void NoseSurgery::stretch(engine::GameObject& one, engine::GameObject& two) {
  scaleTween(one, 0, kOwner).PlayForward();
  scaleTween(two, 0, kOwner).PlayForward();
  clipperCut->gameObject().setActive(true);
  invoke("NoseSurgery_Zoom", 1);
}

void NoseSurgery::ClipperStretch() {
  cancelInvoke("ClipperStretch");
  stretch(*clipperOne, *clipperTwo);
}

void NoseSurgery::ClipperStretch2() {
  cancelInvoke("ClipperStretch2");
  stretch(*clipperOne2, *clipperTwo2);
}

void NoseSurgery::NoseSurgery_Zoom() {
  cancelInvoke("NoseSurgery_Zoom");
  // The patient stops detecting tools while the zoom is up; ErrorHandler switches the detector on
  // again.
  if (auto* box = noseHit->getComponent<engine::Collider2D>()) box->setEnabled(false);
  auto menus = Singleton<MenuManager>::Instance();
  if (menus->GetMenuForState(GameState::NoseSurgeryZoom) == nullptr) {
    // Pushing a state without a screen would hide this one and leave nothing on top.
    engine().log().error("NoseSurgery: scene " + engine().activeScene().name +
                         " has no NoseSurgeryZoom screen");
    return;
  }
  menus->PushMenu(GameState::NoseSurgeryZoom);
}

// ---- back from the zoom ----

void NoseSurgery::ErrorHandler() {
  // Cleared first because update() calls this on each frame that finds it set; otherwise
  // BackFromZoomScene would be scheduled again and again.
  Game_Manager::Instance->isBackFromNoseSurgeryZoom = false;
  // For 1.5 s the opened incision shows the finished bone work. The plain cut and the marker dots
  // are hidden so that they do not lie over it; the cut comes back in BackFromZoomScene, the dots
  // do not.
  clipperCut->sprite = zoomClipperCut;
  clipperCut->setNativeSize();
  cut->gameObject().setActive(false);
  markerDots->setActive(false);
  invoke("BackFromZoomScene", 1.5);
  if (auto* box = noseHit->getComponent<engine::Collider2D>()) box->setEnabled(true);
}

// Closes what stretch() opened: the halves shrink back, the plain cut replaces the opened one and
// both clippers leave with their second movement. The tray waits for TrayBackWithClipper, which is
// not scheduled here.
void NoseSurgery::BackFromZoomScene() {
  cancelInvoke("BackFromZoomScene");
  const bool second = checkClipperindex == 2;
  engine::GameObject& one = second ? *clipperOne2 : *clipperOne;
  engine::GameObject& two = second ? *clipperTwo2 : *clipperTwo;
  scaleTween(one, 0, kOwner).PlayReverse();
  scaleTween(two, 0, kOwner).PlayReverse();
  clipperCut->gameObject().setActive(false);
  cut->gameObject().setActive(true);
  playFromHere(one, 1, kOwner);
  playFromHere(two, 1, kOwner);
}

void NoseSurgery::TrayBackWithClipper() {
  cancelInvoke("TrayBackWithClipper");
  slideTrayOut();
  invoke("GetStitchesReady", 2);
}

// ---- stitches ----

void NoseSurgery::GetStitchesReady() {
  // All four clippers are hidden, whichever pair was used, because the unused pair has stayed on
  // the tray.
  cancelInvoke("GetStitchesReady");
  clipperOne->setActive(false);
  clipperTwo->setActive(false);
  clipperOne2->setActive(false);
  clipperTwo2->setActive(false);
  setStepLabel("Stitches");
  stitchesTool->setActive(true);
  stitchesTool2->setActive(true);
  pointAt(*stitchesTool);
  slideTrayIn();
}

void NoseSurgery::setStichesIndex() {
  checkNeedleindex = 2;
}

// Looked up afresh at the start and at the end of the stitching, so checkNeedleindex must not
// change in between, or the other needle would be sent back.
engine::GameObject& NoseSurgery::needle() {
  return checkNeedleindex == 2 ? *stitchesTool2 : *stitchesTool;
}

void NoseSurgery::StitchesToolStitches() {
  cancelInvoke("StitchesToolStitches");
  SoundManager::effect("pop");
  positionTween(needle(), 1, kOwner).PlayForward();
  startRoutine(StitchesAppear());
}

// Reveals the stitches in seven jumps of the fill amount. The first six are held for 0.5 s and the
// last for 1.5 s, so the needle starts back after 6 x 0.5 + 1.5 = 4.5 s.
engine::Routine NoseSurgery::StitchesAppear() {
  const float fills[] = {0.2f, 0.4f, 0.5f, 0.6f, 0.8f, 0.9f, 1.0f};
  for (size_t i = 0; i < std::size(fills); ++i) {
    stitches->setFillAmount(fills[i]);
    // Tests for the last entry: at i = 5, 6 < 7 gives the short wait; at i = 6, 7 < 7 is false and
    // gives the long one.
    co_await engine::wait(i + 1 < std::size(fills) ? 0.5 : 1.5);
  }
  engine::GameObject& tool = needle();
  playFromHere(tool, 2, kOwner);
  rotationTween(tool, 0, kOwner).setEnabled(false);
}

void NoseSurgery::TrayBackStitches() {
  cancelInvoke("TrayBackStitches");
  slideTrayOut();
  invoke("EyeBlinkIn", 0.5);
  engine().log().info("Tray Back Stitches");
  engine().log().info("SURGERY COMPLETE");
  SoundManager::effect("done");
  TimeManager::stopStage();
  const engine::Engine& e = engine();
  if (e.sceneByName("GamePlayHand").buildIndex == 8) {
    ShowHandBandage();
  } else if (e.sceneByName("GamePlayFoot").buildIndex == 7) {
    invoke("ShowBandageBar", 2);
  } else if (e.sceneByName("Hub").buildIndex == 10) {
    invoke("HubSurgeryDone", 0.5);
  } else {
    invoke("mediaScene", 0.5);
  }
}

void NoseSurgery::mediaScene() {
  cancelInvoke("mediaScene");
  if (TimeManager::stageFailed()) return;
  engine().loadScene("GamePlayMedia");
}

}  // namespace game
