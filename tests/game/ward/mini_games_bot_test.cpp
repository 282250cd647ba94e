// A player who follows only the shown hints finishes each of the hub's mini-game and small
// operating screens: the bot does what the first actionable hint of the screen says, through the
// real input path, until the screen has stored its key and the level map is shown again.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/settings_store.h"
#include "game/foundation/hint.h"
#include "tests/game/ward/mini_games_fixture.h"

namespace {

struct Screen {
  const char* open;    // script lines from the hub's start screen to the screen
  const char* root;    // the screen's object
  const char* before;  // the key the map needs before it offers the screen
  const char* key;     // the key its end stores
  int moves;           // the taps and drags it takes
};

const Screen kScreens[] = {
    {mini_games_test::kOpenSortingGame, "Screens/MiniGameOne", "levelTwo", "levelTwoSurgery", 1 + 12 + 1},
    {mini_games_test::kOpenMatchingGame, "Screens/MiniGameTwo", "levelThree", "levelThreeSurgery", 5 + 1},
    {mini_games_test::kOpenLips, "Screens/LipsSurgery", "levelFour", "levelFourSurgery", 1 + 4 + 1 + 1},
    {mini_games_test::kOpenHairSampling, "Screens/HairSampling", "levelFourSurgery", "levelFive",
     1 + 5 + 2 + 1},
};

// The move of the first actionable hint on the screen whose target (if any) is shown; empty: none.
std::string nextMove(engine::Engine& e, const std::string& root) {
  for (const game::Hint* h : game::Hint::actionable(e)) {
    if (h->gameObject().path().rfind(root + "/", 0) != 0) continue;
    const std::string subject = h->subject->path();
    if (h->action == "tap") return "tap " + subject + "\nwait 0.3\n";
    if (h->target.isNone() || !h->target->activeInHierarchy()) continue;
    return "drag " + subject + " to " + h->target->path() + "\nwait 0.3\n";
  }
  return "";
}

TEST(MiniGamesBot, FollowingOnlyTheHintsFinishesEachScreen) {
  for (const Screen& s : kScreens) {
    mini_games_test::Host h(s.before);
    h.run(s.open);
    engine::GameObject& map = h.obj("Screens/LevelSelectionScene");
    int moves = 0;
    for (int step = 0; step < 400 && !map.activeInHierarchy(); ++step) {
      const std::string move = nextMove(h.e(), s.root);
      if (move.empty()) {
        h.run("wait 0.5");  // a tool on its way, a routine at work: nothing to do
        continue;
      }
      ++moves;
      h.run(move);
      if (::testing::Test::HasFatalFailure()) break;
    }
    EXPECT_TRUE(map.activeInHierarchy()) << s.root << " after " << moves << " moves";
    EXPECT_EQ(h.app.settings().getInt(s.key), 1) << s.root;
    EXPECT_EQ(moves, s.moves) << s.root << ": every step was played, each once";
  }
}

}  // namespace
