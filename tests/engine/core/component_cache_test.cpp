// A kept component lookup answers as getComponent would after every edit of the object's
// components, and the per-frame writers that keep one follow a picture that was swapped.
#include "engine/core/component_cache.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/ui_image.h"
#include "engine/draw/ui_text.h"
#include "engine/motion/tween.h"
#include "tests/support/recorder.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Starts each case from two bare root objects. The scene builder stores this world's address and
// fills in a and b when the scene loads, so a World must stay where it was built.
struct World {
  engine::Engine e;
  testing_support::CodeScenes scenes{e};
  engine::GameObject* a = nullptr;
  engine::GameObject* b = nullptr;
  World() {
    e.log().setEcho(false);
    scenes.add(0, "A", [this](engine::Engine& en) {
      a = en.createObject("A");
      b = en.createObject("B");
    });
    e.loadSceneNow("A");
  }
};

// The steps run in the order of the fields, with one lookup between build and edit so that the
// cache holds an answer the edit can make stale.
struct EditCase {
  const char* what;
  // Builds the object's components before the first lookup.
  std::function<void(World&)> build;
  // Edits them after it; returns the object to ask about next.
  std::function<engine::GameObject*(World&)> edit;
  // What the lookup must then give (getComponent is checked to agree).
  std::function<engine::Graphic*(World&, engine::GameObject&)> expected;
};

TEST(ComponentCache, AnswersAsGetComponentAfterEachEdit) {
  const EditCase cases[] = {
      {"the first one destroyed: the next one answers",
       [](World& w) {
         w.a->addComponent<engine::Image>();
         w.a->addComponent<engine::Text>();
       },
       [](World& w) {
         w.e.destroy(w.a->getComponent<engine::Image>());
         w.e.step({}, kFrame);
         return w.a;
       },
       [](World&, engine::GameObject& o) -> engine::Graphic* { return o.getComponent<engine::Text>(); }},
      {"the only one destroyed: none", [](World& w) { w.a->addComponent<engine::Image>(); },
       [](World& w) {
         w.e.destroy(w.a->getComponent<engine::Image>());
         w.e.step({}, kFrame);
         return w.a;
       },
       [](World&, engine::GameObject&) -> engine::Graphic* { return nullptr; }},
      {"one added where there was none", [](World& w) { w.a->addComponent<engine::SpriteRenderer>(); },
       [](World& w) {
         w.a->addComponent<engine::Text>();
         return w.a;
       },
       [](World&, engine::GameObject& o) -> engine::Graphic* { return o.getComponent<engine::Text>(); }},
      {"its object destroyed (and still held)", [](World& w) { w.a->addComponent<engine::Image>(); },
       [](World& w) {
         w.e.destroy(w.a);
         w.e.step({}, kFrame);
         return w.a;
       },
       [](World&, engine::GameObject&) -> engine::Graphic* { return nullptr; }},
      {"asked about another object",
       [](World& w) {
         w.a->addComponent<engine::Image>();
         w.b->addComponent<engine::Text>();
       },
       [](World& w) { return w.b; },
       [](World&, engine::GameObject& o) -> engine::Graphic* { return o.getComponent<engine::Text>(); }},
      {"asked about a copy of the object", [](World& w) { w.a->addComponent<engine::Image>(); },
       [](World& w) { return w.e.instantiate(*w.a, nullptr); },
       [](World&, engine::GameObject& o) -> engine::Graphic* { return o.getComponent<engine::Image>(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    c.build(w);
    auto keep = w.a->shared_from_this();
    engine::ComponentCache<engine::Graphic> cache;
    ASSERT_EQ(cache.get(*w.a), w.a->getComponent<engine::Graphic>());
    engine::GameObject* next = c.edit(w);
    ASSERT_NE(next, nullptr);
    engine::Graphic* want = c.expected(w, *next);
    EXPECT_EQ(cache.get(*next), want);
    EXPECT_EQ(next->getComponent<engine::Graphic>(), want);
  }
}

TEST(ComponentCache, ExactAndBaseClassLookupsKeepListOrder) {
  World w;
  auto* sprite = w.a->addComponent<engine::SpriteRenderer>();
  auto* text = w.a->addComponent<engine::Text>();
  auto* image = w.a->addComponent<engine::Image>();
  EXPECT_EQ(w.a->getComponent<engine::SpriteRenderer>(), sprite);
  // The sprite renderer was added earlier but is passed over, as it is not a graphic.
  EXPECT_EQ(w.a->getComponent<engine::Graphic>(), text) << "the first graphic in the list, of whatever class";
  EXPECT_EQ(w.a->getComponent<engine::Image>(), image);
  // Asked for the wider base class, the same list gives the sprite renderer, its first entry.
  EXPECT_EQ(w.a->getComponent<engine::Behaviour>(), sprite);
  w.e.destroy(text);
  w.e.step({}, kFrame);
  // With the text gone, the next match in list order answers.
  EXPECT_EQ(w.a->getComponent<engine::Graphic>(), image);
  EXPECT_EQ(w.a->getComponent<engine::Text>(), nullptr);
}

// A colour tween keeps its picture between frames: one swapped for a sprite renderer mid-tween
// is the one tinted from then on.
TEST(ComponentCache, AColourTweenFollowsAPictureSwappedMidway) {
  World w;
  auto* image = w.a->addComponent<engine::Image>();
  image->color = {1, 1, 1, 1};
  // Fades from white to black over one second, so a falling red value shows which picture the
  // tween is writing to.
  engine::TweenColor::Begin(*w.a, 1.0f, {0, 0, 0, 1});
  for (int i = 0; i < 15; ++i) w.e.step({}, kFrame);
  EXPECT_LT(image->color.r, 1.0f) << "the image is tinted";
  w.e.destroy(image);
  // Removes the image at the end of this frame, before its replacement is added, so the tween has
  // to look for its picture again.
  w.e.step({}, kFrame);
  auto* sprite = w.a->addComponent<engine::SpriteRenderer>();
  // Starts white again, so any darkening below must come from the tween.
  sprite->color = {1, 1, 1, 1};
  // 31 frames have run by the end of this loop, about 0.52 s of the one second, so the colour is
  // well under way but not yet black.
  for (int i = 0; i < 15; ++i) w.e.step({}, kFrame);
  EXPECT_LT(sprite->color.r, 0.9f) << "the new sprite renderer is tinted from then on";
  EXPECT_GT(sprite->color.r, 0.0f) << "the tween has not ended";
}

}  // namespace
