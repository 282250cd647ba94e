// The fee desk's money work: the pay-out table, the till's values, the card reader, played on the
// fixture scene with drags and taps through the real input path and contacts through colliders.
#include <gtest/gtest.h>

#include "engine/draw/ui_image.h"
#include "engine/motion/tween.h"
#include "game/foundation/hint.h"
#include "game/ward/card_detact.h"
#include "game/ward/collect_monez.h"
#include "game/ward/set_money.h"
#include "tests/game/ward/fee_desk_fixture.h"

namespace {

using ward_testing::FeeDesk;

TEST(SetMoney, PayOutTable) {
  struct Case {
    int amount;
    std::array<int, 6> counts;  // 50, 20, 10, 5, 2, 1
    std::vector<std::string> logs;
  };
  const std::vector<Case> cases = {
      {386, {7, 1, 1, 1, 0, 1}, {"Fifties : 7", "Twenties : 1", "Ten : 1", "fives : 1", "twos : 0"}},
      {40, {0, 2, 0, 0, 0, 0}, {"Fifties : 0", "Twenties : 2"}},
      {0, {0, 0, 0, 0, 0, 0}, {"Fifties : 0"}},
      {3, {0, 0, 0, 0, 1, 1}, {"Fifties : 0", "Twenties : 0", "Ten : 0", "fives : 0", "twos : 1"}},
      {4, {0, 0, 0, 0, 2, 0}, {"Fifties : 0", "Twenties : 0", "Ten : 0", "fives : 0", "twos : 2"}},
      {1, {0, 0, 0, 0, 0, 1}, {"Fifties : 0", "Twenties : 0", "Ten : 0", "fives : 0", "twos : 0"}},
      {100, {2, 0, 0, 0, 0, 0}, {"Fifties : 2"}},
      {-60, {0, 0, 0, 0, 0, 0}, {"Fifties : 0"}},
  };
  for (const Case& c : cases) {
    const game::PayOut p = game::payOut(c.amount);
    const std::array<int, 6> counts{p.fifties, p.twenties, p.tens, p.fives, p.twos, p.ones};
    EXPECT_EQ(counts, c.counts) << c.amount;
    EXPECT_EQ(p.logLines, c.logs) << c.amount;
    if (c.amount >= 0) {
      EXPECT_EQ(50 * p.fifties + 20 * p.twenties + 10 * p.tens + 5 * p.fives + 2 * p.twos + p.ones, c.amount);
    }
  }
}

TEST(CollectMonez, MoneyValuesByExactTag) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"50", 50},   {"20", 20}, {"10", 10},      {"Coin5", 5}, {"Coin2", 2}, {"Coin1", 1},
      {"coin5", 0}, {"5", 0},   {"Untagged", 0}, {"", 0},      {"50 ", 0},   {"100", 0}};
  for (const auto& [tag, value] : cases) EXPECT_EQ(game::moneyValue(tag), value) << '"' << tag << '"';
}

int shownCopies(FeeDesk& d, const std::string& name) {
  int n = 0;
  for (const auto& child : d.at("Canvas/PayDesk/Tray").children()) {
    if (child->name == name && child->activeSelf()) ++n;
  }
  return n;
}

TEST(SetMoney, PayButtonsLayTheMoneyOnTheTemplatesPlacesAfterOneSecond) {
  FeeDesk d;
  d.play("frames 2\nexpect hidden Canvas/PayDesk/MoneyHand\ntap Canvas/PayDesk/PayTotal\nwait 0.9\n");
  EXPECT_EQ(shownCopies(d, "Fifty"), 0) << "nothing before the second is up";
  EXPECT_FALSE(d.engine().log().contains("Fifties : "));
  d.play(
      "wait 0.2\n"
      "expect shown Canvas/PayDesk/MoneyHand\n"
      "expect log \"Fifties : 7\"\nexpect log \"Twenties : 1\"\nexpect log \"Ten : 1\"\n"
      "expect log \"fives : 1\"\nexpect log \"twos : 0\"\n");
  EXPECT_EQ(shownCopies(d, "Fifty"), 7);
  EXPECT_EQ(shownCopies(d, "Twenty"), 1);
  EXPECT_EQ(shownCopies(d, "Ten"), 1);
  EXPECT_EQ(shownCopies(d, "Five"), 1);
  EXPECT_EQ(shownCopies(d, "Two"), 0);
  EXPECT_EQ(shownCopies(d, "One"), 1);
  const engine::GameObject& fifty = d.at("Canvas/PayDesk/Tray/Fifty");
  EXPECT_FALSE(fifty.activeSelf()) << "the template itself stays hidden";
  for (const auto& child : d.at("Canvas/PayDesk/Tray").children()) {
    if (child->name != "Fifty" || !child->activeSelf()) continue;
    EXPECT_EQ(child->localPosition, fifty.localPosition);
    EXPECT_EQ(child->localScale, fifty.localScale);
    EXPECT_EQ(child->tag, "50");
  }

  // The salary button pays 40: two twenties, and nothing is logged after the twenties.
  const size_t tensBefore = d.engine().log().count("Ten : ");
  d.play("tap Canvas/PayDesk/PaySalary\nwait 1.1\nexpect log \"Fifties : 0\"\nexpect log \"Twenties : 2\"\n");
  EXPECT_EQ(shownCopies(d, "Twenty"), 3);
  EXPECT_EQ(shownCopies(d, "Fifty"), 7);
  EXPECT_EQ(d.engine().log().count("Ten : "), tensBefore);
}

TEST(CollectMonez, TheTillCountsNotesAndCoinsByTagAndTakesEverythingIn) {
  FeeDesk d;
  d.play("frames 2\n");
  const auto& till = d.component<game::CollectMonez>("Canvas/TillDesk/Till");
  int expected = 0;
  const std::vector<std::pair<std::string, int>> drops = {{"Note50", 50}, {"Coin2", 2}, {"Sticker", 0},
                                                          {"Note20", 20}, {"Coin1", 1}, {"Note10", 10},
                                                          {"Coin5", 5}};
  for (const auto& [name, value] : drops) {
    d.play("drag Canvas/TillDesk/" + name + " to Canvas/TillDesk/Till\nframes 2\n");
    expected += value;
    EXPECT_EQ(till.count, expected) << "after " << name;
    EXPECT_EQ(d.engine().findByPath("Canvas/TillDesk/" + name), nullptr) << name << " is taken in";
  }
  EXPECT_EQ(till.count, 88);
  EXPECT_EQ(d.engine().log().count("Fee Collision"), drops.size());
}

TEST(CardDetact, OnlyTheObjectNamedCardCounts) {
  FeeDesk d;
  d.play("frames 2\n");
  // The guide hand says what to do: drag the card onto the reader.
  auto hints = game::Hint::showing(d.engine());
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0]->action, "drag");
  EXPECT_EQ(hints[0]->subject.get(), &d.at("Canvas/CardDesk/Card"));
  EXPECT_EQ(hints[0]->target.get(), &d.at("Canvas/CardDesk/CardReader"));
  EXPECT_EQ(hints[0]->problem(), "");
  // A note and a coin renamed "card" touch the reader: nothing happens.
  d.at("Canvas/TillDesk/Coin1").name = "card";
  d.play(
      "drag Canvas/TillDesk/Note50 to Canvas/CardDesk/CardReader\nframes 3\n"
      "drag Canvas/TillDesk/card to Canvas/CardDesk/CardReader\nframes 3\n"
      "expect hidden Canvas/CardDesk/CardReader/CardForMachine\nexpect shown Canvas/CardDesk/ReaderHand\n");
  EXPECT_TRUE(d.component<engine::Image>("Canvas/TillDesk/card").enabled());

  d.play(
      "drag Canvas/CardDesk/Card to Canvas/CardDesk/CardReader\nframes 1\n"
      "expect shown Canvas/CardDesk/CardReader/CardForMachine\nexpect hidden Canvas/CardDesk/ReaderHand\n"
      "expect field Canvas/CardDesk/Card Image enabled false\n");
  EXPECT_TRUE(game::Hint::showing(d.engine()).empty()) << "the hint goes with the hand";
  auto& tween = d.component<engine::TweenScale>("Canvas/CardDesk/CardReader/CardForMachine");
  EXPECT_TRUE(tween.isPlaying() || tween.factor() == 1.0f);
  d.play("wait 0.5\n");
  EXPECT_EQ(d.at("Canvas/CardDesk/CardReader/CardForMachine").localScale, (engine::Vec3{1, 1, 1}));
  EXPECT_FALSE(tween.isPlaying());
}

}  // namespace
