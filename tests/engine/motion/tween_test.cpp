/*
 * Checks tweens of position, scale, rotation, alpha and colour by playing them in known time steps
 * and reading the objects they change. A TweenScene holds one object, Mover; a test adds a tween,
 * usually lets a frame without time run its start step, and then advances time, so that the later
 * time counts towards the play. Positions mostly go from 0 to 100 over 1 s, which makes x the
 * percentage of the way. The tests cover finishing, reversal, delay, repeating styles, curves,
 * paused time, chaining and copying.
 */
#include "engine/motion/tween.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/draw/ui_image.h"
#include "engine/draw/ui_text.h"
#include "tests/support/recorder.h"

using engine::Vec3;

namespace {

// A scene with one object "Mover" at the origin; tweens are added to it in each test.
struct TweenScene {
  engine::Engine e;
  testing_support::CodeScenes scenes{e};
  engine::GameObject* mover = nullptr;
  TweenScene() {
    e.log().setEcho(false);
    scenes.add(0, "T", [this](engine::Engine& en) { mover = en.createObject("Mover"); });
    e.loadSceneNow("T");
  }
  engine::TweenPosition* addMove(float duration, bool playOnStart = true) {
    auto* t = mover->addComponent<engine::TweenPosition>();
    t->from = {0, 0, 0};
    t->to = {100, 0, 0};
    t->duration = duration;
    t->playOnStart = playOnStart;
    // Runs the start step after the fields are set, so playOnStart and duration are already in
    // effect when it happens.
    settle();
    return t;
  }
  // A frame without time: new tweens run their start step.
  void settle() { e.step({}, 0); }
  void run(double seconds, double frame = 0.125) {
    const int n = int(seconds / frame + 0.5);
    for (int i = 0; i < n; ++i) e.step({}, frame);
  }
  [[nodiscard]] float x() const { return mover->localPosition.x; }
};

TEST(Tween, ForwardLandsOnTheEndAndFinishesOnce) {
  TweenScene s;
  auto* t = s.addMove(1);
  int finished = 0;
  t->onFinished.addListener([&] { ++finished; });
  s.run(0.5);
  EXPECT_FLOAT_EQ(s.x(), 50);
  EXPECT_TRUE(t->isPlaying());
  s.run(0.5);
  EXPECT_FLOAT_EQ(s.x(), 100);
  EXPECT_EQ(finished, 1);
  s.run(2);
  EXPECT_FLOAT_EQ(s.x(), 100);
  EXPECT_EQ(finished, 1) << "a finished play stays finished";
  EXPECT_FALSE(t->isPlaying());
}

TEST(Tween, OvershootLandsOnTheEndInTheSameFrame) {
  TweenScene s;
  auto* t = s.addMove(0.3f);
  int finished = 0;
  t->onFinished.addListener([&] { ++finished; });
  s.e.step({}, 0.25);
  EXPECT_NEAR(s.x(), 83.33f, 0.01f);
  EXPECT_EQ(finished, 0);
  s.e.step({}, 0.25);  // 0.5 s > 0.3 s: the end, not a frame later
  EXPECT_FLOAT_EQ(s.x(), 100);
  EXPECT_EQ(finished, 1);
}

TEST(Tween, ReverseFromTheEndReturnsToTheStartAndResetRestarts) {
  TweenScene s;
  auto* t = s.addMove(1);
  int finished = 0;
  t->onFinished.addListener([&] { ++finished; });
  s.run(1);
  ASSERT_FLOAT_EQ(s.x(), 100);

  t->PlayReverse();
  s.run(0.25);
  EXPECT_FLOAT_EQ(s.x(), 75);
  // Only 0.75 s of the way back is left, so the extra 0.25 s must not carry x below 0.
  s.run(1);
  EXPECT_FLOAT_EQ(s.x(), 0);
  EXPECT_EQ(finished, 2) << "the reverse play finishes once too";

  t->PlayForward();
  s.run(0.5);
  ASSERT_FLOAT_EQ(s.x(), 50);
  t->ResetToBeginning();
  EXPECT_FLOAT_EQ(s.x(), 0) << "reset shows the start at once";
  t->PlayForward();
  s.run(0.25);
  EXPECT_FLOAT_EQ(s.x(), 25);
}

TEST(Tween, DisabledStandsStillAndResumesWhereItWas) {
  TweenScene s;
  auto* t = s.addMove(1);
  s.run(0.25);
  t->setEnabled(false);
  s.run(2);
  EXPECT_FLOAT_EQ(s.x(), 25);
  EXPECT_TRUE(t->isPlaying());
  t->setEnabled(true);
  s.run(0.25);
  EXPECT_FLOAT_EQ(s.x(), 50);
}

TEST(Tween, StartWaitsForPlayOnStartOrAPlay) {
  TweenScene s;
  // A place off the tween's path shows whether a tween that has not been played writes its start
  // value.
  s.mover->localPosition = {7, 0, 0};
  auto* t = s.addMove(1, /*playOnStart=*/false);
  s.run(1);
  EXPECT_FLOAT_EQ(s.x(), 7);
  // Disabled in the scene with playOnStart: it plays from the start when enabled.
  auto* hiddenStart = s.mover->addComponent<engine::TweenScale>();
  hiddenStart->from = {1, 1, 1};
  hiddenStart->to = {3, 3, 3};
  hiddenStart->setEnabled(false);
  s.run(1);
  EXPECT_FLOAT_EQ(s.mover->localScale.x, 1);
  hiddenStart->setEnabled(true);
  // Spends the start step on a frame without time, so the 0.5 s that follows is half the way from
  // 1 to 3.
  s.settle();
  s.run(0.5);
  EXPECT_FLOAT_EQ(s.mover->localScale.x, 2);
  // A play enables a disabled tween.
  t->setEnabled(false);
  // Goes through the method's name, so PlayForward must be registered for such calls as well as
  // work.
  s.e.callMethod(*t, "PlayForward");
  EXPECT_TRUE(t->enabled());
  s.run(0.5);
  EXPECT_FLOAT_EQ(s.x(), 50);
}

TEST(Tween, DelayHoldsThenCarriesTheRestOfTheFrame) {
  TweenScene s;
  s.mover->localPosition = {-5, 0, 0};
  auto* t = s.addMove(1, false);
  t->delay = 0.3f;
  t->PlayForward();
  s.e.step({}, 0.25);
  EXPECT_FLOAT_EQ(s.x(), -5) << "nothing moves during the delay";
  s.e.step({}, 0.25);  // 0.2 s past the delay
  EXPECT_NEAR(s.x(), 20, 1e-3);
  // After a reset the delay applies again.
  t->ResetToBeginning();
  t->PlayForward();
  s.e.step({}, 0.25);
  // 0.25 s is still inside the 0.3 s delay, so x stays at the start value the reset showed.
  EXPECT_FLOAT_EQ(s.x(), 0);
}

TEST(Tween, StylesCarryOvershootThroughLoopsAndBounces) {
  struct Case {
    engine::TweenStyle style;
    double elapsed;
    float x;
    bool forward;
  };
  // One way takes 1 s. PingPong after 1.25 s is 0.25 s into the way back, at 75; after 2.25 s it
  // is on its third way, forward at 25; after 3.5 s it is halfway through the fourth, backward at
  // 50.
  const Case cases[] = {
      {engine::TweenStyle::Loop, 2.25, 25, true},
      {engine::TweenStyle::PingPong, 1.25, 75, false},
      {engine::TweenStyle::PingPong, 2.25, 25, true},
      {engine::TweenStyle::PingPong, 3.5, 50, false},
  };
  for (const auto& c : cases) {
    TweenScene s;
    auto* t = s.addMove(1);
    t->style = c.style;
    int finished = 0;
    t->onFinished.addListener([&] { ++finished; });
    // The whole time comes as one frame, so the turns in between have to be counted within a
    // single step.
    s.e.step({}, c.elapsed);
    EXPECT_FLOAT_EQ(s.x(), c.x) << "style " << int(c.style) << " after " << c.elapsed;
    EXPECT_EQ(t->isForward(), c.forward) << "style " << int(c.style) << " after " << c.elapsed;
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(t->isPlaying());
  }
}

TEST(Tween, CurvesShapeTheWay) {
  TweenScene s;
  auto* t = s.addMove(1);
  t->curve = engine::TweenCurve::EaseIn;
  s.run(0.5);
  // Halfway in time, EaseIn has covered a quarter of the way, as 0.5 squared.
  EXPECT_FLOAT_EQ(s.x(), 25);
  t->curve = engine::TweenCurve::Custom;
  t->customCurve = {{0, 0}, {0.5f, 1}, {1, 0}};  // out and back
  // sample applies the value at once, without a frame. On the custom curve 0.75 lies halfway down
  // from 1 to 0, which gives 50.
  t->sample(0.5f);
  EXPECT_FLOAT_EQ(s.x(), 100);
  t->sample(0.75f);
  EXPECT_FLOAT_EQ(s.x(), 50);
}

TEST(Tween, RealTimeTweensMoveWhileTheGameIsPaused) {
  TweenScene s;
  auto* game = s.addMove(1);
  auto* real = s.mover->addComponent<engine::TweenRotation>();
  real->from = 0;
  real->to = 90;
  real->ignoreTimeScale = true;
  s.settle();
  // A time scale of 0 stops game time; the same 0.5 s still moves the tween that ignores the
  // scale, to half of 90.
  s.e.setTimeScale(0);
  s.run(0.5);
  EXPECT_FLOAT_EQ(s.x(), 0);
  EXPECT_FLOAT_EQ(s.mover->localRotation, 45);
  EXPECT_TRUE(game->isPlaying());
}

TEST(Tween, IndexFollowsListOrderAndEndsChainTweens) {
  // Two rotation tweens that restart each other when they finish: the object rocks without end,
  // and the second starts moving the frame after the first lands, so no time is lost or doubled.
  TweenScene s;
  auto* a = s.mover->addComponent<engine::TweenRotation>();
  auto* b = s.mover->addComponent<engine::TweenRotation>();
  a->from = 0, a->to = 10, a->duration = 0.5f;
  b->from = 10, b->to = 0, b->duration = 0.5f, b->playOnStart = false;
  s.settle();
  EXPECT_EQ(engine::tweenAt<engine::TweenRotation>(*s.mover, 0), a);
  EXPECT_EQ(engine::tweenAt<engine::TweenRotation>(*s.mover, 1), b);
  // Past the last one, or for a type the object lacks, the answer is null.
  EXPECT_EQ(engine::tweenAt<engine::TweenRotation>(*s.mover, 2), nullptr);
  EXPECT_EQ(engine::tweenAt<engine::TweenPosition>(*s.mover, 0), nullptr);
  a->onFinished.addListener([&] {
    auto* next = engine::tweenAt<engine::TweenRotation>(*s.mover, 1);
    // The reset is needed from the second round on: the tween then stands at its end, and it has
    // to begin from its start value.
    next->ResetToBeginning();
    next->PlayForward();
  });
  b->onFinished.addListener([&] {
    auto* next = engine::tweenAt<engine::TweenRotation>(*s.mover, 0);
    next->ResetToBeginning();
    next->PlayForward();
  });
  s.run(0.5);
  EXPECT_FLOAT_EQ(s.mover->localRotation, 10);
  s.run(0.25);
  EXPECT_FLOAT_EQ(s.mover->localRotation, 5);
  s.run(0.25);
  EXPECT_FLOAT_EQ(s.mover->localRotation, 0);
  s.run(0.25);
  EXPECT_FLOAT_EQ(s.mover->localRotation, 5);
}

TEST(Tween, StartFromTheCurrentValue) {
  TweenScene s;
  auto* t = s.addMove(1, false);
  s.mover->localPosition = {30, 0, 0};
  t->SetStartToCurrentValue();
  t->ResetToBeginning();
  EXPECT_FLOAT_EQ(s.x(), 30);
  t->PlayForward();
  s.run(0.5);
  // The start is now 30 and the end still 100, so half the way gives 30 + 35 = 65.
  EXPECT_FLOAT_EQ(s.x(), 65);

  // Starts from where the object is now, so y goes from 0 to 40 and reaches 20 after half of 0.5
  // s.
  auto* begun = engine::TweenPosition::Begin(*s.mover, 0.5f, {0, 40, 0});
  EXPECT_EQ(begun, t) << "Begin reuses the first position tween";
  s.run(0.25);
  EXPECT_FLOAT_EQ(s.mover->localPosition.y, 20);
}

TEST(Tween, WorldSpacePositionUnderAMovedParent) {
  TweenScene s;
  auto* child = s.e.createObject("Child", s.mover);
  s.mover->localPosition = {1000, 0, 0};
  auto* t = child->addComponent<engine::TweenPosition>();
  t->worldSpace = true;
  t->from = {0, 0, 0};
  t->to = {100, 0, 0};
  s.settle();
  s.run(1);
  EXPECT_FLOAT_EQ(child->position().x, 100);
  // The parent's offset has to be taken out of the local position: 100 in the world is 100 - 1000
  // = -900 below it.
  EXPECT_FLOAT_EQ(child->localPosition.x, -900);
}

TEST(TweenAlpha, FadesAnImageAndOptionallyItsChildren) {
  TweenScene s;
  auto* image = s.mover->addComponent<engine::Image>();
  auto* label = s.e.createObject("Label", s.mover)->addComponent<engine::Text>();
  auto* t = s.mover->addComponent<engine::TweenAlpha>();
  t->from = 1;
  t->to = 0;
  s.settle();
  s.run(0.5);
  EXPECT_FLOAT_EQ(image->color.a, 0.5f);
  EXPECT_FLOAT_EQ(image->color.r, 1) << "alpha only";
  EXPECT_FLOAT_EQ(label->color.a, 1) << "children stay without includeChildren";
  // Switched on in mid-play, it gives the child the same alpha as the image, 0.25 after 0.75 s,
  // although the child stood at 1 until now.
  t->includeChildren = true;
  s.run(0.25);
  EXPECT_FLOAT_EQ(image->color.a, 0.25f);
  EXPECT_FLOAT_EQ(label->color.a, 0.25f);
}

TEST(TweenColor, TintsTheSpriteOrImage) {
  TweenScene s;
  auto* image = s.mover->addComponent<engine::Image>();
  auto* t = s.mover->addComponent<engine::TweenColor>();
  t->from = {1, 1, 1, 1};
  t->to = {0, 0, 1, 0.5f};
  s.settle();
  s.run(0.5);
  EXPECT_EQ(image->color, (engine::Color{0.5f, 0.5f, 1, 0.75f}));
}

TEST(Tween, CopiesKeepSettingsAndRunOnTheirOwn) {
  TweenScene s;
  auto* t = s.addMove(1);
  s.run(0.5);
  auto* copy = s.e.instantiate(*s.mover, nullptr);
  auto* ct = copy->getComponent<engine::TweenPosition>();
  ASSERT_NE(ct, nullptr);
  EXPECT_EQ(ct->to, (Vec3{100, 0, 0}));
  s.run(0.25);
  EXPECT_FLOAT_EQ(s.x(), 75);
  EXPECT_FLOAT_EQ(copy->localPosition.x, 75) << "the copy goes on from where the object it copies was";
  // Stopping the source must not stop the copy, which uses the last 0.25 s to reach 100.
  t->setEnabled(false);
  s.run(0.25);
  EXPECT_FLOAT_EQ(s.x(), 75);
  EXPECT_FLOAT_EQ(copy->localPosition.x, 100);
}

}  // namespace
