// The graft both hair screens share, on each real screen through the headless driver: the same
// clock on the head operation and on the hub's hair-sampling screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/draw/ui_image.h"
#include "engine/motion/tween.h"
#include "game/theatre/hair_sampling_screen.h"
#include "tests/game/theatre/head_scene.h"
#include "tests/game/ward/mini_games_fixture.h"

namespace {

using head_test::expectSeconds;

// One screen at the start of its graft: its driver, engine and the paths the graft uses.
struct GraftScreen {
  std::function<void(const std::string&)> run;
  std::function<void()> frame;
  std::function<engine::GameObject&(const std::string&)> obj;
  std::function<double()> now;
  std::string screen;  // the screen's path; its tray is "Tray", the machines on it
  std::string drill, hair;
};

// Steps frames until done() holds; false after maxSeconds of game time.
bool until(GraftScreen& s, const std::function<bool()>& done, double maxSeconds) {
  const double from = s.now();
  while (!done()) {
    if (s.now() - from > maxSeconds) return false;
    s.frame();
  }
  return true;
}

// A tenth of the holes and of the hair a second, the hair machine 1.5 s after the tray starts to
// leave, the report 3 s after the last hair.
void expectTheGraftClock(GraftScreen& s) {
  const auto shown = [&](const std::string& p) { return s.obj(p).activeInHierarchy(); };
  const auto image = [&](const std::string& p) -> engine::Image& {
    return *s.obj(p).getComponent<engine::Image>();
  };
  const std::string head = s.screen + "/headHit";
  ASSERT_TRUE(until(
      s, [&] { return shown(s.drill); }, 3));
  s.run("wait 0.7\ndrag " + s.drill + " to " + head);
  engine::Image& holes = image(s.screen + "/MachineHole");
  ASSERT_TRUE(until(
      s, [&] { return holes.fillAmount() > 0.05f; }, 3));
  const double firstHoles = s.now();
  ASSERT_TRUE(until(
      s, [&] { return holes.fillAmount() >= 0.5f; }, 6));
  expectSeconds(s.now() - firstHoles, 4);
  ASSERT_TRUE(until(
      s, [&] { return holes.fillAmount() >= 1; }, 6));
  expectSeconds(s.now() - firstHoles, 9);
  engine::TweenPosition& slide = *engine::tweenAt<engine::TweenPosition>(s.obj(s.screen + "/Tray"), 0);
  ASSERT_TRUE(until(
      s, [&] { return slide.isPlaying(); }, 8));
  const double trayLeaves = s.now();
  ASSERT_TRUE(until(
      s, [&] { return shown(s.hair); }, 3));
  expectSeconds(s.now() - trayLeaves, 1.5);
  EXPECT_FALSE(shown(s.drill));
  s.run("wait 0.7\ndrag " + s.hair + " to " + head);
  engine::Image& planted = image(s.screen + "/MachineHair");
  ASSERT_TRUE(until(
      s, [&] { return planted.fillAmount() > 0.05f; }, 3));
  const double firstHair = s.now();
  ASSERT_TRUE(until(
      s, [&] { return planted.fillAmount() >= 1; }, 11));
  expectSeconds(s.now() - firstHair, 9);
  ASSERT_TRUE(until(
      s, [&] { return shown(s.screen + "/Report"); }, 4));
  expectSeconds(s.now() - firstHair, 12);
}

template <class Fixture>
GraftScreen graftScreen(Fixture& f, const std::string& screen, const std::string& drill,
                        const std::string& hair) {
  return {[&f](const std::string& lines) { f.run(lines); },
          [&f] { f.driver.frame(); },
          [&f](const std::string& p) -> engine::GameObject& { return f.obj(p); },
          [&f] { return f.e().time().time; },
          screen,
          drill,
          hair};
}

TEST(GraftStage, TheHeadOperationKeepsTheGraftClock) {
  head_test::HeadScene h;
  const std::string tray = head_test::kTray;
  h.obj(tray + "/Marker/1_Marker").setActive(false);  // as at the end of the operation
  ASSERT_TRUE(h.e().callMethod(h.screen(), "DrillMachineAppearOnTray"));
  GraftScreen s = graftScreen(h, head_test::kScreen, tray + "/DrillingMachine/7_Machine",
                              tray + "/HairMachine/8_HairMachine");
  expectTheGraftClock(s);
}

TEST(GraftStage, TheHairSamplingScreenKeepsTheGraftClock) {
  mini_games_test::Host host("levelFourSurgery");
  const std::string screen = "Screens/HairSampling";
  host.run(std::string(mini_games_test::kOpenHairSampling) + "until shown " + screen +
           "/PointerToPlate within 1");
  host.obj(screen + "/Tray/1_cutter").setActive(false);  // as when the samples are in the machine
  auto* sampling = host.obj(screen).getComponent<game::HairSamplingScreen>();
  ASSERT_NE(sampling, nullptr);
  ASSERT_TRUE(host.e().callMethod(*sampling, "DrillMachineAppearOnTray"));
  GraftScreen s = graftScreen(host, screen, screen + "/Tray/7_Machine", screen + "/Tray/8_HairMachine");
  expectTheGraftClock(s);
}

}  // namespace
