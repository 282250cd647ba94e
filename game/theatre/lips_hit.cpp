#include "game/theatre/lips_hit.h"

#include <string>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/sound_manager.h"
#include "game/theatre/tool_motion.h"

namespace game {

using namespace tool_motion;

namespace {

// The injection points: the target's name, its log line, the syringe's position tween.
struct Point {
  const char* target;
  const char* line;
  int tween;
};
constexpr Point kPoints[] = {
    {"UperOneHit", "Boom ... i am hit", 0},
    {"UperTwoHit", "Boom ... i am hit again ", 1},
    {"lowerOneHit", "Boom ... i am hit again n again ", 4},
    {"lowerTwoHit", "Boom ... i am hit again n again n again", 5},
};

}  // namespace

const engine::TypeInfo& LipsHit::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<LipsHit>("LipsHit")
                                           .field("lipsPointer", &LipsHit::lipsPointer)
                                           .field("headPointer", &LipsHit::headPointer)
                                           .build();
  return info;
}

void LipsHit::onTriggerEnter2D(engine::Collider2D& other) {
  engine::Engine& e = engine();
  const std::string& own = gameObject().name;
  engine::GameObject& tool = other.gameObject();
  const std::string& name = tool.name;
  e.log().info(own + " collide with " + name);

  const auto disableOwn = [&] {
    if (auto* c = gameObject().getComponent<engine::Collider2D>()) c->setEnabled(false);
  };

  if (own == "character" && name == "1_Marker") {
    lipsPointer->setActive(false);
    SoundManager::effect("scrub");  // the marker's line
    e.log().info("am hit ...");
    takeOverRestart(tool, 0);
  }
  for (const Point& p : kPoints) {
    if (own == p.target && name == "2_Injection") {
      lipsPointer->setActive(false);
      SoundManager::effect("pop");
      e.log().info(p.line);
      disableOwn();
      takeOverRestart(tool, p.tween);
    }
  }
  if (own == "sweatingDrop" && name == "3_Towel") {
    headPointer->setActive(false);
    SoundManager::effect("scrub");  // the towel wipes
    e.log().info("Boom Boom Boom ... again n again");
    disableOwn();
    takeOverRestart(tool, 0);
    playRotation(tool, 1, true);
  }
}

}  // namespace game
