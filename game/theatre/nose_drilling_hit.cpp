/*
 * Turns a tool's contact with the zoom's bone into that tool's first movement and decides when the
 * zoom ends. Which tool ends it depends on the scene: the glue gun in the hand scene, after 6 s,
 * and the bone platter elsewhere, after 2 s. The result reaches the operating screen through a
 * Game_Manager flag.
 */
#include "game/theatre/nose_drilling_hit.h"

#include <string>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/motion/frame_animation.h"
#include "engine/motion/tween.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/menu_manager.h"
#include "game/theatre/nose_surgery_zoom.h"
#include "game/theatre/nose_tool_moves.h"

namespace game {

namespace {
constexpr const char* kOwner = "NoseDrillingHit";

// A missing child is logged and not thrown, so the movement already started carries on without its
// effect.
void showChild(engine::GameObject& tool, const char* name) {
  if (auto* c = tool.find(name)) {
    c->setActive(true);
  } else {
    std::string message = kOwner;
    message += ": " + tool.name + " has no child ";
    message += name;
    engine::Engine::current().log().error(message);
  }
}
}  // namespace

const engine::TypeInfo& NoseDrillingHit::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<NoseDrillingHit>("NoseDrillingHit")
                                           .field("pointerHand", &NoseDrillingHit::pointerHand)
                                           .method("BackToNoseSurgery", &NoseDrillingHit::BackToNoseSurgery)
                                           .build();
  return info;
}

void NoseDrillingHit::onTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& tool = other.gameObject();
  const std::string& own = gameObject().name;
  engine().log().info(own + " collide with " + tool.name);
  if (own != "clipper") return;
  const std::string& name = tool.name;
  if (name != "1_BoneCutter" && name != "2_GluGun" && name != "3_BonePlatter") return;
  pointerHand->setActive(false);
  // The tool leaves the hand before its movement starts, so that the drag and the tween do not
  // both set its position.
  takeOutOfHand(tool);
  if (name == "1_BoneCutter") {
    if (auto* frames = tool.getComponent<engine::FrameAnimation>()) frames->setEnabled(true);
    playFromHere(tool, 0, kOwner);
    rotationTween(tool, 0, kOwner).PlayForward();
    showChild(tool, "guts");
  } else if (name == "2_GluGun") {
    playFromHere(tool, 0, kOwner);
    showChild(tool, "glue");
    if (inHandScene()) {
      engine().log().info("glue");
      invoke("BackToNoseSurgery", 6);
    }
  } else {
    playFromHere(tool, 0, kOwner);
    rotationTween(tool, 0, kOwner).PlayForward();
    if (inHandScene()) {
      engine().log().info("bone");
      Game_Manager::Instance->isBackFromNoseSurgeryZoom = true;
    } else {
      engine().log().info("no bone");
      invoke("BackToNoseSurgery", 2);
    }
  }
}

void NoseDrillingHit::BackToNoseSurgery() {
  // Drops a call still pending from a repeated contact; a second run would pop one more screen.
  cancelInvoke("BackToNoseSurgery");
  Game_Manager::Instance->isBackFromNoseSurgeryZoom = true;
  Singleton<MenuManager>::Instance()->PopMenu();
}

}  // namespace game
