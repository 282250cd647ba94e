#include "game/theatre/lips_surgery_screen.h"

#include <string>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/ui_image.h"
#include "engine/motion/tween.h"
#include "game/foundation/hint.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/foundation/tool_controller.h"
#include "game/foundation/ui_drag_object.h"
#include "game/theatre/tool_motion.h"
#include "game/ward/level_keys.h"

namespace game {

using namespace tool_motion;

namespace {

// The guide hand stands a little right of and below what it points at.
constexpr engine::Vec2 kHandOffset{20, -55};
constexpr int kBackToTray = 2;  // the syringe's way back to the tray: its position tween 2

// Back on the tray and the player's again: collider, spring and drag on, movements stopped.
void handBack(engine::GameObject& tool) {
  for (auto* t : tool.getComponents<engine::TweenPosition>()) t->setEnabled(false);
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

engine::Image& imageOf(engine::GameObject& o) {
  auto* image = o.getComponent<engine::Image>();
  if (image == nullptr) throw engine::MissingReference("LipsSurgeryScreen", o.name + " (its Image)");
  return *image;
}

}  // namespace

const engine::TypeInfo& LipsSurgeryScreen::reflect() {
  using S = LipsSurgeryScreen;
  static const engine::TypeInfo info = engine::TypeBuilder<S>("LipsSurgeryScreen", &BaseMenu::reflect())
                                           .field("marker", &S::marker)
                                           .field("syringe", &S::syringe)
                                           .field("towel", &S::towel)
                                           .field("markerDots", &S::markerDots)
                                           .field("points", &S::points)
                                           .field("fullLips", &S::fullLips)
                                           .field("sweat", &S::sweat)
                                           .field("lipsPointer", &S::lipsPointer)
                                           .field("headPointer", &S::headPointer)
                                           .field("report", &S::report)
                                           .field("syringeFull", &S::syringeFull)
                                           .field("syringeUsed", &S::syringeUsed)
                                           .method("MarkerArrived", &S::MarkerArrived)
                                           .method("MarkerBack", &S::MarkerBack)
                                           .method("Inject", &S::Inject)
                                           .method("SyringeBack", &S::SyringeBack)
                                           .method("TowelArrived", &S::TowelArrived)
                                           .method("TowelBack", &S::TowelBack)
                                           .method("OnNextButtonPress", &S::OnNextButtonPress)
                                           .build();
  return info;
}

void LipsSurgeryScreen::resetScreen() {
  stopAllRoutines();
  injected_ = 0;
  for (auto* tool : {&*marker, &*syringe, &*towel}) {
    handBack(*tool);
    for (auto* r : tool->getComponents<engine::TweenRotation>()) {
      r->ResetToBeginning();
      r->setEnabled(false);
    }
    tool->localRotation = 0;
  }
  marker->setActive(true);
  syringe->setActive(false);
  towel->setActive(false);
  imageOf(*syringe).sprite = syringeFull;
  markerDots->setActive(false);
  for (const auto& p : points) {
    setCollider(*p, false);
    if (engine::GameObject* ring = p->findDescendant("Ring")) ring->setActive(false);
  }
  imageOf(*fullLips).color.a = 0;
  sweat->setActive(false);
  setCollider(*sweat, true);
  report->setActive(false);
  headPointer->setActive(false);
  slideHand(*lipsPointer, *marker, *lipsPointer->getComponent<Hint>()->target, kHandOffset);
}

void LipsSurgeryScreen::update() {
  if (engine().backKeyDown()) OnBackBtnPress();
}

void LipsSurgeryScreen::OnBackBtnPress() {
  operatingBack(*report);
}

// ---- marker --------------------------------------------------------------------------------

void LipsSurgeryScreen::MarkerArrived() {
  startRoutine(markLips());
}

engine::Routine LipsSurgeryScreen::markLips() {
  co_await engine::wait(0.8);
  markerDots->setActive(true);
  co_await engine::wait(0.4);
  playFromCurrent(*marker, 1);
}

void LipsSurgeryScreen::MarkerBack() {
  marker->setActive(false);
  syringe->setActive(true);
  handBack(*syringe);
  offerNext();
}

// ---- syringe -------------------------------------------------------------------------------

void LipsSurgeryScreen::Inject(int point) {
  startRoutine(injectPoint(point));
}

engine::Routine LipsSurgeryScreen::injectPoint(int point) {
  imageOf(*syringe).sprite = syringeUsed;
  co_await engine::wait(0.8);
  if (point >= 0 && size_t(point) < points.size()) {
    if (engine::GameObject* ring = points[size_t(point)]->findDescendant("Ring")) ring->setActive(false);
  }
  injected_ += 1;
  imageOf(*fullLips).color.a = float(injected_) / float(points.empty() ? 1 : points.size());
  engine().log().info("Lips filled at " + std::to_string(injected_) + " of " + std::to_string(points.size()) +
                      " points");
  co_await engine::wait(0.4);
  restartFromCurrent(*syringe, kBackToTray);
}

void LipsSurgeryScreen::SyringeBack() {
  imageOf(*syringe).sprite = syringeFull;
  handBack(*syringe);
  offerNext();
}

void LipsSurgeryScreen::offerNext() {
  if (size_t(injected_) < points.size()) {
    engine::GameObject& next = *points[size_t(injected_)];
    setCollider(next, true);
    if (engine::GameObject* ring = next.findDescendant("Ring")) ring->setActive(true);
    slideHand(*lipsPointer, *syringe, next, kHandOffset);
    return;
  }
  // Every point done: the patient sweats; the towel comes.
  syringe->setActive(false);
  sweat->setActive(true);
  towel->setActive(true);
  handBack(*towel);
  headPointer->setActive(true);
}

// ---- towel and report ----------------------------------------------------------------------

void LipsSurgeryScreen::TowelArrived() {
  startRoutine(wipe());
}

engine::Routine LipsSurgeryScreen::wipe() {
  co_await engine::wait(1.5);
  enableRotation(*towel, 1, false);
  sweat->setActive(false);
  restartFromCurrent(*towel, 1);
}

void LipsSurgeryScreen::TowelBack() {
  towel->setActive(false);
  engine().log().info("LIPS SURGERY COMPLETE");
  SoundManager::effect("done");
  storeLevelKey(engine(), keys::levelFourSurgery, keys::levelFour);
  report->setActive(true);
}

void LipsSurgeryScreen::OnNextButtonPress() {
  leaveForMap(*report, "LipsSurgeryScreen");
}

}  // namespace game
