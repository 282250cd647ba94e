#pragma once
// The headless driver's script: one action or check a line, '#' starts a comment.
#include <string>
#include <vector>

namespace sim {

struct ScriptLine {
  int number = 0;
  std::string text;                // as written, for messages
  std::vector<std::string> words;  // quoted strings come out unquoted
};

// Splits a line into words; "quoted text" is one word (\" and \\ escape inside).
// Returns false (with a message) on an unterminated quote.
bool tokenize(const std::string& line, std::vector<std::string>& words, std::string& error);

struct Script {
  std::vector<ScriptLine> lines;
  std::string error;  // "line N: ..." when the text cannot be read
};

[[nodiscard]] Script parseScript(const std::string& text);

}  // namespace sim
