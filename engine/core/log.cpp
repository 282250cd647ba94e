#include "engine/core/log.h"

#include <cstdio>
#include <string>

namespace engine {

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

namespace {

// One entry is one line: a control character inside a logged value (a newline in an id read from
// a file) is written as an escape, so it cannot start a line of its own.
std::string oneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u != 0x7f) {
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      out += hex[u >> 4];
      out += hex[u & 15];
    }
  }
  return out;
}

}  // namespace

void Log::write(LogLevel level, std::string_view raw) {
  if (limit_ != 0 && lines_.size() >= limit_) lines_.erase(lines_.begin(), lines_.begin() + limit_ / 2);
  lines_.push_back({level, oneLine(raw)});
  const std::string& text = lines_.back().text;
  if (echo_ && level >= echoFrom_) {
    if (level == LogLevel::Info) {
      std::fprintf(stderr, "%s\n", text.c_str());
    } else {
      std::fprintf(stderr, "[%s] %s\n", levelName(level), text.c_str());
    }
  }
  if (sink_) sink_(lines_.back());
}

bool Log::contains(std::string_view text, size_t from) const {
  return count(text, from) > 0;
}

size_t Log::count(std::string_view text, size_t from) const {
  size_t n = 0;
  for (size_t i = from; i < lines_.size(); ++i) {
    if (lines_[i].text.find(text) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace engine
