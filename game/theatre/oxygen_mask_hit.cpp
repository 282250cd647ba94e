#include "game/theatre/oxygen_mask_hit.h"

#include <string>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/motion/frame_animation.h"
#include "engine/motion/tween.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/sound_manager.h"
#include "game/theatre/nose_surgery.h"
#include "game/theatre/nose_tool_moves.h"

namespace game {

namespace {
constexpr const char* kOwner = "OxygenMaskHit";
}

const engine::TypeInfo& OxygenMaskHit::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<OxygenMaskHit>("OxygenMaskHit")
                                           .field("tempObj", &OxygenMaskHit::tempObj)
                                           .field("pointedHand", &OxygenMaskHit::pointedHand)
                                           .method("InjectionAnimation", &OxygenMaskHit::InjectionAnimation)
                                           .method("InjectionReturn", &OxygenMaskHit::InjectionReturn)
                                           .build();
  return info;
}

void OxygenMaskHit::onTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& tool = other.gameObject();
  const std::string& own = gameObject().name;
  engine().log().info(own + " collide with " + tool.name);
  if (own != "noseHit") return;
  const std::string& name = tool.name;
  auto takeOver = [&](size_t k) {
    pointedHand->setActive(false);
    takeOutOfHand(tool);
    playFromHere(tool, k, kOwner);
  };
  if (name == "1_OxygenMask") {
    takeOver(0);
  } else if (name == "2_Marker") {
    rotationTween(tool, 0, kOwner).PlayForward();
    takeOver(1);
  } else if (name == "3_Iodine" || name == "4_Scissor") {
    takeOver(0);
  } else if (name == "5_Injection") {
    rotationTween(tool, 0, kOwner).PlayForward();
    takeOver(0);
    tempObj = &tool;
    invoke("InjectionAnimation", 1.5);
  } else if (name == "6_Cutter") {
    takeOver(1);
    rotationTween(tool, 0, kOwner).PlayForward();
  } else if (name == "7_ClipperOne" || name == "8_ClipperTwo") {
    // The pair is the two different clippers of one pair: another one stays in the hand.
    if (NoseSurgery* screen = NoseSurgery::_instance.get();
        screen != nullptr && !screen->acceptsClipper(tool)) {
      engine().log().info(own + " leaves " + tool.name + ": not the other clipper of the pair");
      return;
    }
    takeOver(0);
    (name == "7_ClipperOne" ? Game_Manager::Instance->isClipperOne : Game_Manager::Instance->isClipperTwo) =
        true;
  } else if (name == "9_Stitches") {
    takeOver(0);
    rotationTween(tool, 0, kOwner).PlayForward();
  }
}

void OxygenMaskHit::InjectionAnimation() {
  cancelInvoke("InjectionAnimation");
  engine::GameObject& syringe = *tempObj;
  auto* plunger = syringe.getComponent<engine::FrameAnimation>();
  if (plunger == nullptr)
    throw engine::MissingReference(kOwner, "tempObj (" + syringe.name + " FrameAnimation)");
  plunger->setEnabled(true);
  SoundManager::effect("inject");
  invoke("InjectionReturn", 1);
}

void OxygenMaskHit::InjectionReturn() {
  cancelInvoke("InjectionReturn");
  // Tween 0 brought the syringe in; tween 1 takes it back, 2.5 s after contact (1.5 + 1).
  playFromHere(*tempObj, 1, kOwner);
}

}  // namespace game
