#pragma once
// ItemProperty: the name tag of a draggable item and of the slot it belongs in. The matching mini
// game compares the tags of two touching objects and marks a correct match on the slot.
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
