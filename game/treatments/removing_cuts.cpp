#include "game/treatments/removing_cuts.h"

#include <sstream>
#include <string>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/motion/tween.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/tool_controller.h"
#include "game/foundation/ui_drag_object.h"

namespace game {

namespace {

// The shortest decimal text that reads back as the same float ("0.8", "0.6000001").
std::string floatText(float v) {
  // Tries one to nine significant digits and stops at the first text that parses back to v; nine
  // are enough for any finite float.
  for (int digits = 1; digits <= 9; ++digits) {
    std::ostringstream out;
    out.precision(digits);
    out << v;
    if (std::stof(out.str()) == v) return out.str();
  }
  return std::to_string(v);
}

}  // namespace

const engine::TypeInfo& RemovingCuts::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<RemovingCuts>("RemovingCuts")
                                           .field("Particles", &RemovingCuts::Particles)
                                           .field("value", &RemovingCuts::value)
                                           .field("HandRevious", &RemovingCuts::HandRevious)
                                           .field("HandNext", &RemovingCuts::HandNext)
                                           .field("NextCut", &RemovingCuts::NextCut)
                                           .field("ProgressBar", &RemovingCuts::ProgressBar)
                                           .build();
  return info;
}

void RemovingCuts::start() {
  // The image's own colour is kept, so later writes change just its alpha.
  if (auto* image = getComponent<engine::Image>()) obj = image->color;
  value = 1.0f;
}

void RemovingCuts::onTriggerExit2D(engine::Collider2D&) {
  if (value <= 0) return;  // gone: its collider is off, a late exit changes nothing
  value -= 0.2f;
  SoundManager::effect("scrub");
  engine().log().info("Removing value :" + floatText(value));
  if (auto* image = getComponent<engine::Image>()) {
    obj.a = value < 0 ? 0 : value;
    image->color = obj;
  }
  if (value < 0) gone();
}

void RemovingCuts::gone() {
  value = 0;
  engine().log().info("Next ");
  Game_Manager& gm = *Game_Manager::Instance;
  gm.countcuts += 1;
  Particles->setActive(true);
  HandRevious->setActive(false);
  HandNext->setActive(true);
  if (auto* box = getComponent<engine::Collider2D>()) box->setEnabled(false);
  ProgressBar->setFillAmount(ProgressBar->fillAmount() + 0.3f);
  // In a cut with any other name NextCut is the following cut; in "5" it holds the scissors, so
  // the scene's names and references must agree.
  if (gameObject().name != "5") {
    if (auto* box = NextCut->getComponent<engine::Collider2D>()) box->setEnabled(true);
    return;
  }
  engine().log().info("Last Cut");
  if (auto* bar = ProgressBar->gameObject().parent()) bar->setActive(false);
  engine::GameObject& scissors = *NextCut;
  // Both components go off before the tween starts, so that they don't move the scissors against
  // it.
  if (auto* spring = scissors.getComponent<ToolController>()) spring->setEnabled(false);
  if (auto* drag = scissors.getComponent<UIDragObject>()) drag->setEnabled(false);
  if (auto* away = scissors.getComponent<engine::TweenPosition>()) {
    // Starts the tween from where the scissors are now; without this they would jump to the
    // tween's stored start.
    away->SetStartToCurrentValue();
    away->PlayForward();
  }
  gm.CheckXray = true;
}

}  // namespace game
