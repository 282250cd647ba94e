#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The echo level picks what reaches stderr; the capture and the sink keep every line.
TEST(Log, EchoLevelFiltersStderrOnly) {
  struct Case {
    engine::LogLevel from;
    bool infoEchoed;
  };
  for (const Case& c : {Case{engine::LogLevel::Info, true}, Case{engine::LogLevel::Warning, false}}) {
    engine::Log log;
    log.setEchoLevel(c.from);
    std::vector<std::string> sunk;
    log.setSink([&sunk](const engine::LogLine& l) { sunk.push_back(l.text); });
    testing::internal::CaptureStderr();
    log.info("Key S");
    log.warning("slow frame");
    log.error("missing sprite");
    const std::string echoed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(echoed.find("Key S") != std::string::npos, c.infoEchoed) << echoed;
    EXPECT_NE(echoed.find("[warning] slow frame"), std::string::npos) << echoed;
    EXPECT_NE(echoed.find("[error] missing sprite"), std::string::npos) << echoed;
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.contains("Key S"));
    EXPECT_EQ(sunk, (std::vector<std::string>{"Key S", "slow frame", "missing sprite"}));
  }
}

}  // namespace
