#include "game/treatments/fading_tools.h"

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/field_codec.h"
#include "engine/core/type_builder.h"
#include "engine/draw/ui_image.h"
#include "engine/motion/tween.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/ui_drag_object.h"
#include "game/treatments/first_aid.h"
#include "game/treatments/hands_holder.h"
#include "game/ward/game_handler.h"
#include "game/ward/ward_run.h"

namespace game {

void FadingTool::start() {
  gh = GameHandler::_instance.get();
}

bool FadingTool::isSpot(const engine::GameObject& o) const {
  for (const char* tag : config().tags) {
    // A tool with a single tag leaves the second entry null, which must be skipped before the
    // string comparison.
    if (tag != nullptr && o.tag == tag) return true;
  }
  return false;
}

void FadingTool::onTriggerEnter2D(engine::Collider2D& other) {
  if (!isSpot(other.gameObject())) return;
  onSpotEnter();
}

void FadingTool::onTriggerStay2D(engine::Collider2D& other) {
  engine::GameObject& spot = other.gameObject();
  if (!isSpot(spot)) return;
  auto* image = imageOf(spot, config().name);
  if (image == nullptr) return;
  // The spot's image itself holds the progress: alpha is read from it and written back, so a spot
  // left half faded goes on from there at the next contact.
  tmp = image->color;
  // Without a sound manager (a scene started on its own) the tools keep their default rates.
  static const SoundManager defaults;
  const SoundManager* sm = SoundManager::Instance.get();
  float r = rate(sm != nullptr ? *sm : defaults);
  if (emergencyBoosted(engine())) r *= 2;
  // Scaled by the physics step, the rate is alpha per second. At a rate of 0.5 and a step of 0.02
  // s, alpha drops by 0.01 a step and a full spot takes about 2 s, or 1 s when boosted.
  tmp.a -= float(engine().time().fixedDeltaTime) * r;
  image->color = tmp;
  engine().log().info(spot.name);
  if (tmp.a > 0) return;

  // This ends the stay contacts for the spot, so that the steps below run once for it.
  other.setEnabled(false);
  if (auto* first = spot.child(0)) first->setActive(true);
  hideHandHolder(*gh, config().tool);
  // A reference to the tool's static counter, so the increment is kept for the next spot.
  float& c = counter();
  c += 1;
  setStatusBar(*gh, config().tool, fill(c));
  rackStep();
  engine().log().info(engine::formatFloat(c));
  // Exact comparison works here because the counter moves in whole steps, which a float holds
  // exactly.
  if (c == config().doneAt) {
    closingTween();
    toolCompletion(*gh);
    if (config().logDone) engine().log().info("done");
  } else if (auto* drag = getComponent<UIDragObject>()) {
    // The bags lie still on a spot; they must be picked up again for the next one.
    drag->setEnabled(true);
  }
}

// spray

const engine::TypeInfo& spray::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<spray>("spray").build();
  return info;
}

void spray::awake() {
  useWardRunStatics(engine());
  _instance = this;
}

void spray::start() {
  // The base start() sets gh, which the contact handlers need.
  FadingTool::start();
  sm = SoundManager::Instance.get();
}

const FadingTool::Config& spray::config() const {
  static const Config c{3, {"spray", nullptr}, 3, true, "spray"};
  return c;
}

float spray::rate(const SoundManager& s) const {
  return s.sprayAlpha;
}
void spray::rackStep() {
  HandsHolder::_instance->SprayCleanerHand();
}

void spray::onSpotEnter() {
  // The sound is optional, but the faces restart in any case.
  if (auto* s = sm.get()) s->playSingleAudio(1);
  faceRestart(*gh, true);
}

void spray::closingTween() {
  // Unlike the bags, the spray may have its tween on a parent object, so the search goes upwards.
  auto* tween = gameObject().getComponentInParent<engine::TweenPosition>();
  if (tween == nullptr) {
    engine().log().error("spray: no TweenPosition on " + gameObject().path() + " or its parents");
    return;
  }
  tween->ResetToBeginning();
  tween->PlayForward();
}

// iceBag

const engine::TypeInfo& iceBag::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<iceBag>("iceBag").build();
  return info;
}

void iceBag::awake() {
  useWardRunStatics(engine());
  _instance = this;
}

const FadingTool::Config& iceBag::config() const {
  static const Config c{4, {"ice", "ice1"}, 2, false, "iceBag"};
  return c;
}

float iceBag::rate(const SoundManager& s) const {
  return s.iceAlpha;
}
void iceBag::rackStep() {
  HandsHolder::_instance->IceCleanerHand();
}

void iceBag::onSpotEnter() {
  faceRestart(*gh, true);
  SoundManager::effect("ice");
  if (auto* image = imageOf(gameObject(), "iceBag")) image->sprite = gh->smallCube;
  if (auto* drag = getComponent<UIDragObject>()) drag->setEnabled(false);
}

void iceBag::closingTween() {
  replayPositionTween(gameObject(), "iceBag");
}

// sandBag

const engine::TypeInfo& sandBag::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<sandBag>("sandBag").build();
  return info;
}

void sandBag::awake() {
  useWardRunStatics(engine());
  _instance = this;
}

const FadingTool::Config& sandBag::config() const {
  static const Config c{5, {"SandBag", "SandBag1"}, 2, true, "sandBag"};
  return c;
}

float sandBag::rate(const SoundManager& s) const {
  return s.sandAlpha;
}
void sandBag::rackStep() {
  HandsHolder::_instance->SandCleanerHand();
}

void sandBag::onSpotEnter() {
  faceRestart(*gh, true);
  SoundManager::effect("sand");
  if (auto* image = imageOf(gameObject(), "sandBag")) image->sprite = gh->smallSandBag;
  if (auto* drag = getComponent<UIDragObject>()) drag->setEnabled(false);
}

void sandBag::closingTween() {
  replayPositionTween(gameObject(), "sandBag");
}

}  // namespace game
