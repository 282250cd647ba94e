// A walk kept between frames (its shape and its objects' world transforms reused while nothing
// is added or moved) lists exactly what a first walk of the same tree lists, through every kind
// of edit; a hit test's walk lists what a full walk lists that a hit test looks at.
#include "engine/draw/render_walk.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/draw/anchor.h"
#include "engine/draw/camera.h"
#include "engine/draw/canvas.h"
#include "engine/draw/ui_image.h"
#include "engine/draw/ui_text.h"
#include "tests/support/recorder.h"

namespace engine {
namespace {

std::string describe(const RenderWalk& w) {
  std::string out = w.camera != nullptr ? "camera " + w.camera->gameObject().name : "no camera";
  for (size_t i = 0; i < w.size(); ++i) {
    const Renderable& r = w[i];
    out += "\n" + r.object->name + " kind " + std::to_string(int(r.kind)) + " layer " +
           std::to_string(r.layer) + (r.overlay ? " overlay" : "") + " anchor " +
           std::to_string(int(r.anchor)) + " at " + std::to_string(r.world.tx) + "," +
           std::to_string(r.world.ty) + " scale " + std::to_string(r.scale.x) + " rot " +
           std::to_string(r.rotation) + (r.collider != nullptr ? " collider" : "");
  }
  return out;
}

// What a hit test looks at, from a full walk: no texts, no images that are not raycast targets.
std::string describeTargets(const RenderWalk& full) {
  // Only the order is filtered. Its entries are indices into items, so items must stay whole for
  // them to keep their meaning.
  RenderWalk targets = full;
  targets.order.clear();
  for (uint32_t i : full.order) {
    const Renderable& r = full.items[i];
    if (r.kind == Renderable::Kind::Text) continue;
    // The kind is tested first because the cast is valid only for an image component.
    if (r.kind == Renderable::Kind::Image && !static_cast<const Image&>(*r.component).raycastTarget) continue;
    targets.order.push_back(i);
  }
  return describe(targets);
}

TEST(RenderWalk, AKeptWalkListsWhatAFirstWalkListsThroughEveryEdit) {
  Engine e;
  e.log().setEcho(false);
  testing_support::CodeScenes scenes(e);
  scenes.add(0, "A", [](Engine& en) {
    en.createObject("Cam")->addComponent<Camera>();
    auto* canvas = en.createObject("Canvas");
    canvas->addComponent<Canvas>()->sortingOrder = 2;
    auto* top = en.createObject("Top", canvas);
    top->addComponent<Anchor>()->edge = AnchorEdge::Top;
    top->addComponent<Image>();
    top->localPosition = {10, 20, 0};
    auto* label = en.createObject("Label", top);
    label->addComponent<Text>();
    auto* panel = en.createObject("Panel", canvas);
    panel->addComponent<Canvas>()->sortingOrder = 5;
    panel->addComponent<Image>();
    en.createObject("Inner", panel)->addComponent<Image>();
    auto* hidden = en.createObject("Hidden", canvas);
    hidden->addComponent<Image>();
    hidden->setActive(false);
    en.createObject("Zone")->addComponent<Collider2D>();
    auto* quiet = en.createObject("Quiet", canvas);
    quiet->addComponent<Image>()->raycastTarget = false;
    quiet->localPosition = {-100, 0, 0};
    en.createObject("Mark", quiet)->addComponent<Image>()->raycastTarget = false;
    en.createObject("Caption", canvas)->addComponent<Text>();
  });
  ASSERT_TRUE(e.loadSceneNow("A"));
  e.step({}, 1.0 / 60);

  WalkOptions full;
  WalkOptions colliders;
  colliders.colliderOnlyObjects = true;
  WalkOptions hits = colliders;
  hits.hitTargetsOnly = true;
  const std::vector<std::pair<std::string, WalkOptions>> walks = {
      {"full", full}, {"with colliders", colliders}, {"hit test", hits}};
  std::vector<RenderWalk> kept(walks.size());
  auto check = [&](const std::string& edit) {
    for (size_t w = 0; w < walks.size(); ++w) {
      collectRenderables(e, walks[w].second, kept[w]);
      RenderWalk first;
      collectRenderables(e, walks[w].second, first);
      EXPECT_EQ(describe(kept[w]), describe(first)) << walks[w].first << " walk, after: " << edit;
    }
    RenderWalk all;
    collectRenderables(e, colliders, all);
    EXPECT_EQ(describe(kept.back()), describeTargets(all)) << "hit test walk, after: " << edit;
  };
  const std::vector<std::pair<std::string, std::function<void()>>> edits = {
      {"nothing", [] {}},
      {"a move, a turn and a scale",
       [&] {
         GameObject* top = e.findByPath("Canvas/Top");
         top->localPosition = {-40, 5, 0};
         top->localRotation = 30;
         top->localScale = {2, 2, 1};
       }},
      {"a parent moved and turned",
       [&] {
         GameObject* canvas = e.findByPath("Canvas");
         canvas->localPosition = {7, -3, 0};
         canvas->localRotation = -15;
       }},
      {"the parent's scale changed back and forth",
       [&] {
         GameObject* canvas = e.findByPath("Canvas");
         canvas->localScale = {0.5f, 2, 1};
         collectRenderables(e, walks[0].second, kept[0]);
         canvas->localScale = {1, 1, 1};
       }},
      {"a quiet image made a raycast target",
       [&] { e.findByPath("Canvas/Quiet/Mark")->getComponent<Image>()->raycastTarget = true; }},
      {"a shown image made quiet",
       [&] { e.findByPath("Canvas/Top")->getComponent<Image>()->raycastTarget = false; }},
      {"a quiet object moved",
       [&] {
         e.findByPath("Canvas/Quiet")->localPosition = {-60, 30, 0};
       }},
      {"a text given a collider", [&] { e.findByPath("Canvas/Caption")->addComponent<Collider2D>(); }},
      {"a hidden object shown", [&] { e.findByPath("Canvas/Hidden")->setActive(true); }},
      {"a shown one hidden", [&] { e.findByPath("Canvas/Top/Label")->setActive(false); }},
      {"a canvas disabled", [&] { e.findByPath("Canvas/Panel")->getComponent<Canvas>()->setEnabled(false); }},
      {"the canvas enabled, its order changed",
       [&] {
         auto* c = e.findByPath("Canvas/Panel")->getComponent<Canvas>();
         c->setEnabled(true);
         c->sortingOrder = -1;
         c->space = CanvasSpace::ScreenOverlay;
       }},
      {"an image disabled",
       [&] { e.findByPath("Canvas/Panel/Inner")->getComponent<Image>()->setEnabled(false); }},
      {"an anchor's edge changed",
       [&] { e.findByPath("Canvas/Top")->getComponent<Anchor>()->edge = AnchorEdge::Bottom; }},
      {"the camera disabled", [&] { e.findByPath("Cam")->getComponent<Camera>()->setEnabled(false); }},
      {"a picture added", [&] { e.findByPath("Zone")->addComponent<Image>(); }},
      {"an object moved to another parent",
       [&] { e.findByPath("Canvas/Panel/Inner")->setParent(e.findByPath("Canvas/Top")); }},
      {"an object made", [&] { e.createObject("New", e.findByPath("Canvas"))->addComponent<Text>(); }},
      {"an object destroyed",
       [&] {
         e.destroy(e.findByPath("Canvas/Hidden"));
         e.step({}, 1.0 / 60);
       }},
  };
  for (const auto& [name, edit] : edits) {
    edit();
    check(name);
  }
}

}  // namespace
}  // namespace engine
