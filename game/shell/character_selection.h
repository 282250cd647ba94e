#pragma once
// Patient selection: four patients, each stored as "CharacterIndex" before the intro.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

class SoundManager;

class Character_Selection : public engine::Behaviour {
 public:
  engine::Ref<SoundManager> sm{"CharacterSelection", "sm"};

  static inline engine::Ref<Character_Selection> _instance{"Character_Selection", "_instance"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  void start() override;
  void selectCharacter(int index);
  void back();
};

}  // namespace game
