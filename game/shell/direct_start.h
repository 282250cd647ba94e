#pragma once
// Lets a later scene be the first of the process (the headless driver's --scene, a developer's
// run): when the scene's own advertising bridge is the process's bridge, no splash has started
// it, so this starts it with the stored consent answer. After the splash it does nothing.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

class AdsManagerWrapper;

class DirectStart : public engine::Behaviour {
 public:
  engine::Ref<AdsManagerWrapper> ads{"DirectStart", "ads"};  // this scene's copy of the bridge

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void start() override;
};

}  // namespace game
