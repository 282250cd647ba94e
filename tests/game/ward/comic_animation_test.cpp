// The comic page winds back group by group on game time: the last two panels 0.5 s after the
// start, the middle four 0.3 s later, the first four 0.3 s after that (a frame between groups).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/game/ward/mini_games_fixture.h"

namespace {

using mini_games_test::Host;
using mini_games_test::kSorting;

TEST(ComicAnimation, TheGroupsHideAfterTheirSlidesInTurn) {
  Host h("levelTwo");
  std::string script = mini_games_test::kOpenSortingGame;
  script += "wait 1\n";
  h.run(script);
  const std::string page = kSorting + "/Comic/Page/Panel";
  const auto hidden = [&](int n) { return !h.obj(page + std::to_string(n)).activeSelf(); };
  const auto timeUntil = [&](const std::function<bool()>& done) {
    const double from = h.e().time().time;
    for (int i = 0; i < 300 && !done(); ++i) h.driver.frame();
    return h.e().time().time - from;
  };
  h.run("tap @MiniGameOneScreen.StartRound");
  const double frame = 1.0 / 60;
  EXPECT_NEAR(timeUntil([&] { return hidden(9) && hidden(10); }), 0.5, 1.5 * frame);
  EXPECT_FALSE(hidden(5));
  EXPECT_NEAR(timeUntil([&] { return hidden(5) && hidden(6) && hidden(7) && hidden(8); }), 0.3 + frame,
              1.5 * frame);
  EXPECT_FALSE(hidden(1));
  EXPECT_NEAR(timeUntil([&] { return hidden(1) && hidden(2) && hidden(3) && hidden(4); }), 0.3 + frame,
              1.5 * frame);
}

}  // namespace
