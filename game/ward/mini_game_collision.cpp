#include "game/ward/mini_game_collision.h"

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/motion/object_pool.h"
#include "engine/motion/tween.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/ui_drag_object.h"
#include "game/ward/mini_game_handler.h"

namespace game {

namespace {

constexpr const char* kDespawnerTag = "Despawner";

// Shows the effect and plays its scale tween from its beginning.
void playEffect(engine::GameObject& effect) {
  effect.setActive(true);
  if (auto* s = effect.getComponent<engine::TweenScale>()) {
    s->ResetToBeginning();
    s->PlayForward();
  } else {
    effect.engine().log().error(effect.path() + ": no scale tween");
  }
}

}  // namespace

const engine::TypeInfo& MiniGameCollision::reflect() {
  using M = MiniGameCollision;
  static const engine::TypeInfo info = engine::TypeBuilder<M>("MiniGameCollision")
                                           .field("labelOne", &M::labelOne)
                                           .field("labelTwo", &M::labelTwo)
                                           .field("labelThree", &M::labelThree)
                                           .field("labelFour", &M::labelFour)
                                           .field("dummyItemOne", &M::dummyItemOne)
                                           .field("dummyItemTwo", &M::dummyItemTwo)
                                           .field("dummyItemThree", &M::dummyItemThree)
                                           .field("dummyItemFour", &M::dummyItemFour)
                                           .field("heartMinus", &M::heartMinus)
                                           .field("heartMinusDown", &M::heartMinusDown)
                                           .method("OnItemPress", &M::OnItemPress)
                                           .method("OnItemRelease", &M::OnItemRelease)
                                           .method("DespawnItem", &M::DespawnItem)
                                           .build();
  return info;
}

int MiniGameCollision::kindOfTag(const std::string& tag) {
  for (size_t k = 0; k < kKinds.size(); ++k) {
    if (tag == kKinds[k].itemTag) return int(k);
  }
  return -1;
}

void MiniGameCollision::OnItemPress() {
  if (retired_) return;
  if (auto* fall = engine::tweenAt<engine::TweenPosition>(gameObject(), 0)) fall->setEnabled(false);
  setOrder(kFrontOrder);
}

void MiniGameCollision::OnItemRelease() {
  if (retired_) return;
  // The finger lifted over the right box before the contact step saw it: that is the drop.
  if (overOwnBox()) {
    score(kindOfTag(gameObject().tag));
    return;
  }
  setOrder(kPlayOrder);
  engine::GameObject& heart = *heartMinus;
  heart.localPosition = gameObject().localPosition;
  playEffect(heart);
  retire();
  loseLife();
}

void MiniGameCollision::DespawnItem() {
  engine().log().info("Desponing : " + gameObject().name);
  if (auto* pool = engine::ObjectPool::poolOf(gameObject())) {
    pool->despawn(&gameObject());
  } else {
    // Not a pool copy (placed in the scene by hand): it leaves play all the same.
    gameObject().setActive(false);
  }
}

void MiniGameCollision::onTriggerEnter2D(engine::Collider2D& other) {
  const std::string& tag = gameObject().tag;
  const std::string& otherName = other.gameObject().name;
  for (size_t k = 0; k < kKinds.size(); ++k) {
    if (!retired_ && tag == kKinds[k].itemTag && otherName == kKinds[k].boxName) score(int(k));
  }
  if (!retired_ && other.gameObject().tag == kDespawnerTag) {
    playEffect(*heartMinusDown);
    retire();
    loseLife();
  }
}

void MiniGameCollision::score(int k) {
  Game_Manager& gm = *Game_Manager::Instance;
  int32_t* counters[] = {&gm.counterOne, &gm.counterTwo, &gm.counterThree, &gm.counterFour};
  engine::Ref<engine::Text>* labels[] = {&labelOne, &labelTwo, &labelThree, &labelFour};
  engine::Ref<engine::GameObject>* dummies[] = {&dummyItemOne, &dummyItemTwo, &dummyItemThree,
                                                &dummyItemFour};
  *counters[k] += 1;
  (*labels[k])->text = std::to_string(*counters[k]);
  engine::GameObject& dummy = **dummies[k];
  dummy.setActive(true);
  if (auto* drop = engine::tweenAt<engine::TweenPosition>(dummy, 0)) {
    drop->ResetToBeginning();
    drop->PlayForward();
  }
  setOrder(kPlayOrder);
  retire();
}

void MiniGameCollision::loseLife() {
  Game_Manager::Instance->lifeCounter += 1;
}

void MiniGameCollision::retire() {
  retired_ = true;
  if (auto* c = gameObject().getComponent<engine::Collider2D>()) c->setEnabled(false);
  if (auto* d = gameObject().getComponent<UIDragObject>()) d->setEnabled(false);
  DespawnItem();
}

bool MiniGameCollision::overOwnBox() const {
  const int k = kindOfTag(gameObject().tag);
  const auto* mine = gameObject().getComponent<engine::Collider2D>();
  if (k < 0 || mine == nullptr || !mine->enabled()) return false;
  // The boxes are the handler's `player` row.
  const MiniGameHandler* handler = MiniGameHandler::_instance.get();
  const engine::GameObject* row = handler != nullptr ? handler->player.get() : nullptr;
  const engine::GameObject* box = row != nullptr ? row->findDescendant(kKinds[size_t(k)].boxName)
                                                 : engine().find(kKinds[size_t(k)].boxName);
  if (box == nullptr || !box->activeInHierarchy()) return false;
  const auto* boxCollider = box->getComponent<engine::Collider2D>();
  return boxCollider != nullptr && boxCollider->enabled() && mine->overlaps(*boxCollider);
}

void MiniGameCollision::setOrder(int order) {
  if (auto* r = gameObject().getComponent<engine::SpriteRenderer>()) r->sortingOrder = order;
}

}  // namespace game
