// Touch, drag and sprite widgets, driven through pointer input as a player meets them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/contacts/collider.h"
#include "engine/draw/camera.h"
#include "engine/draw/canvas.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/ui_image.h"
#include "engine/input/input_system.h"
#include "game/foundation/custom_sprite.h"
#include "game/foundation/panel_depth_manager.h"
#include "game/foundation/sprite_button.h"
#include "game/foundation/tool_controller.h"
#include "game/foundation/ui_drag_object.h"
#include "game/shell/ui_handler.h"
#include "tests/game/foundation/foundation_fixture.h"

using engine::PointerEvent;
using engine::Vec2;
using engine::Vec3;
using foundation_test::World;

namespace {

// A scene built by the test, with pointer input; screen 720 x 1280, no camera: world (0, 0)
// is the screen centre (360, 640), y up.
struct Touch : World {
  // The engine passed here belongs to the World base, which is constructed before this member.
  engine::InputSystem input{e};
  // The builder runs while this constructor loads the scene, so pointers a test fills through its
  // captures are ready as soon as Touch exists. The extra frame gives the components a first step
  // before any pointer event.
  explicit Touch(std::function<void(engine::Engine&)> build) {
    scenes.add(0, "GamePlayNose", std::move(build));
    EXPECT_TRUE(e.loadSceneNow("GamePlayNose"));
    frame();
  }
  // Shifts by half the screen and flips y: world (100, -200) becomes screen (460, 840).
  static Vec2 screenOf(Vec2 world) { return {360 + world.x, 640 - world.y}; }
  // One event is one whole engine step, so a press and a release fall on different frames and
  // per-frame behaviour such as the spring runs on pointer calls too.
  void pointer(PointerEvent::Type type, Vec2 world) {
    engine::FrameInput in;
    in.pointer.push_back({type, screenOf(world)});
    e.step(in, foundation_test::kFrame);
  }
  void down(Vec2 w) { pointer(PointerEvent::Type::Down, w); }
  void move(Vec2 w) { pointer(PointerEvent::Type::Move, w); }
  void up(Vec2 w) { pointer(PointerEvent::Type::Up, w); }
};

// The sprite and the 100 x 100 collider go on before the object is returned, so the component a
// test adds next finds both in place.
engine::GameObject* tool(engine::Engine& e, Vec3 at) {
  auto* o = e.createObject("Plucker");
  o->localPosition = at;
  o->addComponent<engine::SpriteRenderer>()->sprite = "plucker";
  o->addComponent<engine::Collider2D>()->size = {100, 100};
  return o;
}

// Thirty steps of (7, 5) take the finger from (100, -200) to (310, -50), which puts the tool at
// (320, -30). Depth is compared without tolerance because a drag must leave z untouched.
TEST(DragObject, FollowsTheFingerWithItsOffsetAndKeepsItsDepth) {
  game::UIDragObject* drag = nullptr;
  int raised = 0;
  Touch t([&](engine::Engine& e) {
    drag = tool(e, {100, -200, 5})->addComponent<game::UIDragObject>();
    drag->UseOffset = true;
    drag->offset = {10, 20};
  });
  // Attached after the first frame, so events raised while loading are not counted. The later
  // check is a lower bound, which allows raises beyond one per move.
  drag->SetActiveFalse.addListener([&] { ++raised; });
  engine::GameObject& o = drag->gameObject();

  t.down({100, -200});
  Vec2 finger{100, -200};
  for (int i = 0; i < 30; ++i) {
    finger = finger + Vec2{7, 5};
    t.move(finger);
    EXPECT_NEAR(o.position().x, finger.x + 10, 1e-3);
    EXPECT_NEAR(o.position().y, finger.y + 20, 1e-3);
    EXPECT_EQ(o.position().z, 5) << "step " << i;
  }
  EXPECT_GE(raised, 30);
  t.up(finger);
}

// After the first step the finger is at (-288, -530) and the tool at (-288, -450). A centred
// collider would end at -500, 30 units above the finger, so testing for a hit again on each move
// would lose the drag.
TEST(DragObject, AnOffsetLargerThanTheColliderKeepsFollowingAcrossTheScreen) {
  // The tool sits 80 units above the finger, its collider is 100 wide: after the first step the
  // finger is below it, and the drag must still be its own until the finger lifts.
  game::UIDragObject* drag = nullptr;
  Touch t([&](engine::Engine& e) {
    drag = tool(e, {-300, -550, 0})->addComponent<game::UIDragObject>();
    drag->UseOffset = true;
    drag->offset = {0, 80};
  });
  engine::GameObject& o = drag->gameObject();
  t.down({-300, -550});
  Vec2 finger{-300, -550};
  for (int i = 0; i < 50; ++i) {
    finger = finger + Vec2{12, 20};
    t.move(finger);
    ASSERT_NEAR(o.position().x, finger.x, 1e-3) << "step " << i;
    ASSERT_NEAR(o.position().y, finger.y + 80, 1e-3) << "step " << i;
  }
  t.up(finger);
  // Fifty steps of 20 bring the finger from -550 to 450, and the tool stays 80 above it.
  EXPECT_NEAR(o.position().y, 450 + 80, 1e-3);
  EXPECT_EQ(t.input.draggedObject(), nullptr);
}

// Two components move the same object here: the drag puts it at the finger and the spring pulls it
// towards its start. The test therefore bounds the gap instead of expecting an exact position.
TEST(DragObject, ASprungToolTrailsTheFingerUpTheScreenAndReturnsOnlyWhenReleased) {
  game::ToolController* spring = nullptr;
  Touch t([&](engine::Engine& e) {
    auto* o = tool(e, {0, -500, 0});
    o->addComponent<game::UIDragObject>();
    spring = o->addComponent<game::ToolController>();
  });
  engine::GameObject& o = spring->gameObject();
  const float rest = -500;
  t.down({0, rest});
  Vec2 finger{0, rest};
  // With the finger 1100 units above the rest, the allowed gap is 0.08 * 1100 = 88. A failed
  // ASSERT in here leaves the lambda, not the test, so the loops carry on.
  auto trailsTheFinger = [&](const char* when, int i) {
    // Placed under the finger, then pulled 8 % of the way home: never further back than that.
    const float lag = finger.y - o.position().y;
    ASSERT_GE(lag, -1e-3) << when << " " << i;
    ASSERT_LE(lag, game::ToolController::kSpringPerFrame * (finger.y - rest) + 1e-2) << when << " " << i;
  };
  for (int i = 0; i < 50; ++i) {
    finger = finger + Vec2{0, 22};  // up to 600 units above the rest
    t.move(finger);
    trailsTheFinger("step", i);
  }
  // No pointer event arrives in these frames, so the held drag must place the tool again by
  // itself. Otherwise the spring would take another 8 % each frame and the gap would pass its
  // bound.
  for (int i = 0; i < 30; ++i) {  // the finger rests at the top
    t.frame();
    trailsTheFinger("resting", i);
  }
  // The finger is at 600 and the gap is at most 88, so the tool is at 512 or higher.
  EXPECT_GT(o.position().y, 500);
  t.up(finger);
  // After 120 frames 0.92^120, about 0.00005, of the distance is left: some 0.05 units of the 1000
  // or so it started from.
  for (int i = 0; i < 120; ++i) t.frame();
  EXPECT_NEAR(o.position().y, rest, 1.0) << "released, the spring brings it home";
}

TEST(DragObject, DoesNothingWhilePausedOrWithItsColliderDisabled) {
  game::UIDragObject* drag = nullptr;
  Touch t([&](engine::Engine& e) { drag = tool(e, {0, 0, 0})->addComponent<game::UIDragObject>(); });
  engine::GameObject& o = drag->gameObject();

  // The flag is static and outlives this world, so it has to be reset below. The check in between
  // is an EXPECT, which lets the test reach that reset even when it fails.
  game::UiHandler::isPaused = true;
  t.down({0, 0});
  for (int i = 1; i <= 10; ++i) t.move({float(i) * 3, 0});
  EXPECT_EQ(o.position(), (Vec3{0, 0, 0})) << "the finger is on the tool but the game is paused";
  game::UiHandler::isPaused = false;
  // The finger was last at x = 30 and no new press is sent, so reaching 20 shows that the pause
  // suspended the drag without ending it.
  t.move({20, 0});
  EXPECT_NEAR(o.position().x, 20, 1e-3) << "the same drag goes on once the pause ends";

  o.getComponent<engine::Collider2D>()->setEnabled(false);
  t.move({25, 0});
  EXPECT_NEAR(o.position().x, 20, 1e-3);
  t.up({25, 0});
}

// No pointer event is sent: the clamp has to act in the frame Touch runs. Starting from (400,
// 300), X cuts x to 50, Y cuts y to 80 and XY cuts both, while the depth goes from 7 to 0 in all
// three cases.
TEST(DragObject, ClampsToItsBoundsInTheParentsSpace) {
  struct Case {
    game::UIDragObject::ClampType type;
    Vec3 expected;
  };
  const Case cases[] = {{game::UIDragObject::ClampType::X, {50, 300, 0}},
                        {game::UIDragObject::ClampType::Y, {400, 80, 0}},
                        {game::UIDragObject::ClampType::XY, {50, 80, 0}}};
  for (const auto& c : cases) {
    game::UIDragObject* drag = nullptr;
    Touch t([&](engine::Engine& e) {
      drag = tool(e, {400, 300, 7})->addComponent<game::UIDragObject>();
      drag->isClamped = true;
      drag->clampType = c.type;
      drag->Min_X = -50, drag->Max_X = 50, drag->Min_Y = -80, drag->Max_Y = 80;
    });
    EXPECT_EQ(drag->gameObject().localPosition, c.expected) << int(c.type);
  }
}

// A frame leaves 92 % of the distance to startPos, so 300 becomes 276 and then 253.92. The loop
// shrinks dx and dy the same way and compares after each frame.
TEST(Spring, CoversEightPercentOfTheRestEachFrameWithoutOvershoot) {
  game::ToolController* spring = nullptr;
  Touch t([&](engine::Engine& e) { spring = tool(e, {30, 40, 2})->addComponent<game::ToolController>(); });
  engine::GameObject& o = spring->gameObject();
  EXPECT_TRUE(spring->BounceBack);
  EXPECT_EQ(spring->startPos, (Vec3{30, 40, 2}));

  // The tool starts right of and below its rest, so overshoot would show as x under 30 or y over
  // 40. Depth 9 differs from the rest depth 2 to show that the spring leaves z alone.
  o.localPosition = {330, -160, 9};  // released far from its place
  float dx = 300, dy = -200;
  for (int i = 0; i < 120; ++i) {
    t.frame();
    dx *= 0.92f;
    dy *= 0.92f;
    ASSERT_NEAR(o.localPosition.x - 30, dx, 1e-2) << "frame " << i;
    ASSERT_NEAR(o.localPosition.y - 40, dy, 1e-2) << "frame " << i;
    ASSERT_GE(o.localPosition.x, 30) << "no overshoot";
    ASSERT_LE(o.localPosition.y, 40) << "no overshoot";
  }
  EXPECT_EQ(o.localPosition.z, 9) << "depth unchanged";

  // The step is per frame: a frame twice as long covers the same 8 %.
  o.localPosition = {130, 40, 9};
  // 100 units from the rest become 92, so x ends at 122. A step scaled by time would go further in
  // this doubled frame.
  t.e.step({}, 2 * foundation_test::kFrame);
  EXPECT_NEAR(o.localPosition.x, 30 + 100 * 0.92f, 1e-3);
}

TEST(SpriteButton, TintsWhilePressedAndSwapsThePictureOnlyWhenAsked) {
  for (const bool hovers : {false, true}) {
    for (const bool uiImage : {false, true}) {
      game::SpriteButton* button = nullptr;
      int clicks = 0;
      Touch t([&](engine::Engine& e) {
        auto* o = e.createObject("Play");
        if (uiImage) {
          o->addComponent<engine::Image>()->sprite = "play";
        } else {
          o->addComponent<engine::SpriteRenderer>()->sprite = "play";
          o->addComponent<engine::Collider2D>();
        }
        button = o->addComponent<game::SpriteButton>();
        button->onPress = {0.5f, 0.5f, 0.5f, 1};
        button->onRelease = {1, 1, 0.9f, 1};
        button->SpriteHovers = hovers;
        button->onPressSprite = "play_down";
      });
      button->onClick.addListener([&] { ++clicks; });
      auto picture = [&]() -> std::pair<engine::Color, std::string> {
        if (auto* i = button->gameObject().getComponent<engine::Image>()) return {i->color, i->sprite.str()};
        auto* s = button->gameObject().getComponent<engine::SpriteRenderer>();
        return {s->color, s->sprite.str()};
      };
      SCOPED_TRACE(std::string(hovers ? "hovers" : "tint only") + (uiImage ? ", image" : ", sprite"));
      EXPECT_EQ(button->_mode, uiImage ? game::SpriteButton::RendererMode::UiImage
                                       : game::SpriteButton::RendererMode::WorldSprite);

      t.down({0, 0});
      EXPECT_EQ(picture().first, button->onPress);
      EXPECT_EQ(picture().second, hovers ? "play_down" : "play");
      t.up({0, 0});
      EXPECT_EQ(picture().first, button->onRelease);
      EXPECT_EQ(picture().second, "play") << "a release restores the picture it had when it first ran";
      EXPECT_EQ(clicks, 1);

      t.down({0, 0});
      t.up({300, 300});  // released elsewhere: no click
      EXPECT_EQ(clicks, 1);
    }
  }
}

TEST(PanelDepth, AddsTheOffsetsToEverySpriteAndCanvasBelowHiddenOnesIncluded) {
  for (const bool hundreds : {false, true}) {
    game::PanelDepthManager* depth = nullptr;
    engine::SpriteRenderer *a = nullptr, *b = nullptr;
    engine::Canvas* c = nullptr;
    Touch t([&](engine::Engine& e) {
      // The panel is built detached and attached last, so its offsets, sprites and canvas are all
      // in place when it joins the scene.
      auto holder = e.makeDetachedObject("Panel");
      depth = holder->addComponent<game::PanelDepthManager>();
      depth->SpriteRenderer_Depth_Offset = 2;
      depth->Canvas_Depth_Offset = 3;
      depth->inHundreds = hundreds;
      a = holder->addComponent<engine::SpriteRenderer>();
      a->sortingOrder = 1;
      // The sprite goes under an inactive child, so a search that skipped hidden objects would
      // leave its order at 0.
      auto* hidden = e.createObject("Hidden", holder.get());
      hidden->setActive(false);
      b = e.createObject("Deep", hidden)->addComponent<engine::SpriteRenderer>();
      c = e.createObject("Canvas", holder.get())->addComponent<engine::Canvas>();
      c->sortingOrder = 10;
      e.attachRoot(holder);
    });
    // With inHundreds set, offset 2 becomes 200 and 3 becomes 300, so the orders 1 and 10 end as
    // 201 and 310.
    const int s = hundreds ? 200 : 2, k = hundreds ? 300 : 3;
    EXPECT_EQ(a->sortingOrder, 1 + s);
    EXPECT_EQ(b->sortingOrder, s);
    EXPECT_EQ(c->sortingOrder, 10 + k);
    EXPECT_EQ(depth->SpriteRenderer_Depth_Offset, s) << "the field itself is scaled";
  }
}

// The scale is the asked size over the art size, per axis: 128 / 256 = 0.5 and 256 / 128 = 2.
TEST(CustomSpriteSize, ShowsTheAskedPixelsAtTheArtScale) {
  game::CustomSprite* cs = nullptr;
  Touch t([&](engine::Engine& e) {
    auto* o = e.createObject("Scar");
    o->addComponent<engine::SpriteRenderer>()->size = {256, 128};
    cs = o->addComponent<game::CustomSprite>();
    cs->customPixelVector = {128, 256};
  });
  EXPECT_FLOAT_EQ(cs->s_width, 256);
  EXPECT_FLOAT_EQ(cs->s_height, 128);
  cs->CustomPixel();
  EXPECT_EQ(cs->gameObject().localScale, (Vec3{0.5f, 2, 1}));
  // Goes the other way: the scale returns to 1 and the asked size is overwritten with the art's
  // 256 x 128.
  cs->PixelPerfect();
  EXPECT_EQ(cs->gameObject().localScale, (Vec3{1, 1, 1}));
  EXPECT_EQ(cs->customPixelVector, (Vec2{256, 128}));
}

}  // namespace
