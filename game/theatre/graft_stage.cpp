#include "game/theatre/graft_stage.h"

#include "game/theatre/tool_motion.h"

namespace game::graft {

using namespace tool_motion;

engine::Routine drillHoles(engine::GameObject& machine, engine::Image& holes) {
  restartFromCurrent(machine, 1);
  holes.setFillAmount(0);
  for (int i = 1; i <= 10; ++i) {
    co_await engine::wait(1);
    if (i == 5) restartFromCurrent(machine, 2);
    holes.setFillAmount(float(i) / 10);
  }
  co_await engine::wait(1);
  restartFromCurrent(machine, 3);
  enableFrameAnimation(machine, false);
  enableRotation(machine, 0, false);
}

void trayBackWithMachine(engine::Behaviour& screen, engine::GameObject& tray) {
  playPosition(tray, 0, false);
  screen.invoke("AppearTrayWithHairMachine", 1.5);
}

void swapInHairMachine(engine::GameObject& drillingMachine, engine::GameObject& hairMachine) {
  drillingMachine.setActive(false);
  hairMachine.setActive(true);
}

engine::Routine plantHair(engine::Behaviour& screen, engine::GameObject& machine, engine::Image& hair) {
  restartFromCurrent(machine, 1);
  hair.setFillAmount(0);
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
    hair.setFillAmount(float(i) / 10);
  }
  co_await engine::wait(1);
  restartFromCurrent(machine, 4);
  enableRotation(machine, 1, false);
  screen.invoke("BackToLevelSelection", 2);
}

}  // namespace game::graft
