#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/ui_button.h"
#include "tests/support/recorder.h"

using testing_support::Journal;
using testing_support::Recorder;

namespace {

constexpr double kFrame = 1.0 / 60;

// Label and journal are set before the component is added, because adding it to a live object runs
// its awake at once, which already writes to the journal.
Recorder* addRecorder(engine::GameObject* o, const std::string& label, std::shared_ptr<Journal> journal) {
  auto r = std::make_shared<Recorder>();
  r->label = label;
  r->journal = std::move(journal);
  return static_cast<Recorder*>(o->addComponent(r));
}

// Keeps the entries that end in the given text and have something before it. With the dot
// included, ".update" does not match "r.fixedUpdate".
std::vector<std::string> only(const Journal& j, const std::string& what) {
  std::vector<std::string> out;
  for (const auto& s : j) {
    if (s.size() > what.size() && s.compare(s.size() - what.size(), what.size(), what) == 0) out.push_back(s);
  }
  return out;
}

TEST(Lifecycle, OrderIsAContract) {
  engine::Engine e;
  e.log().setEcho(false);
  testing_support::CodeScenes scenes(e);
  auto journal = std::make_shared<Journal>();
  scenes.add(0, "A", [&](engine::Engine& en) {
    // Nothing is created while the root is detached, so the hidden child can be switched off first
    // and no awake runs until the root is attached.
    auto root = en.makeDetachedObject("Root");
    auto* child = en.createObject("Child", root.get());
    auto* hidden = en.createObject("Hidden", root.get());
    hidden->setActive(false);
    addRecorder(root.get(), "root", journal);
    addRecorder(child, "child", journal);
    addRecorder(hidden, "hidden", journal);
    en.attachRoot(root);
  });
  ASSERT_TRUE(e.loadSceneNow("A"));
  // Created parent-first when shown; hidden objects are not created yet.
  EXPECT_EQ(*journal, (Journal{"root.awake", "root.onEnable", "child.awake", "child.onEnable"}));
  journal->clear();

  e.step({}, kFrame);
  // First run before the first frame step, once; every frame in tree order.
  EXPECT_EQ(*journal, (Journal{"root.start", "child.start", "root.update", "child.update"}));
  journal->clear();

  e.step({}, kFrame);
  // Filtered by suffix because this second frame also brings the elapsed time to 0.033 s, past the
  // 0.02 s step, and so adds fixedUpdate entries.
  EXPECT_EQ(only(*journal, ".start").size(), 0u);

  // Showing the hidden object creates it then; its first run comes before its first frame step.
  journal->clear();
  e.findByPath("Root/Hidden")->setActive(true);
  EXPECT_EQ(*journal, (Journal{"hidden.awake", "hidden.onEnable"}));
  journal->clear();
  e.step({}, kFrame);
  EXPECT_EQ(only(*journal, ".start"), (std::vector<std::string>{"hidden.start"}));
  // Root, child and the newly shown object: the hidden one now takes its turn with the rest.
  EXPECT_EQ(only(*journal, ".update").size(), 3u);

  // Hiding the root hides the subtree; showing it again does not create anything twice.
  journal->clear();
  e.findByPath("Root")->setActive(false);
  EXPECT_EQ(*journal, (Journal{"root.onDisable", "child.onDisable", "hidden.onDisable"}));
  journal->clear();
  e.findByPath("Root")->setActive(true);
  // Only onEnable comes back; a second awake here would mean the objects had been created again.
  EXPECT_EQ(*journal, (Journal{"root.onEnable", "child.onEnable", "hidden.onEnable"}));
}

TEST(Lifecycle, PhysicsStepIsFixedOnGameTime) {
  engine::Engine e;
  e.log().setEcho(false);
  testing_support::CodeScenes scenes(e);
  auto journal = std::make_shared<Journal>();
  scenes.add(0, "A", [&](engine::Engine& en) { addRecorder(en.createObject("R"), "r", journal); });
  ASSERT_TRUE(e.loadSceneNow("A"));
  for (int i = 0; i < 60; ++i) e.step({}, kFrame);
  // 60 frames of 1/60 s make 1 s, and 1 / 0.02 = 50 steps, although no single frame is as long as
  // a step.
  EXPECT_EQ(only(*journal, ".fixedUpdate").size(), 50u);  // 1 s of game time
  journal->clear();
  e.setTimeScale(0);
  for (int i = 0; i < 60; ++i) e.step({}, kFrame);
  EXPECT_EQ(only(*journal, ".fixedUpdate").size(), 0u);
  // Pausing game time stops the physics steps but not the every-frame step.
  EXPECT_EQ(only(*journal, ".update").size(), 60u);
}

// A behaviour that edits the tree from its every-frame step.
class Spawner : public engine::Behaviour {
 public:
  std::shared_ptr<Journal> journal;
  int frames = 0;
  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect() {
    static const engine::TypeInfo info = engine::TypeBuilder<Spawner>("Spawner").build();
    return info;
  }
  // Edits the tree on its first frame only; later frames just count, so the test can see the
  // settled state.
  void update() override {
    ++frames;
    if (frames == 1) {
      // Create, hide and destroy while the engine walks the tree.
      auto* made = engine().createObject("Made", &gameObject());
      auto r = std::make_shared<Recorder>();
      r->label = "made";
      r->journal = journal;
      // Runs made's awake and onEnable right here, in the middle of the parent's update, so its
      // label and journal are already filled in.
      made->addComponent(r);
      engine().findByPath("Root/Victim")->setActive(false);
      // Only marks the object: it still gets its update in this frame and is taken out when the
      // frame ends.
      engine().destroy(engine().findByPath("Root/Doomed"));
    }
  }
};

TEST(Lifecycle, EditsDuringAWalkTakeEffectSafely) {
  engine::Engine e;
  e.log().setEcho(false);
  testing_support::CodeScenes scenes(e);
  auto journal = std::make_shared<Journal>();
  scenes.add(0, "A", [&](engine::Engine& en) {
    auto root = en.makeDetachedObject("Root");
    auto* s = static_cast<Spawner*>(root->addComponent(std::make_shared<Spawner>()));
    s->journal = journal;
    addRecorder(en.createObject("Victim", root.get()), "victim", journal);
    addRecorder(en.createObject("Doomed", root.get()), "doomed", journal);
    en.attachRoot(root);
  });
  ASSERT_TRUE(e.loadSceneNow("A"));
  journal->clear();
  e.step({}, kFrame);
  // The hidden one missed its step; the doomed one ran this frame and is gone at its end;
  // the new one is created at once and runs from the next frame.
  EXPECT_EQ(*journal, (Journal{"victim.start", "doomed.start", "made.awake", "made.onEnable",
                               "victim.onDisable", "doomed.update", "doomed.onDisable", "doomed.onDestroy"}));
  EXPECT_EQ(e.findByPath("Root/Doomed"), nullptr);
  journal->clear();
  e.step({}, kFrame);
  std::erase(*journal, "made.fixedUpdate");
  EXPECT_EQ(*journal, (Journal{"made.start", "made.update"}));
}

TEST(Lifecycle, DisabledBehaviourGetsNoStepsButIsCreated) {
  engine::Engine e;
  e.log().setEcho(false);
  testing_support::CodeScenes scenes(e);
  auto journal = std::make_shared<Journal>();
  Recorder* r = nullptr;
  scenes.add(0, "A", [&](engine::Engine& en) {
    auto root = en.makeDetachedObject("Root");
    r = addRecorder(root.get(), "r", journal);
    // Disabled before the root is attached, so it never counts as enabled during loading and
    // onEnable must wait.
    r->setEnabled(false);
    en.attachRoot(root);
  });
  ASSERT_TRUE(e.loadSceneNow("A"));
  e.step({}, kFrame);
  // Awake depends on the object being shown, not on the behaviour being enabled; enable, start and
  // update are all held back.
  EXPECT_EQ(*journal, (Journal{"r.awake"}));
  r->setEnabled(true);
  e.step({}, kFrame);
  std::erase(*journal, "r.fixedUpdate");
  // Start was not lost while the behaviour was disabled: it runs once enabled, ahead of the first
  // update.
  EXPECT_EQ(*journal, (Journal{"r.awake", "r.onEnable", "r.start", "r.update"}));
}

TEST(Objects, FindCopyAndTransform) {
  engine::Engine e;
  e.log().setEcho(false);
  testing_support::CodeScenes scenes(e);
  auto journal = std::make_shared<Journal>();
  scenes.add(0, "A", [&](engine::Engine& en) {
    auto root = en.makeDetachedObject("Canvas");
    root->localPosition = {100, 0, 0};
    root->localScale = {2, 2, 1};
    auto* panel = en.createObject("Panel", root.get());
    // The tag differs from the object's name and no object is called Root, so the lookup by tag
    // can succeed only through the tag.
    panel->tag = "Root";
    panel->localPosition = {10, 5, 0};
    auto* button = en.createObject("Button", panel);
    auto* r = addRecorder(button, "button", journal);
    r->target = panel;  // a reference inside the copied subtree
    en.attachRoot(root);
  });
  ASSERT_TRUE(e.loadSceneNow("A"));
  auto* panel = e.findByPath("Canvas/Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(e.find("Button")->parent(), panel);
  EXPECT_EQ(e.findWithTag("Root"), panel);
  EXPECT_EQ(e.findByPath("Canvas")->child(0), panel);
  // An index past the last child gives null instead of failing.
  EXPECT_EQ(e.findByPath("Canvas")->child(5), nullptr);
  // World position is the parent's position plus the scaled local one: 100 + 2 * 10 = 120 and 0 +
  // 2 * 5 = 10.
  EXPECT_EQ(panel->position(), (engine::Vec3{120, 10, 0}));
  panel->setPosition({0, 0, 0});
  // Setting a world position works backwards through the parent: (0 - 100) / 2 = -50.
  EXPECT_EQ(panel->localPosition, (engine::Vec3{-50, 0, 0}));

  auto* copy = e.instantiate(*panel, e.findByPath("Canvas"));
  ASSERT_NE(copy, panel);
  auto* copiedRecorder = copy->find("Button")->getComponent<Recorder>();
  ASSERT_NE(copiedRecorder, nullptr);
  // The original's target was the panel itself, the root of what was copied, so the copy must
  // point at its own root and not back at the original.
  EXPECT_EQ(copiedRecorder->target.get(), copy) << "references inside a copy follow the copy";
  EXPECT_EQ(e.findByPath("Canvas")->childCount(), 2u);
  // One recorder in the original and one in the copy.
  EXPECT_EQ(e.findObjectsOfType<Recorder>().size(), 2u);

  e.destroy(copy);
  EXPECT_EQ(e.findObjectsOfType<Recorder>().size(), 2u) << "destroy takes effect at the end of the frame";
  e.step({}, kFrame);
  EXPECT_EQ(e.findObjectsOfType<Recorder>().size(), 1u);
}

// A key that hands itself to its panel: in a copy, both the call's target and its object
// argument are the copy's own parts; the calls of the object copied from stay as they were.
TEST(Objects, ACopiedEventListNamesTheCopiesOfItsObjects) {
  engine::Engine e;
  e.log().setEcho(false);
  testing_support::CodeScenes scenes(e);
  scenes.add(0, "A", [](engine::Engine& en) {
    auto* panel = en.createObject("Panel");
    auto* key = en.createObject("Key", panel);
    engine::BoundCall call;
    call.target = panel;
    call.type = "Keyboard";
    call.method = "Press";
    call.arg.kind = engine::ArgKind::Object;
    call.arg.object = key;
    key->addComponent<engine::Button>()->onClick.calls.push_back(call);
    auto* outside = en.createObject("Outside");
    call.arg.object = outside;  // an argument outside the copied subtree stays
    key->getComponent<engine::Button>()->onClick.calls.push_back(call);
  });
  ASSERT_TRUE(e.loadSceneNow("A"));
  engine::GameObject* panel = e.findByPath("Panel");
  engine::GameObject* copy = e.instantiate(*panel, nullptr);
  const auto& calls = copy->find("Key")->getComponent<engine::Button>()->onClick.calls;
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].target.get(), copy);
  EXPECT_EQ(calls[0].arg.object, copy->find("Key"));
  EXPECT_EQ(calls[1].arg.object, e.findByPath("Outside"));
  const auto& original = panel->find("Key")->getComponent<engine::Button>()->onClick.calls;
  EXPECT_EQ(original[0].arg.object, panel->find("Key"));
}

}  // namespace

namespace {

TEST(Objects, MovingUnderASurvivorTakesTheWholeSubtreeAlong) {
  engine::Engine e;
  e.log().setEcho(false);
  testing_support::CodeScenes scenes(e);
  scenes.add(0, "A", [](engine::Engine& en) {
    auto* keeper = en.createObject("Keeper");
    en.dontDestroyOnLoad(keeper);
    auto* moved = en.createObject("Moved");
    en.createObject("Child", moved);
  });
  // Empty, so anything found after the switch must have come over from the first scene.
  scenes.add(1, "B", [](engine::Engine&) {});
  ASSERT_TRUE(e.loadSceneNow("A"));
  // Moved was an ordinary object until now; being put under the keeper must mark its child as
  // surviving too, not just itself.
  e.findByPath("Moved")->setParent(e.findByPath("Keeper"));
  EXPECT_TRUE(e.findByPath("Keeper/Moved/Child")->survivesSceneLoad());
  e.loadScene("B");
  // The requested load has taken place by the end of this frame, unlike loadSceneNow, which needs
  // none.
  e.step({}, 1.0 / 60);
  EXPECT_NE(e.findByPath("Keeper/Moved/Child"), nullptr);
}

}  // namespace
