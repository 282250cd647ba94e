#include "engine/core/log.h"

#include <cstdio>

namespace engine {

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::write(LogLevel level, std::string_view text) {
  if (limit_ != 0 && lines_.size() >= limit_) lines_.erase(lines_.begin(), lines_.begin() + limit_ / 2);
  lines_.push_back({level, std::string(text)});
  if (echo_ && level >= echoFrom_) {
    if (level == LogLevel::Info) {
      std::fprintf(stderr, "%.*s\n", int(text.size()), text.data());
    } else {
      std::fprintf(stderr, "[%s] %.*s\n", levelName(level), int(text.size()), text.data());
    }
  }
  if (sink_) sink_(lines_.back());
}

bool Log::contains(std::string_view text, size_t from) const { return count(text, from) > 0; }

size_t Log::count(std::string_view text, size_t from) const {
  size_t n = 0;
  for (size_t i = from; i < lines_.size(); ++i) {
    if (lines_[i].text.find(text) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace engine
