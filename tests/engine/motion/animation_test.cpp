#include <gtest/gtest.h>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/ui_image.h"
#include "engine/motion/animator.h"
#include "engine/motion/frame_animation.h"
#include "engine/motion/object_pool.h"
#include "engine/motion/particles.h"
#include "engine/motion/tween.h"
#include "tests/support/field_context.h"
#include "tests/support/recorder.h"

namespace {

constexpr double kFrame = 0.125;

// Receives animation events, like the game's animation-end handlers.
class Handlers : public engine::Behaviour {
 public:
  std::vector<std::string> calls;
  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect() {
    // The names registered here are what a clip's "method" string is matched against, so they must
    // stay the same as in the clips below.
    static const engine::TypeInfo info = engine::TypeBuilder<Handlers>("Handlers")
                                             .method("patientLeg", &Handlers::patientLeg)
                                             .method("step", &Handlers::step)
                                             .build();
    return info;
  }
  // Notes the game time of the call, so a test can tell the frame that made it from its
  // neighbours.
  void patientLeg() { calls.push_back("patientLeg@" + std::to_string(engine().time().time)); }
  void step(int n) { calls.push_back("step " + std::to_string(n)); }
};

using testing_support::Fields;

// The scene builder stores the object it creates in actor, so actor is usable once the constructor
// has loaded the scene. The engine is declared first because scenes is built from it.
struct Stage {
  engine::Engine e;
  testing_support::CodeScenes scenes{e};
  engine::GameObject* actor = nullptr;
  Stage() {
    e.log().setEcho(false);
    scenes.add(0, "A", [this](engine::Engine& en) { actor = en.createObject("Actor"); });
    e.loadSceneNow("A");
  }
  void run(double seconds) {
    // Rounds to whole frames: 0.375 / 0.125 gives 3 steps, and the added half keeps a quotient
    // just under a whole number from losing a frame.
    const int n = int(seconds / kFrame + 0.5);
    for (int i = 0; i < n; ++i) e.step({}, kFrame);
  }
  // Sets a reflected field from scene JSON, as a scene file would; returns the problem if any.
  std::optional<std::string> set(engine::Behaviour& b, const std::string& field, const nlohmann::json& j) {
    const engine::FieldInfo* f = b.typeInfo().findField(field);
    if (f == nullptr) return "no field " + field;
    Fields ctx;
    // A value that fails the check is not applied, so the component keeps what it had.
    if (auto err = f->validate(j, ctx)) return err;
    f->apply(b, j, ctx);
    return std::nullopt;
  }
};

TEST(Animator, EventsCallMethodsByNameAtTheirTimes) {
  Stage s;
  auto* h = s.actor->addComponent<Handlers>();
  auto* a = s.actor->addComponent<engine::Animator>();
  ASSERT_EQ(s.set(*a, "clips", R"([{"name": "Idle", "duration": 1, "loop": true,
      "events": [{"time": 0.5, "method": "patientLeg"}, {"time": 0.75, "method": "step", "arg": 3}]}])"_json),
            std::nullopt);
  s.run(0.375);
  EXPECT_TRUE(h->calls.empty());
  s.run(0.125);  // the frame that reaches 0.5 s
  ASSERT_EQ(h->calls.size(), 1u);
  EXPECT_EQ(h->calls[0], "patientLeg@" + std::to_string(0.5));
  s.run(0.25);
  EXPECT_EQ(h->calls.back(), "step 3");
  // Eight frames carry the clip from 0.75 s to 1.75 s: past its end at 1 s, then over 0.5 s and
  // 0.75 s of the second round, which adds two calls.
  s.run(1);  // the loop comes round once more
  EXPECT_EQ(h->calls.size(), 4u);
}

TEST(Animator, AnEventNoBehaviourHasIsLogged) {
  Stage s;
  auto* a = s.actor->addComponent<engine::Animator>();
  ASSERT_EQ(
      s.set(
          *a, "clips",
          R"([{"name": "Intro", "duration": 0.5, "events": [{"time": 0.5, "method": "closeDoors"}]}])"_json),
      std::nullopt);
  s.run(1);
  EXPECT_EQ(s.e.log().count("Animation event 'closeDoors'"), 1u)
      << "a clip that does not loop raises its end event once";
}

TEST(Animator, TriggersBoolsAndClipEndsMoveBetweenClips) {
  Stage s;
  auto* image = s.actor->addComponent<engine::Image>();
  auto* a = s.actor->addComponent<engine::Animator>();
  ASSERT_EQ(s.set(*a, "clips", R"([
      {"name": "Idle", "duration": 1, "loop": true, "sprites": ["idle"],
       "transitions": [{"trigger": "press", "to": "Pressed"}, {"bool": "Close", "to": "Closing"}]},
      {"name": "Pressed", "duration": 0.25, "sprites": ["down"], "transitions": [{"atEnd": true, "to": "Idle"}]},
      {"name": "Closing", "duration": 0.5, "sprites": ["c0", "c1"],
       "scale": [{"time": 0, "value": [1, 1]}, {"time": 0.5, "value": [0, 1]}]}])"_json),
            std::nullopt);
  s.run(kFrame);
  EXPECT_EQ(a->currentClip()->name, "Idle");
  EXPECT_EQ(image->sprite, "idle");

  a->SetTrigger("press");
  s.run(kFrame);
  EXPECT_EQ(a->currentClip()->name, "Pressed");
  EXPECT_EQ(image->sprite, "down");
  EXPECT_FALSE(a->isTriggerSet("press")) << "the transition uses the trigger up";
  s.run(0.25);
  EXPECT_EQ(a->currentClip()->name, "Idle") << "back to idle when the press clip ends";

  a->SetBool("Close", true);
  s.run(kFrame);  // it goes over and plays the new clip in the same frame
  EXPECT_EQ(a->currentClip()->name, "Closing");
  EXPECT_EQ(image->sprite, "c0");
  // A quarter of Closing's 0.5 s has passed, so the scale from 1 to 0 stands at 1 - 0.125 / 0.5 =
  // 0.75.
  EXPECT_FLOAT_EQ(s.actor->localScale.x, 0.75f);
  s.run(1);
  EXPECT_EQ(image->sprite, "c1");
  EXPECT_FLOAT_EQ(s.actor->localScale.x, 0);
  // Unlike the trigger, a bool is not used up by the transition it causes.
  EXPECT_TRUE(a->GetBool("Close"));

  // Disabled it stands still; enabled again it starts over from the first clip.
  a->setEnabled(false);
  // Set while disabled and expected gone after enabling; if it were kept, the first frame would
  // move from Idle to Pressed.
  a->SetTrigger("press");
  s.run(1);
  EXPECT_EQ(a->currentClip()->name, "Closing");
  // Left true, it would send Idle on to Closing in the first frame.
  a->SetBool("Close", false);
  a->setEnabled(true);
  s.run(kFrame);
  EXPECT_EQ(a->currentClip()->name, "Idle");
  EXPECT_FALSE(a->isTriggerSet("press"));
}

TEST(Animator, SceneSyntaxIsCheckedKeyByKey) {
  Stage s;
  auto* a = s.actor->addComponent<engine::Animator>();
  const std::pair<const char*, const char*> bad[] = {
      {R"([{"name": "Idle", "durration": 1}])", "unknown key \"durration\""},
      {R"([{"duration": 1}])", "\"name\""},
      {R"([{"name": "Idle", "events": [{"time": 0.5}]}])", "\"method\""},
      {R"([{"name": "Idle", "events": [{"time": 0.5, "method": "m", "when": 1}]}])", "unknown key \"when\""},
      {R"([{"name": "Idle", "transitions": [{"trigger": "go", "to": "Nowhere"}]}])",
       "unknown clip \"Nowhere\""},
      {R"([{"name": "Idle", "transitions": [{"to": "Idle"}]}])", "needs a \"trigger\""},
      {R"([{"name": "Idle", "sprites": ["missing"]}])", "unknown sprite \"missing\""},
      {R"([{"name": "Idle"}, {"name": "Idle"}])", "a second clip named \"Idle\""},
      {R"([{"name": "Idle", "position": [{"time": 0, "value": [1]}]}])", "expected [x, y]"},
  };
  for (const auto& [json, expected] : bad) {
    auto err = s.set(*a, "clips", nlohmann::json::parse(json));
    ASSERT_TRUE(err.has_value()) << json;
    EXPECT_NE(err->find(expected), std::string::npos) << json << " gave: " << *err;
  }
  EXPECT_NE(s.set(*a, "anyState", R"([{"trigger": "x", "to": "Idle", "colour": 1}])"_json), std::nullopt);
}

TEST(FrameAnimation, StepsThroughSpritesFinishesOnceAndRestartsOnReset) {
  Stage s;
  auto* image = s.actor->addComponent<engine::Image>();
  auto* f = s.actor->addComponent<engine::FrameAnimation>();
  f->sprites = {"f0", "f1", "f2", "f3"};
  f->framesPerSecond = 8;  // one frame per 0.125 s
  f->loop = false;
  int finished = 0;
  f->onFinished.addListener([&] { ++finished; });
  s.run(kFrame);
  EXPECT_EQ(image->sprite, "f1");
  s.run(0.25);
  EXPECT_EQ(image->sprite, "f3");
  // f3 still has its own 0.125 s to show; finishing comes at 0.5 s, not when the last sprite
  // appears.
  EXPECT_EQ(finished, 0);
  s.run(1);
  EXPECT_EQ(image->sprite, "f3");
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(f->isPlaying());

  // Hide, reset, enable, show (the game's face restart): it plays again from the first frame.
  s.actor->setActive(false);
  f->ResetToFirstFrame();
  f->setEnabled(true);
  s.actor->setActive(true);
  // No frame has run since the reset, so f0 must be there as soon as the object is shown.
  EXPECT_EQ(image->sprite, "f0");
  s.run(kFrame);
  EXPECT_EQ(image->sprite, "f1");
  f->setEnabled(false);
  s.run(1);
  EXPECT_EQ(image->sprite, "f1") << "a disabled animation stands still";
}

TEST(ParticleEffect, PuffsDriftFadeAndGo) {
  Stage s;
  // Hidden first, so showing it starts the play with the settings below instead of the defaults.
  s.actor->setActive(false);
  auto* p = s.actor->addComponent<engine::ParticleEffect>();
  p->burst = 3;
  p->rate = 8;
  p->lifetime = 0.5f;
  p->duration = 0.5f;
  s.actor->setActive(true);  // plays when shown
  EXPECT_TRUE(p->isPlaying());
  EXPECT_EQ(p->aliveCount(), 3u);
  auto puffs = s.actor->getComponentsInChildren<engine::SpriteRenderer>();
  ASSERT_EQ(puffs.size(), 3u);
  EXPECT_EQ(puffs[0]->sprite, "circle");
  const float alpha0 = puffs[0]->color.a;
  s.run(0.25);
  EXPECT_LT(puffs[0]->color.a, alpha0) << "puffs fade";
  EXPECT_NE(puffs[0]->gameObject().localPosition, engine::Vec3{}) << "puffs drift";
  EXPECT_EQ(p->aliveCount(), 5u) << "3 at once, then 8 a second";
  // That makes 1.25 s in all: the last puff appears by about 0.5 s and is gone by about 1 s.
  s.run(1);
  EXPECT_FALSE(p->isPlaying()) << "emission ends after its duration";
  EXPECT_EQ(p->aliveCount(), 0u);
  EXPECT_TRUE(s.actor->getComponentsInChildren<engine::SpriteRenderer>().empty()) << "dead puffs are hidden";

  p->loop = true;
  p->Play();
  s.run(1);
  EXPECT_TRUE(p->isPlaying());
  p->Stop();
  s.run(1);
  EXPECT_EQ(p->aliveCount(), 0u);
}

TEST(ObjectPool, SpawnsShownCopiesAndReusesReturnedOnesAsNew) {
  Stage s;
  engine::GameObject* item = s.e.createObject("Item");
  item->setActive(false);
  item->addComponent<engine::Collider2D>();
  engine::GameObject* icon = s.e.createObject("Icon", item);
  // The tween sits on a child, so reuse has to reset the whole tree and not just its root.
  auto* tween = icon->addComponent<engine::TweenPosition>();
  tween->from = {0, 0, 0};
  tween->to = {0, -100, 0};
  s.actor->setActive(false);
  auto* pool = s.actor->addComponent<engine::ObjectPool>();
  pool->prefab = item;
  pool->initialCount = 2;
  s.actor->setActive(true);  // the pool fills when it is first shown
  EXPECT_EQ(pool->size(), 2u);
  EXPECT_EQ(pool->activeCount(), 0u);

  engine::GameObject* a = pool->spawn({50, 60, 0});
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->position(), (engine::Vec3{50, 60, 0}));
  EXPECT_EQ(engine::ObjectPool::poolOf(*a), pool);
  s.run(1);
  EXPECT_EQ(a->find("Icon")->localPosition, (engine::Vec3{0, -100, 0}));
  // Retired the way the mini game does: collider off, then back to the pool.
  a->getComponent<engine::Collider2D>()->setEnabled(false);
  pool->despawn(a);
  EXPECT_FALSE(a->activeSelf());
  engine::GameObject* b = pool->spawn({0, 0, 0});
  EXPECT_EQ(b, a) << "a returned copy is reused";
  EXPECT_TRUE(b->getComponent<engine::Collider2D>()->enabled()) << "put back as the template is";
  engine::GameObject* bIcon = b->find("Icon");
  EXPECT_EQ(bIcon->localPosition, (engine::Vec3{0, 0, 0})) << "its tween starts again from the beginning";
  EXPECT_TRUE(bIcon->getComponent<engine::TweenPosition>()->isPlaying());

  // b holds one of the two copies, so the first call takes the free one and the second finds none.
  pool->spawn({});
  pool->spawn({});
  EXPECT_EQ(pool->size(), 3u) << "a third copy is made when none is free";
  // The template is not one of the pool's copies, so returning it is answered with a log line.
  pool->despawn(item);
  EXPECT_EQ(s.e.log().count("is not one of its copies"), 1u);
}

}  // namespace
