// The engine walks a behaviour only for the every-frame steps its class overrides.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/engine.h"
#include "tests/support/recorder.h"

using testing_support::Journal;

namespace {

constexpr double kFrame = 1.0 / 60;

// Notes each step it overrides; the tests below pick which ones.
class Noting : public engine::Behaviour {
 public:
  std::shared_ptr<Journal> journal;
  std::string label;
  void note(const char* what) { journal->push_back(label + "." + what); }
};

class UpdateOnly : public Noting {
 public:
  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect() {
    static const engine::TypeInfo info = engine::TypeBuilder<UpdateOnly>("UpdateOnly").build();
    return info;
  }
  void update() override { note("update"); }
};

class LateOnly : public Noting {
 public:
  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect() {
    static const engine::TypeInfo info = engine::TypeBuilder<LateOnly>("LateOnly").build();
    return info;
  }
  void lateUpdate() override { note("lateUpdate"); }
};

class NoSteps : public Noting {
 public:
  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect() {
    static const engine::TypeInfo info = engine::TypeBuilder<NoSteps>("NoSteps").build();
    return info;
  }
};

// Overrides steps but reuses its base's table, which says it has none.
class StepsOnBorrowedTable : public NoSteps {
 public:
  void fixedUpdate() override { note("fixedUpdate"); }
  void update() override { note("update"); }
};

// Takes its step from an intermediate class and has its own table.
class InheritsLate : public LateOnly {
 public:
  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect() {
    static const engine::TypeInfo info =
        engine::TypeBuilder<InheritsLate>("InheritsLate", &LateOnly::reflect()).build();
    return info;
  }
};

// Overrides a step privately, where the table cannot name it.
class PrivateUpdate : public Noting {
 public:
  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect() {
    static const engine::TypeInfo info = engine::TypeBuilder<PrivateUpdate>("PrivateUpdate").build();
    return info;
  }

 private:
  void update() override { note("update"); }
};

template <class T>
void add(engine::GameObject* o, const std::string& label, const std::shared_ptr<Journal>& journal) {
  auto b = std::make_shared<T>();
  b->label = label;
  b->journal = journal;
  o->addComponent(b);
}

TEST(StepLists, EachStepReachesItsOverridersInTreeOrder) {
  engine::Engine e;
  e.log().setEcho(false);
  testing_support::CodeScenes scenes(e);
  auto journal = std::make_shared<Journal>();
  scenes.add(0, "A", [&](engine::Engine& en) {
    auto* root = en.createObject("Root");
    add<UpdateOnly>(root, "u", journal);
    add<NoSteps>(root, "none", journal);
    auto* child = en.createObject("Child", root);
    add<LateOnly>(child, "l", journal);
    add<StepsOnBorrowedTable>(child, "borrowed", journal);
    add<InheritsLate>(en.createObject("Grandchild", child), "inherits", journal);
    add<PrivateUpdate>(en.createObject("Second"), "private", journal);
  });
  ASSERT_TRUE(e.loadSceneNow("A"));
  e.step({}, 1.0 / 50);  // one physics step
  EXPECT_EQ(*journal, (Journal{"borrowed.fixedUpdate", "u.update", "borrowed.update", "private.update",
                               "l.lateUpdate", "inherits.lateUpdate"}));
}

// Adds, hides and removes behaviours of other step sets from its own every-frame step.
class Editor : public Noting {
 public:
  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect() {
    static const engine::TypeInfo info = engine::TypeBuilder<Editor>("Editor").build();
    return info;
  }
  void update() override {
    note("update");
    if (++frames != 1) return;
    add<LateOnly>(engine().createObject("Made", &gameObject()), "made", journal);
    engine().findByPath("Root/Hidden")->setActive(false);
    engine().destroy(engine().findByPath("Root/Doomed"));
  }
  int frames = 0;
};

TEST(StepLists, EditsDuringAWalkShowFromTheNextWalk) {
  engine::Engine e;
  e.log().setEcho(false);
  testing_support::CodeScenes scenes(e);
  auto journal = std::make_shared<Journal>();
  scenes.add(0, "A", [&](engine::Engine& en) {
    auto* root = en.createObject("Root");
    add<Editor>(root, "editor", journal);
    add<LateOnly>(en.createObject("Hidden", root), "hidden", journal);
    add<LateOnly>(en.createObject("Doomed", root), "doomed", journal);
  });
  ASSERT_TRUE(e.loadSceneNow("A"));
  e.step({}, kFrame);
  // The new one is not started yet; the doomed one still steps this frame.
  EXPECT_EQ(*journal, (Journal{"editor.update", "doomed.lateUpdate"}));
  journal->clear();
  e.step({}, kFrame);
  EXPECT_EQ(*journal, (Journal{"editor.update", "made.lateUpdate"}));
  journal->clear();
  e.findByPath("Root/Hidden")->setActive(true);
  e.step({}, kFrame);
  EXPECT_EQ(*journal, (Journal{"editor.update", "hidden.lateUpdate", "made.lateUpdate"}));
}

// On the frame asked for, shows or hides another object from its own update.
class Toggler : public Noting {
 public:
  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect() {
    static const engine::TypeInfo info = engine::TypeBuilder<Toggler>("Toggler").build();
    return info;
  }
  void update() override {
    note("update");
    if (++frames == onFrame) engine().findByPath(path)->setActive(show);
  }
  std::string path;
  bool show = true;
  int onFrame = 0;
  int frames = 0;
};

// The walks pass over hidden objects without looking at each; an object shown or hidden by an
// earlier step of the same walk is still seen as it is when its turn comes.
TEST(StepLists, ShowingOrHidingDuringAWalkCountsForTheRestOfIt) {
  engine::Engine e;
  e.log().setEcho(false);
  testing_support::CodeScenes scenes(e);
  auto journal = std::make_shared<Journal>();
  Toggler* shower = nullptr;
  Toggler* hider = nullptr;
  scenes.add(0, "A", [&](engine::Engine& en) {
    auto* root = en.createObject("Root");
    auto s = std::make_shared<Toggler>();
    s->label = "shower";
    s->journal = journal;
    s->path = "Root/Box/Late";
    shower = s.get();
    root->addComponent(s);
    auto h = std::make_shared<Toggler>();
    h->label = "hider";
    h->journal = journal;
    h->path = "Root/Box/Early";
    h->show = false;
    hider = h.get();
    root->addComponent(h);
    auto* box = en.createObject("Box", root);
    add<UpdateOnly>(en.createObject("Early", box), "early", journal);
    add<UpdateOnly>(en.createObject("Between", box), "between", journal);
    add<UpdateOnly>(en.createObject("Late", box), "late", journal);
  });
  ASSERT_TRUE(e.loadSceneNow("A"));
  e.step({}, kFrame);  // every one started
  e.findByPath("Root/Box/Late")->setActive(false);
  e.step({}, kFrame);
  journal->clear();
  shower->onFrame = shower->frames + 1;
  hider->onFrame = hider->frames + 1;
  e.step({}, kFrame);
  EXPECT_EQ(*journal, (Journal{"shower.update", "hider.update", "between.update", "late.update"}));
  journal->clear();
  e.step({}, kFrame);
  EXPECT_EQ(*journal, (Journal{"shower.update", "hider.update", "between.update", "late.update"}));
  journal->clear();
  e.findByPath("Root/Box")->setActive(false);
  e.step({}, kFrame);
  EXPECT_EQ(*journal, (Journal{"shower.update", "hider.update"}));
  journal->clear();
  e.findByPath("Root/Box")->setActive(true);
  e.findByPath("Root/Box/Early")->setActive(true);
  e.step({}, kFrame);
  EXPECT_EQ(*journal,
            (Journal{"shower.update", "hider.update", "early.update", "between.update", "late.update"}));
}

}  // namespace

namespace {

// Turns another behaviour off from its own update, in the way asked for.
class Switcher : public Noting {
 public:
  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect() {
    static const engine::TypeInfo info = engine::TypeBuilder<Switcher>("Switcher").build();
    return info;
  }
  void update() override {
    note("update");
    if (act) std::exchange(act, nullptr)();
  }
  std::function<void()> act;
};

// Steps every walk it can be in.
class EverySteps : public Noting {
 public:
  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect() {
    static const engine::TypeInfo info = engine::TypeBuilder<EverySteps>("EverySteps").build();
    return info;
  }
  void fixedUpdate() override { note("fixedUpdate"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("lateUpdate"); }
};

// Root/Switcher, Root/Box/Target and After, every one started, one physics step a frame.
struct SwitchScene {
  engine::Engine e;
  testing_support::CodeScenes scenes{e};
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  Switcher* switcher = nullptr;
  EverySteps* target = nullptr;
  SwitchScene() {
    e.log().setEcho(false);
    scenes.add(0, "A", [this](engine::Engine& en) {
      auto* root = en.createObject("Root");
      auto s = std::make_shared<Switcher>();
      s->label = "switcher";
      s->journal = journal;
      switcher = s.get();
      root->addComponent(s);
      auto* box = en.createObject("Box", root);
      auto t = std::make_shared<EverySteps>();
      t->label = "target";
      t->journal = journal;
      target = t.get();
      en.createObject("Target", box)->addComponent(t);
      add<UpdateOnly>(en.createObject("After"), "after", journal);
    });
    EXPECT_TRUE(e.loadSceneNow("A"));
    e.step({}, 1.0 / 50);  // every one started
    journal->clear();
  }
};

// A behaviour turned off by an earlier one in the same walk gets no step from then on, whichever
// way it was turned off; the walk goes on to the ones after it.
TEST(StepLists, ABehaviourTurnedOffMidWalkMissesTheRestOfTheFrame) {
  struct Case {
    const char* what;
    std::function<void(engine::Engine&, EverySteps&)> turnOff;
  };
  const Case cases[] = {
      {"disabled", [](engine::Engine&, EverySteps& b) { b.setEnabled(false); }},
      {"its object hidden", [](engine::Engine&, EverySteps& b) { b.gameObject().setActive(false); }},
      {"its parent hidden",
       [](engine::Engine& e, EverySteps&) { e.findByPath("Root/Box")->setActive(false); }},
      {"destroyed (it goes at the end of the frame)",
       [](engine::Engine& e, EverySteps& b) { e.destroy(&b); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SwitchScene scene;
    auto& e = scene.e;
    auto& journal = scene.journal;
    EverySteps* target = scene.target;
    scene.switcher->act = [&e, target, &c] { c.turnOff(e, *target); };
    e.step({}, 1.0 / 50);
    const bool destroyed = std::string(c.what).rfind("destroyed", 0) == 0;
    // A destroyed one still takes the steps of the frame it was destroyed in.
    const Journal want = destroyed ? Journal{"target.fixedUpdate", "switcher.update", "target.update",
                                             "after.update", "target.lateUpdate"}
                                   : Journal{"target.fixedUpdate", "switcher.update", "after.update"};
    EXPECT_EQ(*journal, want);
    journal->clear();
    e.step({}, 1.0 / 50);
    EXPECT_EQ(*journal, (Journal{"switcher.update", "after.update"}));
  }
}

// The walks keep what they call from frame to frame: a behaviour turned off between frames is
// left out from the next walk, and one turned back on (here by an earlier step of the same walk)
// steps from its next turn.
TEST(StepLists, ABehaviourTurnedOffThenOnStepsFromItsNextTurn) {
  SwitchScene scene;
  auto& e = scene.e;
  auto& journal = scene.journal;
  scene.target->setEnabled(false);
  e.step({}, 1.0 / 50);
  EXPECT_EQ(*journal, (Journal{"switcher.update", "after.update"}));
  journal->clear();
  scene.switcher->act = [&scene] { scene.target->setEnabled(true); };
  e.step({}, 1.0 / 50);
  EXPECT_EQ(*journal, (Journal{"switcher.update", "target.update", "after.update", "target.lateUpdate"}));
  journal->clear();
  e.step({}, 1.0 / 50);
  EXPECT_EQ(*journal, (Journal{"target.fixedUpdate", "switcher.update", "target.update", "after.update",
                               "target.lateUpdate"}));
}

}  // namespace

namespace {

// The same holds when the one showing it is the last shown entry of the walk.
TEST(StepLists, AnObjectShownByTheLastStepOfAWalkStepsInThatWalk) {
  engine::Engine e;
  e.log().setEcho(false);
  testing_support::CodeScenes scenes(e);
  auto journal = std::make_shared<Journal>();
  Toggler* shower = nullptr;
  scenes.add(0, "A", [&](engine::Engine& en) {
    auto s = std::make_shared<Toggler>();
    s->label = "shower";
    s->journal = journal;
    s->path = "Late";
    shower = s.get();
    en.createObject("Root")->addComponent(s);
    add<UpdateOnly>(en.createObject("Late"), "late", journal);
  });
  ASSERT_TRUE(e.loadSceneNow("A"));
  e.step({}, kFrame);  // both started
  e.findByPath("Late")->setActive(false);
  e.step({}, kFrame);
  journal->clear();
  shower->onFrame = shower->frames + 1;
  e.step({}, kFrame);
  EXPECT_EQ(*journal, (Journal{"shower.update", "late.update"}));
}

}  // namespace
