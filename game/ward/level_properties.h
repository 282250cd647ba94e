#pragma once
// LEVELPROPERTIES: a level button with its lock and three stars. The button's object name N
// names the level: stored "Level"+N = 1 opens it, "stars"+N is the stars shown. Read each time
// the button is shown, so a level just won shows its stars when the list comes back.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class LEVELPROPERTIES : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> star1{"LEVELPROPERTIES", "star1"};
  engine::Ref<engine::GameObject> star2{"LEVELPROPERTIES", "star2"};
  engine::Ref<engine::GameObject> star3{"LEVELPROPERTIES", "star3"};
  engine::Ref<engine::GameObject> Lock{"LEVELPROPERTIES", "Lock"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void onEnable() override;
};

}  // namespace game
