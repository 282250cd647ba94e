#pragma once
// MiniGameTwoHit: a slot of the matching game. An item whose name tag (ItemProperty) matches the
// slot's shrinks into the slot, the slot shows its tick and is marked hit; a second later the
// item comes back out (AppearAgain) and the slot's frame moves back. A slot scores once and an
// item that matched once never scores again, however often it comes back.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/draw/ui_text.h"

namespace game {

class MiniGameTwoHit : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> tempObj;  // the last matched item
  engine::Ref<engine::Text> count;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void onTriggerEnter2D(engine::Collider2D& other) override;
  void AppearAgain();
};

}  // namespace game
