#pragma once
// Scene and prefab files: parsed, checked against the reflection tables, expanded, then built.
//
//   build.json            {"scenes": [{"index": 0, "name": "Splash"}, ...]}
//   scenes/NAME.json      {"objects": [OBJECT, ...]}          roots, in order
//   prefabs/NAME.json     OBJECT                                the prefab's root
//
// OBJECT (every key but "name" may be left out):
//   {"name": "Panel", "tag": "Untagged", "active": true,
//    "position": [x, y] or [x, y, z], "rotation": degrees, "scale": [x, y] or [x, y, z],
//    "survives": false,                      roots only: kept across scene loads
//    "components": [{"type": "Image", "enabled": true, "fields": {"sprite": "btn_play"}}],
//    "children": [OBJECT, ...]}
// or a prefab instance (a prefab file's root may itself be an instance: a variant):
//   {"prefab": "tool_button", "name": "Plucker",   name, tag, active, transform, survives: as above
//    "overrides": {
//      "Icon": {"active": false, "components": {"Image": {"fields": {"sprite": "plucker"}}}},
//      ".": {"components": {"TweenScale#1": {"enabled": false}}}},
//    "children": [OBJECT, ...]}              added under the instance's root
//   An override key is a path inside the prefab ("." is its root). An override may set tag,
//   active, position, rotation, scale and components. A component is named by its type, or
//   "Type#n" for the n-th of that type (from 0), and takes "enabled" and "fields" as in a
//   declaration; fields not named keep the prefab's values. Components are not added or removed.
//
// Object references in fields are paths from the scene root: "Canvas/Panel/Yes". A path
// starting with "./" is relative to the root of the enclosing prefab instance ("." alone is
// that root): in a prefab file, its own root; inside an instance's "overrides" and "children",
// that instance's root (like the override keys). So a prefab points at its own parts and a
// scene overrides an instance without naming where it sits. Elsewhere in a scene file "./X" is
// "X". Where a prefab is checked on its own or spawned at run time, other paths are checked
// against the live scene (spawned) or not at all (checked alone).
//
// Every problem is one line "FILE: /json/pointer: what was expected"; all problems of a file are
// listed and nothing is built when there is any. Files may hold // comments.
//
// Screen shape and anchors (engine/draw/screen.h, anchor.h). Scenes are laid out on a 720 x 1280
// frame, origin at its centre, y up. The frame matches the screen's width (its height on screens
// wider than 9:16) and is centred; the visible area around it is part of the game, so on a tall
// phone (390 x 844 shows 720 x 1558 units) there are about 139 more units above and below the
// frame, and on a landscape window more at the sides. An Anchor component says how an object and
// its subtree use that room (the nearest Anchor on the object or an ancestor decides):
//   {"type": "Anchor", "fields": {"edge": "top"}}      drawn, hit and aimed at moved up by the room
//                                                      above the frame: top-bar buttons, titles
//   {"type": "Anchor", "fields": {"edge": "bottom"}}   moved down by the room below it: bottom bars
//   {"type": "Anchor", "fields": {"edge": "center"}}   (no Anchor) stays put: the play area
//   {"type": "Anchor", "fields": {"edge": "fill"}}     images grow to the visible height (and a
//                                                      stretched copy fills wider screens behind
//                                                      them): backgrounds
// Anchors move drawing, hit tests and the driver's aim, not transforms: keep dragged objects,
// their drop targets and colliders that touch them unanchored (center).
//
// Texts (engine/draw/ui_text.h) are drawn in the shipped font; `scenes check` reports a text
// that is wider or taller than its box at its font size (lines wrap where "wrap" is true).
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflection.h"

namespace engine {

class Engine;
class GameObject;

using NameCheck = std::function<bool(const std::string&)>;

// One asset file as read and parsed (label: its path inside the assets folder).
struct ParsedFile {
  std::string label;
  bool found = false;
  nlohmann::json doc;
  std::vector<std::string> errors;  // read or syntax problems
};
[[nodiscard]] ParsedFile parseAssetFile(std::string label, const std::optional<std::string>& text);
// A file that is there but cannot be taken: found, with one error naming it and why.
[[nodiscard]] ParsedFile refusedAssetFile(std::string label, const std::string& why);
// Scene, prefab and build list files larger than this are refused before they are read.
inline constexpr size_t kMaxAssetFileBytes = size_t(4) << 20;

// Asset names (scenes, prefabs): 1 to 64 letters, digits, '_' or '-'.
[[nodiscard]] bool isAssetName(const std::string& name);

struct PlannedField {
  std::string name;
  nlohmann::json value;
  int scope = 0;  // the prefab instance "./" is relative to (0: the outer file)
  // "FILE: /pointer" of the object of field values that set it, shared by the fields set there.
  std::shared_ptr<const std::string> setAt;
  // "FILE: /pointer" of the field.
  [[nodiscard]] std::string where() const;
};

struct PlannedComponent {
  std::string type;
  bool enabled = true;
  std::vector<PlannedField> fields;
  std::string where;               // of the "type" value
  const TypeInfo* info = nullptr;  // set once checked
};

struct PlannedObject {
  std::string name;
  std::string tag = "Untagged";
  bool active = true;
  Vec3 position;
  float rotation = 0;
  Vec3 scale{1, 1, 1};
  bool survives = false;
  std::vector<PlannedComponent> components;
  std::vector<PlannedObject> children;
  std::vector<int> instances;  // prefab instances rooted here
  std::string where;
  std::string survivesWhere;
  std::string path;  // from the tree's root
};

// How paths that do not start with "./" are checked and resolved.
enum class PathWorld {
  Scene,      // the description's own tree
  Live,       // the engine's loaded objects (prefabs spawned at run time)
  Unchecked,  // anything passes; resolves to none (a prefab checked on its own)
};

// What describing a file needs besides the file.
struct DescribeInputs {
  const TypeRegistry* registry = nullptr;
  std::function<const ParsedFile&(const std::string& prefabName)> prefab;
  NameCheck spriteExists;  // empty: any name passes
  NameCheck clipExists;    // empty: any name passes
  Engine* live = nullptr;  // for PathWorld::Live
};

// A checked, prefab-expanded object tree; build it as often as needed.
struct SceneDescription {
  std::vector<std::string> errors;
  std::vector<PlannedObject> roots;
  std::vector<std::string> scopePaths;  // prefab instance -> its root's path
  PathWorld world = PathWorld::Scene;

  [[nodiscard]] bool ok() const { return errors.empty(); }
  // Creates the objects, detached (no lifecycle yet), with every field applied.
  // With world Live, absolute paths resolve against the engine's loaded objects.
  [[nodiscard]] std::vector<std::shared_ptr<GameObject>> buildDetached(Engine& engine) const;
  // As a scene: builds, attaches every root (survivors kept across loads), then shows the
  // roots in order, so all of the scene exists before the first awake runs.
  void build(Engine& engine) const;
};

// A scene file's {"objects": [...]}.
[[nodiscard]] SceneDescription describeScene(const ParsedFile& file, const DescribeInputs& in);
// The same, taking the file's field values rather than copying them (for a file read only to
// be described: what is left of it is let go).
[[nodiscard]] SceneDescription describeScene(ParsedFile&& file, const DescribeInputs& in);
// One prefab as an instance: {"prefab": name, ...instance keys}; label names the caller in problems.
[[nodiscard]] SceneDescription describePrefab(const std::string& name, const nlohmann::json& instance,
                                              const std::string& label, PathWorld world,
                                              const DescribeInputs& in);

}  // namespace engine
