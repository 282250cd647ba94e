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
// The broad phase sorts the boxes' world bounds along the axis they spread most on, and sweeps
// (a few boxes are simply tested pair by pair).
// The colliders are kept in a list of their own, in tree order, rebuilt when the tree changes,
// so a step costs nothing per object that has none. Each node keeps the local transform its
// world was made from, and each collider its box: only what moved, or sits under what moved,
// is recomposed in a step.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"

namespace engine {

class Engine;
class GameObject;
class Behaviour;
class Collider2D;
class Collider3D;

// x' = a x + b y + tx, y' = c x + d y + ty
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  [[nodiscard]] Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
};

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
    GameObject* object;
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
    std::shared_ptr<C> a, b;  // kept alive so an exit can still name a destroyed collider
    std::shared_ptr<GameObject> objectA, objectB;
    uint32_t ia = 0, ib = 0;  // 2D: places among the bodies in the latest step
    bool ended = false;
  };
  struct Contact3D : Contact<Collider3D> {
    uint64_t lo = 0, hi = 0;  // instance ids, lo < hi
  };
  struct Pair {
    uint32_t i, j;  // tree-order indices, i < j
  };

  static bool liveBody(const Body& b);
  static bool boxesMeet(const Body& a, const Body& b);
  static constexpr uint32_t kFewBodies = 12;  // up to this many, every pair is tested: no sorting
  void trackColliders(Engine& engine);
  void collect(Engine& engine);
  void findPairs2D();
  void step2D(Engine& engine);
  void step3D(Engine& engine);

  // The colliders in tree order, and the objects that hold them with their ancestors (parents
  // before children), as of the engine's structure version tracked_.
  struct Node {
    GameObject* object;
    uint32_t parent;  // kNone for a root
  };
  struct Tracked {
    Behaviour* collider;
    uint32_t node;
    bool is3D;
  };
  std::vector<Node> nodes_;
  std::vector<Tracked> colliders_;
  const Engine* trackedEngine_ = nullptr;
  uint64_t trackedVersion_ = 0;
  // A node's local transform as last composed, compared bit for bit (so a step that recomposes
  // nothing gives the same worlds as one that recomposes everything).
  struct LocalKey {
    uint32_t px, py, rotation, sx, sy;
    bool operator==(const LocalKey&) const = default;
  };
  struct NodeWorld {
    LocalKey key;
    Affine2D world;
    uint64_t version = 0;        // of this world: a new one each time it is composed (0: none yet)
    uint64_t parentVersion = 0;  // of the parent's world it was composed from
  };
  std::vector<NodeWorld> worlds_;  // per node
  uint64_t composed_ = 0;          // worlds composed so far: the last version handed out
  // A 2D collider's box as last made, with the offset, size and node world it was made from.
  struct BoxKey {
    uint32_t ox, oy, w, h;
    bool operator==(const BoxKey&) const = default;
  };
  struct CachedBody {
    BoxKey key;
    uint64_t worldVersion = 0;  // 0: none yet
    Body body;
  };
  std::vector<CachedBody> cachedBodies_;  // per tracked collider
  // The enabled colliders whose objects were shown as of these versions, and the nodes that hold
  // them with their ancestors, in order.
  std::vector<uint32_t> shownNodes_;
  std::vector<uint32_t> shownColliders_;
  uint64_t shownStructure_ = 0;
  uint64_t shownActivation_ = 0;
  uint64_t shownEnabled_ = 0;

  std::vector<Body> bodies_;
  std::vector<Box3> boxes_;
  struct Span {
    float start, end;        // along the sweep axis
    float across0, across1;  // along the other axis
    uint32_t index;          // into bodies_
  };
  std::vector<Span> spans_;
  std::vector<uint64_t> packed_;
  std::vector<Pair> pairs_;     // overlapping this step, in tree order
  std::vector<uint8_t> known_;  // per pair: already a contact
  std::unordered_map<const Collider2D*, uint32_t> bodyIndex_;
  bool indexBuilt_ = false;
  static constexpr uint32_t kNone = 0xffffffffu;
  uint32_t bodyIndex(const Collider2D* c, uint32_t hint);
  std::vector<Contact<Collider2D>> contacts2D_;
  std::vector<Contact3D> contacts3D_;  // sorted by (lo, hi)
};

}  // namespace engine
