#pragma once
// The sprites of the better tool variants, one holder for the whole process (the first one
// created serves every later scene; a later copy removes itself), and the next-tool order that
// the tool offers unlock along.
#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/draw/sprite_name.h"

namespace engine {
class SettingsStore;
}

namespace game {

class UpgradedTools : public engine::Behaviour {
 public:
  engine::SpriteName iodine;
  engine::SpriteName iodineSlanted;
  engine::SpriteName cutter;
  engine::SpriteName scissor;
  engine::SpriteName clipper1;
  engine::SpriteName clipper2;
  engine::SpriteName clip;
  engine::SpriteName needle;
  engine::SpriteName boneCutter1;
  engine::SpriteName boneCutter2;
  engine::SpriteName lazer;
  engine::SpriteName glueGun;
  engine::SpriteName trimmer;

  static inline engine::Ref<UpgradedTools> _instance{"UpgradedTools", "_instance"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void start() override;
};

// The position in the next-tool order ("Iodine", "Scissor", "Cutter", "Clipper", "Stich",
// "Trimmer") of the first tool whose flag is not 1; -1 when all six are unlocked.
[[nodiscard]] int firstLockedTool(const engine::SettingsStore& settings);
// Stores (and saves) 1 under the first locked tool's flag; returns that flag, or null when all
// six were unlocked already (nothing changes then).
const char* unlockNextTool(engine::SettingsStore& settings);

}  // namespace game
