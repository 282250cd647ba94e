/*
 * Checks how common::AwayTime measures an absence: the time between pause and resume, less what
 * frames stepped in between have covered. One test goes through the arithmetic, the other through
 * calls that come unpaired or twice.
 */
#include "apps/common/away_time.h"

#include <gtest/gtest.h>

namespace {

TEST(AwayTime, ReportsTheTimeAwayThatFramesDidNotCover) {
  struct Case {
    const char* what;
    double pausedAt, resumedAt;
    std::vector<double> framesWhileAway;
    double reported;
  };
  // For the second case, 55 - 10 = 45 s, less three frames of 0.1 s, gives 44.7. In the last, 0.01
  // - 0.1 is negative and must be reported as 0.
  const Case cases[] = {
      {"no frames while away", 10.0, 55.0, {}, 45.0},
      {"capped frames cover a little", 10.0, 55.0, {0.1, 0.1, 0.1}, 44.7},
      {"frames cover it all", 10.0, 10.05, {0.016, 0.016, 0.018}, 0.0},
      {"frames claim more than passed", 10.0, 10.01, {0.1}, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    common::AwayTime away;
    away.paused(c.pausedAt);
    EXPECT_TRUE(away.away());
    for (double dt : c.framesWhileAway) away.stepped(dt);
    EXPECT_NEAR(away.resumed(c.resumedAt), c.reported, 1e-9);
    EXPECT_FALSE(away.away());
  }
}

TEST(AwayTime, OnlyAnAbsenceCounts) {
  common::AwayTime away;
  away.stepped(5.0);  // frames while present are nobody's business
  EXPECT_EQ(away.resumed(100.0), 0.0) << "a resume without a pause";
  away.paused(100.0);
  away.paused(130.0);  // a second pause keeps the first start
  EXPECT_DOUBLE_EQ(away.resumed(160.0), 60.0);
  EXPECT_EQ(away.resumed(200.0), 0.0) << "only once per absence";
}

}  // namespace
