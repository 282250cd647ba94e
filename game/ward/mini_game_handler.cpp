#include "game/ward/mini_game_handler.h"

#include "engine/core/type_builder.h"

namespace game {

const engine::TypeInfo& MiniGameHandler::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<MiniGameHandler>("MiniGameHandler")
                                           .field("football", &MiniGameHandler::football)
                                           .field("player", &MiniGameHandler::player)
                                           .build();
  return info;
}

}  // namespace game
