// The hub's patient carousel as the player meets it: the real Hub scene, the arrows tapped through
// the driver, the strip's position read after each move.
#include <gtest/gtest.h>

#include <string>

#include "game/theatre/patient_carousel.h"
#include "tests/game/theatre/surgery_fixture.h"

namespace {

using surgery_test::SurgeryScene;

const std::string kCarousel = "Screens/CharacterSelection";

struct Step {
  const char* arrow;  // "Forward" or "Back"
  float x;            // the strip's x once the move has ended
  bool forwardShown, backShown;
  int counter;
};

TEST(HubCarousel, ArrowsMoveTheStripToItsStopsAndHideAtTheEnds) {
  SurgeryScene t("Hub");
  ASSERT_TRUE(t.booted);
  ASSERT_TRUE(
      t.play("until shown Screens/StartScene within 0.1\ntap Screens/StartScene/Play\nframes 1\n"
             "tap Screens/LevelSelectionScene/Areas/LevelOne\nframes 1\n"))
      << t.driver.failure();
  engine::GameObject& strip = t.at(kCarousel + "/Strip");
  auto& carousel = *t.at(kCarousel).getComponent<game::CharacterSelection>();
  const Step steps[] = {
      {"Forward", -740, true, true, 1}, {"Forward", -1480, true, true, 2}, {"Forward", -2220, false, true, 3},
      {"Back", -1480, true, true, 2},   {"Back", -740, true, true, 1},     {"Back", 0, true, false, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.arrow) + " to " + std::to_string(s.x));
    ASSERT_TRUE(t.play("tap " + kCarousel + "/" + s.arrow + "\nwait 0.5\n")) << t.driver.failure();
    EXPECT_FLOAT_EQ(strip.localPosition.x, s.x);
    EXPECT_FLOAT_EQ(strip.localPosition.y, 0);
    EXPECT_EQ(t.at(kCarousel + "/Forward").activeSelf(), s.forwardShown);
    EXPECT_EQ(t.at(kCarousel + "/Back").activeSelf(), s.backShown);
    EXPECT_EQ(carousel.counter, s.counter);
  }
}

// A press past an end (the arrow is hidden, so only a scene binding or a double tap reaches it)
// keeps the counter at the end and leaves the strip where it is.
TEST(HubCarousel, PressesPastAnEndKeepTheCounterInRange) {
  SurgeryScene t("Hub");
  ASSERT_TRUE(t.booted);
  ASSERT_TRUE(
      t.play("until shown Screens/StartScene within 0.1\ntap Screens/StartScene/Play\nframes 1\n"
             "tap Screens/LevelSelectionScene/Areas/LevelOne\nframes 1\n"))
      << t.driver.failure();
  auto& carousel = *t.at(kCarousel).getComponent<game::CharacterSelection>();
  engine::GameObject& strip = t.at(kCarousel + "/Strip");
  carousel.OnBackButtonPress();
  ASSERT_TRUE(t.play("wait 0.5\n"));
  EXPECT_EQ(carousel.counter, 0);
  EXPECT_FLOAT_EQ(strip.localPosition.x, 0);
  for (int i = 0; i < 5; ++i) carousel.OnFrontButtonPress();
  ASSERT_TRUE(t.play("wait 0.5\n"));
  EXPECT_EQ(carousel.counter, 3);
  EXPECT_FLOAT_EQ(strip.localPosition.x, -2220);
  carousel.OnBackButtonPress();
  ASSERT_TRUE(t.play("wait 0.5\n"));
  EXPECT_EQ(carousel.counter, 2);
  EXPECT_FLOAT_EQ(strip.localPosition.x, -1480);
}

}  // namespace
