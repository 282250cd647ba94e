#include "apps/sim/script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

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
    const bool wordEnds = i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t' || line[i + 1] == '\r';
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
        word += line[i++];
      }
      if (!closed) {
        error = "unterminated quote";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    words.push_back(word);
  }
  return true;
}

Script parseScript(const std::string& text) {
  Script script;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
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

const std::vector<std::string>& commandNames() {
  static const std::vector<std::string> names{"wait",   "frames", "tap",      "press",  "release",
                                              "back",   "drag",   "app",      "ads",    "expect",
                                              "until",  "relaunch", "launch", "call", "screenshot"};
  return names;
}

// Arguments each check takes after its name.
const std::vector<std::pair<std::string, size_t>>& checkArities() {
  static const std::vector<std::pair<std::string, size_t>> arities{
      {"quit", 0}, {"rect-banner", 1}, {"scene", 1}, {"shown", 1}, {"hidden", 1}, {"gone", 1}, {"log", 1},  {"no-log", 1},
      {"sound", 1}, {"log-count", 2}, {"key", 2}, {"saved-key", 2}, {"text", 2}, {"field", 4}};
  return arities;
}

class Checker {
 public:
  explicit Checker(const ScriptContext& context) : c_(context) {}

  // Empty when the line can run.
  std::string line(const std::vector<std::string>& w) {
    const std::string& cmd = w[0];
    const size_t n = w.size();
    if (cmd == "launch" || cmd == "relaunch" || cmd == "release" || cmd == "back") {
      return n == 1 ? "" : "'" + cmd + "' takes no arguments";
    }
    if (cmd == "wait") {
      if (n != 2) return "expected: wait SECONDS";
      return seconds(w[1]);
    }
    if (cmd == "frames") {
      if (n != 2) return "expected: frames N";
      double v = 0;
      std::string error;
      readNumber(w[1], 0, ScriptLimits::kMaxFrames, true, v, error);
      return error;
    }
    if (cmd == "tap" || cmd == "press") return n == 2 ? object(w[1]) : "expected: " + cmd + " OBJECT";
    if (cmd == "drag") {
      if ((n == 4 || (n == 5 && w[4] == "hold")) && w[2] == "to")
        return !object(w[1]).empty() ? object(w[1]) : object(w[3]);
      if (n == 5 && w[2] == "by") {
        if (auto e = object(w[1]); !e.empty()) return e;
        double v = 0;
        std::string error;
        const double m = ScriptLimits::kMaxDragUnits;
        if (!readNumber(w[3], -m, m, false, v, error) || !readNumber(w[4], -m, m, false, v, error)) return error;
        return "";
      }
      return "expected: drag OBJECT to OBJECT [hold], or drag OBJECT by DX DY";
    }
    if (cmd == "app") {
      if (n < 2 || n > 3 || (w[1] != "pause" && w[1] != "resume")) return "expected: app pause|resume [GAP]";
      double v = 0;
      std::string error;
      if (n == 3) readNumber(w[2], 0, ScriptLimits::kMaxAwaySeconds, false, v, error);
      return error;
    }
    if (cmd == "ads") {
      const bool ok = (n == 3 && w[1] == "fill" && (w[2] == "on" || w[2] == "off")) ||
                      (n == 2 && (w[1] == "finish" || w[1] == "close"));
      return ok ? "" : "expected: ads fill on|off, ads finish or ads close";
    }
    if (cmd == "expect") return check(w, 1, n);
    if (cmd == "until") {
      if (n < 4 || w[n - 2] != "within") return "expected: until CHECK within SECONDS";
      if (auto e = seconds(w[n - 1]); !e.empty()) return e;
      return check(w, 1, n - 2);
    }
    if (cmd == "screenshot") {
      if (n != 2) return "expected: screenshot FILE";
      const std::string& file = w[1];
      if (file.size() < 5 || file.compare(file.size() - 4, 4, ".png") != 0) return "a screenshot is a .png file";
      return "";
    }
    // loadScript puts the called lines in place of a call; a call left over came from a text.
    if (cmd == "call") return "'call' needs the script read from a file (loadScript)";
    const std::string near = nearest(cmd, commandNames());
    return "unknown command '" + cmd + "'" + (near.empty() ? "" : "; did you mean '" + near + "'?");
  }

 private:
  std::string seconds(const std::string& word) const {
    double v = 0;
    std::string error;
    if (!readNumber(word, 0, ScriptLimits::kMaxSeconds, false, v, error)) return error;
    if (std::ceil(v / c_.frameTime - 1e-9) > ScriptLimits::kMaxFrames) {
      return word + " s is more than " + formatNumber(ScriptLimits::kMaxFrames) + " frames of " +
             formatNumber(c_.frameTime) + " s";
    }
    return "";
  }

  static std::string object(const std::string& query) {
    if (query.empty()) return "expected an object";
    if (query[0] == '@' && query.find('.') == std::string::npos) return "expected @Type.method, found " + query;
    return "";
  }

  std::string check(const std::vector<std::string>& w, size_t from, size_t end) const {
    if (from >= end) return "expected what to check";
    const std::string& what = w[from];
    const auto& arities = checkArities();
    const auto it = std::find_if(arities.begin(), arities.end(), [&](const auto& a) { return a.first == what; });
    if (it == arities.end()) {
      std::vector<std::string> names;
      for (const auto& a : arities) names.push_back(a.first);
      const std::string near = nearest(what, names);
      return "unknown check '" + what + "'" + (near.empty() ? "" : "; did you mean '" + near + "'?");
    }
    if (end - from - 1 != it->second) {
      return "'" + what + "' needs " + std::to_string(it->second) + " argument(s), found " +
             std::to_string(end - from - 1);
    }
    if (it->second == 0) return "";
    const std::string& arg = w[from + 1];
    if (what == "shown" || what == "hidden" || what == "gone" || what == "text" || what == "field") return object(arg);
    if (what == "log-count") {
      double v = 0;
      std::string error;
      readNumber(w[from + 2], 0, ScriptLimits::kMaxFrames, true, v, error);
      return error;
    }
    if (what == "scene" && !c_.scenes.empty()) return scene(arg);
    if (what == "rect-banner" && arg != "shown" && arg != "hidden") return "rect-banner takes shown or hidden";
    return "";
  }

  std::string scene(const std::string& arg) const {
    std::vector<std::string> names;
    for (const auto& [index, name] : c_.scenes) names.push_back(name + " (#" + std::to_string(index) + ")");
    if (!arg.empty() && arg[0] == '#') {
      double v = 0;
      std::string error;
      if (!readNumber(arg.substr(1), 0, 1e9, true, v, error)) return "scene " + arg + ": " + error;
      for (const auto& entry : c_.scenes) {
        if (entry.first == int(v)) return "";
      }
      return "no scene " + arg + " in the build list (" + joinNames(names) + ")";
    }
    std::vector<std::string> plain;
    for (const auto& entry : c_.scenes) {
      if (entry.second == arg) return "";
      plain.push_back(entry.second);
    }
    const std::string near = nearest(arg, plain);
    return "no scene " + arg + " in the build list" + (near.empty() ? "" : "; did you mean " + near + "?") +
           " (the list: " + joinNames(names) + ")";
  }

  const ScriptContext& c_;
};

}  // namespace

bool readNumber(const std::string& word, double min, double max, bool whole, double& out, std::string& error) {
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
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
      size_t diagonal = row[0];
      row[0] = i;
      for (size_t j = 1; j <= b.size(); ++j) {
        const size_t up = row[j];
        const bool same = std::tolower((unsigned char)a[i - 1]) == std::tolower((unsigned char)b[j - 1]);
        row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
        diagonal = up;
      }
    }
    return row[b.size()];
  };
  std::string best;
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
  Checker checker(context);
  for (const auto& l : script.lines) {
    const std::string why = checker.line(l.words);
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
  explicit Loader(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Appends the lines of `file` (named `name` in messages, "" for the top script) to out, with
  // `args` for $1... `callers`: where the call was, "" for the top script.
  bool read(const std::filesystem::path& file, const std::string& name, const std::vector<std::string>& args,
            const std::string& callers, std::vector<ScriptLine>& out) {
    std::error_code ec;
    const std::filesystem::path key = std::filesystem::weakly_canonical(file, ec);
    std::string text;
    if (!readText(file, text)) {
      error_ = "cannot read script " + file.string();
      return false;
    }
    open_.push_back(key);
    std::istringstream in(text);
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
        if (++lines_ > CallLimits::kMaxLines) {
          return lineError(l, raw, "the calls add up to more than " + std::to_string(CallLimits::kMaxLines) + " lines");
        }
        out.push_back(std::move(l));
        continue;
      }
      if (l.words.size() < 2) return lineError(l, raw, "expected: call FILE [ARGS...]");
      if (l.words.size() - 2 > CallLimits::kMaxArguments) {
        return lineError(l, raw, "a call passes at most " + std::to_string(CallLimits::kMaxArguments) + " arguments");
      }
      const std::string& called = l.words[1];
      const std::filesystem::path path =
          std::filesystem::path(called).is_absolute() ? std::filesystem::path(called) : folder_ / called;
      const std::filesystem::path calledKey = std::filesystem::weakly_canonical(path, ec);
      for (size_t i = 0; i < open_.size(); ++i) {
        if (open_[i] != calledKey) continue;
        std::string loop;
        for (size_t j = i; j < names_.size(); ++j) loop += names_[j] + " calls ";
        loop += (name.empty() ? "the script" : name) + " calls ";
        return lineError(l, raw, "a script cannot call itself: " + loop + called);
      }
      const std::vector<std::string> passed(l.words.begin() + 2, l.words.end());
      names_.push_back(name.empty() ? "the script" : name);
      const bool ok = read(path, called, passed, here + (callers.empty() ? "" : ", from " + callers), out);
      names_.pop_back();
      if (!ok) {
        if (error_.rfind("cannot read script ", 0) == 0) return lineError(l, raw, error_);
        return false;
      }
    }
    open_.pop_back();
    return true;
  }

  [[nodiscard]] const std::string& error() const { return error_; }

 private:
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
                (args.empty() ? "no arguments were passed" : "the call passes " + std::to_string(args.size()) + " argument(s)");
        return false;
      }
      out += args[index];
    }
    word = std::move(out);
    return true;
  }

  std::filesystem::path folder_;
  std::vector<std::filesystem::path> open_;  // the files being read, outermost first
  std::vector<std::string> names_;           // their names, as the calls wrote them
  size_t lines_ = 0;
  std::string error_;
};

}  // namespace

Script loadScript(const std::string& path) {
  Script script;
  Loader loader(std::filesystem::path(path).parent_path());
  if (!loader.read(path, "", {}, "", script.lines)) {
    script.lines.clear();
    script.error = loader.error();
  }
  return script;
}

}  // namespace sim
