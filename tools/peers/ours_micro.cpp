// The peer micro-programs on our engine (the same three tools/peers/godot and tools/peers/love run):
//   ours_micro idle SECONDS          an empty scene stepped at 60 frames a second
//   ours_micro objects N FRAMES [bare]
//                                    N objects with an empty every-frame step, frames as fast as possible;
//                                    prints "ns_per_object X" (one frame's time divided by N);
//                                    bare: without the contact and sound systems every game installs
//   ours_micro startup               prints "ready" from the first every-frame step, then exits
// Built and run by tools/peers.sh against build/libengine.a.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/systems.h"

namespace {

using Clock = std::chrono::steady_clock;

class EmptyStep : public engine::Behaviour {
 public:
  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect() {
    static const engine::TypeInfo info = engine::TypeBuilder<EmptyStep>("EmptyStep").build();
    return info;
  }
  void update() override {}
};

class ReadyMarker : public engine::Behaviour {
 public:
  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect() {
    static const engine::TypeInfo info = engine::TypeBuilder<ReadyMarker>("ReadyMarker").build();
    return info;
  }
  void update() override {
    std::puts("ready");
    std::fflush(stdout);
    engine().quit();
  }
};

void loadScene(engine::Engine& e, std::function<void(engine::Engine&)> build) {
  e.log().setEcho(false);
  e.buildList().add(0, "Micro");
  e.setSceneLoader([build](const engine::BuildEntry&) {
    engine::ScenePlan plan;
    plan.build = build;
    return plan;
  });
  e.loadSceneNow("Micro");
}

int idle(double seconds) {
  engine::Engine e;
  auto systems = engine::installMotionSystems(e);
  loadScene(e, [](engine::Engine&) {});
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
  const int frames = int(seconds * 60);
  auto deadline = Clock::now();
  for (int i = 0; i < frames; ++i) {
    e.step({}, 1.0 / 60);
    deadline += period;
    std::this_thread::sleep_until(deadline);
  }
  return 0;
}

int objects(int n, int frames, bool bare) {
  engine::Engine e;
  auto systems = bare ? nullptr : engine::installMotionSystems(e);
  loadScene(e, [n](engine::Engine& en) {
    auto* root = en.createObject("Root");
    for (int i = 0; i < n; ++i) en.createObject("Item", root)->addComponent<EmptyStep>();
  });
  for (int i = 0; i < 10; ++i) e.step({}, 1.0 / 60);  // warm up
  const auto began = Clock::now();
  for (int i = 0; i < frames; ++i) e.step({}, 1.0 / 60);
  const double ns = std::chrono::duration<double, std::nano>(Clock::now() - began).count();
  std::printf("ns_per_object %.3f\n", ns / (double(frames) * n));
  return 0;
}

int startup() {
  engine::Engine e;
  auto systems = engine::installMotionSystems(e);
  loadScene(e, [](engine::Engine& en) { en.createObject("Marker")->addComponent<ReadyMarker>(); });
  while (!e.quitRequested()) e.step({}, 1.0 / 60);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "idle" && argc == 3) return idle(std::atof(argv[2]));
  if (mode == "objects" && (argc == 4 || (argc == 5 && std::string(argv[4]) == "bare"))) {
    return objects(std::atoi(argv[2]), std::atoi(argv[3]), argc == 5);
  }
  if (mode == "startup") return startup();
  std::fprintf(stderr, "usage: ours_micro idle SECONDS | objects N FRAMES [bare] | startup\n");
  return 2;
}
