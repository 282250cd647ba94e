// The settings' text form: a header line, one "key<TAB>value" line per key, and a line with
// the count and a checksum of every byte before it.
#include <charconv>
#include <cstdio>
#include <string_view>

#include "engine/core/settings_store.h"

namespace engine {

namespace {

constexpr std::string_view kHeaderWord = "pocket-clinic-settings ";
constexpr std::string_view kHeader = "pocket-clinic-settings 1";
constexpr std::string_view kEndPrefix = "end ";

uint64_t fnv1a64(std::string_view bytes) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// Tab, newline and carriage return inside a key are written as \t, \n, \r; a backslash as \\.
std::string escapeKey(const std::string& key) {
  std::string out;
  out.reserve(key.size());
  for (char c : key) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::optional<std::string> unescapeKey(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\t' || c == '\n' || c == '\r') return std::nullopt;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

// Plain decimal: optional '-', digits, nothing else.
template <typename T>
std::optional<T> parseNumber(std::string_view text, int base = 10) {
  if (text.empty() || text[0] == '+') return std::nullopt;
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string hex64(uint64_t value) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(value));
  return std::string(buf, 16);
}

}  // namespace

std::string SettingsStore::serialize(const std::map<std::string, int32_t>& values) {
  std::string out;
  out += kHeader;
  out += '\n';
  for (const auto& [key, value] : values) {
    out += escapeKey(key);
    out += '\t';
    out += std::to_string(value);
    out += '\n';
  }
  const std::string sum = hex64(fnv1a64(out));
  out += kEndPrefix;
  out += std::to_string(values.size());
  out += ' ';
  out += sum;
  out += '\n';
  return out;
}

std::optional<std::map<std::string, int32_t>> SettingsStore::parse(const std::string& bytes) {
  std::string_view all(bytes);
  if (all.empty() || all.back() != '\n') return std::nullopt;
  all.remove_suffix(1);
  size_t lastBreak = all.rfind('\n');
  if (lastBreak == std::string_view::npos) return std::nullopt;
  std::string_view body = all.substr(0, lastBreak + 1);
  std::string_view end = all.substr(lastBreak + 1);

  // Checksum line: "end <count> <16 hex digits>" over every byte before it.
  if (end.substr(0, kEndPrefix.size()) != kEndPrefix) return std::nullopt;
  end.remove_prefix(kEndPrefix.size());
  size_t space = end.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  auto count = parseNumber<uint64_t>(end.substr(0, space));
  std::string_view sumText = end.substr(space + 1);
  if (!count || sumText.size() != 16 || sumText != hex64(fnv1a64(body))) return std::nullopt;

  // Header line, then one "key<TAB>value" per line.
  if (body.substr(0, kHeader.size()) != kHeader || body.size() <= kHeader.size() ||
      body[kHeader.size()] != '\n') {
    return std::nullopt;
  }
  body.remove_prefix(kHeader.size() + 1);
  std::map<std::string, int32_t> values;
  while (!body.empty()) {
    size_t eol = body.find('\n');  // body ends in '\n', so always found
    std::string_view line = body.substr(0, eol);
    body.remove_prefix(eol + 1);
    size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    auto key = unescapeKey(line.substr(0, tab));
    auto value = parseNumber<int32_t>(line.substr(tab + 1));
    if (!key || !value) return std::nullopt;
    if (!values.emplace(std::move(*key), *value).second) return std::nullopt;
  }
  if (values.size() != *count) return std::nullopt;
  return values;
}

std::optional<int> SettingsStore::formatVersion(const std::string& bytes) {
  std::string_view text(bytes);
  if (text.substr(0, kHeaderWord.size()) != kHeaderWord) return std::nullopt;
  text.remove_prefix(kHeaderWord.size());
  size_t end = 0;
  while (end < text.size() && end < 9 && text[end] >= '0' && text[end] <= '9') ++end;
  if (end == 0 || (end < text.size() && text[end] != '\n' && text[end] != ' ')) return std::nullopt;
  return parseNumber<int>(text.substr(0, end));
}

}  // namespace engine
