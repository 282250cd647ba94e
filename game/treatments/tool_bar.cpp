/*
 * Leads the player through six tool buttons in a fixed order, with at most one of them enabled at
 * a time. start() opens button 0; update() polls the status bars and passes a full one to
 * barFull(), which ticks that tool and opens the next. A fill of 1 is thus the signal that a tool
 * is done, and update() clears it once handled. update() also matches the patient pictures to the
 * stored index.
 */
#include "game/treatments/tool_bar.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/ui_image.h"
#include "engine/input/ui_button.h"
#include "engine/motion/tween.h"
#include "game/foundation/stored_keys.h"
#include "game/treatments/list_entry.h"
#include "game/ward/game_handler.h"

namespace game {

namespace {
constexpr int kTools = 6;  // the size of bars_
}

const engine::TypeInfo& Bheavi::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<Bheavi>("Bheavi")
                                           .field("_plucker", &Bheavi::_plucker)
                                           .field("_cleaner", &Bheavi::_cleaner)
                                           .field("_bandage", &Bheavi::_bandage)
                                           .field("_spray", &Bheavi::_spray)
                                           .field("_icebag", &Bheavi::_icebag)
                                           .field("_hotsandbag", &Bheavi::_hotsandbag)
                                           .field("Tick", &Bheavi::Tick)
                                           .field("ImagesPatient", &Bheavi::ImagesPatient)
                                           .method("DisableAnimation", &Bheavi::DisableAnimation)
                                           .build();
  return info;
}

engine::GameObject& Bheavi::button(int tool) const {
  // This order defines the tool index, which Tick and the status bars must share. The index isn't
  // checked, so callers must pass 0 to 5.
  const Obj* buttons[kTools] = {&_plucker, &_cleaner, &_bandage, &_spray, &_icebag, &_hotsandbag};
  return **buttons[tool];
}

void Bheavi::setInteractable(int tool, bool on) {
  engine::GameObject& b = button(tool);
  if (auto* control = b.getComponent<engine::Button>()) {
    control->interactable = on;
  } else {
    engine().log().error("Bheavi: " + b.path() + " has no Button");
  }
}

void Bheavi::pulse(int tool) {
  if (auto* tween = button(tool).getComponent<engine::TweenScale>()) tween->PlayForward();
}

void Bheavi::settle(int tool) {
  // The pulse tween may have left the button at another size, so the scale is put back to 1.
  button(tool).localScale = {1, 1, 1};
  listEntry(Tick, size_t(tool), "Bheavi", "Tick").setActive(true);
}

void Bheavi::start() {
  gh = GameHandler::_instance.get();
  setInteractable(0, true);
  pulse(0);
  for (int t = 1; t < kTools; ++t) setInteractable(t, false);
}

// For tool 2, buttons 0 to 2 go off, button 3 opens and pulses, and 4 and 5 go off. For tool 5 no
// further button opens.
void Bheavi::barFull(int tool) {
  engine().log().info(tool == 0 ? "PluckerWorkDone !!!!" : "Cleaning Done !!!!");
  if (tool == 0) {
    if (auto* tween = button(0).getComponent<engine::TweenScale>()) tween->setEnabled(false);
  }
  // Every button up to this one goes off; the finished one settles with its tick.
  for (int t = 0; t <= tool; ++t) setInteractable(t, false);
  settle(tool);
  if (tool + 1 < kTools) {
    setInteractable(tool + 1, true);
    pulse(tool + 1);
  }
  for (int t = tool + 2; t < kTools; ++t) setInteractable(t, false);
}

void Bheavi::update() {
  // A scene with fewer than six bars is accepted, but an empty entry inside the list makes
  // listEntry throw, which also skips the picture update below for that frame.
  for (int t = 0; t < kTools && size_t(t) < gh->statusBars.size(); ++t) {
    auto* bar = bars_[size_t(t)].get(listEntry(gh->statusBars, size_t(t), "GameHandler", "statusBars"));
    if (bar == nullptr || bar->fillAmount() < 1.0f) continue;
    barFull(t);
    // Emptied after handling; a bar left full would call barFull() again on the next frame.
    bar->setFillAmount(0);
  }
  const int32_t patient = engine().settings().getInt(keys::CharacterIndex);
  for (size_t i = 0; i < 4 && i < ImagesPatient.size(); ++i) {
    if (auto* picture = ImagesPatient[i].get()) {
      // At most one picture matches, and a stored index outside 0 to 3 turns off all those checked
      // here.
      const bool show = int32_t(i) == patient;
      // Written just on a change, because this loop runs every frame.
      if (picture->activeSelf() != show) picture->setActive(show);
    }
  }
}

void Bheavi::DisableAnimation(engine::GameObject* AnimationDisableObject) {
  // Logged before the null test, so a call without an object still leaves a trace.
  engine().log().info("Off Done");
  if (AnimationDisableObject == nullptr) return;
  if (auto* tween = AnimationDisableObject->getComponent<engine::TweenScale>()) tween->setEnabled(false);
}

}  // namespace game
