/*
 * Detects overlaps between colliders and reports them as trigger events; it does not move or push
 * objects. Each fixed step collects the enabled colliders of active objects, finds the overlapping
 * pairs and compares them with the contacts kept from the step before. In 2D the comparison yields
 * exit, stay and enter events, in 3D only enter. The contact lists stay sorted by the pair of
 * instance ids, which the searches in the steps and in touching() depend on. MotionSystems
 * registers the physics and audio systems with the engine for as long as it lives.
 */
#include "engine/physics_system.h"

#include <algorithm>
#include <cmath>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;

// x' = a x + b y + tx, y' = c x + d y + ty
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  [[nodiscard]] Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
};

// Scales, then rotates, then translates. Without rotation b and c stay 0, which collect() reads as
// axis aligned. With a rotation of 90 and a scale of (2, 1), the point (1, 0) lands on about (0,
// 2) before the translation.
Affine local(const GameObject& o) {
  Affine m;
  const float sx = o.localScale.x, sy = o.localScale.y;
  if (o.localRotation == 0) {
    m.a = sx;
    m.d = sy;
  } else {
    const float r = o.localRotation * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    m.a = cs * sx;
    m.b = -sn * sy;
    m.c = sn * sx;
    m.d = cs * sy;
  }
  m.tx = o.localPosition.x;
  m.ty = o.localPosition.y;
  return m;
}

// The result applies l first, then p: a child at x = 3 under a parent at x = 10 with scale 2 ends
// up at 2 * 3 + 10 = 16.
Affine compose(const Affine& p, const Affine& l) {
  return {p.a * l.a + p.b * l.c, p.a * l.b + p.b * l.d, p.c * l.a + p.d * l.c,
          p.c * l.b + p.d * l.d, p.a * l.tx + p.b * l.ty + p.tx, p.c * l.tx + p.d * l.ty + p.ty};
}

// An object's world transform, computed on demand once per step, from its parent's.
struct Frame {
  Frame(const Frame* p, const GameObject* o) : parent(p), object(o) {}
  // Points to a Frame on the stack of the enclosing visit() call, so it is valid only during that
  // recursion.
  const Frame* parent;
  const GameObject* object;
  // Mutable because children hold their parent as const, yet a child's get() fills in each
  // ancestor that is not known yet.
  mutable bool known = false;
  mutable Affine world;
  const Affine& get() const {
    if (!known) {
      world = parent ? compose(parent->get(), local(*object)) : local(*object);
      known = true;
    }
    return world;
  }
};

// Tests only the normals of a's edges, so a full check needs a second call with the arguments
// swapped. Corners must follow each other around the box. The axes need no normalizing, as both
// boxes are projected on the same one. The comparison is strict: boxes that merely touch are not
// separated.
bool separated(const std::array<Vec2, 4>& a, const std::array<Vec2, 4>& b) {
  for (int i = 0; i < 4; ++i) {
    const Vec2 e = a[(i + 1) % 4] - a[i];
    const Vec2 axis{-e.y, e.x};
    float minA = 1e30f, maxA = -1e30f, minB = 1e30f, maxB = -1e30f;
    for (const auto& p : a) {
      const float d = p.x * axis.x + p.y * axis.y;
      minA = std::min(minA, d);
      maxA = std::max(maxA, d);
    }
    for (const auto& p : b) {
      const float d = p.x * axis.x + p.y * axis.y;
      minB = std::min(minB, d);
      maxB = std::max(maxB, d);
    }
    if (maxA < minB || maxB < minA) return true;
  }
  return false;
}

// Calls one handler on every active and enabled behaviour of the object. The state is asked again
// before each call, because an earlier handler may have disabled the next behaviour.
template <class C>
void raiseOn(Engine& engine, GameObject& object, C& other, void (Behaviour::*fn)(C&), const char* what) {
  if (object.isDestroyed()) return;
  const auto& comps = object.components();
  for (size_t i = 0; i < comps.size(); ++i) {  // by index: a handler may add components
    // The copy keeps the behaviour alive during its own handler, even if that handler removes it
    // from the list.
    std::shared_ptr<Behaviour> b = comps[i];
    if (!b->isActiveAndEnabled()) continue;
    engine.guard(b.get(), what, [&] { (b.get()->*fn)(other); });
  }
}

template <class C>
bool live(const C& c) {
  return c.isActiveAndEnabled();
}

// Binary search, so the list must be sorted by (lo, hi), with lo the smaller id. Returns end()
// when the pair is absent.
template <class Contacts>
auto findContact(Contacts& list, uint64_t lo, uint64_t hi) {
  auto it = std::lower_bound(list.begin(), list.end(), std::make_pair(lo, hi),
                             [](const auto& c, const std::pair<uint64_t, uint64_t>& k) {
                               return std::make_pair(c.lo, c.hi) < k;
                             });
  if (it != list.end() && it->lo == lo && it->hi == hi) return it;
  return list.end();
}

}  // namespace

void PhysicsSystem::onFixedStep(Engine& engine) { step(engine); }

void PhysicsSystem::onSceneUnloaded(Engine&) {
  // Contacts between destroyed colliders end silently; survivors get their exit next step.
  auto dead = [](const auto& c) { return c.a->isDestroyed() && c.b->isDestroyed(); };
  // remove_if keeps the order of the remaining contacts, so the lists stay sorted.
  contacts2D_.erase(std::remove_if(contacts2D_.begin(), contacts2D_.end(), dead), contacts2D_.end());
  contacts3D_.erase(std::remove_if(contacts3D_.begin(), contacts3D_.end(), dead), contacts3D_.end());
}

// The order matters: findPairs2D() needs the collected bodies, and step2D() needs the pairs. Both
// 2D and 3D shapes are collected before any handler runs, so an object moved by a handler is
// tested at its new place in the next step.
void PhysicsSystem::step(Engine& engine) {
  collect(engine);
  findPairs2D();
  step2D(engine);
  step3D(engine);
}

// Walks the hierarchy depth first and leaves out an inactive or destroyed object with its whole
// subtree. The order of the walk becomes the order of the bodies and, through the pair indices, of
// the events.
void PhysicsSystem::collect(Engine& engine) {
  bodies_.clear();
  boxes_.clear();
  auto visit = [&](auto& self, GameObject& o, const Frame* parent) -> void {
    if (o.isDestroyed() || !o.activeInHierarchy()) return;
    const Frame frame(parent, &o);
    for (const auto& comp : o.components()) {
      if (!comp->enabled() || comp->isDestroyed()) continue;
      if (auto* c = dynamic_cast<Collider2D*>(comp.get())) {
        // Computed only here, so branches without a 2D collider cost no matrix work.
        const Affine& m = frame.get();
        const Vec2 h{c->size.x / 2, c->size.y / 2};
        // Corners go around the rectangle, so neighbours in the array form the edges that
        // separated() uses. The four zeros are bounds, filled in just below.
        Body body{c,
                  {m.apply({c->offset.x - h.x, c->offset.y - h.y}), m.apply({c->offset.x + h.x, c->offset.y - h.y}),
                   m.apply({c->offset.x + h.x, c->offset.y + h.y}), m.apply({c->offset.x - h.x, c->offset.y + h.y})},
                  0, 0, 0, 0, m.b == 0 && m.c == 0};
        body.x0 = body.x1 = body.corners[0].x;
        body.y0 = body.y1 = body.corners[0].y;
        for (const auto& p : body.corners) {
          body.x0 = std::min(body.x0, p.x);
          body.x1 = std::max(body.x1, p.x);
          body.y0 = std::min(body.y0, p.y);
          body.y1 = std::max(body.y1, p.y);
        }
        bodies_.push_back(body);
      } else if (auto* c3 = dynamic_cast<Collider3D*>(comp.get())) {
        const Vec3 s = o.lossyScale();
        const Vec3 p = o.position() + Vec3{c3->center.x * s.x, c3->center.y * s.y, c3->center.z * s.z};
        // fabs keeps the lower corner below the upper one under a mirroring scale: size 2 with
        // scale -3 gives a half extent of 3. The box stays axis aligned however the object is
        // rotated.
        const Vec3 h{std::fabs(c3->size.x * s.x) / 2, std::fabs(c3->size.y * s.y) / 2,
                     std::fabs(c3->size.z * s.z) / 2};
        boxes_.push_back({c3, p - h, p + h});
      }
    }
    const auto& children = o.children();
    for (size_t i = 0; i < children.size(); ++i) self(self, *children[i], &frame);
  };
  for (auto* root : engine.roots()) visit(visit, *root, nullptr);
}

// Sorts the bodies by left edge and compares each one only with those that start before it ends.
void PhysicsSystem::findPairs2D() {
  pairs_.clear();
  const uint32_t n = uint32_t(bodies_.size());
  order_.resize(n);
  for (uint32_t i = 0; i < n; ++i) order_[i] = i;
  std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) { return bodies_[a].x0 < bodies_[b].x0; });
  for (uint32_t k = 0; k < n; ++k) {
    const Body& a = bodies_[order_[k]];
    for (uint32_t m = k + 1; m < n; ++m) {
      const Body& b = bodies_[order_[m]];
      // Later bodies start at least as far right, so none of them can reach a either. If a ends at
      // 2 and b starts at 2.5, the search for a is over.
      if (b.x0 > a.x1) break;
      if (b.y0 > a.y1 || a.y0 > b.y1) continue;
      if (&a.collider->gameObject() == &b.collider->gameObject()) continue;
      // For two axis-aligned boxes the bounds test above is exact. Otherwise the bounds may
      // overlap while the shapes do not, so the edge normals of both must fail to separate them.
      if (!(a.axisAligned && b.axisAligned) && (separated(a.corners, b.corners) || separated(b.corners, a.corners))) {
        continue;
      }
      const uint32_t i = order_[k], j = order_[m];
      pairs_.push_back(i < j ? Pair{i, j} : Pair{j, i});
    }
  }
  // Returns to collection order, so the events do not depend on where the bodies happen to lie
  // along x.
  std::sort(pairs_.begin(), pairs_.end(), [](Pair x, Pair y) { return x.i != y.i ? x.i < y.i : x.j < y.j; });
}

// Splits the old contacts into kept and ended, raises the exits, then goes through the current
// pairs for stay and enter.
void PhysicsSystem::step2D(Engine& engine) {
  // Which of the previous contacts still overlap.
  std::vector<std::pair<uint64_t, uint64_t>> current;
  current.reserve(pairs_.size());
  for (const Pair& p : pairs_) {
    uint64_t x = bodies_[p.i].collider->instanceId(), y = bodies_[p.j].collider->instanceId();
    current.emplace_back(std::min(x, y), std::max(x, y));
  }
  // A separate copy, because current must stay parallel to pairs_ for the lookup by k below.
  std::vector<std::pair<uint64_t, uint64_t>> sortedCurrent = current;
  std::sort(sortedCurrent.begin(), sortedCurrent.end());

  std::vector<Contact<Collider2D>> ended;
  std::vector<Contact<Collider2D>> kept;
  kept.reserve(contacts2D_.size());
  for (auto& c : contacts2D_) {
    // A contact also ends when either collider is no longer live, even if its pair was found in
    // this step.
    const bool still = std::binary_search(sortedCurrent.begin(), sortedCurrent.end(), std::make_pair(c.lo, c.hi)) &&
                       live(*c.a) && live(*c.b);
    (still ? kept : ended).push_back(std::move(c));
  }
  // Replaced before the exits are raised, so touching() already answers false for an ended pair
  // inside its exit handler.
  contacts2D_ = std::move(kept);

  for (auto& c : ended) {
    raiseOn(engine, *c.objectA, *c.b, &Behaviour::onTriggerExit2D, "onTriggerExit2D");
    raiseOn(engine, *c.objectB, *c.a, &Behaviour::onTriggerExit2D, "onTriggerExit2D");
  }

  std::vector<Contact<Collider2D>> entered;
  for (size_t k = 0; k < pairs_.size(); ++k) {
    Collider2D& a = *bodies_[pairs_[k].i].collider;
    Collider2D& b = *bodies_[pairs_[k].j].collider;
    // An earlier handler in this step may have hidden, disabled or destroyed either side.
    if (!live(a) || !live(b)) continue;
    const auto [lo, hi] = current[k];
    if (findContact(contacts2D_, lo, hi) != contacts2D_.end()) {
      raiseOn(engine, a.gameObject(), b, &Behaviour::onTriggerStay2D, "onTriggerStay2D");
      // Checked again because the first side's stay handler may have disabled or destroyed one of
      // them.
      if (live(a) && live(b)) raiseOn(engine, b.gameObject(), a, &Behaviour::onTriggerStay2D, "onTriggerStay2D");
      continue;
    }
    auto sa = std::static_pointer_cast<Collider2D>(a.shared_from_this());
    auto sb = std::static_pointer_cast<Collider2D>(b.shared_from_this());
    Contact<Collider2D> c{lo, hi, sa, sb, a.gameObject().shared_from_this(), b.gameObject().shared_from_this()};
    // Recorded before the handlers run, so both sides are offered the enter even if the first
    // handler disables a collider. The new contacts wait here until the loop ends, since appending
    // them to contacts2D_ at once would break the order findContact() needs.
    entered.push_back(c);
    raiseOn(engine, a.gameObject(), b, &Behaviour::onTriggerEnter2D, "onTriggerEnter2D");
    raiseOn(engine, b.gameObject(), a, &Behaviour::onTriggerEnter2D, "onTriggerEnter2D");
  }
  if (!entered.empty()) {
    for (auto& c : entered) contacts2D_.push_back(std::move(c));
    std::sort(contacts2D_.begin(), contacts2D_.end(),
              [](const auto& x, const auto& y) { return std::make_pair(x.lo, x.hi) < std::make_pair(y.lo, y.hi); });
  }
}

// Tests every pair of boxes, so 4 boxes take 6 tests. Faces that just touch count as overlapping.
void PhysicsSystem::step3D(Engine& engine) {
  std::vector<std::pair<uint64_t, uint64_t>> current;
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  for (uint32_t i = 0; i < boxes_.size(); ++i) {
    for (uint32_t j = i + 1; j < boxes_.size(); ++j) {
      const Box3& a = boxes_[i];
      const Box3& b = boxes_[j];
      if (&a.collider->gameObject() == &b.collider->gameObject()) continue;
      if (a.lo.x <= b.hi.x && b.lo.x <= a.hi.x && a.lo.y <= b.hi.y && b.lo.y <= a.hi.y && a.lo.z <= b.hi.z &&
          b.lo.z <= a.hi.z) {
        const uint64_t x = a.collider->instanceId(), y = b.collider->instanceId();
        current.emplace_back(std::min(x, y), std::max(x, y));
        pairs.emplace_back(i, j);
      }
    }
  }
  std::vector<std::pair<uint64_t, uint64_t>> sortedCurrent = current;
  std::sort(sortedCurrent.begin(), sortedCurrent.end());
  // Contacts that ended are dropped without an event; the pair raises an enter again when it next
  // overlaps.
  contacts3D_.erase(std::remove_if(contacts3D_.begin(), contacts3D_.end(),
                                   [&](const auto& c) {
                                     return !std::binary_search(sortedCurrent.begin(), sortedCurrent.end(),
                                                                std::make_pair(c.lo, c.hi)) ||
                                            !live(*c.a) || !live(*c.b);
                                   }),
                    contacts3D_.end());
  for (size_t k = 0; k < pairs.size(); ++k) {
    Collider3D& a = *boxes_[pairs[k].first].collider;
    Collider3D& b = *boxes_[pairs[k].second].collider;
    if (!live(a) || !live(b)) continue;
    const auto [lo, hi] = current[k];
    if (findContact(contacts3D_, lo, hi) != contacts3D_.end()) continue;
    Contact<Collider3D> c{lo,
                          hi,
                          std::static_pointer_cast<Collider3D>(a.shared_from_this()),
                          std::static_pointer_cast<Collider3D>(b.shared_from_this()),
                          a.gameObject().shared_from_this(),
                          b.gameObject().shared_from_this()};
    // Inserted at its sorted position before the handlers run, so later searches work and
    // touching() already reports the pair.
    auto at = std::lower_bound(contacts3D_.begin(), contacts3D_.end(), c, [](const auto& x, const auto& y) {
      return std::make_pair(x.lo, x.hi) < std::make_pair(y.lo, y.hi);
    });
    contacts3D_.insert(at, std::move(c));
    raiseOn(engine, a.gameObject(), b, &Behaviour::onTriggerEnter, "onTriggerEnter");
    raiseOn(engine, b.gameObject(), a, &Behaviour::onTriggerEnter, "onTriggerEnter");
  }
}

// Answers from the contacts recorded by the steps, not from current positions. The order of the
// arguments does not matter.
bool PhysicsSystem::touching(const Collider2D& a, const Collider2D& b) const {
  const uint64_t x = a.instanceId(), y = b.instanceId();
  auto& list = const_cast<std::vector<Contact<Collider2D>>&>(contacts2D_);
  return findContact(list, std::min(x, y), std::max(x, y)) != list.end();
}

bool PhysicsSystem::touching(const Collider3D& a, const Collider3D& b) const {
  const uint64_t x = a.instanceId(), y = b.instanceId();
  auto& list = const_cast<std::vector<Contact<Collider3D>>&>(contacts3D_);
  return findContact(list, std::min(x, y), std::max(x, y)) != list.end();
}

// ---------------------------------------------------------------------------------------------

MotionSystems::MotionSystems(Engine& e) : engine(e), audio(e) {
  engine.addSystem(&physics);
  engine.addSystem(&audio);
}

// The engine was given pointers to members of this object, so they must be removed before the
// members go, and the engine must outlive this object.
MotionSystems::~MotionSystems() {
  engine.removeSystem(&physics);
  engine.removeSystem(&audio);
}

// The caller owns the result; destroying it takes both systems out of the engine.
std::unique_ptr<MotionSystems> installMotionSystems(Engine& engine) { return std::make_unique<MotionSystems>(engine); }

}  // namespace engine
