#include "engine/scenes/json_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scenes/scene_file.h"

namespace engine {
namespace {

using json = nlohmann::json;

json libraryParse(const std::string& text) {
  return json::parse(text, nullptr, true, true);
}

// Same value and the same kind of every number as the library's parser.
void expectSameAsLibrary(const std::string& text) {
  const auto fast = readPlainJson(text, 100);
  ASSERT_TRUE(fast.has_value()) << text;
  const json expected = libraryParse(text);
  EXPECT_EQ(*fast, expected) << text;
  // Equality alone treats 1 and 1.0 as the same number; the dump tells those apart, and the walk
  // below also tells signed from unsigned.
  EXPECT_EQ(fast->dump(), expected.dump()) << text;
  std::vector<std::pair<json::value_t, json::value_t>> kinds;
  auto walk = [&](auto& self, const json& a, const json& b) -> void {
    kinds.emplace_back(a.type(), b.type());
    // Equal sizes keep the two iterators in step, so ib cannot run past its end.
    if (a.is_structured() && b.is_structured() && a.size() == b.size()) {
      for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) self(self, *ia, *ib);
    }
  };
  walk(walk, *fast, expected);
  for (const auto& [mine, theirs] : kinds) EXPECT_EQ(mine, theirs) << text;
}

TEST(PlainJsonReader, ReadsWhatTheLibraryReads) {
  const std::vector<std::string> cases = {
      R"({})",
      R"([])",
      R"( {"a": 1, "b": [true, false, null], "c": {"d": "e"}} )",
      "// a comment\n{\"a\": /* inside */ [1, 2]} // after\n",
      "{\"a\": 1}\r\n// last line without an end",
      R"([0, -0, 7, -7, 18446744073709551615, -9223372036854775808, 9223372036854775808])",
      R"([0.5, -2.25, 1e3, 1E-3, 2.5e+10, 720.0, -0.0, 0.1, 3.14159265358979])",
      R"(["", "plain", "q\"uote", "back\\slash", "sl\/ash", "\b\f\n\r\t"])",
      R"({"same": 1, "other": 2, "same": 3})",
      R"([[[[[[[[[[1]]]]]]]]]])",
      R"("just text")",
      R"(42)",
  };
  for (const auto& text : cases) expectSameAsLibrary(text);
}

// Anything outside the plain subset, and every mistake, is left to the library's parser.
TEST(PlainJsonReader, LeavesTheRestToTheLibrary) {
  // Some of these are mistakes and some are valid JSON, such as the escaped and the UTF-8 letters;
  // an empty result covers both. The NUL case gives its length so that the zero byte stays in the
  // string.
  const std::vector<std::string> cases = {
      "",
      "   ",
      R"({"a": 1,})",
      R"([1, 2,])",
      R"({"a" 1})",
      R"({a: 1})",
      R"([01])",
      R"([1.])",
      R"([.5])",
      R"([1e])",
      R"([+1])",
      R"([1e400])",
      R"([18446744073709551616])",
      R"([-9223372036854775809])",
      R"(["\u00e9"])",
      "[\"caf\xc3\xa9\"]",
      "[\"tab\there\"]",
      R"(["\x"])",
      R"({"a": 1} {"b": 2})",
      R"([tru])",
      "{\"a\": 1} /* open",
      "{\"a\": 1} / 2",
      std::string("[1]\0", 4),
      "\xef\xbb\xbf{}",
  };
  for (const auto& text : cases) EXPECT_FALSE(readPlainJson(text, 100).has_value()) << text;
  EXPECT_FALSE(readPlainJson("[[[1]]]", 2).has_value());
  // The limit includes the innermost level: three nested arrays pass with 3 and not with 2.
  EXPECT_TRUE(readPlainJson("[[[1]]]", 3).has_value());
}

// The shipped files are what the reader is for: each reads to the library's value.
TEST(PlainJsonReader, EveryShippedAssetFileReadsAsTheLibraryReadsIt) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(POCKET_ASSETS_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const auto fast = readPlainJson(text.str(), 100);
    ASSERT_TRUE(fast.has_value()) << entry.path();
    EXPECT_EQ(fast->dump(), libraryParse(text.str()).dump()) << entry.path();
    ++files;
  }
  // Keeps the test from passing because the folder held hardly any files to compare.
  EXPECT_GT(files, 3);
}

// Mistakes still get the library's message with its line and column.
TEST(PlainJsonReader, ParseErrorsKeepTheirPlace) {
  const ParsedFile f =
      parseAssetFile("scenes/T.json", std::string("{\n  \"objects\": [\n    {\"name\": 1,}\n  ]\n}"));
  ASSERT_EQ(f.errors.size(), 1u);
  EXPECT_EQ(f.errors[0].rfind(
                "scenes/T.json: line 3, column 16: invalid JSON: syntax error while parsing object key", 0),
            0u)
      << f.errors[0];
  EXPECT_TRUE(f.doc.is_null());
  const ParsedFile deep = parseAssetFile("scenes/D.json", std::string(200, '[') + std::string(200, ']'));
  ASSERT_EQ(deep.errors.size(), 1u);
  EXPECT_EQ(deep.errors[0], "scenes/D.json: values nested more than 128 deep");
}

}  // namespace
}  // namespace engine
