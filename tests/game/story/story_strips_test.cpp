// The story strips as the player meets them: the real Hub scene, the start screen's story control
// tapped through the driver, the strips and captions read frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/draw/ui_image.h"
#include "tests/game/theatre/surgery_fixture.h"

namespace {

using surgery_test::SurgeryScene;

// The fill amounts a strip shows, one entry per change, until it is full or `seconds` pass.
std::vector<float> fillSteps(SurgeryScene& t, engine::Image& strip, double seconds) {
  std::vector<float> steps;
  for (int frame = 0; frame < static_cast<int>(seconds * 60) && strip.fillAmount() != 1.0f; ++frame) {
    t.driver.frame();
    if (steps.empty() ? strip.fillAmount() != 0 : strip.fillAmount() != steps.back())
      steps.push_back(strip.fillAmount());
  }
  return steps;
}

engine::Image& image(SurgeryScene& t, const std::string& path) {
  return *t.at(path).getComponent<engine::Image>();
}

struct StripCase {
  const char* story;  // the screen, reached by its skip controls
  const char* strip;
  size_t steps;         // 0.08 a step: 13; 0.05: 20
  double startsWithin;  // seconds after the screen shows
};

TEST(StoryStrips, EachStripFillsInFixedStepsEndingAtExactlyOne) {
  const StripCase cases[] = {
      {"StoryOne", "StripOne", 13, 4.2},   {"StoryOne", "StripFive", 13, 12},
      {"StoryTwo", "StripOne", 13, 0.7},   {"StoryTwo", "StripThree", 13, 9},
      {"StoryThree", "StripOne", 20, 1.7}, {"StoryThree", "StripSix", 13, 12},
  };
  for (const StripCase& c : cases) {
    SCOPED_TRACE(std::string(c.story) + "/" + c.strip);
    SurgeryScene t("Hub");
    ASSERT_TRUE(t.booted);
    std::string go = "until shown Screens/StartScene within 0.1\ntap Screens/StartScene/Story\nframes 1\n";
    if (std::string(c.story) != "StoryOne") go += "tap Screens/StoryOne/Skip\nframes 1\n";
    if (std::string(c.story) == "StoryThree") go += "tap Screens/StoryTwo/Skip\nframes 1\n";
    ASSERT_TRUE(t.play(go)) << t.driver.failure();
    engine::Image& strip = image(t, std::string("Screens/") + c.story + "/" + c.strip);
    const std::vector<float> steps = fillSteps(t, strip, c.startsWithin + 3);
    ASSERT_EQ(steps.size(), c.steps);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_GT(steps[i], steps[i - 1]);
    EXPECT_EQ(steps.back(), 1.0f);
  }
}

// The caption fades reach their target alpha exactly (the routine's last frame sets it).
TEST(StoryStrips, CaptionAndBlastFadesEndAtTheirTargetAlpha) {
  SurgeryScene t("Hub");
  ASSERT_TRUE(t.booted);
  ASSERT_TRUE(t.play("until shown Screens/StartScene within 0.1\ntap Screens/StartScene/Story\nframes 1\n"));
  engine::Image& caption = image(t, "Screens/StoryOne/StoryLine");
  engine::Image& blast = image(t, "Screens/StoryOne/Blast");
  EXPECT_LT(caption.color.a, 0.05f);
  ASSERT_TRUE(t.play("wait 2.25\n"));
  EXPECT_NEAR(caption.color.a, 0.5f, 0.02f);  // 4.5 s fade, halfway
  ASSERT_TRUE(t.play("wait 2.4\n"));
  EXPECT_EQ(caption.color.a, 1.0f);
  EXPECT_LT(blast.color.a, 1.0f);
  ASSERT_TRUE(t.play("wait 1\n"));
  EXPECT_EQ(blast.color.a, 1.0f);
}

}  // namespace
