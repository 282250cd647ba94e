#include "game/foundation/save_notice.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/canvas.h"
#include "engine/draw/ui_image.h"
#include "engine/draw/ui_text.h"

namespace game {

namespace {

constexpr int kSortingOrder = 1 << 29;  // over the game, under the scene-error overlay
constexpr float kTop = 530;             // centre of the panel, reference units from the middle

engine::Text* addText(engine::Engine& e, engine::GameObject* parent, const char* name,
                      const std::string& text, float y, float fontSize, engine::Color color) {
  engine::GameObject* o = e.createObject(name, parent);
  o->localPosition = {0, y, 0};
  auto* t = o->addComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->size = {600, fontSize * 1.3f};
  t->color = color;
  return t;
}

}  // namespace

const engine::TypeInfo& SaveNotice::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<SaveNotice>("SaveNotice").build();
  return info;
}

SaveNotice* SaveNotice::install(engine::Engine& e) {
  engine::GameObject* root = e.createObject(kObjectName);
  e.dontDestroyOnLoad(root);
  auto* canvas = root->addComponent<engine::Canvas>();
  canvas->sortingOrder = kSortingOrder;
  canvas->space = engine::CanvasSpace::ScreenOverlay;

  engine::GameObject* panel = e.createObject("Panel", root);
  panel->localPosition = {0, kTop, 0};
  auto* back = panel->addComponent<engine::Image>();
  back->sprite = engine::SpriteName("panel");
  back->size = {660, 140};
  // The images take no raycasts, so taps on them pass to what lies below.
  back->raycastTarget = false;
  engine::GameObject* mark = e.createObject("Mark", panel);
  mark->localPosition = {-270, 0, 0};
  auto* icon = mark->addComponent<engine::Image>();
  icon->sprite = engine::SpriteName("circle");
  icon->color = {0.9f, 0.22f, 0.27f, 1};
  icon->size = {64, 64};
  icon->raycastTarget = false;
  addText(e, mark, "Bang", "!", 0, 48, {1, 1, 1, 1});
  // Narrowed to 500 and moved right by 40, the texts span -210 to 290. That clears the mark, which
  // ends at -238, and stays inside the panel's edge at 330.
  for (engine::Text* t : {addText(e, panel, "Title", kTitle, 22, 32, {0.11f, 0.21f, 0.34f, 1}),
                          addText(e, panel, "Detail", "Play goes on.", -30, 28, {0.33f, 0.33f, 0.33f, 1})}) {
    t->size.x = 500;
    t->gameObject().localPosition.x = 40;
  }
  panel->setActive(false);

  // The component sits on the root rather than the panel, so hiding the panel leaves its own
  // object active.
  auto* notice = root->addComponent<SaveNotice>();
  notice->panel_ = panel;
  return notice;
}

void SaveNotice::update() {
  engine::GameObject* panel = panel_.get();
  if (panel == nullptr) return;
  // Unscaled time keeps running when game time is slowed or paused.
  const double now = engine().time().unscaledTime;
  if (shownAt_ < 0) {
    if (!engine().settings().progressAtRisk()) return;
    shownAt_ = now;
    panel->setActive(true);
    engine().log().warning(std::string("Told the player: ") + kTitle);
    return;
  }
  // Shown at 10.0, the panel goes at the first update from 15.0 on; the activeSelf test avoids
  // hiding it again on later updates.
  if (panel->activeSelf() && now - shownAt_ >= kSeconds) panel->setActive(false);
}

}  // namespace game
