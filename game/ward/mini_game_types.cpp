#include "game/ward/mini_game_types.h"

#include "game/theatre/hair_sampling_hit.h"
#include "game/theatre/hair_sampling_screen.h"
#include "game/theatre/lips_hit.h"
#include "game/theatre/lips_surgery_screen.h"
#include "game/theatre/mini_game_two_hit.h"
#include "game/ward/comic_animation.h"
#include "game/ward/mini_game_collision.h"
#include "game/ward/mini_game_handler.h"
#include "game/ward/mini_game_one_screen.h"
#include "game/ward/mini_game_two_screen.h"

namespace game {

// One line per type.
void registerMiniGameTypes(engine::TypeRegistry& registry) {
  registry.add(MiniGameHandler::reflect());
  registry.add(MiniGameCollision::reflect());
  registry.add(MiniGameOneScreen::reflect());
  registry.add(comic::Animation::reflect());
  registry.add(MiniGameTwoHit::reflect());
  registry.add(MiniGameTwoScreen::reflect());
  registry.add(LipsHit::reflect());
  registry.add(LipsSurgeryScreen::reflect());
  registry.add(HairSamplingHit::reflect());
  registry.add(HairSamplingScreen::reflect());
}

}  // namespace game
