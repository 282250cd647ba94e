#include "game/theatre/nose_surgery_zoom.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/motion/frame_animation.h"
#include "engine/motion/tween.h"
#include "game/foundation/hint.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/foundation/tool_controller.h"
#include "game/rewards/video.h"
#include "game/theatre/nose_surgery.h"
#include "game/theatre/nose_tool_moves.h"
#include "game/treatments/upgraded_tools.h"

namespace game {

namespace {
constexpr const char* kOwner = "NoseSurgeryZoom";
}

// Rests on the scene's build index being 8; moving the scene in the build order would send the
// hand operation on to the bone platter.
bool inHandScene() {
  return engine::Engine::current().sceneByName("GamePlayHand").buildIndex == 8;
}

const engine::TypeInfo& NoseSurgeryZoom::reflect() {
  using Z = NoseSurgeryZoom;
  // Each step queued through invoke is also listed here under the same string, so a rename has to
  // change both. _instance, sm, vd and ut stay out, as awake and start fill them.
  static const engine::TypeInfo info = engine::TypeBuilder<Z>("NoseSurgeryZoom", &BaseMenu::reflect())
                                           .field("tray", &Z::tray)
                                           .field("boneHole", &Z::boneHole)
                                           .field("boneCutter", &Z::boneCutter)
                                           .field("glue", &Z::glue)
                                           .field("gluGun", &Z::gluGun)
                                           .field("bonePlatter", &Z::bonePlatter)
                                           .field("pointerHand", &Z::pointerHand)
                                           .field("bone", &Z::bone)
                                           .field("pointer", &Z::pointer)
                                           .field("boneClickCounter", &Z::boneClickCounter)
                                           .method("OnBoneClick", &Z::OnBoneClick)
                                           .method("boneAppear", &Z::boneAppear)
                                           .method("boneHoleFadeIn", &Z::boneHoleFadeIn)
                                           .method("BoneCutterBackToTray", &Z::BoneCutterBackToTray)
                                           .method("TrayBack", &Z::TrayBack)
                                           .method("AppearGluGun", &Z::AppearGluGun)
                                           .method("GlueAppear", &Z::GlueAppear)
                                           .method("GluAnimationOff", &Z::GluAnimationOff)
                                           .method("TrayBackWithGluGun", &Z::TrayBackWithGluGun)
                                           .method("BonePlatterAppear", &Z::BonePlatterAppear)
                                           .method("BoneTweenEnd", &Z::BoneTweenEnd)
                                           .build();
  return info;
}

void NoseSurgeryZoom::awake() {
  _instance = this;
  tray->setActive(false);
  pointerHand->setActive(false);
  // Hole and glue are faded out rather than deactivated, so the later steps need only fade them
  // back to 1.
  boneHole->crossFadeAlpha(0, 0.1f);
  glue->crossFadeAlpha(0, 0.1f);
}

void NoseSurgeryZoom::start() {
  // Fetched first because reskinClippers reads ut.
  ut = UpgradedTools::_instance.get();
  vd = engine().findObjectOfType<Video>(true);
  if (engine().settings().getInt(keys::BoneCutter) == 1) reskinClippers();
  sm = SoundManager::Instance.get();
  if (auto* music = sm.get()) {
    music->playBg(1);
  } else {
    engine().log().error("NoseSurgeryZoom: no SoundManager in this run; the theatre music stays off");
  }
  pointerHand->setActive(true);
}

void NoseSurgeryZoom::reskinClippers() {
  const UpgradedTools* tools = ut.get();
  NoseSurgery* screen = NoseSurgery::_instance.get();
  if (tools == nullptr || screen == nullptr) {
    engine().log().error(
        "NoseSurgeryZoom: no UpgradedTools or NoseSurgery in this run; the clippers keep their look");
    return;
  }
  // Swaps only the sprite; a clipper without an Image is passed over.
  if (auto* one = screen->clipperOne->getComponent<engine::Image>()) one->sprite = tools->clipper1;
  if (auto* two = screen->clipperTwo->getComponent<engine::Image>()) two->sprite = tools->clipper2;
}

void NoseSurgeryZoom::pointAt(engine::GameObject& tool) {
  // Set before the hand is shown, so it does not appear with the previous tool as its subject.
  if (auto* hint = pointerHand->getComponent<Hint>()) hint->subject = &tool;
  pointerHand->setActive(true);
}

void NoseSurgeryZoom::OnBoneClick() {
  // The value before the increment picks the tween: taps 1, 2 and 3 play rotation tweens 0, 1 and
  // 2, and the third also brings the tray. Later taps still count but do nothing. The bone needs
  // three rotation tweens, else rotationTween throws.
  const int32_t before = boneClickCounter++;
  if (before > 2) return;
  rotationTween(*bone, static_cast<size_t>(before), kOwner).PlayForward();
  if (before == 2) {
    pointer->setActive(false);
    tray->setActive(true);
    positionTween(*tray, 0, kOwner).PlayForward();
    pointAt(*boneCutter);
  }
}

void NoseSurgeryZoom::boneAppear() {
  invoke("boneHoleFadeIn", 0.5);
}

void NoseSurgeryZoom::boneHoleFadeIn() {
  cancelInvoke("boneHoleFadeIn");
  engine().log().info("yes");
  positionTween(*boneCutter, 2, kOwner).PlayForward();
  // The fade lasts 4.5 s, the same as the delay before the cutter goes back, so the hole is fully
  // visible when the cutter leaves.
  boneHole->crossFadeAlpha(1, 4.5f);
  startRoutine(CuttingSound());
  invoke("BoneCutterBackToTray", 4.5);
}

engine::Routine NoseSurgeryZoom::CuttingSound() {
  // Seven plays with six waits of 0.5 s between them: the last starts 3 s in, within the 4.5 s of
  // cutting.
  for (int i = 0; i < 7; ++i) {
    if (i > 0) co_await engine::wait(0.5);
    if (auto* s = sm.get()) s->playSingleAudio(3);
  }
}

void NoseSurgeryZoom::BoneCutterBackToTray() {
  cancelInvoke("BoneCutterBackToTray");
  if (auto* frames = boneCutter->getComponent<engine::FrameAnimation>()) frames->setEnabled(false);
  // The cutting moves are switched off before position tween 1 starts, otherwise tween 2 could
  // still pull at the same position.
  rotationTween(*boneCutter, 0, kOwner).setEnabled(false);
  positionTween(*boneCutter, 2, kOwner).setEnabled(false);
  playFromHere(*boneCutter, 1, kOwner);
}

void NoseSurgeryZoom::TrayBack() {
  cancelInvoke("TrayBack");
  positionTween(*tray, 0, kOwner).PlayReverse();
  // Leaves 2 s for the tray to slide out before AppearGluGun exchanges the tools on it.
  invoke("AppearGluGun", 2);
}

void NoseSurgeryZoom::AppearGluGun() {
  cancelInvoke("AppearGluGun");
  boneCutter->setActive(false);
  gluGun->setActive(true);
  pointAt(*gluGun);
  positionTween(*tray, 0, kOwner).PlayForward();
}

void NoseSurgeryZoom::GlueAppear() {
  cancelInvoke("GlueAppear");
  glue->crossFadeAlpha(1, 4.5f);
  // The glue is fully visible after 4.5 s, so the gun keeps animating 2 s longer before it is
  // stopped.
  invoke("GluAnimationOff", 6.5);
}

void NoseSurgeryZoom::GluAnimationOff() {
  cancelInvoke("GluAnimationOff");
  if (auto* frames = gluGun->getComponent<engine::FrameAnimation>()) frames->setEnabled(false);
  // This is the gun's own child named "glue"; the glue image on the bone is a separate field and
  // stays visible.
  if (auto* drops = gluGun->find("glue")) drops->setActive(false);
  playFromHere(*gluGun, 1, kOwner);
}

void NoseSurgeryZoom::TrayBackWithGluGun() {
  cancelInvoke("TrayBackWithGluGun");
  positionTween(*tray, 0, kOwner).PlayReverse();
  if (inHandScene()) {
    engine().log().info("SURGERY COMPLETE");
    SoundManager::effect("done");
    return;
  }
  invoke("BonePlatterAppear", 2);
}

void NoseSurgeryZoom::BonePlatterAppear() {
  cancelInvoke("BonePlatterAppear");
  gluGun->setActive(false);
  bonePlatter->setActive(true);
  pointAt(*bonePlatter);
  positionTween(*tray, 0, kOwner).PlayForward();
}

}  // namespace game
