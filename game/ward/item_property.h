#pragma once
// ItemProperty: the name tag of a draggable item of the matching mini game; two touching items
// match when their itemName is the same, and the game sets ishit on a right match.
#include <string>

#include "engine/core/behaviour.h"

namespace game {

class ItemProperty : public engine::Behaviour {
 public:
  std::string itemName;
  bool ishit = false;
  bool iWasHit = false;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void start() override { ishit = false; }
};

}  // namespace game
