#pragma once
// PanelDepthManager: on a screen's root, lifts the sorting order of every sprite renderer and
// canvas below it (hidden ones included) when it first runs.
#include <cstdint>

#include "engine/core/behaviour.h"

namespace game {

class PanelDepthManager : public engine::Behaviour {
 public:
  int32_t SpriteRenderer_Depth_Offset = 0;
  int32_t Canvas_Depth_Offset = 0;
  bool inHundreds = false;  // both offsets count in hundreds

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void start() override;
};

}  // namespace game
