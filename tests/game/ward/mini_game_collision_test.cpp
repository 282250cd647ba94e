// The sorting game's items leave play once: one score or one life, one return to the pool, when
// a release and a box contact, or a box and the bottom, arrive in the same step.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/draw/ui_text.h"
#include "engine/motion/object_pool.h"
#include "game/foundation/game_manager.h"
#include "tests/game/ward/mini_games_fixture.h"

namespace {

using mini_games_test::Host;
using mini_games_test::kSorting;

const std::string kBoxes = kSorting + "/Field/Boxes";

size_t linesWith(engine::Engine& e, const std::string& text) {
  return e.log().count(text);
}

size_t inPlay(Host& h) {
  size_t n = 0;
  for (int k = 1; k <= 4; ++k) {
    n +=
        h.obj(kSorting + "/Field/Pool" + std::to_string(k)).getComponent<engine::ObjectPool>()->activeCount();
  }
  return n;
}

struct SortingRound : Host {
  SortingRound() : Host("levelTwo") {
    std::string script = mini_games_test::kOpenSortingGame;
    script += "tap @MiniGameOneScreen.StartRound\nuntil shown Item01 within 2\n";
    run(script);
  }
  game::Game_Manager& gm() { return *game::Game_Manager::Instance; }
};

TEST(MiniGameCollision, AReleaseOverItsBoxBeforeTheContactStepScoresOnceAndCostsNoLife) {
  SortingRound h;  // Item01 is a syringe (box1)
  h.dropInOneFrame("Item01", kBoxes + "/box1");
  h.run("frames 3");
  EXPECT_EQ(h.gm().counterOne, 1);
  EXPECT_EQ(h.gm().lifeCounter, 0);
  EXPECT_EQ(linesWith(h.e(), "Desponing : Item01"), 1u);
  EXPECT_EQ(inPlay(h), 0u);
  EXPECT_FALSE(h.obj(kSorting + "/Field/HeartMinus").activeSelf());
}

TEST(MiniGameCollision, AReleaseOverAnotherBoxInOneFrameCostsOneLifeAndScoresNothing) {
  SortingRound h;
  h.dropInOneFrame("Item01", kBoxes + "/box2");
  h.run("frames 3");
  EXPECT_EQ(h.gm().counterOne + h.gm().counterTwo, 0);
  EXPECT_EQ(h.gm().lifeCounter, 1);
  EXPECT_EQ(linesWith(h.e(), "Desponing : Item01"), 1u);
}

TEST(MiniGameCollision, ABoxAndTheBottomInOneStepScoreOnceReturnOnceAndCostNoLife) {
  SortingRound h;
  // The bottom moved over box1, so the item meets both in the same contact step.
  h.obj(kSorting + "/Field/Despawner").setPosition(h.obj(kBoxes + "/box1").position());
  h.run("drag Item01 to " + kBoxes + "/box1\nframes 3");
  EXPECT_EQ(h.gm().counterOne, 1);
  EXPECT_EQ(h.gm().lifeCounter, 0);
  EXPECT_EQ(linesWith(h.e(), "Desponing : Item01"), 1u);
  EXPECT_FALSE(h.obj(kSorting + "/Field/HeartMinusDown").activeSelf());
}

TEST(MiniGameCollision, AnItemBackFromThePoolPlaysAgain) {
  SortingRound h;
  h.run("drag Item01 to " + kBoxes + "/box1");
  // Item06 is a syringe too: the pool hands out the copy Item01 was (put back as the template is).
  h.run("until shown Item06 within 12\ndrag Item06 to " + kBoxes + "/box1\nframes 2");
  EXPECT_EQ(h.gm().counterOne, 2);
  EXPECT_EQ(h.obj(kBoxes + "/box1/Count").getComponent<engine::Text>()->text, "2");
}

}  // namespace
