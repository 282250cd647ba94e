#include "game/theatre/graft_stage.h"

#include "game/theatre/tool_motion.h"

namespace game {

using namespace tool_motion;

// (Member routines: clang 14 with the fuzzer's coverage and UBSan fails on a free coroutine.)
engine::Routine GraftStage::drillHoles() {
  engine::GameObject& machine = *drillingMachine_;
  restartFromCurrent(machine, 1);
  holes_->setFillAmount(0);
  for (int i = 1; i <= 10; ++i) {
    co_await engine::wait(1);
    if (i == 5) restartFromCurrent(machine, 2);
    holes_->setFillAmount(float(i) / 10);
  }
  co_await engine::wait(1);
  restartFromCurrent(machine, 3);
  enableFrameAnimation(machine, false);
  enableRotation(machine, 0, false);
}

void GraftStage::trayBackWithMachine() {
  playPosition(*tray_, 0, false);
  screen_->invoke("AppearTrayWithHairMachine", 1.5);
}

void GraftStage::swapInHairMachine() {
  drillingMachine_->setActive(false);
  hairMachine_->setActive(true);
}

engine::Routine GraftStage::plantHair() {
  engine::GameObject& machine = *hairMachine_;
  restartFromCurrent(machine, 1);
  hair_->setFillAmount(0);
  for (int i = 1; i <= 10; ++i) {
    co_await engine::wait(1);
    if (i == 5) {
      enableRotation(machine, 0, false);
      restartFromCurrent(machine, 2);
      restartRotation(machine, 1);
    } else if (i == 6) {
      playPosition(machine, 3, true);
      enableRotation(machine, 2, true);
    }
    hair_->setFillAmount(float(i) / 10);
  }
  co_await engine::wait(1);
  restartFromCurrent(machine, 4);
  enableRotation(machine, 1, false);
  screen_->invoke("BackToLevelSelection", 2);
}

}  // namespace game
