// Feeds arbitrary bytes to the fast reader of asset JSON. Whatever it reads must be exactly what
// the library's parser reads (same value, same kind of every number); whatever it gives up on is
// the parser's to read or refuse. A difference aborts the run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scenes/json_reader.h"

namespace {

using json = nlohmann::json;

bool same(const json& a, const json& b) {
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_number_float()) return a.dump() == b.dump();  // to the bit, -0.0 apart from 0.0
  if (!a.is_structured()) return a == b;
  if (a.is_object()) {
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
      if (ia.key() != ib.key() || !same(*ia, *ib)) return false;
    }
    return true;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (!same(a[i], b[i])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto fast = engine::readPlainJson(text, 100);
  if (!fast) return 0;
  json expected;
  try {
    expected = json::parse(text, nullptr, true, true);
  } catch (const json::exception&) {
    std::abort();  // the fast reader took what the parser refuses
  }
  if (!same(*fast, expected)) std::abort();
  return 0;
}
