#pragma once
// The graft both hair screens end with (the head operation's and the hair-sampling screen's): the
// drilling machine makes the holes on the crown over 10 s, the tray takes it away and brings the
// hair machine 1.5 s later, which plants the hair over 10 s; 2 s after that the screen's
// "BackToLevelSelection" shows its report. The screens keep their own ways of offering a tool
// (which hints, which tools are put back); these are the steps they share. A screen holds one and
// points it at its objects before each step.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/draw/ui_image.h"

namespace game {

class GraftStage {
 public:
  GraftStage() = default;
  GraftStage(engine::Behaviour& screen, engine::GameObject& tray, engine::GameObject& drillingMachine,
             engine::Image& holes, engine::GameObject& hairMachine, engine::Image& hair)
      : screen_(&screen),
        tray_(&tray),
        drillingMachine_(&drillingMachine),
        holes_(&holes),
        hairMachine_(&hairMachine),
        hair_(&hair) {}

  // The drilling machine at work (its position tweens 1 to 3): the holes fill from 0 to 1, a
  // tenth a second; the machine stops 1 s after the last.
  engine::Routine drillHoles();
  // The tray leaves with the drilling machine; the screen's "AppearTrayWithHairMachine" 1.5 s later.
  void trayBackWithMachine();
  // The drilling machine goes, the hair machine takes its place on the tray (the screen slides it in).
  void swapInHairMachine();
  // The hair machine at work (position tweens 1 to 4, rotations 0 to 2): the hair fills from 0 to
  // 1, a tenth a second; 1 s after the last the machine leaves, and 2 s later the screen's
  // "BackToLevelSelection".
  engine::Routine plantHair();

 private:
  engine::Behaviour* screen_ = nullptr;
  engine::GameObject* tray_ = nullptr;
  engine::GameObject* drillingMachine_ = nullptr;
  engine::Image* holes_ = nullptr;
  engine::GameObject* hairMachine_ = nullptr;
  engine::Image* hair_ = nullptr;
};

}  // namespace game
