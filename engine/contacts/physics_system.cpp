#include "engine/contacts/physics_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

namespace {

// A float's bits, so keys compare exactly (NaN with NaN, 0 apart from -0).
uint32_t bitsOf(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

constexpr float kDegToRad = 3.14159265358979f / 180.f;

using Affine = Affine2D;

// Inlined: returned through memory, the caller's wide reload of it stalls.
[[gnu::always_inline]] inline Affine local(const GameObject& o) {
  Affine m;
  const float sx = o.localScale.x, sy = o.localScale.y;
  // Without rotation b and c stay exactly 0, which is what lets collect() mark a body as axis
  // aligned; going through sin and cos is not needed for that case.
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

Affine compose(const Affine& p, const Affine& l) {
  return {p.a * l.a + p.b * l.c, p.a * l.b + p.b * l.d,          p.c * l.a + p.d * l.c,
          p.c * l.b + p.d * l.d, p.a * l.tx + p.b * l.ty + p.tx, p.c * l.tx + p.d * l.ty + p.ty};
}

// Separating-axis test of two boxes given by their corners (counter-clockwise or mirrored):
// a box's two edge directions are its only axes.
bool separatedOnAxesOf(const std::array<Vec2, 4>& a, const std::array<Vec2, 4>& b) {
  for (int e = 0; e < 2; ++e) {
    // Corners 0-1 and 1-2 give both directions even when a parent's uneven scale has skewed the
    // box, since an affine transform keeps opposite sides parallel.
    const Vec2 edge = a[size_t(e + 1)] - a[size_t(e)];
    const Vec2 axis{-edge.y, edge.x};
    float minA = 1e30f, maxA = -1e30f, minB = 1e30f, maxB = -1e30f;
    for (int i = 0; i < 4; ++i) {
      const float da = a[size_t(i)].x * axis.x + a[size_t(i)].y * axis.y;
      const float db = b[size_t(i)].x * axis.x + b[size_t(i)].y * axis.y;
      minA = std::min(minA, da), maxA = std::max(maxA, da);
      minB = std::min(minB, db), maxB = std::max(maxB, db);
    }
    if (maxA < minB || maxB < minA) return true;
  }
  return false;
}

bool boxesOverlap(const std::array<Vec2, 4>& a, const std::array<Vec2, 4>& b) {
  return !separatedOnAxesOf(a, b) && !separatedOnAxesOf(b, a);
}

template <class C>
void raiseOn(Engine& engine, GameObject& object, C& other, void (Behaviour::*fn)(C&), const char* what) {
  if (object.isDestroyed() || !object.activeInHierarchy()) return;
  const auto& comps = object.components();
  for (size_t i = 0; i < comps.size(); ++i) {  // by index: a handler may add components
    Behaviour* b = comps[i].get();
    // Checked again for each behaviour, because an earlier handler may have disabled or destroyed
    // this one or hidden the object; once the object is hidden, the rest of its behaviours are
    // passed over.
    if (!b->enabled() || b->isDestroyed() || !object.activeInHierarchy()) continue;
    engine.guard(b, what, [&] { (b->*fn)(other); });
  }
}

template <class C>
bool live(const C& c) {
  return c.isActiveAndEnabled();
}

// True when info is target or derives from it.
bool isKind(const TypeInfo* info, const TypeInfo* target) {
  for (; info != nullptr; info = info->base) {
    if (info == target) return true;
  }
  return false;
}

template <class Contacts>
auto findContact(Contacts& list, uint64_t lo, uint64_t hi) {
  auto it = std::lower_bound(
      list.begin(), list.end(), std::make_pair(lo, hi),
      [](const auto& c, const std::pair<uint64_t, uint64_t>& k) { return std::make_pair(c.lo, c.hi) < k; });
  if (it != list.end() && it->lo == lo && it->hi == hi) return it;
  return list.end();
}

}  // namespace

// Asks for the state at this moment, not the state when the body was collected, so it can be used
// between handlers.
bool PhysicsSystem::liveBody(const Body& b) {
  return b.collider->enabled() && !b.collider->isDestroyed() && !b.object->isDestroyed() &&
         b.object->activeInHierarchy();
}

void PhysicsSystem::onFixedStep(Engine& engine) {
  step(engine);
}

void PhysicsSystem::onSceneUnloaded(Engine&) {
  // Contacts between destroyed colliders end silently; survivors get their exit next step.
  auto dead = [](const auto& c) { return c.a->isDestroyed() && c.b->isDestroyed(); };
  contacts2D_.erase(std::remove_if(contacts2D_.begin(), contacts2D_.end(), dead), contacts2D_.end());
  contacts3D_.erase(std::remove_if(contacts3D_.begin(), contacts3D_.end(), dead), contacts3D_.end());
}

void PhysicsSystem::step(Engine& engine) {
  collect(engine);
  findPairs2D();
  step2D(engine);
  step3D(engine);
}

// Walks the tree only when it changed since the last walk.
void PhysicsSystem::trackColliders(Engine& engine) {
  // The lists hold raw pointers, so they may be used only while the structure version stands
  // still. The engine is compared as well, since another engine could have the same version
  // number.
  if (trackedEngine_ == &engine && trackedVersion_ == engine.structureVersion()) return;
  trackedEngine_ = &engine;
  trackedVersion_ = engine.structureVersion();
  shownStructure_ = 0;  // the shown lists index these
  nodes_.clear();
  colliders_.clear();
  worlds_.clear();  // the node and collider lists are new: nothing cached matches them
  cachedBodies_.clear();
  const TypeInfo* kind2D = &Collider2D::reflect();
  const TypeInfo* kind3D = &Collider3D::reflect();
  // Returns whether o or a descendant holds a collider; o's node is dropped when none does.
  auto visit = [&](auto& self, GameObject& o, uint32_t parent) -> bool {
    if (o.isDestroyed()) return false;
    // The node goes in before its children are visited, so a parent has a lower index than
    // anything below it; collect() depends on this to compose worlds in one pass.
    const uint32_t node = uint32_t(nodes_.size());
    nodes_.push_back({&o, parent});
    const size_t firstCollider = colliders_.size();
    for (const auto& comp : o.components()) {
      if (comp->isDestroyed()) continue;
      const TypeInfo* info = &comp->typeInfo();
      if (isKind(info, kind2D)) {
        colliders_.push_back({comp.get(), node, false});
      } else if (isKind(info, kind3D)) {
        colliders_.push_back({comp.get(), node, true});
      }
    }
    bool any = colliders_.size() > firstCollider;
    // The recursive call stands first on purpose: with the operands swapped, || would skip the
    // remaining children once one collider had been found, and theirs would never be tracked.
    for (const auto& child : o.children()) any = self(self, *child, node) || any;
    if (!any) nodes_.pop_back();  // nothing below pushed a node either
    return any;
  };
  for (auto* root : engine.roots()) visit(visit, *root, kNone);
}

void PhysicsSystem::collect(Engine& engine) {
  bodies_.clear();
  boxes_.clear();
  trackColliders(engine);
  if (colliders_.empty()) return;
  worlds_.resize(nodes_.size());
  cachedBodies_.resize(colliders_.size());
  // Hidden objects' and disabled colliders are passed over, so neither they nor the nodes above
  // only them are looked at; which those are changes only when an object is shown, hidden or
  // moved, or a behaviour enabled or disabled.
  if (shownStructure_ != trackedVersion_ || shownActivation_ != engine.activationVersion() ||
      shownEnabled_ != engine.enabledVersion()) {
    shownNodes_.clear();
    shownColliders_.clear();
    // The nodes that hold shown, enabled colliders and their ancestors (shown too), in tree order.
    std::vector<uint8_t> needed(nodes_.size(), 0);
    for (size_t i = 0; i < colliders_.size(); ++i) {
      const uint32_t node = colliders_[i].node;
      const Behaviour& c = *colliders_[i].collider;
      if (!nodes_[node].object->activeInHierarchy() || !c.enabled() || c.isDestroyed()) continue;
      shownColliders_.push_back(uint32_t(i));
      for (uint32_t at = node; at != kNone && !needed[at]; at = nodes_[at].parent) needed[at] = 1;
    }
    for (size_t i = 0; i < nodes_.size(); ++i) {
      if (needed[i]) shownNodes_.push_back(uint32_t(i));
    }
    shownStructure_ = trackedVersion_;
    shownActivation_ = engine.activationVersion();
    shownEnabled_ = engine.enabledVersion();
  }
  // Parents come before their children, so one pass gives every node's world transform; a node
  // is composed again only when its local transform or its parent's world changed since. A
  // shown node's parent is shown and comes first.
  for (uint32_t i : shownNodes_) {
    const Node& n = nodes_[i];
    const GameObject& o = *n.object;
    NodeWorld& w = worlds_[i];
    const LocalKey key{bitsOf(o.localPosition.x), bitsOf(o.localPosition.y), bitsOf(o.localRotation),
                       bitsOf(o.localScale.x), bitsOf(o.localScale.y)};
    const uint64_t parentVersion = n.parent == kNone ? 0 : worlds_[n.parent].version;
    if (w.version != 0 && w.parentVersion == parentVersion && w.key == key) continue;
    w.world = n.parent == kNone ? local(o) : compose(worlds_[n.parent].world, local(o));
    w.key = key;
    w.parentVersion = parentVersion;
    w.version = ++composed_;
  }
  for (uint32_t k : shownColliders_) {
    const Tracked& t = colliders_[k];
    Behaviour* comp = t.collider;
    GameObject& o = *nodes_[t.node].object;
    if (!comp->enabled() || comp->isDestroyed() || o.isDestroyed() || !o.activeInHierarchy()) continue;
    if (!t.is3D) {
      auto* c = static_cast<Collider2D*>(comp);
      CachedBody& cached = cachedBodies_[k];
      const BoxKey key{bitsOf(c->offset.x), bitsOf(c->offset.y), bitsOf(c->size.x), bitsOf(c->size.y)};
      const NodeWorld& w = worlds_[t.node];
      if (cached.worldVersion != w.version || !(cached.key == key)) {
        const Affine& m = w.world;
        const Vec2 h{c->size.x / 2, c->size.y / 2};
        Body body{
            c,
            &o,
            {m.apply({c->offset.x - h.x, c->offset.y - h.y}), m.apply({c->offset.x + h.x, c->offset.y - h.y}),
             m.apply({c->offset.x + h.x, c->offset.y + h.y}),
             m.apply({c->offset.x - h.x, c->offset.y + h.y})},
            0,
            0,
            0,
            0,
            m.b == 0 && m.c == 0};
        body.x0 = body.x1 = body.corners[0].x;
        body.y0 = body.y1 = body.corners[0].y;
        for (const auto& p : body.corners) {
          body.x0 = std::min(body.x0, p.x);
          body.x1 = std::max(body.x1, p.x);
          body.y0 = std::min(body.y0, p.y);
          body.y1 = std::max(body.y1, p.y);
        }
        cached.body = body;
        cached.key = key;
        cached.worldVersion = w.version;
      }
      bodies_.push_back(cached.body);
    } else {
      auto* c3 = static_cast<Collider3D*>(comp);
      const Vec3 s = o.lossyScale();
      const Vec3 p = o.position() + Vec3{c3->center.x * s.x, c3->center.y * s.y, c3->center.z * s.z};
      const Vec3 h{std::fabs(c3->size.x * s.x) / 2, std::fabs(c3->size.y * s.y) / 2,
                   std::fabs(c3->size.z * s.z) / 2};
      boxes_.push_back({c3, p - h, p + h});
    }
  }
}

// Whether two bodies' boxes overlap, given that their bounds do.
bool PhysicsSystem::boxesMeet(const Body& a, const Body& b) {
  if (a.object == b.object) return false;
  // For two axis-aligned boxes the bounds are the boxes themselves, so the caller's bounds test
  // has already settled it.
  return (a.axisAligned && b.axisAligned) || boxesOverlap(a.corners, b.corners);
}

// Fills packed_ and pairs_ in step: entry k of both is the same pair. The lower index sits in the
// high 32 bits, so numeric order is tree order and step2D() can binary-search it; bodies 2 and 5
// become 2 * 2^32 + 5. Both lists are cleared first, so with fewer than two bodies no pair is left
// and existing contacts end.
void PhysicsSystem::findPairs2D() {
  pairs_.clear();
  packed_.clear();
  const uint32_t n = uint32_t(bodies_.size());
  if (n < 2) return;
  // A few bodies: every pair, already in tree order (the bounds test is the sweep's, on both axes).
  if (n <= kFewBodies) {
    for (uint32_t i = 0; i < n; ++i) {
      const Body& a = bodies_[i];
      for (uint32_t j = i + 1; j < n; ++j) {
        const Body& b = bodies_[j];
        if (b.x0 > a.x1 || a.x0 > b.x1 || b.y0 > a.y1 || a.y0 > b.y1) continue;
        if (!boxesMeet(a, b)) continue;
        packed_.push_back(uint64_t(i) << 32 | j);
        pairs_.push_back({i, j});
      }
    }
    return;
  }
  // Sweep along the axis the boxes spread most on (the screen is tall).
  float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
  for (const Body& b : bodies_) {
    lo[0] = std::min(lo[0], b.x0), hi[0] = std::max(hi[0], b.x1);
    lo[1] = std::min(lo[1], b.y0), hi[1] = std::max(hi[1], b.y1);
  }
  // Bodies spread over 1800 units in y and 900 in x are swept along y, where fewer of them tend to
  // overlap at once. On a tie x is used.
  const bool alongY = hi[1] - lo[1] > hi[0] - lo[0];
  spans_.resize(n);
  for (uint32_t i = 0; i < n; ++i) {
    const Body& b = bodies_[i];
    spans_[i] = alongY ? Span{b.y0, b.y1, b.x0, b.x1, i} : Span{b.x0, b.x1, b.y0, b.y1, i};
  }
  std::sort(spans_.begin(), spans_.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
  for (uint32_t k = 0; k < n; ++k) {
    const Span& sa = spans_[k];
    for (uint32_t m = k + 1; m < n; ++m) {
      const Span& sb = spans_[m];
      // Spans are sorted by start, so once one begins beyond sa.end the later ones do too. If sa
      // covers 0 to 10, a start at 10 is still tested and one at 11 ends the loop.
      if (sb.start > sa.end) break;
      if (sb.across0 > sa.across1 || sa.across0 > sb.across1) continue;
      if (!boxesMeet(bodies_[sa.index], bodies_[sb.index])) continue;
      const uint64_t i = sa.index, j = sb.index;
      // Sweep order says nothing about tree order, so the lower index is put first here. Each pair
      // turns up once, because m runs only above k.
      packed_.push_back(i < j ? (i << 32 | j) : (j << 32 | i));
    }
  }
  std::sort(packed_.begin(), packed_.end());  // tree order
  pairs_.resize(packed_.size());
  for (size_t k = 0; k < packed_.size(); ++k) pairs_[k] = {uint32_t(packed_[k] >> 32), uint32_t(packed_[k])};
}

// Finds a collider's place among this step's bodies, or kNone when it was not collected. The hint
// counts only if that place still holds the same collider; the first miss builds a map of all
// bodies, which later misses in the step reuse.
uint32_t PhysicsSystem::bodyIndex(const Collider2D* c, uint32_t hint) {
  if (hint < bodies_.size() && bodies_[hint].collider == c) return hint;
  if (!indexBuilt_) {  // the tree changed since the contact began: look it up
    bodyIndex_.clear();
    for (uint32_t i = 0; i < bodies_.size(); ++i) bodyIndex_[bodies_[i].collider] = i;
    indexBuilt_ = true;
  }
  auto it = bodyIndex_.find(c);
  return it == bodyIndex_.end() ? kNone : it->second;
}

void PhysicsSystem::step2D(Engine& engine) {
  // Tell lasting pairs from new ones: each contact finds its colliders among this step's
  // bodies (by last step's places, usually unchanged) and its pair among the overlaps.
  const size_t n = pairs_.size();
  known_.assign(n, 0);
  indexBuilt_ = false;
  bool anyEnded = false;
  for (auto& c : contacts2D_) {
    const uint32_t ia = bodyIndex(c.a.get(), c.ia), ib = bodyIndex(c.b.get(), c.ib);
    bool still = false;
    if (ia != kNone && ib != kNone) {
      c.ia = ia, c.ib = ib;
      const uint64_t key = ia < ib ? (uint64_t(ia) << 32 | ib) : (uint64_t(ib) << 32 | ia);
      auto it = std::lower_bound(packed_.begin(), packed_.end(), key);
      if (it != packed_.end() && *it == key) {
        known_[size_t(it - packed_.begin())] = 1;
        still = true;
      }
    }
    c.ended = !still;
    anyEnded = anyEnded || !still;
  }

  if (anyEnded) {
    std::vector<Contact<Collider2D>> ended;
    for (auto& c : contacts2D_) {
      if (c.ended) ended.push_back(std::move(c));
    }
    contacts2D_.erase(
        std::remove_if(contacts2D_.begin(), contacts2D_.end(), [](const auto& c) { return c.ended; }),
        contacts2D_.end());
    for (auto& c : ended) {
      raiseOn(engine, *c.objectA, *c.b, &Behaviour::onTriggerExit2D, "onTriggerExit2D");
      raiseOn(engine, *c.objectB, *c.a, &Behaviour::onTriggerExit2D, "onTriggerExit2D");
    }
  }

  std::vector<Contact<Collider2D>> entered;
  for (size_t k = 0; k < n; ++k) {
    const Body& ba = bodies_[pairs_[k].i];
    const Body& bb = bodies_[pairs_[k].j];
    Collider2D& a = *ba.collider;
    Collider2D& b = *bb.collider;
    // An earlier handler in this step may have hidden, disabled or destroyed either side.
    auto both = [&] { return liveBody(ba) && liveBody(bb); };
    if (!both()) continue;
    if (known_[k]) {
      raiseOn(engine, *ba.object, b, &Behaviour::onTriggerStay2D, "onTriggerStay2D");
      if (both()) raiseOn(engine, *bb.object, a, &Behaviour::onTriggerStay2D, "onTriggerStay2D");
      continue;
    }
    Contact<Collider2D> c;
    c.a = std::static_pointer_cast<Collider2D>(a.shared_from_this());
    c.b = std::static_pointer_cast<Collider2D>(b.shared_from_this());
    c.objectA = ba.object->shared_from_this();
    c.objectB = bb.object->shared_from_this();
    c.ia = pairs_[k].i;
    c.ib = pairs_[k].j;
    entered.push_back(std::move(c));
    raiseOn(engine, a.gameObject(), b, &Behaviour::onTriggerEnter2D, "onTriggerEnter2D");
    raiseOn(engine, b.gameObject(), a, &Behaviour::onTriggerEnter2D, "onTriggerEnter2D");
  }
  for (auto& c : entered) contacts2D_.push_back(std::move(c));
}

// Tests each 3D box against each later one, so 10 boxes make 45 tests. Contacts that stopped are
// dropped without a callback and lasting ones raise nothing; only a new contact calls handlers.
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
        // The smaller id goes first, so a pair has the same key whichever box comes first in the
        // tree.
        current.emplace_back(std::min(x, y), std::max(x, y));
        pairs.emplace_back(i, j);
      }
    }
  }
  // A copy is sorted for searching, because current must stay aligned with pairs, entry for entry,
  // for the loop below.
  std::vector<std::pair<uint64_t, uint64_t>> sortedCurrent = current;
  std::sort(sortedCurrent.begin(), sortedCurrent.end());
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
    // A handler called for an earlier pair may have disabled or hidden either side; such a pair
    // starts no contact.
    if (!live(a) || !live(b)) continue;
    const auto [lo, hi] = current[k];
    if (findContact(contacts3D_, lo, hi) != contacts3D_.end()) continue;
    Contact3D c;
    c.lo = lo;
    c.hi = hi;
    c.a = std::static_pointer_cast<Collider3D>(a.shared_from_this());
    c.b = std::static_pointer_cast<Collider3D>(b.shared_from_this());
    c.objectA = a.gameObject().shared_from_this();
    c.objectB = b.gameObject().shared_from_this();
    // Inserted at its sorted place, which findContact() needs, and before the handlers run, so
    // touching() is already true inside onTriggerEnter.
    auto at = std::lower_bound(contacts3D_.begin(), contacts3D_.end(), c, [](const auto& x, const auto& y) {
      return std::make_pair(x.lo, x.hi) < std::make_pair(y.lo, y.hi);
    });
    contacts3D_.insert(at, std::move(c));
    raiseOn(engine, a.gameObject(), b, &Behaviour::onTriggerEnter, "onTriggerEnter");
    raiseOn(engine, b.gameObject(), a, &Behaviour::onTriggerEnter, "onTriggerEnter");
  }
}

// Answers from recorded contacts, not from where the boxes are now. A pair that enters during a
// pass counts only after step2D() has gone through its pairs. The list is not sorted, so it is
// scanned, with the two colliders accepted either way round.
bool PhysicsSystem::touching(const Collider2D& a, const Collider2D& b) const {
  return std::any_of(contacts2D_.begin(), contacts2D_.end(), [&](const auto& c) {
    return (c.a.get() == &a && c.b.get() == &b) || (c.a.get() == &b && c.b.get() == &a);
  });
}

bool PhysicsSystem::touching(const Collider3D& a, const Collider3D& b) const {
  const uint64_t x = a.instanceId(), y = b.instanceId();
  // findContact() only reads the list, so nothing is changed through the cast.
  auto& list = const_cast<std::vector<Contact3D>&>(contacts3D_);
  return findContact(list, std::min(x, y), std::max(x, y)) != list.end();
}

}  // namespace engine
