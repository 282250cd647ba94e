// Widgets that work with the engine's tweens and animators.
#include <gtest/gtest.h>

#include "engine/contacts/collider.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/input/input_system.h"
#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "game/foundation/button_trigger.h"
#include "game/foundation/tool_controller.h"
#include "tests/game/foundation/foundation_fixture.h"

using engine::Vec3;

namespace {

// A world with an input system and one scene. The build function has run by the time the
// constructor returns, so pointers it fills in are ready for the test. The load is checked with
// EXPECT because gtest's fatal assertions cannot be used in a constructor.
struct Stage : foundation_test::World {
  engine::InputSystem input{e};
  explicit Stage(std::function<void(engine::Engine&)> build) {
    scenes.add(0, "GamePlayReceptionAndEmergency", std::move(build));
    EXPECT_TRUE(e.loadSceneNow("GamePlayReceptionAndEmergency"));
  }
  // Delivers one pointer event in a frame of its own, so every call also moves time on by a frame.
  void pointer(engine::PointerEvent::Type type, engine::Vec2 screen) {
    engine::FrameInput in;
    in.pointer.push_back({type, screen});
    e.step(in, foundation_test::kFrame);
  }
};

TEST(Spring, DelayedPositionTakesTheRestWhereTheTweenLeftTheTool) {
  game::ToolController* spring = nullptr;
  Stage s([&](engine::Engine& e) {
    auto* o = e.createObject("Cleaner");
    auto* tween = o->addComponent<engine::TweenPosition>();
    tween->from = {0, -600, 0};
    tween->to = {120, -300, 0};
    tween->duration = 0.5f;
    spring = o->addComponent<game::ToolController>();
    spring->Delayed_Position = true;
    spring->Delay_Timer = 1;
  });
  engine::GameObject& o = spring->gameObject();
  s.frames(33);  // past 0.5 s: the tween has reached its end
  EXPECT_FALSE(spring->BounceBack) << "no spring during the delay";
  EXPECT_EQ(o.localPosition, (Vec3{120, -300, 0}));
  s.frames(30);  // past 1 s
  ASSERT_TRUE(spring->BounceBack);
  // The rest is taken when the delay ends, not when the object is made; otherwise it would be the
  // tween's start at y -600.
  EXPECT_EQ(spring->startPos, (Vec3{120, -300, 0}));

  o.localPosition = {320, -100, 0};  // dropped somewhere else
  // Over three seconds at 60 frames a second, time for the spring to settle back within 0.1.
  s.frames(200);
  EXPECT_NEAR(o.localPosition.x, 120, 0.1);
  EXPECT_NEAR(o.localPosition.y, -300, 0.1);
}

TEST(ButtonTrigger, PressAndLeavingDriveTheAnimator) {
  engine::Animator* anim = nullptr;
  Stage s([&](engine::Engine& e) {
    auto* o = e.createObject("PlayButton");
    o->addComponent<engine::SpriteRenderer>()->sprite = "play";
    o->addComponent<engine::Collider2D>()->size = {200, 100};
    anim = o->addComponent<engine::Animator>();
    o->addComponent<game::ButtonTrigger>();
  });
  s.frame();
  using T = engine::PointerEvent::Type;
  s.pointer(T::Down, {360, 640});
  EXPECT_TRUE(anim->GetBool("pressed"));
  EXPECT_TRUE(anim->isTriggerSet("press"));
  // Only y changes, by 260, while the collider is just 100 high, so the pointer ends up outside
  // without any Up event.
  s.pointer(T::Move, {360, 900});  // the finger leaves the button
  EXPECT_FALSE(anim->GetBool("pressed"));
  EXPECT_TRUE(anim->isTriggerSet("release"));
}

}  // namespace
