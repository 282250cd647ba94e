// How a script line is cut into words: quotes, escapes, comments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/sim/script.h"

namespace {

struct WordsCase {
  const char* line;
  std::vector<std::string> words;
};

TEST(ScriptWords, LinesAreCutIntoTheirWords) {
  const WordsCase cases[] = {
      {"tap Canvas/Play", {"tap", "Canvas/Play"}},
      {"  wait\t1 \r", {"wait", "1"}},
      {R"(expect log "Scene loaded: MainMenu")", {"expect", "log", "Scene loaded: MainMenu"}},
      {R"(expect text Title "a \"quoted\" word\\")", {"expect", "text", "Title", R"(a "quoted" word\)"}},
      {R"(keys "ab"cd)", {"keys", "ab", "cd"}},
      {R"(expect text T "")", {"expect", "text", "T", ""}},
      {"# a comment line", {}},
      {"wait 1 # settle", {"wait", "1"}},
      {"expect scene #0", {"expect", "scene", "#0"}},
      {"tap a\\b", {"tap", "a\\b"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words{"left over"};
    std::string error;
    EXPECT_TRUE(sim::tokenize(c.line, words, error)) << c.line << ": " << error;
    EXPECT_EQ(words, c.words) << c.line;
  }
}

// A backslash that ends the line escapes nothing: the quote is still open.
TEST(ScriptWords, AQuoteLeftOpenIsAnError) {
  for (const char* line : {R"(expect log "no end)", R"(tap ")", R"(expect log "trailing \)"}) {
    std::vector<std::string> words;
    std::string error;
    EXPECT_FALSE(sim::tokenize(line, words, error)) << line;
    EXPECT_EQ(error, "unterminated quote") << line;
  }
}

}  // namespace
