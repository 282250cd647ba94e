#include "engine/draw/sprite_catalogue.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/draw/sprite_skimmer.h"
#include "engine/scenes/json_pointer.h"

namespace engine {

using nlohmann::json;

bool SpriteCatalogue::load(const std::string& path, std::vector<std::string>& errors, Parse parse) {
  // Raised even when loading fails, since the old sprites are dropped then too. fromJson and add
  // raise it as well, so one load can add more than 1 and only a change in the value has meaning.
  ++revision_;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    sprites_.clear();
    text_.clear();
    errors.push_back(path + ": cannot open the file");
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (parse == Parse::Eager) return fromJson(text.str(), errors, path, parse);
  sprites_.clear();
  lateErrors_.clear();
  // The text is kept because the lazy entries refer to it until they are parsed.
  text_ = std::move(text).str();
  fileName_ = path;
  return indexLazily(errors);
}

bool SpriteCatalogue::fromJson(std::string_view text, std::vector<std::string>& errors,
                               std::string_view fileName, Parse parse) {
  ++revision_;
  sprites_.clear();
  lateErrors_.clear();
  text_.clear();
  fileName_ = fileName;
  if (parse == Parse::Eager) return parseEager(text, errors, fileName);
  text_ = text;
  return indexLazily(errors);
}

bool SpriteCatalogue::indexLazily(std::vector<std::string>& errors) {
  std::vector<SkimmedSprite> found;
  if (!skimSprites(text_, found)) {
    const std::string text = std::move(text_);
    text_.clear();
    return parseEager(text, errors, fileName_);
  }
  for (SkimmedSprite& f : found) {
    Entry entry;
    entry.state = Entry::State::Unparsed;
    entry.size = f.size.value_or(Vec2{});
    entry.sourceAt = static_cast<size_t>(f.source.data() - text_.data());
    entry.sourceLength = f.source.size();
    sprites_.insert_or_assign(std::move(f.name), std::move(entry));
  }
  // A sprite without a readable size is parsed now, so that load reports it.
  const size_t before = errors.size();
  for (auto& [name, entry] : sprites_) {
    if (entry.state == Entry::State::Unparsed && !(entry.size.x > 0)) resolve(name, entry, errors);
  }
  return errors.size() == before;
}

bool SpriteCatalogue::resolve(const std::string& name, Entry& entry, std::vector<std::string>& errors) const {
  using State = Entry::State;
  if (entry.state != State::Unparsed) return entry.state == State::Done;
  entry.state = State::Busy;
  SpriteReporter report{fileName_, errors};
  const std::string at = "/sprites/" + escapeJsonPointerToken(name);
  std::optional<Sprite> sprite;
  try {
    const std::string_view source = std::string_view(text_).substr(entry.sourceAt, entry.sourceLength);
    const json node = json::parse(source.begin(), source.end());
    sprite = parseSprite(name, node, at, report);
  } catch (const std::exception& e) {
    report.fail(at, std::string("expected valid JSON (") + e.what() + ")");
  }
  entry.sourceLength = 0;
  if (!sprite) {
    entry.state = State::Failed;
    return false;
  }
  for (size_t i = 0; i < sprite->shapes.size(); ++i) {
    const SpriteShape& shape = sprite->shapes[i];
    if (shape.kind != SpriteShape::Kind::Sprite) continue;
    const auto it = sprites_.find(shape.sprite);
    std::string problem;
    if (it == sprites_.end()) {
      problem = "expected the name of a sprite in this file (there is no \"" + shape.sprite + "\")";
    } else if (it->second.state == State::Busy) {
      problem =
          "expected a sprite that does not draw this one again (\"" + shape.sprite + "\" leads back here)";
    } else if (!resolve(it->first, it->second, errors)) {
      problem = "expected a sprite that loads (\"" + shape.sprite + "\" is broken)";
    }
    if (!problem.empty()) {
      report.fail(at + "/shapes/" + std::to_string(i) + "/sprite", problem);
      entry.state = State::Failed;
      return false;
    }
  }
  const auto lookup = [this](std::string_view n) { return find(n); };
  sprite->polygons = tessellate(sprite->shapes, sprite->size, lookup);
  inheritLabels(*sprite, lookup);
  entry.size = sprite->size;
  entry.sprite = std::move(*sprite);
  entry.state = State::Done;
  return true;
}

// Passes on errors found after loading, at once to the handler if one is set, and keeps them for
// parseAll. The handler runs while find or parseAll holds references into sprites_, so it must not
// reload the catalogue.
void SpriteCatalogue::reportLate(std::vector<std::string>& errors) const {
  for (const std::string& e : errors) {
    if (lateErrorHandler_) lateErrorHandler_(e);
    lateErrors_.push_back(e);
  }
}

// Parses whatever is still waiting, then hands over all late errors so far, including those that
// earlier find calls ran into. A second call returns the same list again.
bool SpriteCatalogue::parseAll(std::vector<std::string>& errors) const {
  for (auto& [name, entry] : sprites_) {
    if (entry.state != Entry::State::Unparsed) continue;
    std::vector<std::string> found;
    resolve(name, entry, found);
    reportLate(found);
  }
  errors.insert(errors.end(), lateErrors_.begin(), lateErrors_.end());
  return lateErrors_.empty();
}

bool SpriteCatalogue::parseEager(std::string_view text, std::vector<std::string>& errors,
                                 std::string_view fileName) {
  sprites_.clear();
  SpriteReporter report{fileName, errors};
  json root;
  try {
    root = json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {  // parse errors, and numbers out of range
    report.fail("", std::string("expected valid JSON (") + e.what() + ")");
    return false;
  }
  struct Pending {
    Sprite sprite;
    std::string at;
    enum class State : uint8_t { Waiting, Busy, Done, Failed } state = State::Waiting;
  };
  std::map<std::string, Pending, std::less<>> pending;
  std::vector<std::string> unparsed;
  try {
    if (!root.is_object() || !root.contains("sprites") || !root.at("sprites").is_object()) {
      report.fail("/sprites", "expected an object of sprites by name");
      return false;
    }
    for (const auto& [name, node] : root.at("sprites").items()) {
      const std::string at = "/sprites/" + escapeJsonPointerToken(name);
      if (name.empty()) {
        report.fail(at, "expected a non-empty sprite name");
        continue;
      }
      auto sprite = parseSprite(name, node, at, report);
      if (sprite) {
        pending.emplace(name, Pending{std::move(*sprite), at});
      } else {
        unparsed.push_back(name);
      }
    }
  } catch (const std::exception& e) {
    // Not expected: every access above is checked first. Report rather than throw.
    report.fail("", std::string("unexpected content (") + e.what() + ")");
  }
  // Sprites drawn by others come first; a missing, broken or circular one breaks the sprite that draws it.
  std::function<bool(Pending&)> resolvePending = [&](Pending& p) -> bool {
    using State = Pending::State;
    if (p.state == State::Done || p.state == State::Failed) return p.state == State::Done;
    p.state = State::Busy;
    for (size_t i = 0; i < p.sprite.shapes.size(); ++i) {
      const SpriteShape& shape = p.sprite.shapes[i];
      if (shape.kind != SpriteShape::Kind::Sprite) continue;
      const std::string at = p.at + "/shapes/" + std::to_string(i) + "/sprite";
      const auto it = pending.find(shape.sprite);
      std::string problem;
      if (it == pending.end() &&
          std::find(unparsed.begin(), unparsed.end(), shape.sprite) != unparsed.end()) {
        problem = "expected a sprite that loads (\"" + shape.sprite + "\" is broken)";
      } else if (it == pending.end()) {
        problem = "expected the name of a sprite in this file (there is no \"" + shape.sprite + "\")";
      } else if (it->second.state == State::Busy) {
        problem =
            "expected a sprite that does not draw this one again (\"" + shape.sprite + "\" leads back here)";
      } else if (!resolvePending(it->second)) {
        problem = "expected a sprite that loads (\"" + shape.sprite + "\" is broken)";
      }
      if (!problem.empty()) {
        report.fail(at, problem);
        p.state = State::Failed;
        return false;
      }
    }
    add(std::move(p.sprite));
    p.state = State::Done;
    return true;
  };
  for (auto& [name, p] : pending) resolvePending(p);
  return !report.failed;
}

// Adds a sprite or replaces the one of the same name. If a sprite it draws is absent, it is stored
// without that part and the result is false. Polygons are copies, so sprites that already drew a
// replaced one keep its old look until they are added again.
bool SpriteCatalogue::add(Sprite sprite) {
  ++revision_;
  const auto lookup = [this](std::string_view name) { return find(name); };
  std::vector<std::string> missing;
  sprite.polygons = tessellate(sprite.shapes, sprite.size, lookup, &missing);
  inheritLabels(sprite, lookup);
  Entry entry;
  entry.size = sprite.size;
  entry.sprite = std::move(sprite);
  // Copied before the entry is moved, since the name lives inside it.
  std::string name = entry.sprite.name;
  sprites_.insert_or_assign(std::move(name), std::move(entry));
  return missing.empty();
}

// The first call for a lazy sprite parses it, so this const method changes shared state and needs
// a lock if several threads use one catalogue. Unknown and failed names give nullptr. The pointer
// leads into sprites_ and dangles once a load clears it.
const Sprite* SpriteCatalogue::find(std::string_view name) const {
  const auto it = sprites_.find(name);
  if (it == sprites_.end()) return nullptr;
  Entry& entry = it->second;
  if (entry.state == Entry::State::Unparsed) {
    std::vector<std::string> errors;
    resolve(it->first, entry, errors);
    reportLate(errors);
  }
  return entry.state == Entry::State::Done ? &entry.sprite : nullptr;
}

// Does not parse, so a lazy sprite counts as present until parsing it fails; has can then turn
// false after a find.
bool SpriteCatalogue::has(std::string_view name) const {
  const auto it = sprites_.find(name);
  return it != sprites_.end() && it->second.state != Entry::State::Failed;
}

// Answers from the skimmed size without parsing the sprite. Unknown and failed names give an empty
// Vec2.
Vec2 SpriteCatalogue::nativeSize(std::string_view name) const {
  const auto it = sprites_.find(name);
  return it == sprites_.end() || it->second.state == Entry::State::Failed ? Vec2{} : it->second.size;
}

std::vector<std::string> SpriteCatalogue::names() const {
  std::vector<std::string> out;
  out.reserve(sprites_.size());
  for (const auto& [name, entry] : sprites_) {
    // Unparsed sprites are listed too, so a name from here can still give nullptr in find.
    if (entry.state != Entry::State::Failed) out.push_back(name);
  }
  return out;
}

// Counts by the same rule as names, so the number can drop as lazy sprites turn out to be broken.
size_t SpriteCatalogue::size() const {
  return static_cast<size_t>(std::count_if(sprites_.begin(), sprites_.end(), [](const auto& e) {
    return e.second.state != Entry::State::Failed;
  }));
}

}  // namespace engine
