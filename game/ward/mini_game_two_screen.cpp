#include "game/ward/mini_game_two_screen.h"

#include <string>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/ui_image.h"
#include "engine/motion/tween.h"
#include "game/foundation/stored_keys.h"
#include "game/foundation/tool_controller.h"
#include "game/theatre/mini_game_two_hit.h"
#include "game/ward/item_property.h"
#include "game/ward/level_keys.h"

namespace game {

namespace {

constexpr float kDoneAlpha = 0.45f;

ItemProperty& tagOf(const engine::GameObject& o) {
  auto* p = o.getComponent<ItemProperty>();
  if (p == nullptr)
    throw engine::MissingReference("MiniGameTwoScreen", "slots or items (their ItemProperty)");
  return *p;
}

void setAlpha(engine::GameObject& o, float alpha) {
  if (auto* image = o.getComponent<engine::Image>()) image->color.a = alpha;
}

}  // namespace

const engine::TypeInfo& MiniGameTwoScreen::reflect() {
  using S = MiniGameTwoScreen;
  static const engine::TypeInfo info = engine::TypeBuilder<S>("MiniGameTwoScreen", &BaseMenu::reflect())
                                           .field("slots", &S::slots)
                                           .field("items", &S::items)
                                           .field("guide", &S::guide)
                                           .field("progress", &S::progress)
                                           .field("winWindow", &S::winWindow)
                                           .field("winDelay", &S::winDelay)
                                           .method("ShowWin", &S::ShowWin)
                                           .method("OnNextButtonPress", &S::OnNextButtonPress)
                                           .build();
  return info;
}

void MiniGameTwoScreen::resetScreen() {
  cancelInvoke();
  won_ = false;
  guided_ = nullptr;
  winWindow->setActive(false);
  for (const auto& s : slots) {
    engine::GameObject& slot = *s;
    tagOf(slot).ishit = false;
    if (auto* hit = slot.getComponent<MiniGameTwoHit>()) hit->cancelInvoke();
    if (engine::GameObject* tick = slot.findDescendant("tick")) tick->setActive(false);
    if (engine::GameObject* frame = slot.parent()) {
      if (auto* t = frame->getComponent<engine::TweenPosition>()) {
        t->play(true);
        t->ResetToBeginning();
      }
    }
  }
  for (const auto& i : items) {
    engine::GameObject& item = *i;
    tagOf(item).iWasHit = false;
    setAlpha(item, 1);
    if (auto* move = engine::tweenAt<engine::TweenPosition>(item, 0)) move->setEnabled(false);
    if (auto* shrink = engine::tweenAt<engine::TweenScale>(item, 0)) {
      shrink->ResetToBeginning();
      shrink->setEnabled(false);
    }
    item.localScale = {1, 1, 1};
    if (auto* c = item.getComponent<engine::Collider2D>()) c->setEnabled(true);
    if (auto* spring = item.getComponent<ToolController>()) {
      spring->setEnabled(true);
      // Put back on the tray (its rest place is known once the spring has first run).
      if (spring->BounceBack) item.localPosition = spring->startPos;
    }
  }
  pointGuide();
}

void MiniGameTwoScreen::update() {
  BaseMenu::update();
  if (won_) return;
  for (const auto& i : items) {
    if (tagOf(*i).iWasHit) setAlpha(*i, kDoneAlpha);
  }
  progress->text = std::to_string(matched()) + " / " + std::to_string(slots.size());
  if (!slots.empty() && size_t(matched()) == slots.size()) {
    won_ = true;
    guide->setActive(false);
    invoke("ShowWin", winDelay);
    return;
  }
  pointGuide();
}

int MiniGameTwoScreen::matched() const {
  int n = 0;
  for (const auto& s : slots) n += tagOf(*s).ishit ? 1 : 0;
  return n;
}

void MiniGameTwoScreen::ShowWin() {
  cancelInvoke("ShowWin");
  engine().log().info("Matching game won");
  storeLevelKey(engine(), keys::levelThreeSurgery, keys::levelThree);
  winWindow->setActive(true);
}

void MiniGameTwoScreen::OnNextButtonPress() {
  leaveForMap(*winWindow, "MiniGameTwoScreen");
}

engine::GameObject* MiniGameTwoScreen::slotFor(const engine::GameObject& item) const {
  for (const auto& s : slots) {
    if (tagOf(*s).itemName == tagOf(item).itemName) return s.get();
  }
  return nullptr;
}

void MiniGameTwoScreen::pointGuide() {
  engine::GameObject* next = nullptr;
  for (const auto& i : items) {
    if (!tagOf(*i).iWasHit) {
      next = i.get();
      break;
    }
  }
  engine::GameObject& hand = *guide;
  engine::GameObject* slot = next != nullptr ? slotFor(*next) : nullptr;
  if (slot == nullptr) {
    hand.setActive(false);
    return;
  }
  if (next == guided_ && hand.activeSelf()) return;
  guided_ = next;
  slideHand(hand, *next, *slot, {20, -50});
}

}  // namespace game
