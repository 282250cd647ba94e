#pragma once
// MiniGameCollision: an item of the sorting game. Picked up, it stops falling and comes to the
// front; dropped on the box of its kind it scores for that kind; let go anywhere else, or lost at
// the bottom (the "Despawner"), it costs a life. Either way it goes back to its object pool.
//
// An item leaves play once: the first of its box contact, its release and the bottom decides, and
// whatever else arrives in the same step finds it retired (one score or one life, one return).
// A release while the item lies over its own box counts as the drop.
#include <array>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/draw/ui_text.h"

namespace game {

class MiniGameCollision : public engine::Behaviour {
 public:
  static constexpr int kFrontOrder = 101;
  static constexpr int kPlayOrder = 50;

  engine::Ref<engine::Text> labelOne, labelTwo, labelThree, labelFour;
  engine::Ref<engine::GameObject> dummyItemOne, dummyItemTwo, dummyItemThree, dummyItemFour;
  engine::Ref<engine::GameObject> heartMinus;
  engine::Ref<engine::GameObject> heartMinusDown;

  // A kind: the item's tag and the box it belongs in.
  struct Kind {
    const char* itemTag;
    const char* boxName;
  };
  static constexpr std::array<Kind, 4> kKinds{
      {{"itemOne", "box1"}, {"itemTwo", "box2"}, {"itemThree", "box3"}, {"itemFour", "box4"}}};
  // The kind (0 to 3) of an item tag, or -1.
  [[nodiscard]] static int kindOfTag(const std::string& tag);

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void OnItemPress();
  void OnItemRelease();
  void DespawnItem();

  // True from the moment the item left play until it is spawned again.
  [[nodiscard]] bool retired() const { return retired_; }

  void onEnable() override { retired_ = false; }
  void onBeginDrag(engine::Vec2) override { OnItemPress(); }
  void onEndDrag(engine::Vec2) override { OnItemRelease(); }
  void onTriggerEnter2D(engine::Collider2D& other) override;

 private:
  // Scores for kind k and takes the item out of play.
  void score(int k);
  void loseLife();
  void retire();
  // The box of the item's own kind, when its collider overlaps the item's now.
  [[nodiscard]] bool overOwnBox() const;
  void setOrder(int order);

  bool retired_ = false;
};

}  // namespace game
