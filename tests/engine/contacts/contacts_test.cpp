#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>

#include "engine/contacts/collider.h"
#include "engine/contacts/physics_system.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/systems.h"
#include "tests/support/recorder.h"

namespace {

using Journal = std::vector<std::string>;

// Writes every contact callback as "<label> <what> <other object>".
class ContactLog : public engine::Behaviour {
 public:
  // Shared by the logs of a scene, so the order of callbacks across objects can be checked. It
  // must be set before the first contact, as the handlers use it without a null check.
  std::shared_ptr<Journal> journal;
  std::string label;
  // One entry per 2D stay callback, holding the delta time the handler saw, so its size also
  // counts the stays.
  std::vector<double> stayTimes;
  // Makes the first enter turn off the collider while the physics system is still handing out that
  // step's contacts.
  bool disableOwnColliderOnEnter = false;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect() {
    static const engine::TypeInfo info = engine::TypeBuilder<ContactLog>("ContactLog").build();
    return info;
  }
  // The entry is written before the collider is disabled, so the enter that causes the change is
  // still recorded.
  void onTriggerEnter2D(engine::Collider2D& other) override {
    note("enter", other);
    if (disableOwnColliderOnEnter) getComponent<engine::Collider2D>()->setEnabled(false);
  }
  void onTriggerStay2D(engine::Collider2D& other) override {
    note("stay", other);
    stayTimes.push_back(engine().time().deltaTime);
  }
  void onTriggerExit2D(engine::Collider2D& other) override { note("exit", other); }
  // The one 3D callback that is logged: 3D stays and exits leave no trace in the journal.
  void onTriggerEnter(engine::Collider3D& other) override {
    journal->push_back(label + " enter3D " + other.gameObject().name);
  }

 private:
  void note(const char* what, engine::Collider2D& other) {
    journal->push_back(label + " " + what + " " + other.gameObject().name);
  }
};

// A frame of this length gives one step, so a test can count steps by counting frames.
constexpr double kStep = 0.02;  // one physics step per frame

// The scene list and the systems are built from the engine, so it is declared first: members are
// built in this order and destroyed in reverse.
struct ContactScene {
  engine::Engine e;
  testing_support::CodeScenes scenes{e};
  std::unique_ptr<engine::MotionSystems> systems = engine::installMotionSystems(e);
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();

  // The scene is loaded empty, so bodies made afterwards join a running scene and are seen from
  // the next step on.
  ContactScene() {
    e.log().setEcho(false);
    scenes.add(0, "C", [](engine::Engine&) {});
    e.loadSceneNow("C");
  }
  // Drops the systems before any member goes; otherwise the journal, declared last, would be
  // destroyed ahead of them.
  ~ContactScene() { systems.reset(); }

  // Makes a root object with a default box centred on the given point. Roots keep the order of
  // creation, which decides who is named first in the journal.
  engine::GameObject* body(const std::string& name, engine::Vec2 at, bool withLog = true) {
    auto* o = e.createObject(name);
    o->localPosition = {at.x, at.y, 0};
    o->addComponent<engine::Collider2D>();
    if (withLog) {
      auto* l = o->addComponent<ContactLog>();
      l->journal = journal;
      l->label = name;
    }
    return o;
  }
  void frame() { e.step({}, kStep); }
  // Empties the journal in place, so the logs keep writing to the same one and the next call
  // returns just what came after this one.
  Journal take() { return std::exchange(*journal, {}); }
};

TEST(Contacts, EnterThenStayEachStepThenExitOnBothObjects) {
  ContactScene s;
  auto* a = s.body("A", {0, 0});
  auto* b = s.body("B", {300, 0});
  s.frame();
  EXPECT_TRUE(s.take().empty());

  b->localPosition.x = 90;  // boxes of 100 overlap by 10
  s.frame();
  // The step that begins a contact raises enter alone; stay starts with the next step.
  EXPECT_EQ(s.take(), (Journal{"A enter B", "B enter A"}));
  s.frame();
  s.frame();
  // Both sides of a pair are told within one step before the next step runs, hence A, B, A, B.
  EXPECT_EQ(s.take(), (Journal{"A stay B", "B stay A", "A stay B", "B stay A"}));
  EXPECT_EQ(a->getComponent<ContactLog>()->stayTimes, (std::vector<double>{kStep, kStep}))
      << "stay handlers read the fixed step as the elapsed time";

  // A ends at x = 50 and B now begins at 51, a gap of 1.
  b->localPosition.x = 101;
  s.frame();
  EXPECT_EQ(s.take(), (Journal{"A exit B", "B exit A"}));
  s.frame();
  EXPECT_TRUE(s.take().empty());
  EXPECT_EQ(s.systems->physics.contactCount(), 0u);
}

TEST(Contacts, StepsFollowGameTime) {
  ContactScene s;
  auto* a = s.body("A", {0, 0});
  s.body("B", {50, 0});
  s.e.step({}, 0.1);  // five physics steps in one frame
  // The first of the five steps raises enter, which leaves four stays.
  EXPECT_EQ(a->getComponent<ContactLog>()->stayTimes.size(), 4u);
  s.e.setTimeScale(0);
  // Throws away the entries of the running frame, so whatever is found next came from the paused
  // one.
  s.take();
  s.e.step({}, 0.1);
  EXPECT_TRUE(s.take().empty()) << "no physics steps while the game is paused";
}

TEST(Contacts, DisablingAColliderEndsItsContacts) {
  ContactScene s;
  auto* a = s.body("A", {0, 0});
  s.body("B", {50, 0});
  s.frame();
  s.take();
  a->getComponent<engine::Collider2D>()->setEnabled(false);
  s.frame();
  EXPECT_EQ(s.take(), (Journal{"A exit B", "B exit A"}))
      << "the disabled collider's own object hears the exit too";
  s.frame();
  EXPECT_TRUE(s.take().empty());
  a->getComponent<engine::Collider2D>()->setEnabled(true);
  s.frame();
  EXPECT_EQ(s.take(), (Journal{"A enter B", "B enter A"}));
}

TEST(Contacts, HidingOrDestroyingAnObjectEndsItsContacts) {
  ContactScene s;
  s.body("A", {0, 0});
  auto* b = s.body("B", {50, 0});
  // C spans -110 to -10, A -50 to 50 and B 0 to 100: A touches both, while B and C are 10 apart
  // and do not report each other.
  auto* c = s.body("C", {-60, 0});
  s.frame();
  s.take();
  b->setActive(false);
  s.frame();
  // B's own behaviours are disabled with it; A still hears B leave.
  EXPECT_EQ(s.take(), (Journal{"A exit B", "A stay C", "C stay A"}));
  s.frame();
  EXPECT_EQ(s.take(), (Journal{"A stay C", "C stay A"}));
  b->setActive(true);  // shown again where it was: the contact begins again
  s.frame();
  const Journal again = s.take();
  // Searched for instead of compared whole, because the stays of A and C are in the same journal.
  EXPECT_NE(std::find(again.begin(), again.end(), "A enter B"), again.end());
  EXPECT_NE(std::find(again.begin(), again.end(), "B enter A"), again.end());
  b->setActive(false);
  s.frame();
  s.take();
  // Destruction waits for the end of the frame, so C still takes part in the next step and its
  // exit is raised one frame later.
  s.e.destroy(c);
  s.frame();  // destroyed at the end of this frame
  s.take();
  s.frame();
  // C's log went with C, so just the surviving side hears the exit.
  EXPECT_EQ(s.take(), (Journal{"A exit C"}));
  EXPECT_EQ(s.systems->physics.contactCount(), 0u);
}

TEST(Contacts, FollowTheTreeAsItChanges) {
  ContactScene s;
  auto* p = s.e.createObject("P");
  p->localPosition = {1000, 0, 0};
  auto* a = s.body("A", {0, 0});
  auto* b = s.body("B", {0, 0});
  // The local position is kept, so B jumps to its parent's 1000 and is far from A.
  b->setParent(p, false);  // tree order: P, B, A
  s.frame();
  EXPECT_TRUE(s.take().empty());

  p->localPosition.x = 50;  // moves B through its parent
  s.frame();
  // B is named first because its parent P comes before A in the tree.
  EXPECT_EQ(s.take(), (Journal{"B enter A", "A enter B"}));

  // The world position is kept this time: B stays at x = 50 and becomes the last root. The contact
  // must be recognised with its two sides swapped, or this would show as an exit and an enter.
  b->setParent(nullptr, true);  // now A, B: the same contact, in the new order
  s.frame();
  EXPECT_EQ(s.take(), (Journal{"A stay B", "B stay A"}));

  // Made without a log so that the log can be added by hand after the first collider is disabled.
  // C overlaps A by 40 and is 10 short of B, so A is its one possible contact.
  auto* c = s.body("C", {-60, 0}, false);
  c->getComponent<engine::Collider2D>()->setEnabled(false);
  auto* log = c->addComponent<ContactLog>();
  log->journal = s.journal;
  log->label = "C";
  s.frame();
  // The log alone brings no contact: C's one collider is disabled.
  EXPECT_EQ(s.take(), (Journal{"A stay B", "B stay A"}));
  c->addComponent<engine::Collider2D>();  // a second collider, added during play
  s.frame();
  EXPECT_EQ(s.take(), (Journal{"A stay B", "B stay A", "A enter C", "C enter A"}));

  s.e.destroy(a->getComponent<engine::Collider2D>());
  s.frame();  // removed at the end of this frame
  s.take();
  s.frame();
  // A has lost its collider but not its log, so it still hears both exits. Each pair leaves in the
  // order in which it entered, B before A, even though their stays had switched to A first.
  EXPECT_EQ(s.take(), (Journal{"B exit A", "A exit B", "A exit C", "C exit A"}));
  EXPECT_EQ(s.systems->physics.contactCount(), 0u);
}

TEST(Contacts, AHandlerThatDisablesItsColliderIsTouchedOnce) {
  // All three boxes overlap: Spot spans -50 to 50, Tool -40 to 60 and Tool2 -60 to 40. A pair that
  // is due later in the same step must be checked again after a handler has disabled one of its
  // colliders.
  ContactScene s;
  auto* spot = s.body("Spot", {0, 0});
  spot->getComponent<ContactLog>()->disableOwnColliderOnEnter = true;
  s.body("Tool", {10, 0});
  s.body("Tool2", {-10, 0});
  for (int i = 0; i < 5; ++i) s.frame();
  // Spot meets Tool first (tree order) and retires; Tool and Tool2 keep touching each other.
  const Journal j = s.take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "Spot enter Tool"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "Spot enter Tool2"), 0);
  EXPECT_EQ(std::count(j.begin(), j.end(), "Spot exit Tool"), 1);
  // Their contact enters in the first of the five steps and stays for the other four, undisturbed
  // by Spot.
  EXPECT_EQ(std::count(j.begin(), j.end(), "Tool stay Tool2"), 4);
}

TEST(Contacts, TwoDimensionsNeverMeetThree) {
  ContactScene s;
  auto* flat = s.body("Flat", {0, 0});
  // The 3D counterpart of the scene's body helper, with the same log, so 2D and 3D callbacks would
  // land in one journal.
  auto make3 = [&](const std::string& name, float x) {
    auto* o = s.e.createObject(name);
    o->localPosition = {x, 0, 0};
    o->addComponent<engine::Collider3D>();
    auto* l = o->addComponent<ContactLog>();
    l->journal = s.journal;
    l->label = name;
    return o;
  };
  make3("Box", 0);
  s.frame();
  EXPECT_TRUE(s.take().empty()) << "a 3D box over a 2D box raises nothing";
  auto* box2 = make3("Box2", 20);
  // Two frames, so that an enter raised again in the second step would show up as extra entries.
  s.frame();
  s.frame();
  EXPECT_EQ(s.take(), (Journal{"Box enter3D Box2", "Box2 enter3D Box"})) << "3D contacts enter once";
  // One frame apart ends the contact without an entry, as this log has no 3D exit; the repeated
  // enter below proves that it ended.
  box2->localPosition.x = 500;
  s.frame();
  box2->localPosition.x = 20;
  s.frame();
  EXPECT_EQ(s.take(), (Journal{"Box enter3D Box2", "Box2 enter3D Box"}));
  EXPECT_EQ(flat->getComponent<ContactLog>()->stayTimes.size(), 0u);
}

TEST(Contacts, CollidersOnOneObjectDoNotMeet) {
  ContactScene s;
  auto* a = s.body("A", {0, 0});
  // The second box is shifted by 10 and overlaps the first by 90, so only their shared object
  // keeps them from meeting.
  a->addComponent<engine::Collider2D>()->offset = {10, 0};
  s.frame();
  s.frame();
  EXPECT_TRUE(s.take().empty());
}

// The broad phase and the cached transforms must agree with the collider's own test,
// for rotated, scaled, mirrored and nested boxes.
TEST(Contacts, AgreesWithTheColliderOverlapTest) {
  ContactScene s;
  // A fixed seed gives the same placements on each run with a given standard library. The
  // distributions may differ between libraries, so the counts at the end need wide bounds.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-150, 150), size(10, 120), angle(-180, 180), scale(0.3f, 2.f);
  std::uniform_int_distribution<int> coin(0, 3);
  auto* parentA = s.e.createObject("PA");
  auto* parentB = s.e.createObject("PB");
  auto* a = s.e.createObject("A", parentA);
  auto* b = s.e.createObject("B", parentB);
  auto* ca = a->addComponent<engine::Collider2D>();
  auto* cb = b->addComponent<engine::Collider2D>();
  int touching = 0;
  for (int i = 0; i < 400; ++i) {
    for (auto* o : {parentA, parentB, a, b}) {
      // Halved to -75 to 75 for parents and children alike, which keeps the boxes close enough to
      // touch often.
      o->localPosition = {pos(rng) / 2, pos(rng) / 2, 0};
      o->localRotation = coin(rng) == 0 ? 0 : angle(rng);
      // About one in four gets a negative x scale, which mirrors it and reverses the winding of
      // its corners.
      o->localScale = {scale(rng) * (coin(rng) == 0 ? -1 : 1), scale(rng), 1};
    }
    ca->size = {size(rng), size(rng)};
    cb->size = {size(rng), size(rng)};
    ca->offset = {pos(rng) / 5, pos(rng) / 5};
    // Called directly, so no frame runs and the step sees just the edits made above.
    s.systems->physics.step(s.e);
    const bool expected = ca->overlaps(*cb);
    ASSERT_EQ(s.systems->physics.touching(*ca, *cb), expected) << "placement " << i;
    touching += expected ? 1 : 0;
  }
  // At least a tenth of the 400 placements must fall on each side; otherwise an answer that never
  // changes could pass.
  EXPECT_GT(touching, 40);
  EXPECT_LT(touching, 360);
}

// Steps keep each node's world and each box between them: whatever one edit changes (an object
// or any of its parents moved, turned or scaled, a box resized or offset, an object hidden or a
// collider disabled, and moved meanwhile) must show in the very next step, and nothing else.
TEST(Contacts, KeptTransformsFollowEachEditInTheNextStep) {
  ContactScene s;
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> pos(-70, 70), size(20, 120), angle(-180, 180), scale(0.4f, 1.8f);
  auto* top = s.e.createObject("Top");
  auto* parentA = s.e.createObject("PA", top);
  auto* parentB = s.e.createObject("PB");
  auto* a = s.e.createObject("A", parentA);
  auto* b = s.e.createObject("B", parentB);
  auto* ca = a->addComponent<engine::Collider2D>();
  auto* cb = b->addComponent<engine::Collider2D>();
  engine::GameObject* const objects[] = {top, parentA, parentB, a, b};
  auto anyObject = [&] { return objects[std::uniform_int_distribution<size_t>(0, 4)(rng)]; };
  auto anyCollider = [&] { return std::uniform_int_distribution<int>(0, 1)(rng) == 0 ? ca : cb; };
  const std::vector<std::pair<std::string, std::function<void()>>> edits = {
      {"move",
       [&] {
         anyObject()->localPosition = {pos(rng), pos(rng), 0};
       }},
      {"nudge", [&] { anyObject()->localPosition.x += 1; }},
      {"turn", [&] { anyObject()->localRotation = angle(rng); }},
      {"scale",
       [&] {
         anyObject()->localScale = {scale(rng), scale(rng), 1};
       }},
      {"mirror", [&] { anyObject()->localScale.x *= -1; }},
      {"resize",
       [&] {
         anyCollider()->size = {size(rng), size(rng)};
       }},
      {"offset",
       [&] {
         anyCollider()->offset = {pos(rng) / 4, pos(rng) / 4};
       }},
      {"hide or show", [&] { parentA->setActive(!parentA->activeSelf()); }},
      {"disable or enable", [&] { cb->setEnabled(!cb->enabled()); }},
      {"nothing", [] {}},
  };
  std::uniform_int_distribution<size_t> pick(0, edits.size() - 1);
  std::string history;
  int touching = 0, apart = 0;
  for (int i = 0; i < 1500; ++i) {
    const auto& [name, edit] = edits[pick(rng)];
    edit();
    history += name + ", ";
    s.systems->physics.step(s.e);
    const bool live = parentA->activeInHierarchy() && cb->enabled();
    const bool expected = live && ca->overlaps(*cb);
    ASSERT_EQ(s.systems->physics.touching(*ca, *cb), expected) << "step " << i << " after " << history;
    if (history.size() > 400) history.erase(0, history.size() - 400);
    (expected ? touching : apart) += 1;
  }
  EXPECT_GT(touching, 100);
  EXPECT_GT(apart, 100);
}

// A scene loaded again builds new objects (often where the old ones were in memory): what a
// step kept for the first load must not stand for the second.
TEST(Contacts, ASceneLoadedAgainMeetsWhereItsObjectsNowAre) {
  engine::Engine e;
  e.log().setEcho(false);
  testing_support::CodeScenes scenes{e};
  auto systems = engine::installMotionSystems(e);
  auto journal = std::make_shared<Journal>();
  int loads = 0;
  scenes.add(0, "Twice", [&](engine::Engine& en) {
    ++loads;
    for (const char* name : {"A", "B"}) {
      auto* o = en.createObject(name);
      o->addComponent<engine::Collider2D>();
      auto* l = o->addComponent<ContactLog>();
      l->journal = journal;
      l->label = name;
    }
    // Apart on odd loads, overlapping on even ones.
    en.findByPath("B")->localPosition = {loads % 2 == 1 ? 500.f : 40.f, 0, 0};
  });
  for (int load = 1; load <= 4; ++load) {
    ASSERT_TRUE(e.loadSceneNow("Twice"));
    e.step({}, kStep);
    e.step({}, kStep);
    const Journal expected =
        load % 2 == 1 ? Journal{} : Journal{"A enter B", "B enter A", "A stay B", "B stay A"};
    EXPECT_EQ(std::exchange(*journal, {}), expected) << "load " << load;
  }
  systems.reset();
}

// Few boxes are tested pair by pair, many are sorted and swept: both must find exactly the
// pairs the collider's own test finds, around the count where one gives way to the other.
TEST(Contacts, AnyNumberOfBoxesAgreesWithTheColliderOverlapTest) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> pos(-300, 300), size(20, 160), angle(-180, 180);
  std::uniform_int_distribution<int> coin(0, 2);
  // 12 and 13 stand on either side of the switch between the two methods; 3 and 40 lie well inside
  // each.
  for (const int count : {3, 12, 13, 40}) {
    ContactScene s;
    std::vector<engine::Collider2D*> boxes;
    for (int i = 0; i < count; ++i) {
      boxes.push_back(s.e.createObject("Box" + std::to_string(i))->addComponent<engine::Collider2D>());
    }
    int met = 0;
    for (int round = 0; round < 60; ++round) {
      for (auto* c : boxes) {
        engine::GameObject& o = c->gameObject();
        o.localPosition = {pos(rng), pos(rng), 0};
        o.localRotation = coin(rng) == 0 ? angle(rng) : 0;
        c->size = {size(rng), size(rng)};
      }
      s.systems->physics.step(s.e);
      for (size_t i = 0; i < boxes.size(); ++i) {
        // Compares each pair once, 780 pairs a round for 40 boxes, so both missed and invented
        // contacts are caught.
        for (size_t j = i + 1; j < boxes.size(); ++j) {
          const bool expected = boxes[i]->overlaps(*boxes[j]);
          ASSERT_EQ(s.systems->physics.touching(*boxes[i], *boxes[j]), expected)
              << count << " boxes, round " << round << ", boxes " << i << " and " << j;
          met += expected ? 1 : 0;
        }
      }
    }
    EXPECT_GT(met, 0) << count << " boxes";
  }
}

// Hit tests, contacts and the game's own checks all read a box's corners: they must be exactly
// (bit for bit) where transforming each corner point up the tree puts it, so a point on an edge
// is inside or outside alike however it is asked.
TEST(Contacts, BoxCornersAreExactlyTheTransformedCornerPoints) {
  ContactScene s;
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> pos(-300, 300), size(1, 200), angle(-720, 720), scale(-2.5f, 2.5f);
  std::uniform_int_distribution<int> coin(0, 2);
  engine::GameObject* parent = nullptr;
  std::vector<engine::GameObject*> chain;
  for (int depth = 0; depth < 6; ++depth) {
    parent = s.e.createObject("Level" + std::to_string(depth), parent);
    chain.push_back(parent);
  }
  auto* box = chain.back()->addComponent<engine::Collider2D>();
  for (int round = 0; round < 300; ++round) {
    for (auto* o : chain) {
      o->localPosition = {pos(rng), pos(rng), pos(rng)};
      o->localRotation = coin(rng) == 0 ? 0 : angle(rng);
      o->localScale = {coin(rng) == 0 ? 1 : scale(rng), coin(rng) == 0 ? 1 : scale(rng), 1};
    }
    box->size = {size(rng), size(rng)};
    box->offset = {pos(rng) / 10, pos(rng) / 10};
    const engine::Vec2 h{box->size.x / 2, box->size.y / 2}, c = box->offset;
    const engine::Vec2 local[4] = {
        {c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}};
    const auto corners = box->worldCorners();
    for (int k = 0; k < 4; ++k) {
      const engine::Vec2 want = chain.back()->transformPoint(local[k]);
      ASSERT_EQ(std::memcmp(&corners[size_t(k)], &want, sizeof want), 0)
          << "round " << round << ", corner " << k << ": " << corners[size_t(k)].x << ","
          << corners[size_t(k)].y << " against " << want.x << "," << want.y;
    }
  }
}

}  // namespace
