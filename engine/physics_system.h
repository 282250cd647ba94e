#pragma once
// Trigger contacts, run in each physics step (50 per second of game time).
//
// Every pair of enabled 2D box colliders on shown objects that overlap raises, on the enabled
// behaviours of both objects (each is handed the other collider):
//   onTriggerEnter2D in the first step they overlap, onTriggerStay2D in each later step while
//   they do, and onTriggerExit2D in the first step they no longer do, or once one of the two
//   colliders is disabled, hidden or destroyed (the exit is raised for a disabled collider too;
//   behaviours on a hidden object are disabled and so get no callbacks themselves).
// During a physics step engine.time().deltaTime is the fixed step, so a stay handler reads the
// step's elapsed time there. Order: exits first, then enters and stays, in tree order of the
// colliders. Two colliders on one object never meet. 3D box colliders meet only 3D box
// colliders and raise onTriggerEnter once per contact.
// The broad phase sorts the boxes' world bounds on x and sweeps.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/engine_system.h"
#include "engine/math.h"

namespace engine {

class Engine;
class GameObject;
class Collider2D;
class Collider3D;

class PhysicsSystem : public EngineSystem {
 public:
  void onFixedStep(Engine& engine) override;
  void onSceneUnloaded(Engine& engine) override;

  // Runs one contact pass now (what each physics step does).
  void step(Engine& engine);

  [[nodiscard]] size_t contactCount() const { return contacts2D_.size(); }
  [[nodiscard]] bool touching(const Collider2D& a, const Collider2D& b) const;
  [[nodiscard]] bool touching(const Collider3D& a, const Collider3D& b) const;

 private:
  struct Body {
    Collider2D* collider;
    std::array<Vec2, 4> corners;
    float x0, x1, y0, y1;
    bool axisAligned;
  };
  struct Box3 {
    Collider3D* collider;
    Vec3 lo, hi;
  };
  template <class C>
  struct Contact {
    uint64_t lo, hi;  // instance ids, lo < hi
    std::shared_ptr<C> a, b;  // kept alive so an exit can still name a destroyed collider
    std::shared_ptr<GameObject> objectA, objectB;
  };
  struct Pair {
    uint32_t i, j;  // tree-order indices, i < j
  };

  void collect(Engine& engine);
  void findPairs2D();
  void step2D(Engine& engine);
  void step3D(Engine& engine);

  std::vector<Body> bodies_;
  std::vector<Box3> boxes_;
  std::vector<uint32_t> order_;
  std::vector<Pair> pairs_;
  std::vector<Contact<Collider2D>> contacts2D_;  // sorted by (lo, hi)
  std::vector<Contact<Collider3D>> contacts3D_;
};

// The engine systems of motion and sound. Keep it while the engine runs; destroy it before the
// engine (its destructor takes the systems out of the engine).
struct MotionSystems {
  explicit MotionSystems(Engine& engine);
  MotionSystems(const MotionSystems&) = delete;
  MotionSystems& operator=(const MotionSystems&) = delete;
  ~MotionSystems();

  Engine& engine;
  PhysicsSystem physics;
  AudioSystem audio;
};

// Adds contacts and audio to the engine. Set the platform's output with
// systems->audio.setAudioOutput(output).
[[nodiscard]] std::unique_ptr<MotionSystems> installMotionSystems(Engine& engine);

}  // namespace engine
