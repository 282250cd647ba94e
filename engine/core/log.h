#pragma once
// Plain-text log with three levels; keeps every line in a capture for tests and the driver, and
// echoes to stderr the lines from the echo level up.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

class Log {
 public:
  void info(std::string_view text) { write(LogLevel::Info, text); }
  void warning(std::string_view text) { write(LogLevel::Warning, text); }
  void error(std::string_view text) { write(LogLevel::Error, text); }
  void write(LogLevel level, std::string_view text);

  void setEcho(bool echo) { echo_ = echo; }
  // The least level echoed (Info: every line; Warning: warnings and errors). The capture and the
  // sink still get every line.
  void setEchoLevel(LogLevel from) { echoFrom_ = from; }
  // Called for every line (after the capture), e.g. by a front end's console.
  void setSink(std::function<void(const LogLine&)> sink) { sink_ = std::move(sink); }

  [[nodiscard]] const std::vector<LogLine>& lines() const { return lines_; }
  [[nodiscard]] bool contains(std::string_view text, size_t from = 0) const;
  [[nodiscard]] size_t count(std::string_view text, size_t from = 0) const;
  void clear() { lines_.clear(); }
  // The capture keeps at most this many lines (oldest dropped); 0 keeps all.
  void setCaptureLimit(size_t limit) { limit_ = limit; }

 private:
  std::vector<LogLine> lines_;
  std::function<void(const LogLine&)> sink_;
  size_t limit_ = 0;
  bool echo_ = true;
  LogLevel echoFrom_ = LogLevel::Info;
};

[[nodiscard]] const char* levelName(LogLevel level);

}  // namespace engine
