#pragma once
// The headless driver's script: one action or check a line. A line whose first word starts with
// '#' is a comment, and so is the rest of a line from a lone '#' word ("wait 1 # settle"); a
// '#' inside a word is text ("expect scene #0").
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sim {

struct ScriptLine {
  int number = 0;
  std::string text;                // as written (arguments filled in), for messages
  std::vector<std::string> words;  // quoted strings come out unquoted
  // Where the line is, for messages: "line 12", or for a called file
  // "parts/launch.play line 3 (called from line 12)". Empty: "line NUMBER".
  std::string where;
  [[nodiscard]] std::string place() const { return where.empty() ? "line " + std::to_string(number) : where; }
};

// Splits a line into words; "quoted text" is one word (\" and \\ escape inside).
// Returns false (with a message) on an unterminated quote.
bool tokenize(const std::string& line, std::vector<std::string>& words, std::string& error);

struct Script {
  std::vector<ScriptLine> lines;
  std::string error;  // "line N: ..." when the text cannot be read
};

// The lines of one text. A "call" line stays as it is: only loadScript can follow it.
[[nodiscard]] Script parseScript(const std::string& text);

// What loadScript takes on.
struct CallLimits {
  static constexpr size_t kMaxArguments = 9;    // $1 to $9
  static constexpr size_t kMaxLines = 100'000;  // all the calls' lines together
};

// Reads the script file at path with every "call FILE [ARGS...]" replaced by the lines of FILE,
// read the same way: FILE is relative to the folder of the script at path (for the e2e tests,
// tests/e2e/) unless absolute, and $1 to $9 in its words stand for ARGS ($$ for a '$').
// A file that calls itself, directly or through others, is refused. Errors name the file and
// line: "parts/launch.play line 3 (called from line 12): TEXT\n  why".
// maxLines: how many lines all the calls may add up to.
[[nodiscard]] Script loadScript(const std::string& path, size_t maxLines = CallLimits::kMaxLines);

// What a script may ask for, so that every count of frames fits the loop and every clock.
struct ScriptLimits {
  static constexpr double kMaxSeconds = 86400;          // wait, until ... within: a day of game time
  static constexpr double kMaxFrames = 10'000'000;      // frames, and any wait in frames
  static constexpr double kMaxAwaySeconds = 315360000;  // app pause|resume GAP: ten years
  static constexpr double kMaxDragUnits = 100000;       // drag by DX DY
};

struct ScriptContext {
  double frameTime = 1.0 / 60;
  std::vector<std::pair<int, std::string>> scenes;  // the build list; empty: scene names unchecked
};

// The words of one line (the command first): empty when the line can run, otherwise why not.
[[nodiscard]] std::string checkLine(const std::vector<std::string>& words, const ScriptContext& context);

// What a check after "expect" or "until" takes: its arguments and what each must be.
struct CheckShape {
  enum class Arg { Text, Object, Count, Scene, ShownOrHidden };
  std::string_view name;
  size_t arity = 0;
  std::array<Arg, 4> args{};
};

// The check of that name; null when there is none.
[[nodiscard]] const CheckShape* findCheck(std::string_view name);

// Checks every line before any runs: commands (naming the nearest for a typo), checks, argument
// counts, numbers and their limits, scene names. Empty when the script can run; otherwise
// "line N: TEXT\n  why" for the first line that cannot.
[[nodiscard]] std::string checkScript(const Script& script, const ScriptContext& context);

// A number word within [min, max] (and whole when asked); false with a message naming the limit.
bool readNumber(const std::string& word, double min, double max, bool whole, double& out, std::string& error);

// The candidate closest to word by edit distance, or "" when none is close.
[[nodiscard]] std::string nearest(const std::string& word, const std::vector<std::string>& candidates);

}  // namespace sim
