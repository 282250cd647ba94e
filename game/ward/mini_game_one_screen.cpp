#include "game/ward/mini_game_one_screen.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/ui_image.h"
#include "engine/motion/object_pool.h"
#include "engine/motion/tween.h"
#include "game/foundation/game_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/ward/comic_animation.h"
#include "game/ward/level_keys.h"
#include "game/ward/mini_game_collision.h"

namespace game {

namespace {

// Seconds the comic page takes to wind back, with the frames between its groups.
constexpr double kWindBack = 1.4;

engine::ObjectPool& poolOn(const engine::Ref<engine::GameObject>& object) {
  auto* pool = object->getComponent<engine::ObjectPool>();
  if (pool == nullptr) throw engine::MissingReference("MiniGameOneScreen", "pools (its ObjectPool)");
  return *pool;
}

}  // namespace

const engine::TypeInfo& MiniGameOneScreen::reflect() {
  using S = MiniGameOneScreen;
  static const engine::TypeInfo info = engine::TypeBuilder<S>("MiniGameOneScreen", &BaseMenu::reflect())
                                           .field("comicPage", &S::comicPage)
                                           .field("startButton", &S::startButton)
                                           .field("field", &S::field)
                                           .field("pools", &S::pools)
                                           .field("boxes", &S::boxes)
                                           .field("order", &S::order)
                                           .field("lanes", &S::lanes)
                                           .field("spawnY", &S::spawnY)
                                           .field("bottomY", &S::bottomY)
                                           .field("fallSeconds", &S::fallSeconds)
                                           .field("spawnSeconds", &S::spawnSeconds)
                                           .field("lives", &S::lives)
                                           .field("hearts", &S::hearts)
                                           .field("heartFull", &S::heartFull)
                                           .field("heartLost", &S::heartLost)
                                           .field("labels", &S::labels)
                                           .field("dummyItems", &S::dummyItems)
                                           .field("effects", &S::effects)
                                           .field("guide", &S::guide)
                                           .field("scoreText", &S::scoreText)
                                           .field("winWindow", &S::winWindow)
                                           .field("loseWindow", &S::loseWindow)
                                           .field("winScore", &S::winScore)
                                           .field("loseScore", &S::loseScore)
                                           .method("StartRound", &S::StartRound)
                                           .method("OnRetry", &S::OnRetry)
                                           .method("OnNextButtonPress", &S::OnNextButtonPress)
                                           .build();
  return info;
}

void MiniGameOneScreen::resetScreen() {
  resetRound();
  comicPage->setActive(true);
  if (auto* page = comicPage->getComponentInChildren<comic::Animation>(true)) page->ShowPage();
  startButton->setActive(true);
}

void MiniGameOneScreen::StartRound() {
  if (playing_ || !startButton->activeSelf()) return;
  startButton->setActive(false);
  if (auto* page = comicPage->getComponentInChildren<comic::Animation>(true)) {
    page->PlayBackLastTwo();
  } else {
    engine().log().error("MiniGameOneScreen: " + comicPage->path() + " has no comic Animation");
  }
  playing_ = true;
  startRoutine(fall(kWindBack));
}

void MiniGameOneScreen::OnRetry() {
  if (playing_) return;
  resetRound();
  comicPage->setActive(false);
  startButton->setActive(false);
  playing_ = true;
  startRoutine(fall(0.5));
}

void MiniGameOneScreen::OnNextButtonPress() {
  leaveForMap(*winWindow, "MiniGameOneScreen");
}

engine::Routine MiniGameOneScreen::fall(double firstWait) {
  co_await engine::wait(firstWait);
  comicPage->setActive(false);
  engine().log().info("Sorting round starts: " + std::to_string(order.size()) + " items, " +
                      std::to_string(lives) + " lives");
  for (size_t i = 0; i < order.size(); ++i) {
    if (!playing_) co_return;
    spawn(i);
    co_await engine::wait(spawnSeconds);
  }
}

void MiniGameOneScreen::spawn(size_t i) {
  const int32_t kind = order[i];
  if (kind < 1 || size_t(kind) > pools.size()) {
    engine().log().error("MiniGameOneScreen: order " + std::to_string(i) + " names kind " +
                         std::to_string(kind) + " and there are " + std::to_string(pools.size()) + " pools");
    ++spawned_;
    return;
  }
  engine::GameObject& poolObject = *pools[size_t(kind - 1)];
  const float x = lanes.empty() ? 0 : lanes[i % lanes.size()];
  const engine::Vec2 at = poolObject.transformPoint({x, spawnY});
  engine::GameObject* item = poolOn(pools[size_t(kind - 1)]).spawn({at.x, at.y, 0});
  ++spawned_;
  if (item == nullptr) return;
  // Named by its place in the round, so each item in play is told apart.
  item->name = std::string(i + 1 < 10 ? "Item0" : "Item") + std::to_string(i + 1);
  if (auto* drop = engine::tweenAt<engine::TweenPosition>(*item, 0)) {
    drop->from = item->localPosition;
    drop->to = {x, bottomY, item->localPosition.z};
    drop->duration = fallSeconds;
    drop->ResetToBeginning();
    drop->PlayForward();
  }
  pointGuide();
}

void MiniGameOneScreen::update() {
  BaseMenu::update();
  if (!playing_) return;
  refreshHud();
  const Game_Manager& gm = *Game_Manager::Instance;
  if (gm.lifeCounter >= lives) {
    endRound(false);
    return;
  }
  size_t inPlay = 0;
  for (const auto& p : pools) inPlay += poolOn(p).activeCount();
  if (spawned_ >= order.size() && inPlay == 0) {
    endRound(true);
    return;
  }
  pointGuide();
}

void MiniGameOneScreen::endRound(bool won) {
  playing_ = false;
  stopAllRoutines();
  for (const auto& p : pools) poolOn(p).despawnAll();
  guide->setActive(false);
  guided_ = nullptr;
  refreshHud();
  const std::string text = "Score " + std::to_string(score());
  if (won) {
    engine().log().info("Sorting round won: " + text);
    storeLevelKey(engine(), keys::levelTwoSurgery, keys::levelTwo);
    winScore->text = text;
    winWindow->setActive(true);
  } else {
    engine().log().info("Sorting round lost: " + text);
    loseScore->text = text;
    loseWindow->setActive(true);
  }
}

void MiniGameOneScreen::resetRound() {
  stopAllRoutines();
  playing_ = false;
  spawned_ = 0;
  guided_ = nullptr;
  Game_Manager& gm = *Game_Manager::Instance;
  gm.counterOne = gm.counterTwo = gm.counterThree = gm.counterFour = 0;
  gm.lifeCounter = 0;
  for (const auto& p : pools) poolOn(p).despawnAll();
  for (const auto& d : dummyItems) d->setActive(false);
  for (const auto& e : effects) e->setActive(false);
  for (const auto& l : labels) l->text = "0";
  guide->setActive(false);
  winWindow->setActive(false);
  loseWindow->setActive(false);
  refreshHud();
}

int32_t MiniGameOneScreen::score() const {
  const Game_Manager& gm = *Game_Manager::Instance;
  return gm.counterOne + gm.counterTwo + gm.counterThree + gm.counterFour;
}

void MiniGameOneScreen::refreshHud() {
  const int32_t left = lives - Game_Manager::Instance->lifeCounter;
  for (size_t i = 0; i < hearts.size(); ++i) {
    if (auto* image = hearts[i]->getComponent<engine::Image>())
      image->sprite = int32_t(i) < left ? heartFull : heartLost;
  }
  scoreText->text = "Score " + std::to_string(score());
}

void MiniGameOneScreen::pointGuide() {
  // The oldest item in play: the lowest on the field.
  engine::GameObject* oldest = nullptr;
  for (const auto& p : pools) {
    for (const auto& c : p->children()) {
      auto* item = c->getComponent<MiniGameCollision>();
      if (item == nullptr || !c->activeSelf() || item->retired()) continue;
      if (oldest == nullptr || c->position().y < oldest->position().y) oldest = c.get();
    }
  }
  if (oldest == nullptr) {
    guide->setActive(false);
    guided_ = nullptr;
    return;
  }
  const int kind = MiniGameCollision::kindOfTag(oldest->tag);
  if (kind < 0 || size_t(kind) >= boxes.size()) return;
  engine::GameObject& box = *boxes[size_t(kind)];
  engine::GameObject& hand = *guide;
  constexpr engine::Vec2 kOffset{0, -40};
  if (oldest != guided_) {
    guided_ = oldest;
    slideHand(hand, *oldest, box, kOffset);
  } else if (auto* move = hand.getComponent<engine::TweenPosition>()) {
    // The item falls: the hand starts from where it is now.
    move->from = handPlace(hand, *oldest, kOffset);
  }
}

}  // namespace game
