#include "game/theatre/hair_sampling_hit.h"

#include <string>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/motion/tween.h"
#include "game/foundation/sound_manager.h"
#include "game/theatre/tool_motion.h"

namespace game {

using namespace tool_motion;

const engine::TypeInfo& HairSamplingHit::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<HairSamplingHit>("HairSamplingHit")
                                           .field("pointerToPlate", &HairSamplingHit::pointerToPlate)
                                           .field("pointerToMachine", &HairSamplingHit::pointerToMachine)
                                           .build();
  return info;
}

void HairSamplingHit::onTriggerEnter2D(engine::Collider2D& other) {
  engine::Engine& e = engine();
  const std::string& own = gameObject().name;
  engine::GameObject& tool = other.gameObject();
  const std::string& name = tool.name;
  e.log().info(own + " collide with " + name);

  const bool sample = name == "1" || name == "2" || name == "3" || name == "4" || name == "5";
  if (own == "level" && sample) {
    pointerToMachine->setActive(false);
    SoundManager::effect("pop");  // the sample goes into the machine
    e.log().info("Am hit bro ...");
    takeOverRestart(tool, 0);
    if (auto* shrink = engine::tweenAt<engine::TweenScale>(tool, 0)) {
      shrink->ResetToBeginning();
      shrink->PlayForward();
    } else {
      e.log().error(tool.path() + ": no scale tween 0");
    }
  }
  if (own == "somthing" && name == "1_cutter") {
    pointerToPlate->setActive(false);
    SoundManager::effect("cutting");
    if (auto* c = gameObject().getComponent<engine::Collider2D>()) c->setEnabled(false);
    e.log().info("Am hit bro ...");
    takeOverRestart(tool, 0);
  }
}

}  // namespace game
