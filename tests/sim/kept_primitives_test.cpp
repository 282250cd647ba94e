// The game's primitives, kept from frame to frame (an unchanged item keeps its primitives), are on
// every frame of a played visit what a build from nothing makes of the same draw list: the menu's
// tweens and pulsing button, a scene change, the ward, and a surgery's dragged tools.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "apps/sim/driver.h"
#include "apps/sim/script.h"
#include "engine/core/engine.h"
#include "engine/draw/sprite_painter.h"
#include "game/game_app.h"

namespace {

constexpr int kWidth = 390, kHeight = 844;

struct Case {
  const char* script;  // from the source tree
  const char* firstScene;
};

TEST(KeptPrimitives, EveryFrameOfAPlayedVisitMatchesAFreshBuild) {
  const Case cases[] = {
      {"bench/boot_to_ward.play", ""},
      {"tests/e2e/head_operation.play", "GamePlayHead"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    game::GameOptions o;
    o.settings = std::make_unique<engine::MemorySettingsBackend>();
    o.logToStderr = false;
    o.firstScene = c.firstScene;
    game::GameApp app(std::move(o));
    app.setScreenSize(kWidth, kHeight);
    ASSERT_TRUE(app.boot());
    int frames = 0, mismatches = 0, changedFrames = 0;
    engine::PrimitiveBatch previous;
    sim::DriverOptions options;
    // Called before each frame's step: what is checked is the picture the last frame left.
    options.onFrame = [&](const engine::FrameInput&, double) {
      ++frames;
      const engine::PrimitiveBatch& kept = app.primitives(kWidth, kHeight);
      const engine::PrimitiveBatch fresh =
          engine::buildPrimitives(app.drawList(kWidth, kHeight), *app.engine().sprites());
      bool same = kept.items.size() == fresh.items.size();
      size_t at = 0;
      while (same && at < fresh.items.size() && samePrimitive(kept.items[at], fresh.items[at])) ++at;
      same = same && at == fresh.items.size();
      if (!same && ++mismatches <= 3) {
        ADD_FAILURE() << "frame " << frames << " in " << app.engine().activeScene().name << ": kept "
                      << kept.items.size() << " primitives, fresh " << fresh.items.size()
                      << ", first differing at " << at;
      }
      bool moved = previous.items.size() != fresh.items.size();
      for (size_t i = 0; !moved && i < fresh.items.size(); ++i)
        moved = !samePrimitive(previous.items[i], fresh.items[i]);
      changedFrames += moved;
      previous.items = fresh.items;
    };
    sim::Driver driver(app, options);
    EXPECT_TRUE(driver.run(sim::loadScript(std::string(POCKET_TESTS_DIR "/../") + c.script)))
        << driver.failure();
    EXPECT_EQ(mismatches, 0) << "of " << frames << " frames";
    // The visit animates: hundreds of frames draw something new, so kept primitives were put to the test.
    EXPECT_GT(changedFrames, 300) << "of " << frames << " frames";
  }
}

}  // namespace
