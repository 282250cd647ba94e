// vien and TrayOn are placed by no scene yet; their reactions on a small code-built scene, with
// real 2D contacts.
#include "game/ward/tray_show.h"

#include <gtest/gtest.h>

#include "engine/contacts/collider.h"
#include "engine/contacts/physics_system.h"
#include "engine/motion/tween.h"
#include "tests/game/foundation/foundation_fixture.h"

namespace {

struct Veins : foundation_test::World {
  engine::PhysicsSystem physics;
  engine::GameObject *tray = nullptr, *vein = nullptr, *high = nullptr, *mid = nullptr, *other = nullptr;
  game::vien* v = nullptr;

  Veins() {
    e.addSystem(&physics);
    scenes.add(5, "GamePlayNose", [this](engine::Engine& en) {
      tray = en.createObject("Tray");
      tray->setActive(false);
      auto box = [&](const char* name, const char* tag, engine::Vec3 at) {
        auto* o = en.createObject(name);
        o->tag = tag;
        o->localPosition = at;
        o->addComponent<engine::Collider2D>()->size = {40, 40};
        return o;
      };
      high = box("High", "VienHigh", {500, 0, 0});
      mid = box("Mid", "MidCollider", {-500, 0, 0});
      other = box("Other", "Untagged", {0, 500, 0});
      vein = box("Vein", "Untagged", {0, 0, 0});
      auto* tween = vein->addComponent<engine::TweenPosition>();
      tween->playOnStart = false;
      tween->to = {0, -100, 0};
      v = vein->addComponent<game::vien>();
      v->tray = tray;
      auto* on = en.createObject("TrayOn")->addComponent<game::TrayOn>();
      on->tray = tray;
    });
    EXPECT_TRUE(e.loadSceneNow("GamePlayNose"));
    frame();
  }
  ~Veins() { e.removeSystem(&physics); }
  void touch(engine::GameObject* o) {
    o->localPosition = vein->localPosition;
    frames(3);
  }
};

TEST(TrayShow, TrayOnShowsItsTrayWhenItFirstRuns) {
  Veins w;
  EXPECT_TRUE(w.tray->activeSelf());
}

TEST(TrayShow, TheVeinReactsToItsTwoTagsOnly) {
  Veins w;
  w.tray->setActive(false);
  w.touch(w.other);
  EXPECT_FALSE(w.tray->activeSelf());
  EXPECT_TRUE(w.vein->getComponent<engine::Collider2D>()->enabled());

  w.touch(w.mid);
  EXPECT_FALSE(w.mid->activeSelf()) << "the mid collider's object hides";
  EXPECT_TRUE(w.vein->getComponent<engine::TweenPosition>()->isPlaying() || w.vein->localPosition.y < 0)
      << "the vein moves";
  EXPECT_FALSE(w.tray->activeSelf());

  w.touch(w.high);
  EXPECT_TRUE(w.e.log().contains("call next tool"));
  EXPECT_TRUE(w.tray->activeSelf());
  EXPECT_FALSE(w.vein->getComponent<engine::Collider2D>()->enabled());
}

}  // namespace
