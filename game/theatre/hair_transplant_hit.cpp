#include "game/theatre/hair_transplant_hit.h"

#include <string>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/motion/tween.h"
#include "game/foundation/sound_manager.h"
#include "game/theatre/tool_motion.h"

namespace game {

using namespace tool_motion;

const engine::TypeInfo& HairTransplantHit::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<HairTransplantHit>("HairTransplantHit")
                                           .field("hairPointer", &HairTransplantHit::hairPointer)
                                           .build();
  return info;
}

void HairTransplantHit::onTriggerEnter2D(engine::Collider2D& other) {
  engine::Engine& e = engine();
  const std::string& own = gameObject().name;
  engine::GameObject& tool = other.gameObject();
  const std::string& name = tool.name;
  e.log().info(own + " collide with " + name);

  const auto is = [&](const char* target, const char* toolName) { return own == target && name == toolName; };
  const auto hideHint = [&] { hairPointer->setActive(false); };
  const auto hit = [&] { e.log().info("am hit ..."); };

  if (is("headHit", "1_Marker")) {
    hideHint();
    SoundManager::effect("scrub");
    hit();
    takeOverRestart(tool, 0);
    playRotation(tool, 0, true);
  }
  if (is("skin", "2_Trimmer")) {
    hideHint();
    hit();
    if (auto* skinShows = gameObject().getComponent<engine::TweenAlpha>()) {
      skinShows->setEnabled(true);
    } else {
      e.log().error(gameObject().path() + ": no alpha tween");
    }
    takeOverRestart(tool, 0);
  }
  if (is("skin", "3_Cutter")) {
    hideHint();
    hit();
    takeOverRestart(tool, 0);
    playRotation(tool, 0, true);
  }
  if (is("skin", "3_Iodine")) {
    hideHint();
    takeOverRestart(tool, 0);
    playRotation(tool, 0, true);
  }
  if (is("skin", "4_Scissor") || is("skin", "5_Plate") || is("skin", "6_needle")) {
    hideHint();
    if (name == "5_Plate") SoundManager::effect("drop");
    takeOverRestart(tool, 0);
  }
  if (is("headHit", "7_Machine")) {
    hideHint();
    SoundManager::effect("trim");
    takeOverRestart(tool, 0);
    restartRotation(tool, 0);
    enableFrameAnimation(tool, true);
  }
  if (is("headHit", "8_HairMachine")) {
    hideHint();
    SoundManager::effect("pop");
    takeOverRestart(tool, 0);
    playRotation(tool, 0, true);
  }
}

}  // namespace game
