#include "apps/sim/scene_tool.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/draw/font.h"
#include "engine/draw/sprite_catalogue.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/ui_image.h"
#include "engine/draw/ui_text.h"
#include "engine/scenes/prefab_library.h"

namespace sim {

namespace {

namespace fs = std::filesystem;

// Names of the .json files directly in folder, sorted.
std::vector<std::string> jsonStems(const fs::path& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".json")
      out.push_back(it->path().stem().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

std::string vec(const engine::Vec3& v) {
  return "(" + engine::formatFloat(v.x) + ", " + engine::formatFloat(v.y) + ", " + engine::formatFloat(v.z) +
         ")";
}

void printObject(const engine::PlannedObject& plan, const engine::GameObject& o, int depth,
                 std::ostream& out) {
  const std::string pad(static_cast<size_t>(depth) * 2, ' ');
  out << pad << o.name;
  if (o.tag != "Untagged") out << "  tag=" << o.tag;
  out << "  position=" << vec(o.localPosition);
  if (o.localRotation != 0) out << "  rotation=" << engine::formatFloat(o.localRotation);
  if (!(o.localScale == engine::Vec3{1, 1, 1})) out << "  scale=" << vec(o.localScale);
  if (!o.activeSelf()) out << "  hidden";
  if (plan.survives) out << "  survives";
  out << "\n";
  for (const auto& c : o.components()) {
    out << pad << "  + " << c->typeInfo().name << (c->enabled() ? "" : "  disabled") << "\n";
    c->typeInfo().forEachField([&](const engine::FieldInfo& f) {
      if (f.toText) out << pad << "      " << f.name << " = " << f.toText(*c) << "\n";
    });
  }
  for (size_t i = 0; i < o.childCount() && i < plan.children.size(); ++i) {
    printObject(plan.children[i], *o.child(i), depth + 1, out);
  }
}

// Puts text in quotes for a message and writes a line break as \n, so that each problem stays on
// one output line. Quotes and backslashes inside the text are not escaped.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

void checkTexts(const engine::PlannedObject& plan, const engine::GameObject& o, const engine::Font& font,
                std::vector<std::string>& out) {
  const auto& components = o.components();
  for (size_t i = 0; i < components.size(); ++i) {
    const auto* text = dynamic_cast<const engine::Text*>(components[i].get());
    if (text == nullptr || text->text.empty() || !(text->fontSize > 0)) continue;
    std::string where = i < plan.components.size() ? plan.components[i].where : plan.where;
    if (where.size() > 5 && where.compare(where.size() - 5, 5, "/type") == 0) where.resize(where.size() - 5);
    const float boxW = std::fabs(text->size.x), boxH = std::fabs(text->size.y);
    const engine::TextLayout l = engine::layoutText(&font, text->text, text->fontSize, text->wrap ? boxW : 0);
    const std::string head =
        where + ": text " + quoted(text->text) + " at size " + engine::formatFloat(text->fontSize) + " ";
    constexpr float kSlack = 0.5f;  // rounding
    if (l.width > boxW + kSlack) {
      out.push_back(head + "is " + engine::formatFloat(std::ceil(l.width)) + " wide, its box " +
                    engine::formatFloat(boxW) +
                    (text->wrap && l.lines.size() > 1 ? " (a word is wider than the box)" : ""));
    }
    if (l.height > boxH + kSlack) {
      out.push_back(head + "needs " + std::to_string(l.lines.size()) + " line(s), " +
                    engine::formatFloat(std::ceil(l.height)) + " tall, its box " + engine::formatFloat(boxH));
    }
  }
  for (size_t i = 0; i < o.childCount() && i < plan.children.size(); ++i) {
    checkTexts(plan.children[i], *o.child(i), font, out);
  }
}

std::string whereOf(const engine::PlannedObject& plan, size_t component) {
  std::string where = component < plan.components.size() ? plan.components[component].where : plan.where;
  if (where.size() > 5 && where.compare(where.size() - 5, 5, "/type") == 0) where.resize(where.size() - 5);
  return where;
}

void checkLegible(const engine::PlannedObject& plan, const engine::GameObject& o,
                  const engine::SpriteCatalogue* sprites, std::vector<std::string>& out) {
  const float scale = std::fabs(o.lossyScale().y);
  const float least = sim::legibleTextUnits();
  const auto tooSmall = [&](const std::string& where, const std::string& text, float units) {
    const float px = units * sim::kNarrowPhoneWidth / 720;
    out.push_back(where + ": text " + quoted(text) + " is drawn at size " + engine::formatFloat(units) +
                  ", " + engine::formatFloat(std::round(px * 10) / 10) + " CSS px on a " +
                  engine::formatFloat(sim::kNarrowPhoneWidth) + " px wide phone (at least " +
                  engine::formatFloat(least) + ": " + engine::formatFloat(sim::kLegibleTextPx) + " px)");
  };
  const auto& components = o.components();
  for (size_t i = 0; i < components.size(); ++i) {
    const auto* c = components[i].get();
    if (const auto* text = dynamic_cast<const engine::Text*>(c)) {
      if (text->text.find_first_not_of(" \n") == std::string::npos) continue;
      const float units = text->fontSize * scale;
      if (units + 0.01f < least) tooSmall(whereOf(plan, i), text->text, units);
      continue;
    }
    if (sprites == nullptr) continue;
    std::string sprite;
    float drawnHeight = 0;
    if (const auto* image = dynamic_cast<const engine::Image*>(c)) {
      sprite = image->sprite.str();
      drawnHeight = std::fabs(image->size.y);
    } else if (const auto* renderer = dynamic_cast<const engine::SpriteRenderer*>(c)) {
      sprite = renderer->sprite.str();
      drawnHeight = renderer->size.y != 0 ? std::fabs(renderer->size.y) : sprites->nativeSize(sprite).y;
    }
    const engine::Sprite* found = sprite.empty() ? nullptr : sprites->find(sprite);
    if (found == nullptr) continue;
    for (const engine::SpriteLabel& l : found->labels) {
      if (l.decor) continue;
      const float units = l.size * drawnHeight * scale;
      if (units + 0.01f < least) tooSmall(whereOf(plan, i) + " (sprite " + sprite + ")", l.text, units);
    }
  }
  for (size_t i = 0; i < o.childCount() && i < plan.children.size(); ++i) {
    checkLegible(plan.children[i], *o.child(i), sprites, out);
  }
}

// Builds a checked description detached and measures its texts; shown: the player sees it (a
// scene of the build list or a prefab), so its texts must also be large enough to read.
void measureTexts(const engine::SceneDescription& d, const SceneToolSetup& setup,
                  std::vector<std::string>& errors, bool shown = true) {
  if (setup.font == nullptr || !d.ok()) return;
  engine::Engine engine;
  engine.log().setEcho(false);
  engine.registry() = *setup.registry;
  try {
    const auto roots = d.buildDetached(engine);
    append(errors, checkTextsFit(d, roots, *setup.font));
    if (shown) append(errors, checkTextsLegible(d, roots, setup.sprites));
  } catch (const std::exception& e) {
    errors.push_back(std::string("texts not measured: ") + e.what());
  }
}

int usage(std::ostream& err) {
  err << "usage: scenes check [DIR] [--allow-missing]\n"
         "       scenes tree NAME [DIR] [--prefab]\n";
  return 2;
}

}  // namespace

std::vector<std::string> checkTextsFit(const engine::SceneDescription& plan,
                                       const std::vector<std::shared_ptr<engine::GameObject>>& roots,
                                       const engine::Font& font) {
  std::vector<std::string> out;
  for (size_t i = 0; i < roots.size() && i < plan.roots.size(); ++i)
    checkTexts(plan.roots[i], *roots[i], font, out);
  return out;
}

std::vector<std::string> checkTextsLegible(const engine::SceneDescription& plan,
                                           const std::vector<std::shared_ptr<engine::GameObject>>& roots,
                                           const engine::SpriteCatalogue* sprites) {
  std::vector<std::string> out;
  for (size_t i = 0; i < roots.size() && i < plan.roots.size(); ++i)
    checkLegible(plan.roots[i], *roots[i], sprites, out);
  return out;
}

std::vector<std::string> checkSpriteLabelsFit(const engine::SpriteCatalogue& sprites,
                                              const engine::Font& font) {
  std::vector<std::string> out;
  for (const std::string& name : sprites.names()) {
    const engine::Sprite* sprite = sprites.find(name);
    for (size_t i = 0; sprite != nullptr && i < sprite->ownLabels && i < sprite->labels.size(); ++i) {
      const engine::SpriteLabel& l = sprite->labels[i];
      float room = l.width;
      if (!(room > 0)) {
        room = l.align == engine::TextAlign::Left    ? 1 - l.at.x
               : l.align == engine::TextAlign::Right ? l.at.x
                                                     : 2 * std::fmin(l.at.x, 1 - l.at.x);
      }
      const float size = l.size * sprite->size.y, width = font.lineWidth(l.text, size);
      const float roomUnits = room * sprite->size.x;
      if (width > roomUnits + 0.5f) {
        out.push_back("sprites.json: /sprites/" + name + "/labels/" + std::to_string(i) + ": text " +
                      quoted(l.text) + " at size " + engine::formatFloat(size) + " is " +
                      engine::formatFloat(std::ceil(width)) + " wide, its room " +
                      engine::formatFloat(std::floor(roomUnits)));
      }
    }
  }
  return out;
}

AssetCheck checkAssets(const std::string& dir, const SceneToolSetup& setup, bool allowMissingScenes) {
  AssetCheck result;
  if (setup.font != nullptr && setup.sprites != nullptr)
    append(result.errors, checkSpriteLabelsFit(*setup.sprites, *setup.font));
  if (setup.registry == nullptr) {
    result.errors.push_back("no type registry");
    return result;
  }
  engine::SceneLibrary library(engine::folderReader(dir), *setup.registry);
  library.setSpriteCheck(setup.spriteExists);
  library.setClipCheck(setup.clipExists);

  engine::BuildList build;
  append(result.errors, library.readBuildList(build));
  std::set<std::string> checked;
  for (const auto& e : build.entries()) {
    checked.insert(e.name);
    const std::string path = "scenes/" + e.name + ".json";
    if (!library.file(path).found) {
      const std::string line = path + ": not found (build index " + std::to_string(e.index) + ")";
      (allowMissingScenes ? result.warnings : result.errors).push_back(line);
      continue;
    }
    ++result.scenes;
    const engine::SceneDescription d = library.describeScene(e.name);
    append(result.errors, d.errors);
    measureTexts(d, setup, result.errors);
  }
  for (const auto& stem : jsonStems(fs::path(dir) / "scenes")) {
    if (checked.count(stem) > 0) continue;
    if (!engine::isAssetName(stem)) {
      result.warnings.push_back("scenes/" + stem +
                                ".json: skipped, not a scene name (letters, digits, '_' or '-')");
      continue;
    }
    ++result.scenes;
    result.warnings.push_back("scenes/" + stem + ".json: not in the build list");
    const engine::SceneDescription d = library.describeScene(stem);
    append(result.errors, d.errors);
    measureTexts(d, setup, result.errors, /*shown=*/false);
  }
  for (const auto& stem : jsonStems(fs::path(dir) / "prefabs")) {
    if (!engine::isAssetName(stem)) {
      result.warnings.push_back("prefabs/" + stem +
                                ".json: skipped, not a prefab name (letters, digits, '_' or '-')");
      continue;
    }
    ++result.prefabs;
    const engine::SceneDescription d = library.describePrefab(stem);
    append(result.errors, d.errors);
    measureTexts(d, setup, result.errors);
  }
  append(result.errors, checkClampBounds(dir, setup));
  return result;
}

namespace {

// Pairs of Min<S>/Max<S> fields on one component, set the wrong way round.
void checkClampObject(const engine::GameObject& o, const std::string& file,
                      std::vector<std::string>& errors) {
  for (const auto& c : o.components()) {
    std::map<std::string, std::string> texts;
    c->typeInfo().forEachField([&](const engine::FieldInfo& f) {
      if (f.toText) texts[f.name] = f.toText(*c);
    });
    for (const auto& [name, minText] : texts) {
      if (name.size() <= 3 || (name.rfind("Min", 0) != 0 && name.rfind("min", 0) != 0)) continue;
      const auto max = texts.find((name[0] == 'M' ? "Max" : "max") + name.substr(3));
      if (max == texts.end()) continue;
      char* end = nullptr;
      const double lo = std::strtod(minText.c_str(), &end);
      if (end == minText.c_str() || *end != '\0') continue;
      const double hi = std::strtod(max->second.c_str(), &end);
      if (end == max->second.c_str() || *end != '\0') continue;
      if (lo > hi) {
        errors.push_back(file + ": " + o.path() + ": " + c->typeInfo().name + ": " + name + " " + minText +
                         " is above " + max->first + " " + max->second + " (a clamp needs " + name +
                         " <= " + max->first + ")");
      }
    }
  }
  for (const auto& child : o.children()) checkClampObject(*child, file, errors);
}

}  // namespace

std::vector<std::string> checkClampBounds(const std::string& dir, const SceneToolSetup& setup) {
  std::vector<std::string> errors;
  if (setup.registry == nullptr) return errors;
  engine::SceneLibrary library(engine::folderReader(dir), *setup.registry);
  library.setSpriteCheck(setup.spriteExists);
  library.setClipCheck(setup.clipExists);
  engine::Engine engine;
  engine.log().setEcho(false);
  engine.registry() = *setup.registry;
  auto walk = [&](const std::string& file, const engine::SceneDescription& d) {
    if (!d.ok()) return;  // its problems are reported already
    try {
      for (const auto& root : d.buildDetached(engine)) checkClampObject(*root, file, errors);
    } catch (const std::exception& e) {
      errors.push_back(file + ": " + e.what());
    }
  };
  std::set<std::string> scenes;
  engine::BuildList build;
  (void)library.readBuildList(build);
  for (const auto& e : build.entries()) scenes.insert(e.name);
  for (const auto& stem : jsonStems(fs::path(dir) / "scenes")) {
    if (engine::isAssetName(stem)) scenes.insert(stem);
  }
  for (const auto& name : scenes) {
    if (library.file("scenes/" + name + ".json").found)
      walk("scenes/" + name + ".json", library.describeScene(name));
  }
  for (const auto& stem : jsonStems(fs::path(dir) / "prefabs")) {
    if (engine::isAssetName(stem)) walk("prefabs/" + stem + ".json", library.describePrefab(stem));
  }
  return errors;
}

// Returns the exit status: 0 when done without problems, 1 when files have problems or can't be
// built, 2 for wrong usage or a missing registry. Usage and set-up messages go to err, problems
// found in the files to out.
int runScenesCommand(const std::vector<std::string>& args, const SceneToolSetup& setup, std::ostream& out,
                     std::ostream& err) {
  if (args.empty()) return usage(err);
  std::vector<std::string> plain;
  std::set<std::string> flags;
  for (size_t i = 1; i < args.size(); ++i) {
    // Flags may stand anywhere after the command. They are only collected here, and each command
    // then refuses those it doesn't know.
    if (args[i].rfind("--", 0) == 0) {
      flags.insert(args[i]);
    } else {
      plain.push_back(args[i]);
    }
  }
  if (setup.registry == nullptr) {
    err << "scenes: no type registry\n";
    return 2;
  }

  if (args[0] == "check") {
    for (const auto& f : flags) {
      if (f != "--allow-missing") return usage(err);
    }
    if (plain.size() > 1) return usage(err);
    const std::string dir = plain.empty() ? setup.assetsDir : plain[0];
    const AssetCheck check = checkAssets(dir, setup, flags.count("--allow-missing") > 0);
    for (const auto& w : check.warnings) out << "warning: " << w << "\n";
    for (const auto& e : check.errors) out << e << "\n";
    out << "scenes check: " << check.scenes << " scene(s), " << check.prefabs << " prefab(s), "
        << check.errors.size() << " problem(s) in " << dir << "\n";
    // Warnings alone still give 0.
    return check.errors.empty() ? 0 : 1;
  }

  if (args[0] == "tree") {
    for (const auto& f : flags) {
      if (f != "--prefab") return usage(err);
    }
    if (plain.empty() || plain.size() > 2) return usage(err);
    const std::string& name = plain[0];
    const std::string dir = plain.size() > 1 ? plain[1] : setup.assetsDir;
    engine::SceneLibrary library(engine::folderReader(dir), *setup.registry);
    library.setSpriteCheck(setup.spriteExists);
    library.setClipCheck(setup.clipExists);
    const engine::SceneDescription d =
        flags.count("--prefab") > 0 ? library.describePrefab(name) : library.describeScene(name);
    // A broken file prints its errors in place of a tree.
    if (!d.ok()) {
      for (const auto& e : d.errors) out << e << "\n";
      return 1;
    }
    engine::Engine engine;
    engine.log().setEcho(false);
    engine.registry() = *setup.registry;
    // Declared after the engine, so the objects are destroyed before it.
    std::vector<std::shared_ptr<engine::GameObject>> roots;
    try {
      roots = d.buildDetached(engine);  // not attached: no behaviour runs
    } catch (const std::exception& e) {
      err << "scenes tree: " << e.what() << "\n";
      return 1;
    }
    for (size_t i = 0; i < roots.size(); ++i) printObject(d.roots[i], *roots[i], 0, out);
    return 0;
  }
  return usage(err);
}

}  // namespace sim
