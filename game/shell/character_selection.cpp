#include "game/shell/character_selection.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/stored_keys.h"

namespace game {

const engine::TypeInfo& Character_Selection::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<Character_Selection>("Character_Selection")
                                           .method("selectCharacter", &Character_Selection::selectCharacter)
                                           .method("back", &Character_Selection::back)
                                           .build();
  return info;
}

void Character_Selection::awake() {
  _instance = this;
}

void Character_Selection::start() {
  sm = PersistentSingleton<SoundManager>::Instance;
}

void Character_Selection::selectCharacter(int index) {
  auto& settings = engine().settings();
  // Written and saved before the load is requested, so the next scene can already read the choice.
  // The index is stored as given, without a range check.
  settings.setInt(keys::CharacterIndex, index);
  settings.save();
  engine().loadScene(3);
  sm->playButtonAudio();
}

void Character_Selection::back() {
  sm->playButtonAudio();
  engine().loadScene("MainMenu");
}

}  // namespace game
