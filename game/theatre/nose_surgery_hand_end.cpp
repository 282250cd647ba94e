// The hand scene's end of the operation: after the stitches the hand bandage of the scene's
// HandWrapping is shown, and the roll (bandagWrap) takes over.
#include "engine/core/engine.h"
#include "game/theatre/nose_surgery.h"
#include "game/treatments/hand_wrapping.h"

namespace game {

void NoseSurgery::ShowHandBandage() {
  HandWrapping& wrapping = *HandWrapping::_instance;
  wrapping.handBandage->setActive(true);
}

void NoseSurgery::OnNextButtonPress() {
  if (engine().sceneByName("GamePlayHand").buildIndex == 8) ShowHandBandage();
}

}  // namespace game
