#pragma once
// XrayNoise: on the X-ray machine's screen. 1.5 s after the machine is first shown the noise
// stops, the skeleton picture shows and the machine's detector collider comes on.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace game {

class GameHandler;

class XrayNoise : public engine::Behaviour {
 public:
  engine::Ref<GameHandler> gh{"XrayNoise", "gh"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void start() override;

 private:
  engine::Routine xrayNoiseDelay();
};

}  // namespace game
