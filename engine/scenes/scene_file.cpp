#include "engine/scenes/scene_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <set>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scenes/json_pointer.h"
#include "engine/scenes/json_reader.h"

namespace engine {

namespace {

using json = nlohmann::json;

constexpr int kMaxDepth = 64;             // object tree depth
constexpr size_t kMaxObjects = 20000;     // per description, prefabs expanded
constexpr size_t kMaxPrefabNesting = 32;  // prefab inside prefab inside ...
constexpr int kMaxJsonDepth = 128;        // nesting of JSON values
constexpr size_t kMaxFileBytes = kMaxAssetFileBytes;

std::string inQuotes(const std::string& s) {
  return "\"" + s + "\"";
}

// A place in a file: the file's label and a JSON pointer.
struct Place {
  const std::string* file;
  std::string pointer;
  [[nodiscard]] Place at(const std::string& key) const {
    Place p{file, {}};
    p.pointer.reserve(pointer.size() + key.size() + 1);
    p.pointer.append(pointer).append(1, '/');
    appendJsonPointerToken(p.pointer, key);
    return p;
  }
  [[nodiscard]] Place at(size_t index) const {
    char digits[24];
    const size_t n = size_t(std::to_chars(digits, digits + sizeof digits, index).ptr - digits);
    Place p{file, {}};
    p.pointer.reserve(pointer.size() + n + 1);
    p.pointer.append(pointer).append(1, '/').append(digits, n);
    return p;
  }
  [[nodiscard]] std::string text() const {
    std::string out;
    out.reserve(file->size() + pointer.size() + 3);
    out.append(*file).append(": ").append(pointer.empty() ? "/" : pointer);
    return out;
  }
};

// Problem lines, each once, in the order found.
class Problems {
 public:
  void add(const Place& at, const std::string& message) { add(at.text(), message); }
  // The context is left out of the duplicate test. A bad field in a prefab placed ten times gives
  // one line, carrying the context of the first instance found.
  void add(const std::string& where, const std::string& message, const std::string& context = {}) {
    if (seen_.insert(where + ": " + message).second) lines_.push_back(where + ": " + message + context);
  }
  void addLine(const std::string& line) {
    if (seen_.insert(line).second) lines_.push_back(line);
  }
  // Moves the lines out, so call it last, once nothing more will be added.
  [[nodiscard]] std::vector<std::string> take() { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
  std::set<std::string> seen_;
};

// Gives nothing unless j is a list of two or three numbers. With defaultZ 1, [2, 3] becomes (2, 3,
// 1).
std::optional<Vec3> readVec(const json& j, float defaultZ) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3) return std::nullopt;
  for (const auto& v : j) {
    if (!v.is_number()) return std::nullopt;
  }
  return Vec3{j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : defaultZ};
}

const std::vector<std::string> kObjectKeys = {"name",  "tag",      "active",     "position", "rotation",
                                              "scale", "survives", "components", "children"};
const std::vector<std::string> kInstanceKeys = {"prefab",   "name",  "tag",      "active",    "position",
                                                "rotation", "scale", "survives", "overrides", "children"};
const std::vector<std::string> kOverrideKeys = {"tag",      "active", "position",
                                                "rotation", "scale",  "components"};
const std::vector<std::string> kComponentKeys = {"type", "enabled", "fields"};
const std::vector<std::string> kComponentOverrideKeys = {"enabled", "fields"};

std::string listOf(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// The keys the files' objects, instances, overrides and components are read by.
enum Key : int {
  kName,
  kTag,
  kActive,
  kPosition,
  kRotation,
  kScale,
  kSurvives,
  kComponents,
  kChildren,
  kPrefab,
  kOverrides,
  kType,
  kEnabled,
  kFields,
  kKeyCount
};

// The key a name is, or -1 (lengths first: most names are told apart without a comparison).
int keyOf(std::string_view k) {
  switch (k.size()) {
    case 3:
      return k == "tag" ? kTag : -1;
    case 4:
      return k == "name" ? kName : k == "type" ? kType : -1;
    case 5:
      return k == "scale" ? kScale : -1;
    case 6:
      return k == "active" ? kActive : k == "prefab" ? kPrefab : k == "fields" ? kFields : -1;
    case 7:
      return k == "enabled" ? kEnabled : -1;
    case 8:
      return k == "position"   ? kPosition
             : k == "rotation" ? kRotation
             : k == "survives" ? kSurvives
             : k == "children" ? kChildren
                               : -1;
    case 9:
      return k == "overrides" ? kOverrides : -1;
    case 10:
      return k == "components" ? kComponents : -1;
    default:
      return -1;
  }
}

// The keys one kind of part may hold: their names (for problems) and as a set.
struct KeySet {
  const std::vector<std::string>& names;
  uint32_t mask = 0;
  explicit KeySet(const std::vector<std::string>& list) : names(list) {
    // Every listed name must be known to keyOf, since a shift by -1 is undefined. A new key
    // therefore needs an enum value, a case in keyOf and an entry in the lists that allow it.
    for (const auto& n : list) mask |= 1u << keyOf(n);
  }
};
const KeySet kObjectSet{kObjectKeys}, kInstanceSet{kInstanceKeys}, kOverrideSet{kOverrideKeys},
    kComponentSet{kComponentKeys}, kComponentOverrideSet{kComponentOverrideKeys};

// The values of the known keys in one JSON object (null: not there), found in one pass.
struct Keys {
  // These point into the JSON object that was read, so they hold only while that object lives and
  // is not changed in shape.
  std::array<const json*, kKeyCount> at{};
  [[nodiscard]] const json* operator[](Key k) const { return at[size_t(k)]; }
};

// Expands objects and prefab instances into PlannedObjects, noting problems as it goes.
class Expander {
 public:
  Expander(const DescribeInputs& in, Problems& problems) : in_(in), problems_(problems) {
    placedAt_.emplace_back();
  }

  // Field values of the file labelled so are taken, not copied: the caller owns that file and
  // lets it go after (prefab files are kept for later instances and always copied).
  void takeValuesOf(const std::string* fileLabel) { takeFrom_ = fileLabel; }

  // Reads an object or a prefab instance at depth (1: a root).
  void object(const json& j, const Place& at, int scope, int depth, PlannedObject& out) {
    if (depth > kMaxDepth) {
      problems_.add(at, "objects nested more than " + std::to_string(kMaxDepth) + " deep");
      return;
    }
    if (++objects_ > kMaxObjects) {
      if (objects_ == kMaxObjects + 1)
        problems_.add(at, "more than " + std::to_string(kMaxObjects) + " objects");
      return;
    }
    if (!j.is_object()) {
      problems_.add(at, R"(expected an object {"name": ...} or a prefab instance {"prefab": ...})");
      return;
    }
    if (j.contains("prefab")) {
      instance(j, at, scope, depth, out);
      return;
    }
    const Keys keys = checkKeys(j, at, kObjectSet);
    out.where = at.text();
    if (const json* it = keys[kName]) {
      readName(*it, at, out.name);
    } else {
      problems_.add(at, "expected a \"name\"");
    }
    common(keys, at, out, true);
    if (const json* it = keys[kComponents]) {
      const Place listAt = at.at("components");
      if (!it->is_array()) {
        problems_.add(listAt, "expected a list of components");
      } else {
        out.components.reserve(it->size());
        for (size_t i = 0; i < it->size(); ++i) {
          PlannedComponent c;
          if (component((*it)[i], listAt.at(i), scope, c)) out.components.push_back(std::move(c));
        }
      }
    }
    children(keys, at, scope, depth, out);
  }

  [[nodiscard]] int scopeCount() const { return static_cast<int>(placedAt_.size()); }
  [[nodiscard]] const std::string& placedAt(int scope) const { return placedAt_[static_cast<size_t>(scope)]; }

 private:
  // The object's known keys; the ones this kind of part may not hold are problems, in order.
  Keys checkKeys(const json& j, const Place& at, const KeySet& allowed) {
    Keys keys;
    for (const auto& [key, value] : j.items()) {
      const int k = keyOf(key);
      if (k >= 0) keys.at[size_t(k)] = &value;
      if (k < 0 || (allowed.mask & (1u << k)) == 0) {
        problems_.add(at.at(key),
                      "unknown key " + inQuotes(key) + "; expected one of " + listOf(allowed.names));
      }
    }
    return keys;
  }

  // The "name" of the object at objectAt.
  void readName(const json& j, const Place& objectAt, std::string& out) {
    if (!j.is_string()) {
      problems_.add(objectAt.at("name"), "expected a name (text)");
      return;
    }
    const auto& name = j.get_ref<const std::string&>();
    // Paths join names with '/' and use "." for the scope's own root, so a name with either
    // meaning could not be addressed.
    if (name.empty() || name == "." || name.find('/') != std::string::npos) {
      problems_.add(objectAt.at("name"), "expected a name that is not empty or \".\" and holds no '/'");
      return;
    }
    out = name;
  }

  // tag, active, transform and (where allowed) survives.
  void common(const Keys& keys, const Place& at, PlannedObject& out, bool allowSurvives) {
    // A missing key, or one of the wrong type, leaves the value in out as it was. That lets the
    // same code read a fresh object, an instance's settings over its prefab, and an override over
    // both.
    if (const json* it = keys[kTag]) {
      if (it->is_string()) {
        out.tag = it->get<std::string>();
      } else {
        problems_.add(at.at("tag"), "expected a tag (text)");
      }
    }
    if (const json* it = keys[kActive]) {
      if (it->is_boolean()) {
        out.active = it->get<bool>();
      } else {
        problems_.add(at.at("active"), "expected true or false");
      }
    }
    if (const json* it = keys[kPosition]) {
      // A two-number position sets z to 0, even over a prefab whose root had another z; nothing is
      // merged number by number.
      if (auto v = readVec(*it, 0)) {
        out.position = *v;
      } else {
        problems_.add(at.at("position"), "expected [x, y] or [x, y, z]");
      }
    }
    if (const json* it = keys[kRotation]) {
      if (it->is_number()) {
        out.rotation = it->get<float>();
      } else {
        problems_.add(at.at("rotation"), "expected a number of degrees");
      }
    }
    if (const json* it = keys[kScale]) {
      if (auto v = readVec(*it, 1)) {
        out.scale = *v;
      } else {
        problems_.add(at.at("scale"), "expected [x, y] or [x, y, z]");
      }
    }
    if (const json* it = keys[kSurvives]; allowSurvives && it != nullptr) {
      if (it->is_boolean()) {
        out.survives = it->get<bool>();
        // Whether the object is a root is not known yet, since a prefab's root may be placed as a
        // child. The place is kept so that validateTree can report it later.
        out.survivesWhere = at.at("survives").text();
      } else {
        problems_.add(at.at("survives"), "expected true or false");
      }
    }
  }

  void children(const Keys& keys, const Place& at, int scope, int depth, PlannedObject& out) {
    const json* it = keys[kChildren];
    if (it == nullptr) return;
    const Place listAt = at.at("children");
    if (!it->is_array()) {
      problems_.add(listAt, "expected a list of objects");
      return;
    }
    // For an instance, out already holds the prefab's children, and the new ones are appended
    // after them.
    out.children.reserve(out.children.size() + it->size());
    for (size_t i = 0; i < it->size(); ++i) {
      PlannedObject child;
      object((*it)[i], listAt.at(i), scope, depth + 1, child);
      if (!child.name.empty()) out.children.push_back(std::move(child));
    }
  }

  void fields(const json& j, const Place& at, int scope, PlannedComponent& out) {
    if (!j.is_object()) {
      problems_.add(at, "expected an object of field values");
      return;
    }
    out.fields.reserve(out.fields.size() + j.size());
    const bool take = takeFrom_ != nullptr && at.file == takeFrom_;
    const auto setAt = std::make_shared<const std::string>(at.text());
    for (const auto& item : j.items()) {
      const std::string& key = item.key();
      // Taken from a file the caller owns (the const view is of a value that is not const).
      PlannedField f{key, take ? std::move(const_cast<json&>(item.value())) : item.value(), scope, setAt};
      auto same =
          std::find_if(out.fields.begin(), out.fields.end(), [&](const auto& g) { return g.name == key; });
      if (same != out.fields.end()) {
        *same = std::move(f);
      } else {
        out.fields.push_back(std::move(f));
      }
    }
  }

  bool component(const json& j, const Place& at, int scope, PlannedComponent& out) {
    if (!j.is_object()) {
      problems_.add(at, R"(expected a component {"type": ..., "fields": {...}})");
      return false;
    }
    const Keys keys = checkKeys(j, at, kComponentSet);
    const json* type = keys[kType];
    if (type == nullptr || !type->is_string()) {
      // A missing type is reported at the component, a wrong one at the type itself. Without a
      // type nothing could be created, so the component is dropped.
      problems_.add(type == nullptr ? at : at.at("type"), "expected a \"type\" (text)");
      return false;
    }
    out.type = type->get<std::string>();
    out.where = at.at("type").text();
    readEnabled(keys, at, out);
    if (const json* it = keys[kFields]) fields(*it, at.at("fields"), scope, out);
    return true;
  }

  void readEnabled(const Keys& keys, const Place& at, PlannedComponent& out) {
    if (const json* it = keys[kEnabled]) {
      if (it->is_boolean()) {
        out.enabled = it->get<bool>();
      } else {
        problems_.add(at.at("enabled"), "expected true or false");
      }
    }
  }

  void instance(const json& j, const Place& at, int scope, int depth, PlannedObject& out) {
    const Keys keys = checkKeys(j, at, kInstanceSet);
    out.where = at.text();
    // Never null here: object() comes this way only when the "prefab" key is there, and checkKeys
    // has stored it.
    const json& p = *keys[kPrefab];
    auto prefabAt = [&] { return at.at("prefab"); };  // for problems only
    if (!p.is_string() || !isAssetName(p.get<std::string>())) {
      problems_.add(prefabAt(), "expected a prefab name (letters, digits, '_' or '-')");
      return;
    }
    const auto name = p.get<std::string>();
    // Only prefabs now being expanded count, so using one twice side by side is fine. With A, B, C
    // on the stack and B asked for again, the chain reads "B -> C -> B".
    if (auto loop = std::find(stack_.begin(), stack_.end(), name); loop != stack_.end()) {
      std::string chain;
      for (auto it = loop; it != stack_.end(); ++it) chain += *it + " -> ";
      problems_.add(prefabAt(), "prefab " + inQuotes(name) + " includes itself (" + chain + name + ")");
      return;
    }
    if (stack_.size() >= kMaxPrefabNesting) {
      problems_.add(prefabAt(), "prefabs nested more than " + std::to_string(kMaxPrefabNesting) + " deep");
      return;
    }
    // The address is kept while nested prefabs are loaded through the same function, so the
    // reference it returns must stay valid through those calls.
    const ParsedFile* file = in_.prefab ? &in_.prefab(name) : nullptr;
    if (file == nullptr || !file->found) {
      problems_.add(prefabAt(), "no prefab " + inQuotes(name) + " (expected prefabs/" + name + ".json)");
      return;
    }
    if (!file->errors.empty()) {
      // These lines already carry the prefab file's label, so they go in as they are, once per
      // file however many instances ask for it.
      for (const auto& e : file->errors) problems_.addLine(e);
      return;
    }
    // The scope number is the index of the entry added next, so the two lines belong together.
    const int mine = scopeCount();
    // A nested instance inherits the place of the one around it. Problem lines can then name the
    // spot in the described file, not one inside another prefab.
    placedAt_.push_back(scope == 0 ? at.text() : placedAt(scope));
    stack_.push_back(name);
    // Fills out as if the prefab's root had been written here. Its pointer starts empty because
    // places inside it refer to the prefab's own file.
    object(file->doc, Place{&file->label, ""}, mine, depth, out);
    stack_.pop_back();
    // When a prefab's root is itself an instance, the inner scope was added during the call above.
    // Both scopes then stand on this one object and get the same path.
    out.instances.push_back(mine);
    // The call above set this to the place in the prefab file; the object should be reported where
    // the instance is written.
    out.where = at.text();
    if (const json* it = keys[kName]) readName(*it, at, out.name);
    if (out.name.empty()) return;  // the prefab's root is broken; already reported
    common(keys, at, out, true);
    if (const json* it = keys[kOverrides]) {
      const Place oAt = at.at("overrides");
      if (!it->is_object()) {
        problems_.add(oAt, "expected an object of overrides by path");
      } else {
        for (const auto& [path, body] : it->items()) {
          // Looked up before the instance's own "children" are added, so overrides reach only what
          // the prefab brought. The pointer stays good because override() changes no child list.
          PlannedObject* target = findRelative(out, path);
          if (target == nullptr) {
            problems_.add(oAt.at(path), "no object " + inQuotes(path) + " in prefab " + inQuotes(name));
          } else {
            // Fields set here get this instance's scope, so "./Icon" in an override means the Icon
            // directly under the instance's root.
            override(body, oAt.at(path), mine, *target);
          }
        }
      }
    }
    children(keys, at, mine, depth, out);  // like overrides, inside the instance: "./" is its root
  }

  static PlannedObject* findRelative(PlannedObject& root, const std::string& path) {
    std::string rest = path.rfind("./", 0) == 0 ? path.substr(2) : path;
    if (rest.empty() || rest == ".") return &root;
    PlannedObject* cur = &root;
    size_t start = 0;
    while (cur != nullptr) {
      const size_t slash = rest.find('/', start);
      const std::string part =
          rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      PlannedObject* next = nullptr;
      for (auto& c : cur->children) {
        if (c.name == part) {
          next = &c;
          break;
        }
      }
      cur = next;
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    return cur;
  }

  void override(const json& body, const Place& at, int scope, PlannedObject& target) {
    if (!body.is_object()) {
      problems_.add(at, "expected an object of overrides");
      return;
    }
    const Keys keys = checkKeys(body, at, kOverrideSet);
    // "survives" is not read here; checkKeys has already reported it as an unknown key.
    common(keys, at, target, false);
    const json* comps = keys[kComponents];
    if (comps == nullptr) return;
    const Place cAt = at.at("components");
    if (!comps->is_object()) {
      problems_.add(cAt, R"(expected an object of components by type: {"Image": {"fields": {...}}})");
      return;
    }
    for (const auto& [key, cbody] : comps->items()) {
      const Place kAt = cAt.at(key);
      // "Image" means the first Image and is the same as "Image#0"; "Image#1" is the second.
      // Without a '#', substr(0, npos) takes the whole key.
      const size_t hash = key.find('#');
      const std::string type = key.substr(0, hash);
      int nth = 0;
      if (hash != std::string::npos) {
        const std::string digits = key.substr(hash + 1);
        // At most three digits, so stoi below can neither throw nor overflow.
        if (digits.empty() || digits.size() > 3 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
          problems_.add(kAt, "expected a component type, or \"Type#n\" for the n-th of a type");
          continue;
        }
        nth = std::stoi(digits);
      }
      PlannedComponent* found = nullptr;
      for (auto& c : target.components) {
        // The count drops only on components of the right type, thanks to the order of the test.
        // For "Image#1" the first Image takes nth from 1 to 0 and the second one matches.
        if (c.type == type && nth-- == 0) {
          found = &c;
          break;
        }
      }
      if (found == nullptr) {
        problems_.add(kAt, "no component " + inQuotes(key) + " on " + inQuotes(target.name));
        continue;
      }
      if (!cbody.is_object()) {
        problems_.add(kAt, R"(expected {"enabled": ..., "fields": {...}})");
        continue;
      }
      const Keys bodyKeys = checkKeys(cbody, kAt, kComponentOverrideSet);
      readEnabled(bodyKeys, kAt, *found);
      if (const json* it = bodyKeys[kFields]) fields(*it, kAt.at("fields"), scope, *found);
    }
  }

  const DescribeInputs& in_;
  Problems& problems_;
  std::vector<std::string> placedAt_;  // per scope: where its outermost instance sits
  // Pushed and popped around the reading of one prefab, so it holds just the chain from the
  // outermost prefab to the current one.
  std::vector<std::string> stack_;     // prefabs being expanded
  size_t objects_ = 0;
  const std::string* takeFrom_ = nullptr;
};

struct PathTarget {
  // A full path from a root when inTree is true, otherwise a path for the running engine.
  std::string key;
  bool inTree;
};

PathTarget targetOf(const std::string& path, const std::string& scopePath, PathWorld world) {
  // With scope path "HUD/Panel", "." gives "HUD/Panel" and "./Icon" gives "HUD/Panel/Icon". With
  // an empty scope path, "./Icon" is just "Icon".
  if (path == ".") return {scopePath, true};
  if (path.rfind("./", 0) == 0) {
    const std::string rest = path.substr(2);
    return {scopePath.empty() ? rest : scopePath + "/" + rest, true};
  }
  // A plain path is looked up among the described objects only for a scene; in the other worlds it
  // points outside the tree.
  return {path, world == PathWorld::Scene};
}

std::vector<std::string> liveTypes(const GameObject* o) {
  std::vector<std::string> out;
  if (o == nullptr) return out;
  for (const auto& c : o->components()) {
    // Destroyed components can still be in the list and must not count as present.
    if (!c->isDestroyed()) out.push_back(c->typeInfo().name);
  }
  return out;
}

// Answers the field codecs' questions while nothing exists yet.
class CheckContext final : public FieldContext {
 public:
  CheckContext(const DescribeInputs& in, const SceneDescription& d,
               const std::map<std::string, const PlannedObject*>& index)
      : in_(in), d_(d), index_(index) {}
  // Set this to the field's scope before each validate call; target() resolves relative paths with
  // it.
  int scope = 0;

  std::shared_ptr<GameObject> resolveObject(const std::string&) override { return nullptr; }
  [[nodiscard]] bool objectExists(const std::string& path) const override {
    const PathTarget t = target(path);
    // The index is complete before validation starts, so a field may refer to an object that comes
    // later in the file.
    if (t.inTree) return index_.count(t.key) > 0;
    if (d_.world == PathWorld::Live) return in_.live != nullptr && in_.live->findByPath(t.key) != nullptr;
    // Neither in the tree nor in a live engine, so it can't be checked here and is accepted.
    return true;
  }
  [[nodiscard]] bool spriteExists(const std::string& name) const override {
    // With no lookup function given, any name passes; the same goes for clips.
    return !in_.spriteExists || in_.spriteExists(name);
  }
  [[nodiscard]] bool clipExists(const std::string& name) const override {
    return !in_.clipExists || in_.clipExists(name);
  }
  // Not null: both describe functions return early without a registry, before finish makes this
  // context.
  [[nodiscard]] const TypeRegistry& registry() const override { return *in_.registry; }
  [[nodiscard]] std::vector<std::string> componentTypesAt(const std::string& path) const override {
    const PathTarget t = target(path);
    std::vector<std::string> out;
    if (t.inTree) {
      auto it = index_.find(t.key);
      if (it != index_.end()) {
        for (const auto& c : it->second->components) out.push_back(c.type);
      }
      return out;
    }
    if (d_.world == PathWorld::Live) return liveTypes(in_.live ? in_.live->findByPath(t.key) : nullptr);
    return in_.registry->names();  // checked where the prefab is placed
  }

 private:
  [[nodiscard]] PathTarget target(const std::string& path) const {
    return targetOf(path, d_.scopePaths[static_cast<size_t>(scope)], d_.world);
  }
  // This and the two references below are to locals of finish, so the context must not be used
  // after it returns.
  const DescribeInputs& in_;
  const SceneDescription& d_;
  const std::map<std::string, const PlannedObject*>& index_;
};

// Resolves paths over the objects being built.
class BuildContext final : public FieldContext {
 public:
  BuildContext(Engine& engine, const SceneDescription& d) : engine_(engine), d_(d) {}
  int scope = 0;
  // Filled by buildDetached as objects are made. It also shares ownership of them until the build
  // ends.
  std::map<std::string, std::shared_ptr<GameObject>> index;

  std::shared_ptr<GameObject> resolveObject(const std::string& path) override { return find(path); }
  [[nodiscard]] bool objectExists(const std::string& path) const override { return find(path) != nullptr; }
  // Names were checked when the description was made, so building does not look them up again.
  [[nodiscard]] bool spriteExists(const std::string&) const override { return true; }
  [[nodiscard]] bool clipExists(const std::string&) const override { return true; }
  [[nodiscard]] const TypeRegistry& registry() const override { return engine_.registry(); }
  [[nodiscard]] std::vector<std::string> componentTypesAt(const std::string& path) const override {
    // The temporary pointer from find() lives until the end of the statement, long enough for
    // liveTypes.
    return liveTypes(find(path).get());
  }

 private:
  [[nodiscard]] std::shared_ptr<GameObject> find(const std::string& path) const {
    const PathTarget t = targetOf(path, d_.scopePaths[static_cast<size_t>(scope)], d_.world);
    if (t.inTree) {
      auto it = index.find(t.key);
      return it == index.end() ? nullptr : it->second;
    }
    if (d_.world == PathWorld::Live) {
      // The engine gives a plain pointer; callers need shared ownership.
      if (GameObject* o = engine_.findByPath(t.key)) return o->shared_from_this();
    }
    return nullptr;
  }
  Engine& engine_;
  const SceneDescription& d_;
};

void assignPaths(PlannedObject& o, const std::string& parentPath, std::vector<std::string>& scopePaths,
                 std::map<std::string, const PlannedObject*>& index) {
  o.path = parentPath.empty() ? o.name : parentPath + "/" + o.name;
  // emplace keeps the first object when two share a path. buildDetached fills its index in the
  // same parent-first order, so checking and building pick the same one.
  index.emplace(o.path, &o);
  // An object can stand for several scopes. A scope whose instance was dropped keeps the empty
  // path set in finish.
  for (int s : o.instances) scopePaths[static_cast<size_t>(s)] = o.path;
  for (auto& c : o.children) assignPaths(c, o.path, scopePaths, index);
}

std::string fieldNames(const TypeInfo& info) {
  std::vector<std::string> names;
  info.forEachField([&](const FieldInfo& f) { names.push_back(f.name); });
  return names.empty() ? "none" : listOf(names);
}

// outer: "FILE: " of the file described, which fields set elsewhere (in a prefab) do not start with.
void validateTree(PlannedObject& o, bool isRoot, CheckContext& ctx, const Expander& ex,
                  const SceneDescription& d, const std::string& outer, Problems& problems) {
  if (o.survives && !isRoot) problems.add(o.survivesWhere, "expected \"survives\" only on a root object");
  for (auto& c : o.components) {
    const TypeInfo* info = ctx.registry().find(c.type);
    if (info == nullptr) {
      problems.add(c.where, "unknown component type " + inQuotes(c.type));
      continue;
    }
    if (!info->create) {
      problems.add(c.where, "type " + inQuotes(c.type) + " cannot be created from a scene file");
      continue;
    }
    c.info = info;
    for (const auto& f : c.fields) {
      const bool elsewhere = f.setAt->compare(0, outer.size(), outer) != 0;
      const std::string context = d.world == PathWorld::Scene && f.scope > 0 && elsewhere
                                      ? " (in the prefab instance at " + ex.placedAt(f.scope) + ")"
                                      : std::string();
      const FieldInfo* fi = info->findField(f.name);
      if (fi == nullptr) {
        problems.add(f.where(),
                     c.type + " has no field " + inQuotes(f.name) + "; expected one of " + fieldNames(*info));
        continue;
      }
      if (!fi->validate) continue;
      ctx.scope = f.scope;
      try {
        if (auto err = fi->validate(f.value, ctx)) problems.add(f.where(), *err, context);
      } catch (const std::exception& e) {
        problems.add(f.where(), std::string("invalid value: ") + e.what(), context);
      }
    }
  }
  for (auto& child : o.children) validateTree(child, false, ctx, ex, d, outer, problems);
}

SceneDescription finish(std::vector<PlannedObject> roots, const Expander& ex, Problems& problems,
                        PathWorld world, const DescribeInputs& in, const std::string& outer) {
  SceneDescription d;
  d.world = world;
  d.roots = std::move(roots);
  d.scopePaths.assign(static_cast<size_t>(ex.scopeCount()), std::string());
  std::map<std::string, const PlannedObject*> index;
  for (auto& r : d.roots) assignPaths(r, "", d.scopePaths, index);
  if (world != PathWorld::Scene && !d.roots.empty()) d.scopePaths[0] = d.roots.front().path;
  CheckContext ctx(in, d, index);
  const std::string prefix = outer + ": ";
  for (auto& r : d.roots) validateTree(r, true, ctx, ex, d, prefix, problems);
  d.errors = problems.take();
  return d;
}

}  // namespace

std::string PlannedField::where() const {
  std::string out;
  out.reserve(setAt->size() + name.size() + 1);
  out.append(*setAt).append(1, '/');
  appendJsonPointerToken(out, name);
  return out;
}

namespace {

std::string asciiOnly(std::string s) {
  for (char& c : s) {
    if (static_cast<unsigned char>(c) >= 0x80 || static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return s;
}

}  // namespace

bool isAssetName(const std::string& name) {
  // Names are 1 to 64 characters. Without dots and slashes, a name is always a single step of a
  // file path.
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

ParsedFile refusedAssetFile(std::string label, const std::string& why) {
  ParsedFile f;
  f.label = std::move(label);
  f.found = true;
  f.errors.push_back(f.label + ": " + why);
  return f;
}

ParsedFile parseAssetFile(std::string label, const std::optional<std::string>& text) {
  ParsedFile f;
  f.label = std::move(label);
  // No text leaves found false, which callers report as a missing file rather than a broken one.
  if (!text) return f;
  f.found = true;
  if (text->size() > kMaxFileBytes) {
    f.errors.push_back(f.label + ": larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
    return f;
  }
  // The files as shipped take the fast reader; anything it leaves gets the full parser below.
  constexpr int kPlainDepth = kMaxJsonDepth - 28;
  // With 128 - 28 the fast reader goes 100 levels deep. Deeper files are not refused for that;
  // they fall through to the full parser, which applies the real limit.
  if (auto doc = readPlainJson(*text, kPlainDepth)) {
    f.doc = std::move(*doc);
    return f;
  }
  bool tooDeep = false;
  try {
    f.doc = json::parse(
        *text,
        [&](int depth, json::parse_event_t, json&) {
          if (depth <= kMaxJsonDepth) return true;
          // Returning false only discards the value and parsing continues, so the flag is what
          // tells the code after the parse that something was dropped.
          tooDeep = true;
          return false;
        },
        true, true);
  } catch (const json::parse_error& e) {
    // The byte position counts from 1 and can lie past the end when the text stops short, so it is
    // cut to the size.
    const size_t end = std::min<size_t>(e.byte, text->size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < end; ++i) {
      if ((*text)[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    std::string what = e.what();
    // Cuts the library's own prefix with its position, since the line and column worked out above
    // are printed instead.
    if (auto at = what.find("parse error"); at != std::string::npos) {
      if (auto colon = what.find(": ", at); colon != std::string::npos) what = what.substr(colon + 2);
    }
    f.errors.push_back(f.label + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
                       ": invalid JSON: " + asciiOnly(what));
    f.doc = nullptr;
    return f;
  } catch (const json::exception& e) {  // e.g. a number too large for a double
    std::string what = e.what();
    if (auto bracket = what.find("] "); bracket != std::string::npos) what = what.substr(bracket + 2);
    f.errors.push_back(f.label + ": invalid JSON: " + asciiOnly(what));
    f.doc = nullptr;
    return f;
  }
  if (tooDeep) {
    f.errors.push_back(f.label + ": values nested more than " + std::to_string(kMaxJsonDepth) + " deep");
    // The document has holes where values were discarded, so it is thrown away rather than half
    // used.
    f.doc = nullptr;
  }
  return f;
}

namespace {
SceneDescription describeSceneFile(const ParsedFile& file, const DescribeInputs& in, bool takeValues) {
  if (!file.found) return SceneDescription{{file.label + ": not found"}, {}, {}, PathWorld::Scene};
  if (!file.errors.empty()) return SceneDescription{file.errors, {}, {}, PathWorld::Scene};
  if (in.registry == nullptr)
    return SceneDescription{{file.label + ": no type registry"}, {}, {}, PathWorld::Scene};
  Problems problems;
  Expander ex(in, problems);
  if (takeValues) ex.takeValuesOf(&file.label);
  std::vector<PlannedObject> roots;
  const Place top{&file.label, ""};
  const json& doc = file.doc;
  if (!doc.is_object() || !doc.contains("objects")) {
    problems.add(top, R"(expected {"objects": [...]})");
  } else {
    for (const auto& [key, value] : doc.items()) {
      if (key != "objects") problems.add(top.at(key), "unknown key " + inQuotes(key) + "; expected objects");
    }
    const json& objects = doc["objects"];
    const Place listAt = top.at("objects");
    if (!objects.is_array()) {
      problems.add(listAt, "expected a list of objects");
    } else {
      for (size_t i = 0; i < objects.size(); ++i) {
        PlannedObject o;
        ex.object(objects[i], listAt.at(i), 0, 1, o);
        if (!o.name.empty()) roots.push_back(std::move(o));
      }
    }
  }
  return finish(std::move(roots), ex, problems, PathWorld::Scene, in, file.label);
}
}  // namespace

SceneDescription describeScene(const ParsedFile& file, const DescribeInputs& in) {
  return describeSceneFile(file, in, false);
}

SceneDescription describeScene(ParsedFile&& file, const DescribeInputs& in) {
  // Field values are moved out of file.doc on the way, so the caller must not describe the same
  // ParsedFile again. The label is left intact, since problem lines need it to the end.
  return describeSceneFile(file, in, true);
}

SceneDescription describePrefab(const std::string& name, const nlohmann::json& instance,
                                const std::string& label, PathWorld world, const DescribeInputs& in) {
  if (in.registry == nullptr) return SceneDescription{{label + ": no type registry"}, {}, {}, world};
  Problems problems;
  Expander ex(in, problems);
  const Place top{&label, ""};
  json j = json::object();
  if (instance.is_object()) {
    j = instance;
  } else if (!instance.is_null()) {
    problems.add(top, "expected an object of instance settings");
  }
  j["prefab"] = name;
  std::vector<PlannedObject> roots;
  PlannedObject o;
  ex.object(j, top, 0, 1, o);
  if (!o.name.empty()) roots.push_back(std::move(o));
  return finish(std::move(roots), ex, problems, world, in, label);
}

std::vector<std::shared_ptr<GameObject>> SceneDescription::buildDetached(Engine& engine) const {
  if (!ok()) return {};
  BuildContext ctx(engine, *this);
  std::vector<std::pair<const PlannedComponent*, Behaviour*>> made;
  auto make = [&](auto& self, const PlannedObject& p, GameObject* parent) -> std::shared_ptr<GameObject> {
    std::shared_ptr<GameObject> o = parent != nullptr
                                        ? engine.createObject(p.name, parent)->shared_from_this()
                                        : engine.makeDetachedObject(p.name);
    o->tag = p.tag;
    o->localPosition = p.position;
    o->localRotation = p.rotation;
    o->localScale = p.scale;
    o->setActive(p.active);
    ctx.index.emplace(p.path, o);
    for (const auto& c : p.components) {
      if (c.info == nullptr || !c.info->create) continue;
      auto b = c.info->create();
      if (!c.enabled) b->setEnabled(false);
      made.emplace_back(&c, o->addComponent(std::move(b)));
    }
    for (const auto& child : p.children) self(self, child, o.get());
    return o;
  };
  std::vector<std::shared_ptr<GameObject>> out;
  out.reserve(roots.size());
  for (const auto& r : roots) out.push_back(make(make, r, nullptr));
  // Second pass: every object exists, so references resolve anywhere in the tree.
  for (const auto& [c, b] : made) {
    for (const auto& f : c->fields) {
      const FieldInfo* fi = c->info->findField(f.name);
      if (fi == nullptr || !fi->apply) continue;
      ctx.scope = f.scope;
      fi->apply(*b, f.value, ctx);
    }
  }
  return out;
}

void SceneDescription::build(Engine& engine) const {
  // There is one entry per root in the same order, so made[i] belongs to roots[i]. A description
  // that is not ok gives an empty list, and nothing is attached.
  auto made = buildDetached(engine);
  for (size_t i = 0; i < made.size(); ++i) {
    // Roots go in switched off and are turned on in a second loop, so none becomes active before
    // all the others are attached and marked to survive.
    made[i]->setActive(false);
    engine.attachRoot(made[i]);
    if (roots[i].survives) engine.dontDestroyOnLoad(made[i].get());
  }
  for (size_t i = 0; i < made.size(); ++i) {
    // The wanted state comes from the plan, because the object's own flag was cleared above. A
    // root destroyed before its turn, for instance while an earlier one was activated, is left
    // alone.
    if (roots[i].active && !made[i]->isDestroyed()) made[i]->setActive(true);
  }
}

}  // namespace engine
