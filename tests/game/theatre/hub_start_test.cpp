// The hub's start screen: the oxygen indicator pulses (0.5 s fades, a new one every second).
#include <gtest/gtest.h>

#include "engine/draw/ui_image.h"
#include "tests/game/theatre/surgery_fixture.h"

namespace {

using surgery_test::SurgeryScene;

TEST(HubStart, OxygenFadesOutAndInEverySecond) {
  SurgeryScene t("Hub");
  ASSERT_TRUE(t.booted);
  ASSERT_TRUE(t.play("until shown Screens/StartScene within 0.1\n")) << t.driver.failure();
  auto& oxygen = *t.at("Screens/StartScene/Bed/Oxygen").getComponent<engine::Image>();
  // Out over 0.5 s, held, in over 0.5 s from 1 s, held, out again from 2 s.
  const struct {
    double wait;
    float alpha;
  } samples[] = {{0.6, 0}, {0.35, 0}, {0.6, 1}, {0.35, 1}, {0.65, 0}};
  for (const auto& s : samples) {
    ASSERT_TRUE(t.play("wait " + std::to_string(s.wait) + "\n"));
    EXPECT_NEAR(oxygen.fadeAlpha(), s.alpha, 0.02f);
  }
}

}  // namespace
