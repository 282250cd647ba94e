#pragma once
// The walk the draw list and hit tests share: every shown, enabled picture and text, with its
// object's world transform and layer key, in draw order (see canvas.h for the rule).
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/draw/screen.h"

namespace engine {

class Engine;
class Behaviour;
class GameObject;

// A 2D affine transform: world = (a x + c y + tx, b x + d y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  [[nodiscard]] Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The inverse mapping; (0, 0) for a degenerate transform.
  [[nodiscard]] Vec2 invert(Vec2 world) const;
};

struct Renderable {
  enum class Kind : uint8_t { Image, Text, Sprite, Collider };
  Kind kind = Kind::Image;
  bool overlay = false;  // under a screen-overlay canvas: mapped without the camera
  int layer = 0;
  Behaviour* component = nullptr;
  GameObject* object = nullptr;
  Behaviour* collider = nullptr;  // the object's first enabled 2D collider, if it has one
  Affine world;
  float rotation = 0;                      // world z, degrees
  Vec2 scale{1, 1};                        // lossy scale
  AnchorEdge anchor = AnchorEdge::Center;  // of the nearest Anchor (anchor.h): see ScreenMapping::anchored
};

class Camera;

struct WalkOptions {
  // Also list objects that have an enabled 2D collider but no picture (Kind::Collider).
  bool colliderOnlyObjects = false;
  // Leave out what a hit test passes over: texts, and images that are not raycast targets (they
  // still count as the object's pictures for colliderOnlyObjects).
  bool hitTargetsOnly = false;
};

// The objects in tree order, with their pictures, texts, colliders, canvases, anchors and
// cameras: what a walk goes over while no object or component is added, removed or moved (the
// engine's structure version). Hidden objects stay in it; a walk passes over their subtrees.
struct WalkShape {
  struct Node {
    GameObject* object;
    int32_t parent;      // index of the parent's node; -1 for a root
    uint32_t end;        // index past this node's subtree
    uint32_t firstPart;  // its components in parts
    uint32_t partCount;
  };
  struct Part {
    Behaviour* component;
    uint8_t role;
  };
  const Engine* engine = nullptr;
  uint64_t structure = 0;
  bool targetsOnly = false;  // recorded for hit tests: what cannot be hit is left out
  // In a hit test's shape: the images that were not raycast targets when it was recorded (their
  // objects may be left out); the shape is recorded again once any of them becomes one.
  std::vector<const Behaviour*> quietImages;
  std::vector<Node> nodes;
  std::vector<Part> parts;
};

// What a node of the walk hands its children: its canvas settings.
struct WalkFrame {
  int canvasLayer = 0;
  bool overlay = false;
  AnchorEdge anchor = AnchorEdge::Center;
};

// A node's world transform, kept between walks with the local transform it was composed from
// (compared bit for bit) and the parent's version: only what moved, or sits under what moved,
// is composed again.
struct WalkTransform {
  struct Key {
    uint32_t px, py, rotation, sx, sy;
    bool operator==(const Key&) const = default;
  };
  Key key{};
  uint64_t version = 0;        // a new one each time it is composed (0: not yet)
  uint64_t parentVersion = 0;  // of the parent's transform it was composed from
  Affine world;
  float rotation = 0;  // world z, degrees
  Vec2 scale{1, 1};    // lossy scale
};

struct RenderWalk {
  std::vector<Renderable> items;          // tree order (the index is the position in it)
  std::vector<uint32_t> order;            // draw order: indices into items
  Camera* camera = nullptr;               // the main camera: the first shown, enabled one in tree order
  WalkShape shape;                        // kept between walks
  std::vector<WalkFrame> frames;          // one per node of the shape (storage reused)
  std::vector<WalkTransform> transforms;  // one per node of the shape, kept between walks with it
  uint64_t composed = 0;                  // transforms composed so far: the last version handed out

  [[nodiscard]] size_t size() const { return order.size(); }
  [[nodiscard]] const Renderable& operator[](size_t drawIndex) const { return items[order[drawIndex]]; }
};

// Refills out (storage reused) for the engine's shown objects.
void collectRenderables(const Engine& engine, const WalkOptions& options, RenderWalk& out);

}  // namespace engine
