// The headless game at a phone's shape: --size, the whole screen drawn, top-anchored controls at
// the top, and a tap aimed at one landing on it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "apps/sim/driver.h"
#include "engine/draw/raster.h"
#include "engine/input/pointer_targets.h"
#include "game/game_app.h"

namespace {

// Each call makes a new in-memory settings backend, so nothing saved at one screen size carries
// over to the next.
game::GameOptions options(const std::string& scene) {
  game::GameOptions o;
  o.settings = std::make_unique<engine::MemorySettingsBackend>();
  o.logToStderr = false;
  o.firstScene = scene;
  return o;
}

bool black(const engine::Raster& r, int x, int y) {
  const auto p = r.pixel(x, y);
  return p[0] == 0 && p[1] == 0 && p[2] == 0;
}

TEST(PhoneScreen, EveryRowIsDrawnAndTheBackButtonSitsAtTheTop) {
  for (const auto& [w, h] : {std::pair{390, 844}, std::pair{360, 800}, std::pair{720, 1280}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    game::GameApp app(options("PatientSelection"));
    app.setScreenSize(w, h);
    ASSERT_TRUE(app.boot());
    for (int i = 0; i < 30; ++i) app.step({}, 1.0 / 60);
    engine::Raster r(w, h);
    r.draw(app.primitives(w, h));
    int bars = 0;
    for (int x = 0; x < w; ++x) bars += black(r, x, 0) + black(r, x, h - 1);
    EXPECT_EQ(bars, 0) << "black pixels in the top or bottom row";
    // The back button keeps its distance to the screen's top edge whatever the screen's shape.
    sim::Driver driver(app, {});
    std::string error;
    engine::GameObject* back = driver.resolve("@Character_Selection.back", error);
    ASSERT_NE(back, nullptr) << error;
    const engine::Vec2 at = engine::screenPointOf(app.engine(), *back);
    const float unitsFromTop = at.y / (w / 720.f);
    EXPECT_NEAR(unitsFromTop, 640 - 556, 1);
    EXPECT_EQ(engine::hitTest(app.engine(), at).object, back) << "a tap there lands on it";
  }
}

// The waiting room's wall props (the clock, the first-aid box) stay whole on a tall phone, whose
// fill-scaled background loses its sides: the screen's edge columns beside them show only the
// striped wall. (Patient selection; the hub's carousel has the same background.)
TEST(PhoneScreen, TheWaitingRoomsWallPropsAreNotCutByTheScreenEdge) {
  auto wall = [](const std::array<uint8_t, 4>& p) {
    auto near = [&](int r, int g, int b) {
      return std::abs(p[0] - r) <= 8 && std::abs(p[1] - g) <= 8 && std::abs(p[2] - b) <= 8;
    };
    return near(0xff, 0xe8, 0xcc) || near(0xff, 0xde, 0xb3);
  };
  for (const auto& [w, h] : {std::pair{390, 844}, std::pair{360, 800}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    game::GameApp app(options("PatientSelection"));
    app.setScreenSize(w, h);
    ASSERT_TRUE(app.boot());
    for (int i = 0; i < 30; ++i) app.step({}, 1.0 / 60);
    engine::Raster r(w, h);
    r.draw(app.primitives(w, h));
    // The props' rows: 130 to 270 units below the top of the 1280-high picture.
    const float scale = float(h) / 1280;
    int notWall = 0;
    for (int y = int(130 * scale); y <= int(270 * scale); ++y) {
      for (int x : {0, 1, w - 2, w - 1}) notWall += !wall(r.pixel(x, y));
    }
    EXPECT_EQ(notWall, 0) << "something other than the wall at the screen's side edges";
  }
}

// The PNG's width and height, from its header.
std::pair<int, int> pngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char b[24] = {};
  in.read(reinterpret_cast<char*>(b), sizeof b);
  // A missing file or one shorter than 24 bytes fails the read and gives 0x0, which matches no
  // requested size.
  if (!in) return {0, 0};
  // PNG stores these numbers high byte first, width at byte 16 and height at byte 20. Bytes 0, 0,
  // 1, 134 give 256 + 134 = 390.
  auto be = [&](int i) { return (b[i] << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3]; };
  return {be(16), be(20)};
}

TEST(PhoneScreen, TheHeadlessProgramTakesASize) {
  const std::string shot = ::testing::TempDir() + "/phone_screen_test.png";
  std::remove(shot.c_str());
  const std::string bin = POCKET_SIM_BIN;
  const std::string run =
      bin + " run --scene PatientSelection --seconds 0.5 --size 390x844 --screenshot " + shot;
  ASSERT_EQ(std::system((run + " >/dev/null 2>&1").c_str()), 0);
  EXPECT_EQ(pngSize(shot), (std::pair{390, 844}));
  for (const char* bad : {"390", "390x", "x844", "0x844", "390x-1", "99999x10", "390x844x2", "wide"}) {
    const int status = std::system((bin + " run --seconds 0.1 --size " + bad + " >/dev/null 2>&1").c_str());
    EXPECT_NE(status, 0) << bad;
  }
  std::remove(shot.c_str());
}

}  // namespace
