// The effect and event helpers a scene script cannot reach: TriggerEvents' start and contact
// lists, the particle copies' lifetimes, the delayed particle, the camera zoom's end positions,
// and the back key's pop-up table.
#include <gtest/gtest.h>

#include "engine/contacts/collider.h"
#include "engine/draw/camera.h"
#include "engine/input/ui_button.h"
#include "engine/motion/particles.h"
#include "engine/systems.h"
#include "game/foundation/back_key.h"
#include "game/foundation/camera_zoom.h"
#include "game/foundation/particle_manager.h"
#include "game/foundation/trigger_events.h"
#include "tests/game/foundation/foundation_fixture.h"

namespace {

using foundation_test::World;

// One scene, built by the test's own function.
struct Scene : World {
  std::unique_ptr<engine::MotionSystems> systems = engine::installMotionSystems(e);
  // The systems were installed on the engine in World, so they are released here, before the base
  // class is destroyed.
  ~Scene() { systems.reset(); }
  template <class F>
  void load(F&& build) {
    // The loader keeps its own copy of the build function, but locals captured by reference must
    // still be alive when the scene loads. The root is filled while detached and attached last, so
    // the tree joins the scene with its fields already set.
    scenes.add(0, "S", [build](engine::Engine& en) {
      auto root = en.makeDetachedObject("Root");
      build(en, root.get());
      en.attachRoot(root);
    });
    // A failed ASSERT leaves only this function, not the test that called it.
    ASSERT_TRUE(e.loadSceneNow("S"));
  }
  // Rounds to whole frames at 60 a second: 0.625 s is 37.5 frames and runs 38.
  void seconds(double s) { frames(int(s * 60 + 0.5)); }
};

TEST(TriggerEvents, OnStartWaitsItsDelayOnceAndTriggerOnlyForItsTag) {
  Scene w;
  game::TriggerEvents* events = nullptr;
  engine::GameObject* other = nullptr;
  int started = 0, triggered = 0;
  w.load([&](engine::Engine& en, engine::GameObject* root) {
    auto* holder = en.createObject("Holder", root);
    holder->addComponent<engine::Collider3D>();
    events = holder->addComponent<game::TriggerEvents>();
    events->StartTime = 1;
    events->TriggerTime = 0.5;
    events->OnStart.addListener([&] { ++started; });
    events->Trigger.addListener([&] { ++triggered; });
    other = en.createObject("Other", root);
    // Far enough away that the colliders do not touch until the test moves it.
    other->localPosition = {1000, 0, 0};
    other->tag = "Enemy";
    other->addComponent<engine::Collider3D>();
  });
  w.seconds(0.9);
  EXPECT_EQ(started, 0);
  w.seconds(0.2);
  EXPECT_EQ(started, 1);
  // A contact of another tag raises nothing.
  other->localPosition = {0, 0, 0};
  // Twice the trigger delay, so a wrongly accepted contact would have been raised by now.
  w.seconds(1);
  EXPECT_EQ(triggered, 0);
  // Of its tag: each contact raises Trigger after its own delay.
  other->localPosition = {1000, 0, 0};
  w.frames(2);
  other->tag = "Player";
  other->localPosition = {0, 0, 0};
  // Two contacts overlap their delays here. The first begins at 0 and is due at 0.5 s; the second
  // begins at about 0.43 s and is due at about 0.93 s. The checks at about 0.63 s and 1.13 s
  // therefore see 1 and 2. If a new contact restarted the delay, the first of them would still see
  // 0.
  w.seconds(0.4);
  EXPECT_EQ(triggered, 0);
  other->localPosition = {1000, 0, 0};
  // Two frames apart let the contact end, so that moving back counts as a new one.
  w.frames(2);
  other->localPosition = {0, 0, 0};
  w.seconds(0.2);
  EXPECT_EQ(triggered, 1);
  w.seconds(0.5);
  EXPECT_EQ(triggered, 2);
  // Shown again, it does not start again.
  events->gameObject().setActive(false);
  events->gameObject().setActive(true);
  // Longer than StartTime, so a second start would have been counted.
  w.seconds(2);
  EXPECT_EQ(started, 1);
}

TEST(ParticleManager, CopiesLiveTheirOwnLifetimeTheEffectItselfIsHiddenAgain) {
  Scene w;
  game::ParticleManager* pm = nullptr;
  engine::GameObject* effect = nullptr;
  w.load([&](engine::Engine& en, engine::GameObject* root) {
    pm = en.createObject("Particles", root)->addComponent<game::ParticleManager>();
    effect = en.createObject("Stars", root);
    effect->addComponent<engine::ParticleEffect>();
    effect->setActive(false);
  });
  engine::GameObject* first = pm->ShowParticle(effect, 1, {10, 20, 0}, true);
  w.seconds(0.5);
  engine::GameObject* second = pm->ShowParticle(effect, 1, {-30, 5, 0}, true);
  ASSERT_NE(first, effect);
  ASSERT_NE(second, first);
  EXPECT_TRUE(first->activeInHierarchy());
  EXPECT_EQ(first->position().x, 10);
  EXPECT_EQ(second->position().y, 5);
  EXPECT_EQ(first->rotation(), 0);
  EXPECT_FALSE(effect->activeSelf()) << "the effect itself stays as it was";
  auto alive = [&](engine::GameObject* o) { return !o->isDestroyed(); };
  // A destroyed copy may already be freed, so the raw pointer cannot be asked. The checks below
  // test the handle for expiry first and read the object only if it still exists.
  const auto firstHandle = first->weak_from_this();
  const auto secondHandle = second->weak_from_this();
  // The second copy is 0.55 s old at this point. A lifetime shared by both copies would end them
  // together and fail one of the two checks.
  w.seconds(0.55);  // 1.05 s after the first
  EXPECT_TRUE(firstHandle.expired() || !alive(first)) << "the first copy is gone after its second";
  ASSERT_FALSE(secondHandle.expired());
  EXPECT_TRUE(alive(second)) << "the second copy lives its own second";
  w.seconds(0.5);
  EXPECT_TRUE(secondHandle.expired() || !alive(second));

  // Not a copy: the effect itself moves there, shows, and hides after its lifetime.
  EXPECT_EQ(pm->ShowParticle(effect, 2, {7, 8, 0}, false), effect);
  EXPECT_TRUE(effect->activeInHierarchy());
  EXPECT_EQ(effect->position().x, 7);
  // The lifetime is 2 s; the checks at 1.9 s and 2.1 s lie on either side of it.
  w.seconds(1.9);
  EXPECT_TRUE(effect->activeInHierarchy());
  w.seconds(0.2);
  EXPECT_FALSE(effect->activeInHierarchy());
  // Unlike a copy, the effect belongs to the scene and must survive to be shown again.
  EXPECT_FALSE(effect->isDestroyed());
  // No effect object: named in the log, nothing shown.
  EXPECT_EQ(pm->ShowParticle(nullptr, 1, {}, true), nullptr);
  EXPECT_TRUE(w.e.log().contains("ParticleManager.ShowParticle: no effect object"));
}

TEST(WaitForPlayingParticle, StartsItsEffect1Point5SecondsAfterItFirstRuns) {
  Scene w;
  engine::ParticleEffect* effect = nullptr;
  w.load([&](engine::Engine& en, engine::GameObject* root) {
    auto* o = en.createObject("Sparks", root);
    effect = o->addComponent<engine::ParticleEffect>();
    // Otherwise the effect could start by itself and the test would not show what the delay does.
    effect->playOnAwake = false;
    o->addComponent<game::WaitForPlayingParticle>();
  });
  // 87 frames make 1.45 s and the next 6 make 1.55 s, one check on each side of 1.5 s.
  w.seconds(1.45);
  EXPECT_FALSE(effect->isPlaying());
  w.seconds(0.1);
  EXPECT_TRUE(effect->isPlaying());
}

TEST(CameraZoom, ZoomInArrivesAfterOnePoint25SecondsZoomOutReturnsAndRemovesIt) {
  Scene w;
  engine::Camera* camera = nullptr;
  game::CameraZoom* zoom = nullptr;
  w.load([&](engine::Engine& en, engine::GameObject* root) {
    auto* o = en.createObject("Main Camera", root);
    camera = o->addComponent<engine::Camera>();
    camera->orthographicSize = 640;
    zoom = o->addComponent<game::CameraZoom>();
    zoom->toPosition = {120, -80, -10};
    zoom->value = 320;
  });
  zoom->ZoomIn();  // before its first frame, as a scene's start wiring calls it
  engine::GameObject& cam = camera->gameObject();
  // Half of the 1.25 s, so x is half of 120 and the size is midway between 640 and 320. At a
  // steady speed a frame moves x by 1.6 and the size by about 4.3, so the tolerances leave room
  // for rounding to whole frames.
  w.seconds(0.625);
  EXPECT_NEAR(cam.position().x, 60, 2);
  EXPECT_NEAR(camera->orthographicSize, 480, 8);
  // 38 and 39 frames make about 1.28 s, just past the end of the zoom.
  w.seconds(0.65);
  EXPECT_NEAR(cam.position().x, 120, 1e-3);
  EXPECT_NEAR(cam.position().y, -80, 1e-3);
  EXPECT_NEAR(camera->orthographicSize, 320, 1e-3);
  w.seconds(2);
  EXPECT_NEAR(cam.position().x, 120, 1e-3) << "it stays";
  EXPECT_NEAR(camera->orthographicSize, 320, 1e-3);
  EXPECT_NE(cam.getComponent<game::CameraZoom>(), nullptr);
  // Game time only: paused, it does not move.
  zoom->ZoomOut();
  // At time scale 0 the frames still run but game time stands still, so the zoom out must not have
  // begun to move.
  w.e.setTimeScale(0);
  w.seconds(1);
  EXPECT_NEAR(cam.position().x, 120, 1e-3);
  w.e.setTimeScale(1);
  w.seconds(1.3);
  EXPECT_NEAR(cam.position().x, 0, 1e-3);
  EXPECT_NEAR(cam.position().y, 0, 1e-3);
  EXPECT_NEAR(camera->orthographicSize, 640, 1e-3);
  // Asked of the camera's object and not through the zoom pointer, which may dangle once the
  // component is removed.
  EXPECT_EQ(cam.getComponent<game::CameraZoom>(), nullptr) << "back at the start, it removed itself";
}

TEST(CameraZoom, WithoutAZoomInItsFirstFrameRemovesIt) {
  Scene w;
  engine::GameObject* cam = nullptr;
  w.load([&](engine::Engine& en, engine::GameObject* root) {
    cam = en.createObject("Main Camera", root);
    cam->addComponent<engine::Camera>();
    cam->addComponent<game::CameraZoom>();
  });
  // No ZoomIn is called before these frames, which is the one difference from the test above,
  // where the component stays.
  w.frames(2);
  EXPECT_EQ(cam->getComponent<game::CameraZoom>(), nullptr);
}

// Panels and controls are parallel lists: the control at an index closes the panel at the same
// index, and the first shown panel with a usable control wins. The test hides the panels one after
// another and watches which listener counts.
TEST(BackKey, ClicksTheFirstShownPanelsControlElseRaisesOtherwise) {
  Scene w;
  game::BackKey* keys = nullptr;
  engine::GameObject *top = nullptr, *under = nullptr;
  int topClosed = 0, underClosed = 0, otherwise = 0;
  w.load([&](engine::Engine& en, engine::GameObject* root) {
    top = en.createObject("Top", root);
    under = en.createObject("Under", root);
    auto* topClose = en.createObject("Close", top)->addComponent<engine::Button>();
    topClose->onClick.addListener([&] { ++topClosed; });
    auto* underClose = en.createObject("Close", under)->addComponent<engine::Button>();
    underClose->onClick.addListener([&] { ++underClosed; });
    auto* noControl = en.createObject("Broken", root);
    keys = en.createObject("Keys", root)->addComponent<game::BackKey>();
    // Makes a Ref from a plain pointer by assignment, so the lists below can be written in braces.
    auto ref = [](engine::GameObject* o) {
      engine::Ref<engine::GameObject> r;
      r = o;
      return r;
    };
    keys->panels = {ref(noControl), ref(top), ref(under)};
    keys->controls = {ref(noControl), ref(&topClose->gameObject()), ref(&underClose->gameObject())};
    keys->otherwise.addListener([&] { ++otherwise; });
  });
  // Broken is shown and comes first but has no Button, so it is named in the log and passed over
  // for Top. The listeners only count, so Top stays shown until the test hides it.
  w.frame(true);
  EXPECT_EQ(topClosed, 1);
  EXPECT_EQ(underClosed, 0);
  EXPECT_TRUE(w.e.log().contains(
      "BackKey.controls[0] of Root/Keys: no control with a Button for the shown Root/Broken"));
  top->setActive(false);
  w.frame(true);
  EXPECT_EQ(underClosed, 1);
  under->setActive(false);
  // Broken is still shown, yet the event is raised: a panel without a working control does not use
  // up the key.
  w.frame(true);
  EXPECT_EQ(otherwise, 1);
  // Asked by a screen that watches the key itself: it answers only for its panels.
  keys->watchBackKey = false;
  // With watching off the key does nothing by itself, so the count stays at 1; panels are then
  // closed only by calling closeShownPanel, which returns true when it clicked a control.
  w.frame(true);
  EXPECT_EQ(otherwise, 1);
  EXPECT_FALSE(keys->closeShownPanel()) << "a shown panel without a control is only named in the log";
  under->setActive(true);
  EXPECT_TRUE(keys->closeShownPanel());
  EXPECT_EQ(underClosed, 2);
}

}  // namespace
