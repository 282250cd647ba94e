// The foot scene's end of the operation: 2 s after the stitches the bandage bar slides in; a
// bandage chosen brings the plaster bar (once); a plaster chosen shows next, which leads to the
// media scene. Exactly one picture of each kind stays shown, whatever the player changes.
#include <string>

#include "engine/core/engine.h"
#include "engine/motion/tween.h"
#include "game/theatre/nose_surgery.h"
#include "game/theatre/nose_tool_moves.h"
#include "game/ward/time_manager.h"

namespace game {

namespace {
constexpr const char* kOwner = "NoseSurgery";

// Shows the child of `pictures` named like the pressed button and hides the other four.
void showOnly(engine::GameObject& pictures, const engine::GameObject& button) {
  engine::Engine& e = engine::Engine::current();
  if (engine::GameObject* chosen = pictures.find(button.name)) {
    chosen->setActive(true);
  } else {
    e.log().error(std::string(kOwner) + ": " + pictures.name + " has no picture named " + button.name);
  }
  for (int i = 1; i <= 5; ++i) {
    const std::string name = std::to_string(i);
    if (name == button.name) {
      e.log().info("Do nothing");
    } else if (engine::GameObject* other = pictures.find(name)) {
      other->setActive(false);
    }
  }
}

bool pressed(const engine::GameObject* button, const char* method) {
  if (button != nullptr) return true;
  engine::Engine::current().log().error(std::string(kOwner) + "." + method + ": no button was passed");
  return false;
}
}  // namespace

void NoseSurgery::ShowBandageBar() {
  cancelInvoke("ShowBandageBar");
  positionTween(*BandageBar, 0, kOwner).PlayForward();
}

void NoseSurgery::SelectBandage(engine::GameObject* bandage) {
  if (!pressed(bandage, "SelectBandage")) return;
  showOnly(*Bandages, *bandage);
  if (!checkBandage) {
    positionTween(*SunnyPlasBar, 0, kOwner).PlayForward();
    checkBandage = true;
  }
}

void NoseSurgery::SelectSunnyPlas(engine::GameObject* bandage) {
  if (!pressed(bandage, "SelectSunnyPlas")) return;
  showOnly(*SunnyPlas, *bandage);
  if (!NextButton->activeSelf()) NextButton->setActive(true);
}

void NoseSurgery::NextButtonClick() {
  engine().log().info("next button clicked");
  Chearacter2->gameObject().setActive(false);
  positionTween(*BandageBar, 0, kOwner).PlayReverse();
  positionTween(*SunnyPlasBar, 0, kOwner).PlayReverse();
  NextButton->setActive(false);
  if (!TimeManager::stageFailed()) engine().loadScene("GamePlayMedia");
}

}  // namespace game
