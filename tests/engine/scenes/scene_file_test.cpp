#include "engine/scenes/scene_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "apps/sim/scene_tool.h"
#include "engine/audio/sound_bank.h"
#include "engine/core/engine.h"
#include "engine/core/event_list.h"
#include "engine/core/type_builder.h"
#include "engine/draw/font.h"
#include "engine/draw/sprite_catalogue.h"
#include "engine/draw/sprite_name.h"
#include "engine/draw/ui_image.h"
#include "engine/draw/ui_text.h"
#include "engine/scenes/prefab_library.h"

#if __has_include("game/register_types.h")
#include "game/content/sound_recipes.h"
#include "game/register_types.h"
// Defined only where the game's headers can be found. The shipped-assets test at the end depends
// on it, so the engine's tests still build without the game.
#define POCKET_HAS_GAME_TYPES 1
#endif

namespace engine {
namespace {

// A behaviour with one field of each kind scene files set, and methods to call by name.
class Probe : public Behaviour {
 public:
  int count = 0;
  float speed = 0;
  std::string label;
  SpriteName sprite;
  Ref<GameObject> target;
  // Written in JSON as an object's path, like target, but resolved to the Probe on that object; an
  // object without one is an error.
  Ref<class Probe> peer;
  std::vector<Ref<GameObject>> items;
  EventList onTap;

  const TypeInfo& typeInfo() const override { return reflect(); }
  static const TypeInfo& reflect() {
    // The order of the fields is visible: the message for an unknown field lists them as
    // registered here, and a test below compares that text in full.
    static const TypeInfo info = TypeBuilder<Probe>("Probe")
                                     .field("count", &Probe::count)
                                     .field("speed", &Probe::speed)
                                     .field("label", &Probe::label)
                                     .field("sprite", &Probe::sprite)
                                     .field("target", &Probe::target)
                                     .field("peer", &Probe::peer)
                                     .field("items", &Probe::items)
                                     .field("onTap", &Probe::onTap)
                                     .method("Ping", &Probe::Ping)
                                     .method("Add", &Probe::Add)
                                     .method("Say", &Probe::Say)
                                     .build();
    return info;
  }

  // What exists when awake runs: the whole scene, with this object's fields set.
  void awake() override {
    // Builds the line the tests search the log for, such as "awake First label=one
    // roots=First,Hidden,Last". The label shows that fields were set in time, the list of roots
    // that the rest of the scene was there.
    std::string seen;
    for (auto* r : engine().roots()) seen += (seen.empty() ? "" : ",") + r->name;
    engine().log().info("awake " + gameObject().path() + " label=" + label + " roots=" + seen);
  }
  // Lets a test see that a component disabled in the file is not enabled by the load.
  void onEnable() override { engine().log().info("onEnable " + gameObject().path()); }

  // Between them the three methods take no argument, a number and a string, the forms of "arg"
  // that the event list test uses.
  void Ping() { engine().log().info("Ping " + gameObject().path()); }
  void Add(int n) { count += n; }
  void Say(const std::string& s) { label = s; }
};

// A component with no fields. It stands for "some other type" where a reference wants a Probe, and
// gives the override tests something to switch off.
class Marker : public Behaviour {
 public:
  const TypeInfo& typeInfo() const override { return reflect(); }
  static const TypeInfo& reflect() {
    static const TypeInfo info = TypeBuilder<Marker>("Marker").build();
    return info;
  }
};

// A type filled in by hand with a name and a base and nothing else. The registry can find it by
// name, yet it cannot be created, which has to give a different message from an unknown type.
const TypeInfo& abstractType() {
  static const TypeInfo info = [] {
    TypeInfo t;
    t.name = "Abstract";
    t.base = &Behaviour::reflect();
    return t;
  }();
  return info;
}

// Prefabs shared by the tests.
const std::map<std::string, std::string> kPrefabs = {
    {"prefabs/button.json", R"({
      "name": "Button",
      "components": [{"type": "Probe", "fields": {"label": "base", "count": 1, "target": "./Icon"}}],
      "children": [
        {"name": "Icon", "position": [1, 1], "components": [{"type": "Probe", "fields": {"speed": 1}}, {"type": "Marker"}]},
        {"name": "Label"}
      ]})"},
    {"prefabs/tray.json", R"({
      "name": "Tray",
      "components": [{"type": "Probe", "fields": {"target": "./Slot/Icon"}}],
      "children": [
        {"prefab": "button", "name": "Slot",
         "overrides": {".": {"components": {"Probe": {"fields": {"target": "./Label"}}}}}}
      ]})"},
    {"prefabs/big_button.json", R"({"prefab": "button", "name": "BigButton", "scale": [2, 2]})"},
    {"prefabs/loop_a.json", R"({"name": "A", "children": [{"prefab": "loop_b"}]})"},
    {"prefabs/loop_b.json", R"({"name": "B", "children": [{"prefab": "loop_a"}]})"},
    {"prefabs/outside_ref.json",
     R"({"name": "Out", "components": [{"type": "Probe", "fields": {"target": "Canvas/X"}}]})"},
    {"prefabs/broken.json", "{\"name\": \"Broken\",\n \"children\": [}"},
};

// The library under test, wired to a real engine but reading from memory. Tests go through
// problems() to get the messages without building anything, or through load() to run the scene in
// the engine.
class SceneFileTest : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture for each test, so files starts as a fresh copy of the shared
  // prefabs and a test may add or change entries freely.
  SceneFileTest() : files(kPrefabs) {
    engine.log().setEcho(false);
    engine.registry().add(Probe::reflect());
    engine.registry().add(Marker::reflect());
    engine.registry().add(abstractType());
    // Stands in for the sprite catalogue: a name exists if it starts with "spr_", so "spr_a"
    // passes and "btn_play" does not.
    library.setSpriteCheck([](const std::string& name) { return name.rfind("spr_", 0) == 0; });
    engine.setSceneLoader(library.makeLoader());
  }

  // The problems of scenes/T.json holding text.
  std::vector<std::string> problems(const std::string& text) {
    // Clearing the cache is what makes the new text count; a plan kept from an earlier call would
    // otherwise answer for the old text under the same path.
    files["scenes/T.json"] = text;
    library.clearCache();
    return library.describeScene("T").errors;
  }

  // Loads text as scene "T" (build index 0) and returns whether it loaded.
  bool load(const std::string& text, const std::string& name = "T") {
    files["scenes/" + name + ".json"] = text;
    library.clearCache();
    // Adds a name on its first load only, with the number of entries so far as its index: the
    // first scene gets 0, the next 1. Loading the same name again reuses its entry.
    if (engine.buildList().byName(name) == nullptr) {
      engine.buildList().add(static_cast<int>(engine.buildList().entries().size()), name);
    }
    return engine.loadSceneNow(name);
  }

  // Finds a component that the test relies on. A function that returns a reference cannot use
  // ASSERT, so it throws instead; GoogleTest reports that as a failure of this test, and no null
  // pointer is followed.
  template <class T>
  T& component(const std::string& path) {
    GameObject* o = engine.findByPath(path);
    EXPECT_NE(o, nullptr) << path;
    if (o == nullptr) throw std::runtime_error("no object " + path);
    T* c = o->getComponent<T>();
    if (c == nullptr) throw std::runtime_error("no component on " + path);
    return *c;
  }

  // The order of these members matters: they are built from top to bottom, and library takes the
  // engine's registry in its initializer while its read function uses files and reads.
  Engine engine;
  std::map<std::string, std::string> files;
  int reads = 0;
  // Counts every request, also one for a path that does not exist, which is answered with nullopt.
  // The tests on caching compare this count.
  SceneLibrary library{[this](const std::string& path) -> std::optional<std::string> {
                         ++reads;
                         auto it = files.find(path);
                         if (it == files.end()) return std::nullopt;
                         return it->second;
                       },
                       engine.registry()};
};

// One faulty file. what names the case in a failure, and expected is the complete list of
// messages, so an extra message fails the test just as a lost one does.
struct BrokenCase {
  const char* what;
  const char* text;
  std::vector<std::string> expected;
};

TEST_F(SceneFileTest, EachKindOfMistakeGivesItsLine) {
  const std::vector<BrokenCase> cases = {
      {"JSON syntax, with line and column",
       "{\n  \"objects\": [\n    {\"name\": \"A\",, }\n  ]\n}",
       {"scenes/T.json: line 3, column 18: invalid JSON: syntax error while parsing object key - unexpected "
        "','; "
        "expected string literal"}},
      {"not a scene", "[]", {"scenes/T.json: /: expected {\"objects\": [...]}"}},
      {"unknown top-level key",
       R"({"objects": [], "object": []})",
       {"scenes/T.json: /object: unknown key \"object\"; expected objects"}},
      {"object without a name",
       R"({"objects": [{"tag": "x"}]})",
       {"scenes/T.json: /objects/0: expected a \"name\""}},
      {"name with a slash",
       R"({"objects": [{"name": "a/b"}]})",
       {"scenes/T.json: /objects/0/name: expected a name that is not empty or \".\" and holds no '/'"}},
      {"unknown object key",
       R"({"objects": [{"name": "A", "colour": 1}]})",
       {"scenes/T.json: /objects/0/colour: unknown key \"colour\"; expected one of name, tag, active, "
        "position, "
        "rotation, scale, survives, components, children"}},
      {"bad position",
       R"({"objects": [{"name": "A", "position": [1]}]})",
       {"scenes/T.json: /objects/0/position: expected [x, y] or [x, y, z]"}},
      {"bad active flag",
       R"({"objects": [{"name": "A", "active": "yes"}]})",
       {"scenes/T.json: /objects/0/active: expected true or false"}},
      {"unknown type",
       R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       {"scenes/T.json: /objects/0/components/0/type: unknown component type \"Nope\""}},
      {"type that cannot be created",
       R"({"objects": [{"name": "A", "components": [{"type": "Abstract"}]}]})",
       {"scenes/T.json: /objects/0/components/0/type: type \"Abstract\" cannot be created from a scene "
        "file"}},
      {"unknown field",
       R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"sped": 1}}]}]})",
       {"scenes/T.json: /objects/0/components/0/fields/sped: Probe has no field \"sped\"; expected one of "
        "count, "
        "speed, label, sprite, target, peer, items, onTap"}},
      {"wrong value type",
       R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"count": "three"}}]}]})",
       {"scenes/T.json: /objects/0/components/0/fields/count: expected a 32-bit integer"}},
      {"path that names no object",
       R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"target": "A/Nowhere"}}]}]})",
       {"scenes/T.json: /objects/0/components/0/fields/target: no object at path \"A/Nowhere\""}},
      {"reference to a component the object lacks",
       R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"peer": "B"}}]},
                       {"name": "B", "components": [{"type": "Marker"}]}]})",
       {"scenes/T.json: /objects/0/components/0/fields/peer: object \"B\" has no Probe"}},
      {"unknown sprite",
       R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"sprite": "btn_play"}}]}]})",
       {"scenes/T.json: /objects/0/components/0/fields/sprite: unknown sprite \"btn_play\""}},
      {"unknown method in an event list",
       R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields":
            {"onTap": [{"target": "A", "type": "Probe", "method": "Jump"}]}}]}]})",
       {"scenes/T.json: /objects/0/components/0/fields/onTap: call 0: Probe has no method \"Jump\""}},
      {"survives below the root",
       R"({"objects": [{"name": "A", "children": [{"name": "B", "survives": true}]}]})",
       {"scenes/T.json: /objects/0/children/0/survives: expected \"survives\" only on a root object"}},
      {"missing prefab",
       R"({"objects": [{"prefab": "ghost"}]})",
       {"scenes/T.json: /objects/0/prefab: no prefab \"ghost\" (expected prefabs/ghost.json)"}},
      {"prefab name that could leave the folder",
       R"({"objects": [{"prefab": "../build"}]})",
       {"scenes/T.json: /objects/0/prefab: expected a prefab name (letters, digits, '_' or '-')"}},
      {"prefab that includes itself",
       R"({"objects": [{"prefab": "loop_a"}]})",
       {"prefabs/loop_b.json: /children/0/prefab: prefab \"loop_a\" includes itself (loop_a -> loop_b -> "
        "loop_a)"}},
      {"broken prefab file",
       R"({"objects": [{"prefab": "broken"}, {"prefab": "broken", "name": "Again"}]})",
       {"prefabs/broken.json: line 2, column 15: invalid JSON: syntax error while parsing value - unexpected "
        "'}'; "
        "expected '[', '{', or a literal"}},
      {"override of a path not in the prefab",
       R"({"objects": [{"prefab": "button", "overrides": {"Nope": {}}}]})",
       {"scenes/T.json: /objects/0/overrides/Nope: no object \"Nope\" in prefab \"button\""}},
      {"override path holding the pointer's own marks",
       R"({"objects": [{"prefab": "button", "overrides": {"Icon/~x/": {}}}]})",
       {"scenes/T.json: /objects/0/overrides/Icon~1~0x~1: no object \"Icon/~x/\" in prefab \"button\""}},
      {"override of a component not on the object",
       R"({"objects": [{"prefab": "button", "overrides": {"Icon": {"components": {"Probe#1": {}}}}}]})",
       {"scenes/T.json: /objects/0/overrides/Icon/components/Probe#1: no component \"Probe#1\" on \"Icon\""}},
      {"override with a wrong value",
       R"({"objects": [{"prefab": "button", "overrides": {"Icon": {"components": {"Probe": {"fields": {"speed": "x"}}}}}}]})",
       {"scenes/T.json: /objects/0/overrides/Icon/components/Probe/fields/speed: expected a number"}},
      {"prefab path checked where it is placed",
       R"({"objects": [{"prefab": "outside_ref"}]})",
       {"prefabs/outside_ref.json: /components/0/fields/target: no object at path \"Canvas/X\" (in the "
        "prefab "
        "instance at scenes/T.json: /objects/0)"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(problems(c.text), c.expected) << c.what;
  }
}

TEST_F(SceneFileTest, AllProblemsOfAFileAreListedAndNothingIsBuilt) {
  const std::string text = R"({"objects": [
    {"name": "A", "position": "here", "components": [{"type": "Nope"}, {"type": "Probe", "fields": {"count": 1.5}}]},
    {"name": "B", "components": [{"type": "Probe", "fields": {"target": "C"}}]}]})";
  // The four are the position that is not a list, the type Nope, the count 1.5 that is not an
  // integer, and the target C that no object has. Checking goes on after the first mistake.
  EXPECT_EQ(problems(text).size(), 4u);

  std::vector<std::string> shown;
  // Puts the scene's name in front of the messages, which is why five lines are expected further
  // down for four problems.
  engine.setSceneErrorHandler([&](const std::string& scene, const std::vector<std::string>& lines) {
    shown = lines;
    shown.insert(shown.begin(), scene);
  });
  // Loads a valid scene first, so that there is something to keep: a failed load must leave the
  // active scene and its objects as they were.
  ASSERT_TRUE(load(R"({"objects": [{"name": "Before"}]})", "Good"));
  EXPECT_FALSE(load(text));
  EXPECT_EQ(engine.activeScene().name, "Good");
  EXPECT_NE(engine.findByPath("Before"), nullptr);
  // B's only mistake is in its target, yet it must not appear either, because a file with problems
  // builds no objects at all.
  EXPECT_EQ(engine.findByPath("B"), nullptr);
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0], "T");
  EXPECT_TRUE(engine.log().contains("scenes/T.json: /objects/0/position: expected [x, y] or [x, y, z]"));
}

TEST_F(SceneFileTest, BuildsTheTreeWithFieldsAndReferencesByPath) {
  ASSERT_TRUE(load(R"({"objects": [
    {"name": "Canvas", "tag": "UI", "position": [10, 20], "rotation": 90, "scale": [2, 3],
     "components": [{"type": "Probe", "fields": {"count": 7, "speed": 1.5, "label": "hi", "sprite": "spr_a",
                     "target": "Canvas/Panel/Yes", "peer": "Other", "items": ["Other", "Canvas/Panel", null]}}],
     "children": [{"name": "Panel", "active": false, "children": [{"name": "Yes", "position": [1, 2, 3]}]}]},
    {"name": "Other", "components": [{"type": "Probe", "enabled": false}, {"type": "Marker"}]}]})"));
  GameObject* canvas = engine.findByPath("Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->tag, "UI");
  // Two numbers are enough for a position or a scale. The third is then 0 for the position and 1
  // for the scale, so a flat scale does not squash z.
  EXPECT_EQ(canvas->localPosition, (Vec3{10, 20, 0}));
  EXPECT_EQ(canvas->localRotation, 90);
  EXPECT_EQ(canvas->localScale, (Vec3{2, 3, 1}));
  EXPECT_EQ(engine.findByPath("Canvas/Panel/Yes")->localPosition, (Vec3{1, 2, 3}));
  EXPECT_FALSE(engine.findByPath("Canvas/Panel")->activeSelf());
  // Yes is not switched off itself; it is hidden because its parent Panel is inactive.
  EXPECT_FALSE(engine.findByPath("Canvas/Panel/Yes")->activeInHierarchy());

  Probe& p = component<Probe>("Canvas");
  EXPECT_EQ(p.count, 7);
  EXPECT_FLOAT_EQ(p.speed, 1.5f);
  EXPECT_EQ(p.label, "hi");
  EXPECT_EQ(p.sprite, "spr_a");
  EXPECT_EQ(p.target.get(), engine.findByPath("Canvas/Panel/Yes"));
  EXPECT_EQ(p.peer.get(), &component<Probe>("Other"));
  ASSERT_EQ(p.items.size(), 3u);
  EXPECT_EQ(p.items[0].get(), engine.findByPath("Other"));
  EXPECT_EQ(p.items[1].get(), engine.findByPath("Canvas/Panel"));
  // A null in a list of references keeps its place as an empty reference, so the list still has
  // three entries.
  EXPECT_TRUE(p.items[2].isNone());
  EXPECT_FALSE(component<Probe>("Other").enabled());
  // A component with "enabled": false is created and can be referenced, as peer shows above, but
  // its onEnable does not run.
  EXPECT_FALSE(engine.log().contains("onEnable Other"));
}

TEST_F(SceneFileTest, WholeSceneExistsBeforeTheFirstAwakeAndHiddenObjectsWait) {
  ASSERT_TRUE(load(R"({"objects": [
    {"name": "First", "components": [{"type": "Probe", "fields": {"label": "one"}}]},
    {"name": "Hidden", "active": false, "components": [{"type": "Probe"}]},
    {"name": "Last"}]})"));
  // First stands at the top of the file and still sees Last, so all roots are created before any
  // awake runs. Even the hidden root is counted.
  EXPECT_TRUE(engine.log().contains("awake First label=one roots=First,Hidden,Last"));
  EXPECT_FALSE(engine.log().contains("awake Hidden"));
  // Showing the object is what brings its awake, without another load or a frame in between.
  engine.findByPath("Hidden")->setActive(true);
  EXPECT_TRUE(engine.log().contains("awake Hidden"));
}

TEST_F(SceneFileTest, SurvivingRootsOutliveTheNextLoad) {
  ASSERT_TRUE(load(R"({"objects": [{"name": "Keeper", "survives": true, "components": [{"type": "Probe"}]},
                                   {"name": "Local"}]})",
                   "One"));
  EXPECT_TRUE(engine.findByPath("Keeper")->survivesSceneLoad());
  // The second scene has another name, so this is a real change of scene: Local goes with the old
  // one and Keeper stays. The count below makes sure that Keeper is not woken a second time.
  ASSERT_TRUE(load(R"({"objects": [{"name": "Next"}]})", "Two"));
  EXPECT_NE(engine.findByPath("Keeper"), nullptr);
  EXPECT_EQ(engine.findByPath("Local"), nullptr);
  EXPECT_NE(engine.findByPath("Next"), nullptr);
  EXPECT_EQ(engine.log().count("awake Keeper"), 1u);
}

TEST_F(SceneFileTest, EventListCallsMethodsByName) {
  ASSERT_TRUE(load(R"({"objects": [
    {"name": "Button", "components": [{"type": "Probe", "fields": {"onTap": [
      {"target": "Board", "type": "Probe", "method": "Add", "arg": 5},
      {"target": "Board", "type": "Probe", "method": "Say", "arg": "tapped"},
      {"target": "Button", "type": "Probe", "method": "Ping"}]}}]},
    {"name": "Board", "components": [{"type": "Probe"}]}]})"));
  // Invoked twice, so the calls must repeat: Add with 5 gives 10, Ping logs two lines, and Say
  // leaves the same label both times. The calls on Board show that the target need not be the
  // object that holds the list.
  component<Probe>("Button").onTap.invoke(engine);
  component<Probe>("Button").onTap.invoke(engine);
  EXPECT_EQ(component<Probe>("Board").count, 10);
  EXPECT_EQ(component<Probe>("Board").label, "tapped");
  EXPECT_EQ(engine.log().count("Ping Button"), 2u);
}

TEST_F(SceneFileTest, PrefabInstancesTakeOverridesAndPointAtTheirOwnParts) {
  // Overrides are keyed by the path inside the prefab, with "." for its root, and then by
  // component type. What is not named keeps the prefab's value. An instance may also add children
  // of its own, here Badge, beside those of the prefab.
  ASSERT_TRUE(load(R"({"objects": [{"name": "Canvas", "children": [
    {"prefab": "button", "name": "Play", "position": [5, 0],
     "overrides": {"Icon": {"position": [3, 4], "components": {"Probe": {"fields": {"speed": 9}}, "Marker": {"enabled": false}}},
                   ".": {"components": {"Probe": {"fields": {"label": "play"}}}}},
     "children": [{"name": "Badge"}]},
    {"prefab": "button", "name": "Quit"}]}]})"));
  Probe& play = component<Probe>("Canvas/Play");
  EXPECT_EQ(play.label, "play");
  EXPECT_EQ(play.count, 1);  // not overridden: the prefab's value
  EXPECT_EQ(play.target.get(), engine.findByPath("Canvas/Play/Icon"));
  EXPECT_EQ(engine.findByPath("Canvas/Play")->localPosition, (Vec3{5, 0, 0}));
  EXPECT_EQ(engine.findByPath("Canvas/Play/Icon")->localPosition, (Vec3{3, 4, 0}));
  EXPECT_FLOAT_EQ(component<Probe>("Canvas/Play/Icon").speed, 9);
  EXPECT_FALSE(component<Marker>("Canvas/Play/Icon").enabled());
  EXPECT_NE(engine.findByPath("Canvas/Play/Badge"), nullptr);

  // The second instance has no overrides. It shows that Play's changes stayed in Play: label, icon
  // position, speed and the enabled Marker are all as the prefab gives them.
  Probe& quit = component<Probe>("Canvas/Quit");
  EXPECT_EQ(quit.label, "base");
  EXPECT_EQ(quit.target.get(), engine.findByPath("Canvas/Quit/Icon"));
  EXPECT_EQ(engine.findByPath("Canvas/Quit/Icon")->localPosition, (Vec3{1, 1, 0}));
  EXPECT_FLOAT_EQ(component<Probe>("Canvas/Quit/Icon").speed, 1);
  EXPECT_TRUE(component<Marker>("Canvas/Quit/Icon").enabled());

  // A copy made at run time points at its own parts too.
  GameObject* copy = engine.instantiate(*engine.findByPath("Canvas/Quit"), engine.findByPath("Canvas"));
  ASSERT_NE(copy, nullptr);
  // Looked up from the copy itself, because the path Canvas/Quit/Icon already names the part of
  // the object it was copied from.
  EXPECT_EQ(copy->getComponent<Probe>()->target.get(), copy->find("Icon"));
}

TEST_F(SceneFileTest, DotPathsAreRelativeToTheEnclosingInstance) {
  // Covers a prefab inside a prefab, a prefab whose root is an instance of another, a plain object
  // in the scene, and an instance with overrides and an added child. In all of them "./" is used,
  // and what it starts from depends on where it is written.
  ASSERT_TRUE(load(R"({"objects": [{"prefab": "tray"}, {"prefab": "big_button"},
    {"name": "Ref", "components": [{"type": "Probe", "fields": {"target": "./Tray/Slot"}}]},
    {"prefab": "button", "name": "Third",
     "overrides": {".": {"components": {"Probe": {"fields": {"target": "./Label", "items": ["./Extra", "Ref"]}}}}},
     "children": [{"name": "Extra", "components": [{"type": "Probe", "fields": {"target": "./Icon"}}]}]}]})"));
  // tray.json's "./Slot/Icon" is inside the tray; in its override of Slot, "./Label" is inside Slot.
  EXPECT_EQ(component<Probe>("Tray").target.get(), engine.findByPath("Tray/Slot/Icon"));
  EXPECT_EQ(component<Probe>("Tray/Slot").target.get(), engine.findByPath("Tray/Slot/Label"));
  // A variant: a prefab whose root is an instance of another.
  EXPECT_EQ(engine.findByPath("BigButton")->localScale, (Vec3{2, 2, 1}));
  EXPECT_EQ(component<Probe>("BigButton").target.get(), engine.findByPath("BigButton/Icon"));
  // Elsewhere in a scene file "./" is the scene root; in an instance's overrides and children,
  // the instance's root.
  EXPECT_EQ(component<Probe>("Ref").target.get(), engine.findByPath("Tray/Slot"));
  Probe& third = component<Probe>("Third");
  EXPECT_EQ(third.target.get(), engine.findByPath("Third/Label"));
  ASSERT_EQ(third.items.size(), 2u);
  // "./Extra" names a child that the scene file added to the instance, so added children must
  // exist before the override's paths are resolved. "Ref" has no dot and is looked up from the
  // roots of the scene.
  EXPECT_EQ(third.items[0].get(), engine.findByPath("Third/Extra"));
  EXPECT_EQ(third.items[1].get(), engine.findByPath("Ref"));
  EXPECT_EQ(component<Probe>("Third/Extra").target.get(), engine.findByPath("Third/Icon"));
}

TEST_F(SceneFileTest, PrefabsSpawnedAtRunTime) {
  ASSERT_TRUE(load(R"({"objects": [{"name": "Holder"}]})"));
  GameObject* holder = engine.findByPath("Holder");
  GameObject* spawned = library.instantiatePrefab(
      engine, "button", holder,
      {{"name", "Spawned"},
       {"overrides",
        {{".", {{"components", {{"Probe", {{"fields", {{"label", "live"}, {"items", {"Holder"}}}}}}}}}}}}});
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->parent(), holder);
  EXPECT_EQ(spawned->path(), "Holder/Spawned");
  Probe& p = *spawned->getComponent<Probe>();
  EXPECT_EQ(p.target.get(), spawned->find("Icon"));
  ASSERT_EQ(p.items.size(), 1u);
  EXPECT_EQ(p.items[0].get(), holder);
  EXPECT_TRUE(engine.log().contains("awake Holder/Spawned label=live"));  // fields set before awake

  GameObject* root = library.instantiatePrefab(engine, "button", nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(engine.findByPath("Button"), root);
  EXPECT_TRUE(root->activeInHierarchy());

  const size_t before = engine.log().lines().size();
  EXPECT_EQ(library.instantiatePrefab(engine, "outside_ref", nullptr), nullptr);
  EXPECT_TRUE(engine.log().contains("Prefab 'outside_ref' was not spawned: 1 problem(s)", before));
  EXPECT_TRUE(engine.log().contains(
      "prefabs/outside_ref.json: /components/0/fields/target: no object at path \"Canvas/X\"", before));
  EXPECT_EQ(library.instantiatePrefab(engine, "loop_a", nullptr), nullptr);
}

TEST_F(SceneFileTest, PrefabsCheckedOnTheirOwn) {
  EXPECT_TRUE(library.describePrefab("outside_ref").ok());  // checked where it is placed
  EXPECT_TRUE(library.describePrefab("tray").ok());
  EXPECT_EQ(library.describePrefab("loop_a").errors,
            std::vector<std::string>{"prefabs/loop_b.json: /children/0/prefab: prefab \"loop_a\" includes "
                                     "itself (loop_a -> loop_b -> loop_a)"});
  files["prefabs/self.json"] = R"({"name": "S", "children": [{"prefab": "self"}]})";
  EXPECT_EQ(library.describePrefab("self").errors,
            std::vector<std::string>{
                "prefabs/self.json: /children/0/prefab: prefab \"self\" includes itself (self -> self)"});
}

TEST_F(SceneFileTest, EachFileIsReadOnce) {
  // The scene places the same prefab twice, so reading it per instance would give three reads
  // instead of two.
  const std::string text = R"({"objects": [{"prefab": "button"}, {"prefab": "button", "name": "B2"}]})";
  ASSERT_TRUE(load(text));
  const int afterFirst = reads;
  EXPECT_EQ(afterFirst, 2);  // the scene and button.json
  // Loads again without going through load(), which would clear the cache and hide whether the
  // plan was kept.
  ASSERT_TRUE(engine.loadSceneNow("T"));
  EXPECT_EQ(reads, afterFirst);
}

// A planned scene keeps every value its file and its prefabs gave (the scene file's own are
// taken from it as it is let go), so each later load builds the same objects afresh.
TEST_F(SceneFileTest, ASceneLoadedAgainGetsEveryValueAgain) {
  const std::string text = R"({"objects": [
    {"name": "Root", "components": [{"type": "Probe", "fields": {
       "label": "from the scene", "count": 3, "speed": 1.5, "sprite": "spr_a",
       "target": "Root/Slot/Icon", "items": ["Root/Slot", "Root"],
       "onTap": [{"target": "Root", "type": "Probe", "method": "Add", "arg": 2}]}}],
     "children": [{"prefab": "button", "name": "Slot",
                   "overrides": {"Icon": {"components": {"Probe": {"fields": {"label": "overridden"}}}}}},
                  {"prefab": "button", "name": "Slot2"}]}]})";
  ASSERT_TRUE(load(text));
  for (int loadCount = 1; loadCount <= 3; ++loadCount) {
    if (loadCount > 1) {
      ASSERT_TRUE(engine.loadSceneNow("T"));
    }
    SCOPED_TRACE("load " + std::to_string(loadCount));
    auto& root = component<Probe>("Root");
    EXPECT_EQ(root.label, "from the scene");
    EXPECT_EQ(root.count, 3);
    EXPECT_FLOAT_EQ(root.speed, 1.5f);
    EXPECT_EQ(root.sprite.str(), "spr_a");
    EXPECT_EQ(root.target.get(), engine.findByPath("Root/Slot/Icon"));
    ASSERT_EQ(root.items.size(), 2u);
    EXPECT_EQ(root.items[0].get(), engine.findByPath("Root/Slot"));
    root.onTap.invoke(engine);
    EXPECT_EQ(root.count, 5);
    EXPECT_EQ(component<Probe>("Root/Slot").label, "base");  // from the prefab
    EXPECT_EQ(component<Probe>("Root/Slot/Icon").label, "overridden");
    EXPECT_FLOAT_EQ(component<Probe>("Root/Slot/Icon").speed, 1);
    EXPECT_EQ(component<Probe>("Root/Slot2").label, "base");  // a prefab's values serve every instance
    EXPECT_FLOAT_EQ(component<Probe>("Root/Slot2/Icon").speed, 1);
  }
  EXPECT_EQ(reads, 2);  // the scene and button.json, once each
}

TEST_F(SceneFileTest, KeptPlansLetTheLeastRecentGoAndReadItAgain) {
  // With room for one plan, loading B pushes out A. The counts then follow: A and B make 2 reads,
  // B again adds none, A again makes 3, and B after that makes 4.
  library.setKeptPlans(1);
  ASSERT_TRUE(load(R"({"objects": [{"name": "InA"}]})", "A"));
  files["scenes/B.json"] = R"({"objects": [{"name": "InB"}]})";
  engine.buildList().add(1, "B");
  ASSERT_TRUE(engine.loadSceneNow("B"));
  EXPECT_EQ(reads, 2);
  ASSERT_TRUE(engine.loadSceneNow("B"));  // kept
  EXPECT_EQ(reads, 2);
  // A was let go: it is read again (as it is now) and built.
  files["scenes/A.json"] = R"({"objects": [{"name": "InA2"}]})";
  // Goes to the engine directly, without clearing the cache, so the new text can only come in
  // because A's plan was dropped.
  ASSERT_TRUE(engine.loadSceneNow("A"));
  EXPECT_EQ(reads, 3);
  EXPECT_NE(engine.findByPath("InA2"), nullptr);
  EXPECT_EQ(engine.findByPath("InB"), nullptr);
  // And checked again: a mistake made in the meantime is caught.
  files["scenes/B.json"] = R"({"objects": [{"name": "InB", "colour": 1}]})";
  // Loading A pushed out B in turn, so B is read and checked afresh. The load fails, but the read
  // still counts.
  EXPECT_FALSE(engine.loadSceneNow("B"));
  EXPECT_EQ(reads, 4);
}

TEST_F(SceneFileTest, BuildListReadsAndRejectsDuplicates) {
  struct Case {
    const char* text;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {R"({"scenes": [{"index": 0, "name": "Splash"}, {"index": 0, "name": "Menu"}]})",
       {"build.json: /scenes/1/index: duplicate build index 0 (also at /scenes/0)"}},
      {R"({"scenes": [{"index": 0, "name": "Splash"}, {"index": 1, "name": "Splash"}]})",
       {"build.json: /scenes/1/name: duplicate scene name \"Splash\" (also at /scenes/0)"}},
      {R"({"scenes": [{"index": -1, "name": "../x"}]})",
       {"build.json: /scenes/0/index: expected a build index from 0 to 9999",
        "build.json: /scenes/0/name: expected a scene name (letters, digits, '_' or '-')"}},
      {R"({"scenes": {}})",
       {"build.json: /: expected {\"scenes\": [{\"index\": 0, \"name\": \"Splash\"}, ...]}"}},
      {R"({"scenes": [{"index": 0, "name": "A", "file": "a.json"}]})",
       {"build.json: /scenes/0/file: unknown key \"file\"; expected index, name"}},
  };
  for (const auto& c : cases) {
    files["build.json"] = c.text;
    library.clearCache();
    BuildList list;
    EXPECT_EQ(library.readBuildList(list), c.expected) << c.text;
    EXPECT_TRUE(list.entries().empty()) << c.text;
  }
  files["build.json"] = R"({"scenes": [{"index": 1, "name": "Menu"}, {"index": 0, "name": "Splash"}]})";
  library.clearCache();
  BuildList list;
  EXPECT_TRUE(library.readBuildList(list).empty());
  ASSERT_NE(list.byIndex(0), nullptr);
  EXPECT_EQ(list.byIndex(0)->name, "Splash");
  EXPECT_EQ(list.byName("Menu")->index, 1);
}

TEST_F(SceneFileTest, MissingSceneFileIsAnErrorWhenLoaded) {
  engine.buildList().add(5, "GamePlayNose");
  std::vector<std::string> shown;
  engine.setSceneErrorHandler(
      [&](const std::string&, const std::vector<std::string>& lines) { shown = lines; });
  engine.setSceneLoader(library.makeLoader());
  EXPECT_FALSE(engine.loadSceneNow("GamePlayNose"));
  EXPECT_EQ(shown, std::vector<std::string>{"scenes/GamePlayNose.json: not found (build index 5)"});
}

// The scene tool over a folder on disk.
class SceneToolTest : public SceneFileTest {
 protected:
  SceneToolTest() {
    // mkdtemp replaces the six X's in place, so the pattern has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/scene_tool_test_XXXXXX";
    const char* made = ::mkdtemp(pattern);
    dir = made != nullptr ? made : "";
    std::filesystem::create_directories(dir + "/scenes");
    std::filesystem::create_directories(dir + "/prefabs");
    write("prefabs/button.json", kPrefabs.at("prefabs/button.json"));
    // Later is listed but its file is not written here, so the folder starts with exactly one
    // problem for the check test.
    write("build.json", R"({"scenes": [{"index": 0, "name": "Menu"}, {"index": 1, "name": "Later"}]})");
    write("scenes/Menu.json", R"({"objects": [{"name": "Canvas", "survives": true, "children": [
      {"prefab": "button", "name": "Play", "overrides": {"Icon": {"active": false}}}]}]})");
    // A pointer to the engine's own registry, so a type that a test registers later is known to
    // the tool as well.
    setup.registry = &engine.registry();
    setup.spriteExists = [](const std::string& name) { return name.rfind("spr_", 0) == 0; };
    setup.assetsDir = dir;
  }
  // Removes the folder with all that the test wrote. The error code keeps remove_all from
  // reporting failure by an exception, which must not leave a destructor.
  ~SceneToolTest() override {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
  // The stream lives only for this statement and is flushed as it closes, so the text is on disk
  // before the tool runs.
  void write(const std::string& rel, const std::string& text) { std::ofstream(dir + "/" + rel) << text; }
  int run(std::vector<std::string> args) {
    // Emptied on every run, so a test sees the output of its latest command alone.
    out.str("");
    err.str("");
    return sim::runScenesCommand(args, setup, out, err);
  }

  std::string dir;
  sim::SceneToolSetup setup;
  std::ostringstream out, err;
};

TEST_F(SceneToolTest, CheckListsProblemsAndFailsOnThem) {
  EXPECT_EQ(run({"check"}), 1);
  EXPECT_NE(out.str().find("scenes/Later.json: not found (build index 1)\n"), std::string::npos) << out.str();
  EXPECT_EQ(run({"check", "--allow-missing"}), 0) << out.str();
  EXPECT_NE(out.str().find("warning: scenes/Later.json: not found (build index 1)"), std::string::npos);

  write("scenes/Later.json",
        R"({"objects": [{"name": "X", "components": [{"type": "Probe", "fields": {"sprite": "nope"}}]}]})");
  write("prefabs/bad.json", R"({"name": "Bad", "components": [{"type": "Missing"}]})");
  EXPECT_EQ(run({"check", dir}), 1);
  EXPECT_NE(
      out.str().find("scenes/Later.json: /objects/0/components/0/fields/sprite: unknown sprite \"nope\"\n"),
      std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("prefabs/bad.json: /components/0/type: unknown component type \"Missing\"\n"),
            std::string::npos);
  EXPECT_NE(out.str().find("2 scene(s), 2 prefab(s), 2 problem(s)"), std::string::npos) << out.str();
}

// Whatever stands in a scene's or the build list's place, it is refused at once, by name.
TEST_F(SceneToolTest, AnAssetThatIsNotAPlainFileIsRefusedBeforeItIsRead) {
  const std::string later = dir + "/scenes/Later.json";
  struct Case {
    const char* name;
    std::function<void()> put;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"a folder", [&] { std::filesystem::create_directories(later + "/inside"); },
       "scenes/Later.json: is a folder, not a file"},
      // Opened for reading as it is, a pipe would wait forever for a writer.
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(later.c_str(), 0644), 0); },
       "scenes/Later.json: is not a plain file"},
      // Sparse: a gigabyte that takes no room, refused by its size, never read.
      {"a gigabyte",
       [&] { std::filesystem::resize_file((write("scenes/Later.json", ""), later), 1ull << 30); },
       "scenes/Later.json: is 1073741824 bytes, larger than 4 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(later);
    c.put();
    EXPECT_EQ(run({"check"}), 1);
    EXPECT_NE(out.str().find(c.line + "\n"), std::string::npos) << out.str();
  }
  std::filesystem::remove_all(later);
  std::filesystem::remove(dir + "/build.json");
  std::filesystem::create_directories(dir + "/build.json");
  EXPECT_EQ(run({"check"}), 1);
  EXPECT_NE(out.str().find("build.json: is a folder, not a file"), std::string::npos)
      << out.str() << err.str();
}

TEST_F(SceneToolTest, TreePrintsObjectsComponentsAndFields) {
  EXPECT_EQ(run({"tree", "Menu"}), 0) << out.str() << err.str();
  const std::string tree = out.str();
  EXPECT_NE(tree.find("Canvas  position=(0, 0, 0)  survives\n"), std::string::npos) << tree;
  EXPECT_NE(tree.find("  Play  position=(0, 0, 0)\n    + Probe\n        count = 1\n"), std::string::npos)
      << tree;
  EXPECT_NE(tree.find("        target = Canvas/Play/Icon\n"), std::string::npos) << tree;
  EXPECT_NE(tree.find("    Icon  position=(1, 1, 0)  hidden\n"), std::string::npos) << tree;
  EXPECT_EQ(run({"tree", "Nowhere"}), 1);
  EXPECT_EQ(out.str(), "scenes/Nowhere.json: not found\n");
  EXPECT_EQ(run({"bogus"}), 2);
}

TEST_F(SceneToolTest, CheckReportsTextsWiderOrTallerThanTheirBoxes) {
  Font font;
  std::string error;
  ASSERT_TRUE(font.loadFile(POCKET_FONT_FILE, error)) << error;
  engine.registry().add(Text::reflect());
  setup.font = &font;
  const float line = font.lineHeight() * 40;  // one line at size 40
  const float title = font.lineWidth("Choose your patient", 40);
  const float word = font.lineWidth("patient", 40);
  struct Case {
    const char* name;
    float w, h;
    bool wrap;
    const char* problem;  // empty: fits
  };
  for (const Case& c : {Case{"fits", title + 2, line + 2, false, ""},
                        Case{"narrow", title - 40, line + 2, false, " wide, its box"},
                        Case{"wraps into room", word + 2, 3 * line + 2, true, ""},
                        Case{"wraps out of its box", word + 2, 2 * line + 2, true, "needs 3 line(s)"},
                        Case{"flat", title + 2, line - 6, false, "needs 1 line(s)"},
                        Case{"word too wide", word - 10, 9 * line, true, "(a word is wider than the box)"}}) {
    SCOPED_TRACE(c.name);
    nlohmann::json text = {
        {"type", "Text"},
        {"fields",
         {{"text", "Choose your patient"}, {"fontSize", 40}, {"size", {c.w, c.h}}, {"wrap", c.wrap}}}};
    nlohmann::json scene = {
        {"objects", {{{"name", "Canvas"}, {"children", {{{"name", "Title"}, {"components", {text}}}}}}}}};
    write("scenes/Later.json", scene.dump());
    const int status = run({"check"});
    const std::string report = out.str();
    if (std::string(c.problem).empty()) {
      EXPECT_EQ(status, 0) << report;
      EXPECT_EQ(report.find("Choose your patient"), std::string::npos) << report;
    } else {
      EXPECT_EQ(status, 1) << report;
      EXPECT_NE(report.find("scenes/Later.json: /objects/0/children/0/components/0: text \"Choose your "
                            "patient\" at size 40 "),
                std::string::npos)
          << report;
      EXPECT_NE(report.find(c.problem), std::string::npos) << report;
    }
  }
}

TEST_F(SceneToolTest, CheckReportsTextsTooSmallToReadOnANarrowPhone) {
  Font font;
  std::string error;
  ASSERT_TRUE(font.loadFile(POCKET_FONT_FILE, error)) << error;
  engine.registry().add(Text::reflect());
  engine.registry().add(Image::reflect());
  setup.font = &font;
  // A sign whose label is a fifth of its drawn height; the sticker's is lettering of the picture.
  SpriteCatalogue sprites;
  std::vector<std::string> spriteErrors;
  ASSERT_TRUE(sprites.fromJson(R"({"sprites": {
    "spr_sign": {"size": [200, 100], "shapes": [], "labels": [{"text": "OPEN", "at": [0.5, 0.5], "size": 0.2}]},
    "spr_sticker": {"size": [200, 100], "shapes": [], "labels": [{"text": "OPEN", "at": [0.5, 0.5], "size": 0.2, "decor": true}]}}})",
                               spriteErrors))
      << ::testing::PrintToString(spriteErrors);
  setup.sprites = &sprites;
  struct Case {
    const char* name;
    nlohmann::json component;
    float scale;
    const char* problem;  // empty: legible
  };
  const auto text = [](float size) {
    return nlohmann::json{{"type", "Text"},
                          {"fields", {{"text", "OPEN"}, {"fontSize", size}, {"size", {300, 100}}}}};
  };
  const auto image = [](const char* sprite, float h) {
    return nlohmann::json{{"type", "Image"}, {"fields", {{"sprite", sprite}, {"size", {2 * h, h}}}}};
  };
  for (const Case& c :
       {Case{"24 units: 12 px", text(24), 1, ""},
        Case{"20 units", text(20), 1, "is drawn at size 20, 10 CSS px on a 360 px wide phone"},
        Case{"grown by its parent", text(20), 1.25f, ""},
        Case{"shrunk by its parent", text(40), 0.5f, "is drawn at size 20, 10 CSS px"},
        Case{"a label of a large sign", image("spr_sign", 120), 1, ""},
        Case{"a label of a small sign", image("spr_sign", 100), 1,
             "(sprite spr_sign): text \"OPEN\" is drawn at size 20"},
        Case{"lettering of a picture", image("spr_sticker", 50), 1, ""}}) {
    SCOPED_TRACE(c.name);
    nlohmann::json scene = {{"objects",
                             {{{"name", "Canvas"},
                               {"scale", {c.scale, c.scale, 1}},
                               {"children", {{{"name", "Sign"}, {"components", {c.component}}}}}}}}};
    write("scenes/Later.json", scene.dump());
    const int status = run({"check"});
    const std::string report = out.str();
    if (std::string(c.problem).empty()) {
      EXPECT_EQ(status, 0) << report;
    } else {
      EXPECT_EQ(status, 1) << report;
      EXPECT_NE(report.find("scenes/Later.json: /objects/0/children/0/components/0"), std::string::npos)
          << report;
      EXPECT_NE(report.find(c.problem), std::string::npos) << report;
    }
    // A scene the player never sees (not in the build list) is not held to it.
    std::filesystem::rename(dir + "/scenes/Later.json", dir + "/scenes/Fixture.json");
    EXPECT_EQ(run({"check", "--allow-missing"}), 0) << out.str();
    std::filesystem::remove(dir + "/scenes/Fixture.json");
  }
}

TEST(SpriteLabelCheck, ReportsLabelsWiderThanTheirRoom) {
  Font font;
  std::string error;
  ASSERT_TRUE(font.loadFile(POCKET_FONT_FILE, error)) << error;
  // A 400 x 100 sign: "HOSPITAL" at 40 units is about 225 wide.
  const float wide = font.lineWidth("HOSPITAL", 40);
  ASSERT_GT(wide, 205);
  ASSERT_LT(wide, 245);
  SpriteCatalogue sprites;
  std::vector<std::string> errors;
  ASSERT_TRUE(sprites.fromJson(R"({"sprites": {
    "roomy": {"size": [400, 100], "shapes": [], "labels": [{"text": "HOSPITAL", "at": [0.5, 0.5], "size": 0.4}]},
    "framed": {"size": [400, 100], "shapes": [], "labels": [{"text": "HOSPITAL", "at": [0.5, 0.5], "size": 0.4, "width": 0.5}]},
    "edge": {"size": [400, 100], "shapes": [], "labels": [{"text": "HOSPITAL", "at": [0.2, 0.5], "size": 0.4}]},
    "lefty": {"size": [400, 100], "shapes": [], "labels": [{"text": "HOSPITAL", "at": [0.2, 0.5], "size": 0.4, "align": "left"}]},
    "holder": {"size": [800, 100], "shapes": [{"sprite": "framed", "at": [0, 0, 0.5, 1]}]}}})",
                               errors))
      << ::testing::PrintToString(errors);
  const std::vector<std::string> found = sim::checkSpriteLabelsFit(sprites, font);
  const std::string w = formatFloat(std::ceil(wide));
  EXPECT_EQ(found, (std::vector<std::string>{
                       "sprites.json: /sprites/edge/labels/0: text \"HOSPITAL\" at size 40 is " + w +
                           " wide, its room 160",
                       "sprites.json: /sprites/framed/labels/0: text \"HOSPITAL\" at size 40 is " + w +
                           " wide, its room 200"}))
      << "a label drawn by another sprite is reported once, under its own sprite";
  std::vector<std::string> bad;
  SpriteCatalogue none;
  EXPECT_FALSE(none.fromJson(
      R"({"sprites": {"s": {"size": [10, 10], "shapes": [], "labels": [{"text": "a", "at": [0.5, 0.5], "size": 0.5, "width": 2}]}}})",
      bad));
  ASSERT_FALSE(bad.empty());
  EXPECT_NE(bad[0].find("/labels/0/width"), std::string::npos) << bad[0];
}

#ifdef POCKET_HAS_GAME_TYPES
TEST(ShippedAssets, EveryScenePrefabAndTheBuildListCheckOut) {
  TypeRegistry registry;
  game::registerAllTypes(registry);
  SpriteCatalogue sprites;
  std::vector<std::string> spriteErrors;
  sprites.load(std::string(POCKET_ASSETS_DIR) + "/sprites.json", spriteErrors);
  EXPECT_TRUE(spriteErrors.empty()) << ::testing::PrintToString(spriteErrors);
  SoundBank sounds(game::soundRecipes());
  sim::SceneToolSetup setup;
  setup.registry = &registry;
  setup.spriteExists = [&](const std::string& n) { return sprites.has(n); };
  setup.clipExists = [&](const std::string& n) { return sounds.hasClip(n); };
  Font font;  // every text fits its box in the shipped font
  std::string fontError;
  ASSERT_TRUE(font.loadFile(POCKET_FONT_FILE, fontError)) << fontError;
  setup.font = &font;
  setup.sprites = &sprites;
  const sim::AssetCheck check = sim::checkAssets(POCKET_ASSETS_DIR, setup, /*allowMissingScenes=*/true);
  EXPECT_TRUE(check.errors.empty()) << ::testing::PrintToString(check.errors);
}
#endif

}  // namespace
}  // namespace engine
