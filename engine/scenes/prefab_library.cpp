#include "engine/scenes/prefab_library.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

namespace {
constexpr int kMaxBuildIndex = 9999;

// Checks the path's text only, without touching the disk. "a//b" fails on its empty part and
// "scenes/../x" on the "..".
bool safeRelativePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
  std::istringstream parts(path);
  std::string part;
  while (std::getline(parts, part, '/')) {
    if (part.empty() || part == "." || part == "..") return false;
  }
  return true;
}
}  // namespace

FileReader folderReader(std::string folder) {
  return [folder = std::move(folder)](const std::string& relativePath) -> AssetText {
    if (!safeRelativePath(relativePath)) return std::nullopt;
    const std::string path = folder + "/" + relativePath;
    // Non-blocking, so that a pipe in a file's place cannot stall the game.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
      return AssetText::refused("cannot be read (" + std::string(std::strerror(errno)) + ")");
    }
    struct stat st {};
    std::string problem;
    if (::fstat(fd, &st) != 0) {
      problem = "cannot be read (" + std::string(std::strerror(errno)) + ")";
    } else if (S_ISDIR(st.st_mode)) {
      problem = "is a folder, not a file";
    } else if (!S_ISREG(st.st_mode)) {
      problem = "is not a plain file";
    } else if (static_cast<unsigned long long>(st.st_size) > kMaxAssetFileBytes) {
      problem = "is " + std::to_string(st.st_size) + " bytes, larger than " +
                std::to_string(kMaxAssetFileBytes >> 20) + " MiB";
    }
    if (!problem.empty()) {
      ::close(fd);
      return AssetText::refused(problem);
    }
    // Sized from the file's length; at most one byte past the limit, in case it grew since.
    std::string text(size_t(st.st_size) + 1, '\0');
    size_t got = 0;
    while (got < text.size() && got <= kMaxAssetFileBytes) {
      if (got == size_t(st.st_size)) text.resize(std::min<size_t>(kMaxAssetFileBytes + 1, got + 65536));
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) problem = "cannot be read (" + std::string(std::strerror(errno)) + ")";
      if (n <= 0) break;
      got += size_t(n);
    }
    ::close(fd);
    if (!problem.empty()) return AssetText::refused(problem);
    text.resize(got);
    return text;  // one past the limit: refused by the parser, which names the size
  };
}

SceneLibrary::SceneLibrary(FileReader reader, const TypeRegistry& registry)
    : reader_(std::move(reader)), registry_(&registry) {}

const ParsedFile& SceneLibrary::file(const std::string& relativePath) {
  auto it = cache_.find(relativePath);
  if (it != cache_.end()) return it->second;
  AssetText read;
  if (reader_) read = reader_(relativePath);
  ParsedFile parsed = read.problem.empty() ? parseAssetFile(relativePath, read.text)
                                           : refusedAssetFile(relativePath, read.problem);
  return cache_.emplace(relativePath, std::move(parsed)).first->second;
}

DescribeInputs SceneLibrary::inputs(Engine* live) {
  DescribeInputs in;
  in.registry = registry_;
  in.prefab = [this](const std::string& name) -> const ParsedFile& {
    return file("prefabs/" + name + ".json");
  };
  in.spriteExists = sprite_;
  in.clipExists = clip_;
  in.live = live;
  return in;
}

std::vector<std::string> SceneLibrary::readBuildList(BuildList& out) {
  const ParsedFile& f = file("build.json");
  if (!f.found) return {"build.json: not found"};
  if (!f.errors.empty()) return f.errors;
  std::vector<std::string> problems;
  auto problem = [&](const std::string& pointer, const std::string& message) {
    problems.push_back("build.json: " + pointer + ": " + message);
  };
  const auto& doc = f.doc;
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    problem("/", R"(expected {"scenes": [{"index": 0, "name": "Splash"}, ...]})");
    return problems;
  }
  for (const auto& [key, value] : doc.items()) {
    if (key != "scenes") problem("/" + key, "unknown key \"" + key + "\"; expected scenes");
  }
  std::map<int, std::string> indexAt;
  std::map<std::string, std::string> nameAt;
  std::vector<BuildEntry> entries;
  const auto& scenes = doc["scenes"];
  for (size_t i = 0; i < scenes.size(); ++i) {
    const std::string at = "/scenes/" + std::to_string(i);
    const auto& e = scenes[i];
    if (!e.is_object()) {
      problem(at, R"(expected {"index": integer, "name": text})");
      continue;
    }
    for (const auto& [key, value] : e.items()) {
      if (key != "index" && key != "name")
        problem(at + "/" + key, "unknown key \"" + key + "\"; expected index, name");
    }
    BuildEntry entry;
    bool ok = true;
    if (!e.contains("index") || !e["index"].is_number_integer() || e["index"].get<int64_t>() < 0 ||
        e["index"].get<int64_t>() > kMaxBuildIndex) {
      problem(at + "/index", "expected a build index from 0 to " + std::to_string(kMaxBuildIndex));
      ok = false;
    } else {
      entry.index = e["index"].get<int>();
      if (auto [it, added] = indexAt.emplace(entry.index, at); !added) {
        problem(at + "/index",
                "duplicate build index " + std::to_string(entry.index) + " (also at " + it->second + ")");
        ok = false;
      }
    }
    if (!e.contains("name") || !e["name"].is_string() || !isAssetName(e["name"].get<std::string>())) {
      problem(at + "/name", "expected a scene name (letters, digits, '_' or '-')");
      ok = false;
    } else {
      entry.name = e["name"].get<std::string>();
      if (auto [it, added] = nameAt.emplace(entry.name, at); !added) {
        problem(at + "/name", "duplicate scene name \"" + entry.name + "\" (also at " + it->second + ")");
        ok = false;
      }
    }
    if (ok) entries.push_back(entry);
  }
  if (!problems.empty()) return problems;
  for (const auto& e : entries) {
    if (out.byIndex(e.index) != nullptr || out.byName(e.name) != nullptr) {
      problems.push_back("build.json: scene \"" + e.name + "\" (#" + std::to_string(e.index) +
                         ") is already in the build list");
    }
  }
  if (!problems.empty()) return problems;
  for (const auto& e : entries) out.add(e.index, e.name);
  return problems;
}

SceneDescription SceneLibrary::describeScene(const std::string& name) {
  if (!isAssetName(name))
    return SceneDescription{{"scene \"" + name + "\": not a scene name"}, {}, {}, PathWorld::Scene};
  return engine::describeScene(file("scenes/" + name + ".json"), inputs(nullptr));
}

SceneDescription SceneLibrary::describePrefab(const std::string& name) {
  return engine::describePrefab(name, nullptr, "prefabs/" + name + ".json", PathWorld::Unchecked,
                                inputs(nullptr));
}

// A scene already in planned_ is neither read nor checked again. One with errors is not stored
// there, so its next plan starts from the file again.
ScenePlan SceneLibrary::plan(const BuildEntry& entry) {
  ScenePlan plan;
  std::shared_ptr<const SceneDescription> d;
  if (auto it = planned_.find(entry.name); it != planned_.end()) {
    d = it->second;
  } else {
    const std::string path = "scenes/" + entry.name + ".json";
    // This call also puts the file in cache_, where the extract below expects it.
    if (isAssetName(entry.name) && !file(path).found) {
      plan.errors.push_back(path + ": not found (build index " + std::to_string(entry.index) + ")");
      return plan;
    }
    // The description holds all a build needs: it takes the parsed file's values, and the
    // rest of the file is let go.
    std::shared_ptr<const SceneDescription> described;
    // extract hands over the map node, whose value can be moved from, and the node is freed when
    // this if ends. Prefabs read along the way stay cached for other scenes.
    if (auto parsed = cache_.extract(path)) {
      described = std::make_shared<const SceneDescription>(
          engine::describeScene(std::move(parsed.mapped()), inputs(nullptr)));
    } else {
      described = std::make_shared<const SceneDescription>(describeScene(entry.name));  // not a scene name
    }
    if (!described->ok()) {
      plan.errors = described->errors;
      return plan;
    }
    d = planned_.emplace(entry.name, std::move(described)).first->second;
  }
  keepPlanned(entry.name);
  plan.build = [d](Engine& engine) { d->build(engine); };
  return plan;
}

void SceneLibrary::setKeptPlans(size_t count) {
  keptPlans_ = count;
  if (!plannedOrder_.empty()) keepPlanned(plannedOrder_.back());
}

// Moves the name to the recently used end, then drops from the front. With a limit of 2 and order
// A, B, planning A gives B, A; planning C then drops B.
void SceneLibrary::keepPlanned(const std::string& name) {
  plannedOrder_.erase(std::remove(plannedOrder_.begin(), plannedOrder_.end(), name), plannedOrder_.end());
  plannedOrder_.push_back(name);
  // A plan that is being built holds its own reference: letting the map's go is safe.
  while (keptPlans_ > 0 && plannedOrder_.size() > keptPlans_) {
    // The map goes first, since its key is read from the vector element that the next line
    // removes.
    planned_.erase(plannedOrder_.front());
    plannedOrder_.erase(plannedOrder_.begin());
  }
}

SceneLoader SceneLibrary::makeLoader() {
  return [this](const BuildEntry& entry) { return plan(entry); };
}

GameObject* SceneLibrary::instantiatePrefab(Engine& engine, const std::string& name, GameObject* parent,
                                            const nlohmann::json& instance) {
  const SceneDescription d = engine::describePrefab(name, instance, "instantiatePrefab(" + name + ")",
                                                    PathWorld::Live, inputs(&engine));
  if (!d.ok() || d.roots.empty()) {
    engine.log().error("Prefab '" + name + "' was not spawned: " + std::to_string(d.errors.size()) +
                       " problem(s)");
    for (const auto& e : d.errors) engine.log().error(e);
    return nullptr;
  }
  std::vector<std::shared_ptr<GameObject>> made;
  try {
    made = d.buildDetached(engine);
  } catch (const std::exception& e) {
    engine.log().error("Prefab '" + name + "' was not spawned: " + e.what());
    return nullptr;
  }
  const std::shared_ptr<GameObject>& root = made.front();
  if (parent != nullptr) {
    root->setParent(parent);  // shows it now when parent is shown
  } else {
    const bool show = root->activeSelf();
    root->setActive(false);
    engine.attachRoot(root);
    if (d.roots.front().survives) engine.dontDestroyOnLoad(root.get());
    if (show) root->setActive(true);
  }
  return root.get();
}

}  // namespace engine
