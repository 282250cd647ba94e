// A walk kept between frames (its shape reused while nothing is added, moved, shown or hidden)
// lists exactly what a first walk of the same tree lists, through every kind of edit.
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
    out += "\n" + r.object->name + " kind " + std::to_string(int(r.kind)) + " layer " + std::to_string(r.layer) +
           (r.overlay ? " overlay" : "") + " anchor " + std::to_string(int(r.anchor)) + " at " +
           std::to_string(r.world.tx) + "," + std::to_string(r.world.ty) + " scale " + std::to_string(r.scale.x) +
           " rot " + std::to_string(r.rotation);
  }
  return out;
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
  });
  ASSERT_TRUE(e.loadSceneNow("A"));
  e.step({}, 1.0 / 60);

  RenderWalk kept;
  WalkOptions options;
  options.colliderOnlyObjects = true;
  auto check = [&](const std::string& edit) {
    collectRenderables(e, options, kept);
    RenderWalk first;
    collectRenderables(e, options, first);
    EXPECT_EQ(describe(kept), describe(first)) << "after: " << edit;
  };
  const std::vector<std::pair<std::string, std::function<void()>>> edits = {
      {"nothing", [] {}},
      {"a move, a turn and a scale", [&] {
         GameObject* top = e.findByPath("Canvas/Top");
         top->localPosition = {-40, 5, 0};
         top->localRotation = 30;
         top->localScale = {2, 2, 1};
       }},
      {"a hidden object shown", [&] { e.findByPath("Canvas/Hidden")->setActive(true); }},
      {"a shown one hidden", [&] { e.findByPath("Canvas/Top/Label")->setActive(false); }},
      {"a canvas disabled", [&] { e.findByPath("Canvas/Panel")->getComponent<Canvas>()->setEnabled(false); }},
      {"the canvas enabled, its order changed", [&] {
         auto* c = e.findByPath("Canvas/Panel")->getComponent<Canvas>();
         c->setEnabled(true);
         c->sortingOrder = -1;
         c->space = CanvasSpace::ScreenOverlay;
       }},
      {"an image disabled", [&] { e.findByPath("Canvas/Panel/Inner")->getComponent<Image>()->setEnabled(false); }},
      {"an anchor's edge changed", [&] { e.findByPath("Canvas/Top")->getComponent<Anchor>()->edge = AnchorEdge::Bottom; }},
      {"the camera disabled", [&] { e.findByPath("Cam")->getComponent<Camera>()->setEnabled(false); }},
      {"a picture added", [&] { e.findByPath("Zone")->addComponent<Image>(); }},
      {"an object moved to another parent", [&] {
         e.findByPath("Canvas/Panel/Inner")->setParent(e.findByPath("Canvas/Top"));
       }},
      {"an object made", [&] { e.createObject("New", e.findByPath("Canvas"))->addComponent<Text>(); }},
      {"an object destroyed", [&] {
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
