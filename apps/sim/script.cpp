#include "apps/sim/script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>

namespace sim {

bool tokenize(const std::string& line, std::vector<std::string>& words, std::string& error) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // A comment: a first word that starts with '#', or a lone '#' word.
    const bool wordEnds =
        i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t' || line[i + 1] == '\r';
    if (c == '#' && (words.empty() || wordEnds)) break;
    std::string word;
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '\\' && i + 1 < line.size()) {
          word += line[i + 1];
          i += 2;
          continue;
        }
        if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        }
        // This character and the plain run after it up to a quote or backslash, in one piece
        // (a backslash that ends the line is kept as it is).
        const size_t start = i++;
        while (i < line.size() && line[i] != '"' && line[i] != '\\') ++i;
        word.append(line, start, i - start);
      }
      if (!closed) {
        error = "unterminated quote";
        return false;
      }
    } else {
      const size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
      word.assign(line, start, i - start);
    }
    words.push_back(std::move(word));
  }
  return true;
}

Script parseScript(const std::string& text) {
  Script script;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines are counted as well, so the numbers in messages match the text.
    ++number;
    ScriptLine l;
    l.number = number;
    l.text = line;
    std::string error;
    if (!tokenize(line, l.words, error)) {
      script.error = "line " + std::to_string(number) + ": " + error;
      return script;
    }
    if (!l.words.empty()) script.lines.push_back(std::move(l));
  }
  return script;
}

namespace {

// Twelve digits keep the limits readable: the stream's default of six would print 10000000 as
// 1e+07.
std::string formatNumber(double v) {
  std::ostringstream out;
  out.precision(12);
  out << v;
  return out.str();
}

std::string joinNames(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

using Words = std::vector<std::string>;

std::string seconds(const std::string& word, const ScriptContext& c) {
  double v = 0;
  std::string error;
  if (!readNumber(word, 0, ScriptLimits::kMaxSeconds, false, v, error)) return error;
  if (std::ceil(v / c.frameTime - 1e-9) > ScriptLimits::kMaxFrames) {
    return word + " s is more than " + formatNumber(ScriptLimits::kMaxFrames) + " frames of " +
           formatNumber(c.frameTime) + " s";
  }
  return "";
}

std::string count(const std::string& word) {
  double v = 0;
  std::string error;
  readNumber(word, 0, ScriptLimits::kMaxFrames, true, v, error);
  return error;
}

std::string object(const std::string& query) {
  if (query.empty()) return "expected an object";
  if (query[0] == '@' && query.find('.') == std::string::npos) return "expected @Type.method, found " + query;
  return "";
}

std::string scene(const std::string& arg, const ScriptContext& c) {
  if (c.scenes.empty()) return "";
  std::vector<std::string> names;
  for (const auto& [index, name] : c.scenes) names.push_back(name + " (#" + std::to_string(index) + ")");
  if (!arg.empty() && arg[0] == '#') {
    double v = 0;
    std::string error;
    if (!readNumber(arg.substr(1), 0, 1e9, true, v, error)) return "scene " + arg + ": " + error;
    for (const auto& entry : c.scenes) {
      if (entry.first == int(v)) return "";
    }
    return "no scene " + arg + " in the build list (" + joinNames(names) + ")";
  }
  std::vector<std::string> plain;
  for (const auto& entry : c.scenes) {
    if (entry.second == arg) return "";
    plain.push_back(entry.second);
  }
  const std::string near = nearest(arg, plain);
  return "no scene " + arg + " in the build list" + (near.empty() ? "" : "; did you mean " + near + "?") +
         " (the list: " + joinNames(names) + ")";
}

std::string argument(CheckShape::Arg kind, const std::string& word, const ScriptContext& c) {
  switch (kind) {
    case CheckShape::Arg::Object:
      return object(word);
    case CheckShape::Arg::Count:
      return count(word);
    case CheckShape::Arg::Scene:
      return scene(word, c);
    case CheckShape::Arg::ShownOrHidden:
      return word == "shown" || word == "hidden" ? "" : "rect-banner takes shown or hidden";
    case CheckShape::Arg::Text:
      return "";
  }
  return "";
}

const CheckShape kChecks[] = {
    {"quit", 0, {}},
    {"rect-banner", 1, {CheckShape::Arg::ShownOrHidden}},
    {"scene", 1, {CheckShape::Arg::Scene}},
    {"shown", 1, {CheckShape::Arg::Object}},
    {"hidden", 1, {CheckShape::Arg::Object}},
    {"gone", 1, {CheckShape::Arg::Object}},
    {"in-view", 1, {CheckShape::Arg::Object}},
    {"out-of-view", 1, {CheckShape::Arg::Object}},
    {"sides", 1, {}},
    {"log", 1, {}},
    {"no-log", 1, {}},
    {"sound", 1, {}},
    {"no-sound", 1, {}},
    {"log-count", 2, {CheckShape::Arg::Text, CheckShape::Arg::Count}},
    {"key", 2, {}},
    {"saved-key", 2, {}},
    {"text", 2, {CheckShape::Arg::Object}},
    {"field", 4, {CheckShape::Arg::Object}},
};

}  // namespace

const CheckShape* findCheck(std::string_view name) {
  for (const auto& s : kChecks) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

namespace {

// The words from..end, a check's name and its arguments.
std::string checkWords(const Words& w, size_t from, size_t end, const ScriptContext& c) {
  if (from >= end) return "expected what to check";
  const CheckShape* shape = findCheck(w[from]);
  if (shape == nullptr) {
    std::vector<std::string> names;
    for (const auto& s : kChecks) names.emplace_back(s.name);
    const std::string near = nearest(w[from], names);
    return "unknown check '" + w[from] + "'" + (near.empty() ? "" : "; did you mean '" + near + "'?");
  }
  if (end - from - 1 != shape->arity) {
    return "'" + w[from] + "' needs " + std::to_string(shape->arity) + " argument(s), found " +
           std::to_string(end - from - 1);
  }
  for (size_t i = 0; i < shape->arity; ++i) {
    if (auto why = argument(shape->args[i], w[from + 1 + i], c); !why.empty()) return why;
  }
  return "";
}

// The shape of each command's words (the command's name first): "" when they fit.
struct CommandShape {
  std::string_view name;
  std::string (*check)(const Words& w, const ScriptContext& c);
};

std::string noArguments(const Words& w, const ScriptContext&) {
  return w.size() == 1 ? "" : "'" + w[0] + "' takes no arguments";
}

std::string oneObject(const Words& w, const ScriptContext&) {
  return w.size() == 2 ? object(w[1]) : "expected: " + w[0] + " OBJECT";
}

const CommandShape kCommands[] = {
    {"wait",
     [](const Words& w, const ScriptContext& c) {
       return w.size() == 2 ? seconds(w[1], c) : "expected: wait SECONDS";
     }},
    {"frames",
     [](const Words& w, const ScriptContext&) { return w.size() == 2 ? count(w[1]) : "expected: frames N"; }},
    {"tap", oneObject},
    {"press", oneObject},
    {"release", noArguments},
    {"back", noArguments},
    {"keys",
     [](const Words& w, const ScriptContext&) -> std::string {
       if (w.size() != 2 || w[1].empty()) return "expected: keys TEXT";
       for (char c : w[1]) {
         if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
           return "keys: only A-Z and 0-9, not '" + std::string(1, c) + "'";
       }
       return "";
     }},
    {"drag",
     [](const Words& w, const ScriptContext&) -> std::string {
       const size_t n = w.size();
       if ((n == 4 || (n == 5 && w[4] == "hold")) && w[2] == "to") {
         return !object(w[1]).empty() ? object(w[1]) : object(w[3]);
       }
       if (n == 5 && w[2] == "by") {
         if (auto e = object(w[1]); !e.empty()) return e;
         double v = 0;
         std::string error;
         const double m = ScriptLimits::kMaxDragUnits;
         if (!readNumber(w[3], -m, m, false, v, error) || !readNumber(w[4], -m, m, false, v, error))
           return error;
         return "";
       }
       return "expected: drag OBJECT to OBJECT [hold], or drag OBJECT by DX DY";
     }},
    {"move",
     [](const Words& w, const ScriptContext&) -> std::string {
       if (w.size() != 3) return "expected: move DX DY";
       double v = 0;
       std::string error;
       const double m = ScriptLimits::kMaxDragUnits;
       if (!readNumber(w[1], -m, m, false, v, error) || !readNumber(w[2], -m, m, false, v, error))
         return error;
       return "";
     }},
    {"app",
     [](const Words& w, const ScriptContext&) -> std::string {
       const size_t n = w.size();
       if (n < 2 || n > 3 || (w[1] != "pause" && w[1] != "resume")) return "expected: app pause|resume [GAP]";
       double v = 0;
       std::string error;
       if (n == 3) readNumber(w[2], 0, ScriptLimits::kMaxAwaySeconds, false, v, error);
       return error;
     }},
    {"ads",
     [](const Words& w, const ScriptContext&) -> std::string {
       const size_t n = w.size();
       const bool ok = (n == 3 && w[1] == "fill" && (w[2] == "on" || w[2] == "off")) ||
                       (n == 2 && (w[1] == "finish" || w[1] == "close"));
       return ok ? "" : "expected: ads fill on|off, ads finish or ads close";
     }},
    {"expect", [](const Words& w, const ScriptContext& c) { return checkWords(w, 1, w.size(), c); }},
    {"until",
     [](const Words& w, const ScriptContext& c) -> std::string {
       const size_t n = w.size();
       if (n < 4 || w[n - 2] != "within") return "expected: until CHECK within SECONDS";
       if (auto e = seconds(w[n - 1], c); !e.empty()) return e;
       return checkWords(w, 1, n - 2, c);
     }},
    {"relaunch", noArguments},
    {"launch", noArguments},
    {"screenshot",
     [](const Words& w, const ScriptContext&) -> std::string {
       if (w.size() != 2) return "expected: screenshot FILE";
       const std::string& file = w[1];
       if (file.size() < 5 || file.compare(file.size() - 4, 4, ".png") != 0)
         return "a screenshot is a .png file";
       return "";
     }},
    // loadScript puts the called lines in place of a call; a call left over came from a text.
    {"call",
     [](const Words&, const ScriptContext&) -> std::string {
       return "'call' needs the script read from a file (loadScript)";
     }},
};

}  // namespace

std::string checkLine(const std::vector<std::string>& words, const ScriptContext& context) {
  if (words.empty()) return "an empty line";
  for (const auto& c : kCommands) {
    if (c.name == words[0]) return c.check(words, context);
  }
  std::vector<std::string> names;
  for (const auto& c : kCommands) names.emplace_back(c.name);
  const std::string near = nearest(words[0], names);
  return "unknown command '" + words[0] + "'" + (near.empty() ? "" : "; did you mean '" + near + "'?");
}

bool readNumber(const std::string& word, double min, double max, bool whole, double& out,
                std::string& error) {
  char* end = nullptr;
  const double v = std::strtod(word.c_str(), &end);
  if (word.empty() || end == nullptr || *end != '\0' || !std::isfinite(v)) {
    error = "expected a number, found '" + word + "'";
    return false;
  }
  if (whole && v != std::floor(v)) {
    error = "expected a whole number, found " + word;
    return false;
  }
  if (v < min || v > max) {
    error = word + " is out of range: from " + formatNumber(min) + " to " + formatNumber(max);
    return false;
  }
  out = v;
  return true;
}

std::string nearest(const std::string& word, const std::vector<std::string>& candidates) {
  // Levenshtein distance; a candidate counts as near within a third of the word's length (at least 1).
  auto distance = [](const std::string& a, const std::string& b) {
    // One row of the table is enough: after pass i, row[j] is the distance from the first i
    // characters of a to the first j of b. diagonal keeps the previous row's value at j - 1, which
    // has been overwritten by then.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
      size_t diagonal = row[0];
      row[0] = i;
      for (size_t j = 1; j <= b.size(); ++j) {
        const size_t up = row[j];
        // Case does not count, so Tap is at distance 0 from tap and gets it as a suggestion.
        const bool same = std::tolower((unsigned char)a[i - 1]) == std::tolower((unsigned char)b[j - 1]);
        row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
        diagonal = up;
      }
    }
    return row[b.size()];
  };
  std::string best;
  // One above the largest accepted distance, since the test below is strict. relaese has 7
  // letters, so 7 / 3 = 2 edits are allowed and release is found; tpa allows 1, and tap at
  // distance 2 is refused. On a tie the earlier candidate wins.
  size_t bestDistance = std::max<size_t>(1, word.size() / 3) + 1;
  for (const auto& c : candidates) {
    const size_t d = distance(word, c);
    if (d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

std::string checkScript(const Script& script, const ScriptContext& context) {
  if (!script.error.empty()) return script.error;
  for (const auto& l : script.lines) {
    const std::string why = checkLine(l.words, context);
    if (!why.empty()) return l.place() + ": " + l.text + "\n  " + why;
  }
  return "";
}

namespace {

bool readText(const std::filesystem::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return !in.bad();
}

// Reads script files, following their calls.
class Loader {
 public:
  Loader(std::filesystem::path folder, size_t maxLines) : folder_(std::move(folder)), maxLines_(maxLines) {}

  // Appends the lines of `file` (named `name` in messages, "" for the top script) to out, with
  // `args` for $1... `callers`: where the call was, "" for the top script.
  bool read(const std::filesystem::path& file, const std::string& name, const std::vector<std::string>& args,
            const std::string& callers, std::vector<ScriptLine>& out) {
    const File* read = load(file);
    if (read == nullptr) {
      error_ = "cannot read script " + file.string();
      unreadable_ = true;
      return false;
    }
    open_.push_back(read->key);
    std::istringstream in(read->text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
      ++number;
      ScriptLine l;
      l.number = number;
      const std::string here = (name.empty() ? "" : name + " ") + "line " + std::to_string(number);
      l.where = callers.empty() ? here : here + " (called from " + callers + ")";
      std::string why;
      if (!tokenize(raw, l.words, why)) return lineError(l, raw, why);
      if (l.words.empty()) continue;
      for (auto& word : l.words) {
        if (!substitute(word, args, why)) return lineError(l, raw, why);
      }
      l.text = raw;
      substitute(l.text, args, why, false);  // a comment may mention $1
      if (l.words[0] != "call") {
        if (++lines_ > maxLines_) {
          return lineError(l, raw, "the calls add up to more than " + std::to_string(maxLines_) + " lines");
        }
        out.push_back(std::move(l));
        continue;
      }
      if (!follow(l, raw, name, here, callers, out)) return false;
    }
    open_.pop_back();
    return true;
  }

  [[nodiscard]] const std::string& error() const { return error_; }

 private:
  struct File {
    std::filesystem::path key;  // the same for every path to the file
    std::string text;
  };

  // A file's text, read once however often it is called; null when it cannot be read.
  const File* load(const std::filesystem::path& path) {
    const auto known = files_.find(path.string());
    if (known != files_.end()) return known->second ? &*known->second : nullptr;
    File file;
    std::error_code ec;
    file.key = std::filesystem::weakly_canonical(path, ec);
    auto& slot = files_[path.string()];
    if (readText(path, file.text)) slot = std::move(file);
    return slot ? &*slot : nullptr;
  }

  // The call line l, in the file `name` at `here`: the called file's lines go to out.
  bool follow(const ScriptLine& l, const std::string& raw, const std::string& name, const std::string& here,
              const std::string& callers, std::vector<ScriptLine>& out) {
    if (l.words.size() < 2) return lineError(l, raw, "expected: call FILE [ARGS...]");
    if (l.words.size() - 2 > CallLimits::kMaxArguments) {
      return lineError(l, raw,
                       "a call passes at most " + std::to_string(CallLimits::kMaxArguments) + " arguments");
    }
    const std::string& called = l.words[1];
    const std::filesystem::path path =
        std::filesystem::path(called).is_absolute() ? std::filesystem::path(called) : folder_ / called;
    const File* file = load(path);
    for (size_t i = 0; file != nullptr && i < open_.size(); ++i) {
      if (open_[i] != file->key) continue;
      std::string loop;
      for (size_t j = i; j < names_.size(); ++j) loop += names_[j] + " calls ";
      loop += (name.empty() ? "the script" : name) + " calls ";
      return lineError(l, raw, "a script cannot call itself: " + loop + called);
    }
    const std::vector<std::string> passed(l.words.begin() + 2, l.words.end());
    names_.push_back(name.empty() ? "the script" : name);
    const bool ok = read(path, called, passed, here + (callers.empty() ? "" : ", from " + callers), out);
    names_.pop_back();
    if (!ok && unreadable_) {  // said at the call
      unreadable_ = false;
      return lineError(l, raw, error_);
    }
    return ok;
  }

  bool lineError(const ScriptLine& l, const std::string& raw, const std::string& why) {
    error_ = l.place() + ": " + raw + "\n  " + why;
    return false;
  }

  // $1...$9: the call's arguments; $$: a '$'. Any other '$' stays, and so does an argument not
  // given unless strict.
  static bool substitute(std::string& word, const std::vector<std::string>& args, std::string& error,
                         bool strict = true) {
    if (word.find('$') == std::string::npos) return true;
    std::string out;
    for (size_t i = 0; i < word.size(); ++i) {
      const char next = i + 1 < word.size() ? word[i + 1] : '\0';
      if (word[i] != '$' || (next != '$' && (next < '1' || next > '9'))) {
        out += word[i];
        continue;
      }
      ++i;
      if (next == '$') {
        out += '$';
        continue;
      }
      const size_t index = size_t(next - '1');
      if (index >= args.size() && !strict) {
        out += word.substr(i - 1, 2);
        continue;
      }
      if (index >= args.size()) {
        error = std::string("$") + next + " is not given: " +
                (args.empty() ? "no arguments were passed"
                              : "the call passes " + std::to_string(args.size()) + " argument(s)");
        return false;
      }
      out += args[index];
    }
    word = std::move(out);
    return true;
  }

  std::filesystem::path folder_;
  size_t maxLines_;
  std::vector<std::filesystem::path> open_;  // the files being read, outermost first
  std::vector<std::string> names_;           // their names, as the calls wrote them
  size_t lines_ = 0;
  std::string error_;
  bool unreadable_ = false;  // error_ is about a file that cannot be read
  std::map<std::string, std::optional<File>> files_;
};

}  // namespace

Script loadScript(const std::string& path, size_t maxLines) {
  Script script;
  Loader loader(std::filesystem::path(path).parent_path(), maxLines);
  if (!loader.read(path, "", {}, "", script.lines)) {
    script.lines.clear();
    script.error = loader.error();
  }
  return script;
}

}  // namespace sim
