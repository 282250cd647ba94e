#pragma once
// The loading bar: fills its image by 0.007 a frame; the back key does nothing here.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/foundation/base_menu.h"

namespace game {

class Loading : public BaseMenu {
 public:
  engine::Ref<engine::GameObject> LoadingImage;
  bool CheckBar = false;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void start() override;
  void update() override;  // replaces the screen's back-key step
};

}  // namespace game
