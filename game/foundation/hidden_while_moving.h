#pragma once
// Keeps `hidden` out of view while one of this object's position tweens plays: a tray's guide
// hands wait until the tray, with the tools they point at, has slid into place (and go while it
// slides away). What `hidden` was set to meanwhile is the owner's business; only a hide of its
// own is undone.
#include "engine/core/behaviour.h"
#include "engine/core/component_cache.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/motion/tween.h"

namespace game {

class HiddenWhileMoving : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> hidden{"HiddenWhileMoving", "hidden"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void lateUpdate() override;
  void onDisable() override;

  [[nodiscard]] bool moving();

 private:
  void release();
  engine::ComponentsCache<engine::TweenPosition> tweens_;  // asked every frame
  bool hiding_ = false;  // hidden is inactive because of this, and was active before
};

}  // namespace game
