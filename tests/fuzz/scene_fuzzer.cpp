// Feeds arbitrary bytes to the scene loader. Lines "====" split the input into scenes/Fuzz.json,
// prefabs/dyn.json and the instance settings of two prefabs spawned at run time. Each input is
// parsed and checked; when the scene checks out it is built into a fresh engine, which runs two
// frames with the spawns between them. The game's behaviours are there as in the game. Any crash,
// leak or undefined behaviour is a failure.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event_list.h"
#include "engine/core/type_builder.h"
#include "engine/draw/sprite_name.h"
#include "engine/scenes/prefab_library.h"

#if __has_include("engine/engine_types.h")
#include "engine/engine_types.h"
#define POCKET_FUZZ_ENGINE_TYPES 1
#endif
#include "game/register_types.h"

namespace {

using namespace engine;

// A component whose fields cover the value kinds a scene file can set: numbers, text, a flag,
// vectors, a colour, a sprite name, references, lists and an event list. Its methods take no
// argument, an int, a float, a string or an object, so event lists read from the input can call
// each form. A member is reachable from JSON only through the table in reflect(), so a new one
// must be added there too.
class Probe : public Behaviour {
 public:
  int count = 0;
  float speed = 0;
  std::string label;
  bool flag = false;
  Vec2 size;
  Vec3 offset;
  Color tint;
  SpriteName sprite;
  Ref<GameObject> target;
  Ref<Probe> peer;
  std::vector<Ref<GameObject>> items;
  std::vector<int> numbers;
  EventList onUpdate;

  const TypeInfo& typeInfo() const override { return reflect(); }
  // Built on the first call and kept for the whole process, so every engine made for a later input
  // registers the same object that typeInfo() returns.
  static const TypeInfo& reflect() {
    static const TypeInfo info = TypeBuilder<Probe>("Probe")
                                     .field("count", &Probe::count)
                                     .field("speed", &Probe::speed)
                                     .field("label", &Probe::label)
                                     .field("flag", &Probe::flag)
                                     .field("size", &Probe::size)
                                     .field("offset", &Probe::offset)
                                     .field("tint", &Probe::tint)
                                     .field("sprite", &Probe::sprite)
                                     .field("target", &Probe::target)
                                     .field("peer", &Probe::peer)
                                     .field("items", &Probe::items)
                                     .field("numbers", &Probe::numbers)
                                     .field("onUpdate", &Probe::onUpdate)
                                     .method("Ping", &Probe::Ping)
                                     .method("Add", &Probe::Add)
                                     .method("Scale", &Probe::Scale)
                                     .method("Say", &Probe::Say)
                                     .method("Use", &Probe::Use)
                                     .method("Hide", &Probe::Hide)
                                     .method("Kill", &Probe::Kill)
                                     .build();
    return info;
  }

  // The event list is invoked last because its calls may be Hide or Kill on this very object; no
  // member is touched after it. The target may be unset, hence the test before it is moved.
  void update() override {
    if (target) target->localPosition = target->localPosition + offset;
    onUpdate.invoke(engine());
  }
  void Ping() { ++count; }
  // The sum goes through unsigned because n comes from the input and signed overflow is undefined,
  // which would count as a failure here. It wraps instead: 2147483647 plus 1 becomes -2147483648.
  void Add(int n) { count = static_cast<int>(static_cast<unsigned>(count) + static_cast<unsigned>(n)); }
  void Scale(float f) { speed *= f; }
  void Say(const std::string& s) { label = s; }
  void Use(GameObject* o) {
    if (o != nullptr) o->setActive(!o->activeSelf());
  }
  void Hide() { gameObject().setActive(false); }
  void Kill() { engine().destroy(&gameObject()); }
};

// Files that the input can refer to without having to spell them out. "part" has references to its
// child and to itself and an event that adds 1 to the child's count; "variant" overrides a field
// inside "part"; "loop" contains itself; "bad" is not valid JSON. The keys are the full paths that
// the library's read function is asked for.
const std::map<std::string, std::string> kPrefabs = {
    {"prefabs/part.json", R"({"name": "Part",
      "components": [{"type": "Probe", "fields": {"target": "./Knob", "peer": ".",
        "onUpdate": [{"target": "./Knob", "type": "Probe", "method": "Add", "arg": 1}]}}],
      "children": [{"name": "Knob", "components": [{"type": "Probe"}]}]})"},
    {"prefabs/variant.json", R"({"prefab": "part", "name": "Variant", "scale": [2, 2],
      "overrides": {"Knob": {"components": {"Probe": {"fields": {"label": "v"}}}}}})"},
    {"prefabs/loop.json", R"({"name": "Loop", "children": [{"prefab": "loop"}]})"},
    {"prefabs/bad.json", R"({"name": "Bad", "children": [})"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  for (size_t from = 0;;) {
    const size_t split = input.find("\n====\n", from);
    parts.push_back(input.substr(from, split == std::string::npos ? std::string::npos : split - from));
    if (split == std::string::npos) break;
    from = split + 6;
  }
  std::map<std::string, std::string> files = kPrefabs;
  files["scenes/Fuzz.json"] = parts[0];
  if (parts.size() > 1) files["prefabs/dyn.json"] = parts[1];
  const nlohmann::json spawn =
      parts.size() > 2 ? nlohmann::json::parse(parts[2], nullptr, false) : nlohmann::json(nullptr);

  Engine engine;
  engine.log().setEcho(false);
  engine.log().setCaptureLimit(64);
  engine.registry().add(Probe::reflect());
#ifdef POCKET_FUZZ_ENGINE_TYPES
  registerEngineTypes(engine.registry());
#endif
  game::registerAllTypes(engine.registry());  // the game's behaviours, as the shipped scenes use them
  SceneLibrary library(
      [&files](const std::string& path) -> std::optional<std::string> {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
      },
      engine.registry());
  library.setSpriteCheck([](const std::string& name) { return name.size() < 8; });
  engine.buildList().add(0, "Fuzz");
  engine.setSceneLoader(library.makeLoader());
  if (engine.loadSceneNow("Fuzz")) {
    const FrameInput input;
    engine.step(input, 0.02);
    if (parts.size() > 2 && !spawn.is_discarded()) {
      const auto roots = engine.roots();
      library.instantiatePrefab(engine, "part", roots.empty() ? nullptr : roots.front(), spawn);
      library.instantiatePrefab(engine, "dyn", nullptr, spawn);
    }
    engine.step(input, 0.02);
  }
  return 0;
}
