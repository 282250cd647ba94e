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
  Affine world;
  float rotation = 0;  // world z, degrees
  Vec2 scale{1, 1};    // lossy scale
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

// The shown objects that hold pictures, texts, colliders, canvases, anchors or cameras, in tree
// order, with those components: what a walk goes over while no object is added, removed, moved,
// shown or hidden (the engine's structure and activation versions).
struct WalkShape {
  struct Node {
    GameObject* object;
    int32_t parent;       // index of the parent's node; -1 for a root
    uint32_t end;         // index past this node's subtree
    uint32_t firstPart;   // its components in parts
    uint32_t partCount;
  };
  struct Part {
    Behaviour* component;
    uint8_t role;
  };
  const Engine* engine = nullptr;
  uint64_t structure = 0, activation = 0;
  std::vector<Node> nodes;
  std::vector<Part> parts;
};

// What a node of the walk hands its children: its world transform and its canvas settings.
struct WalkFrame {
  Affine world;
  float rotation = 0;
  Vec2 scale{1, 1};
  int canvasLayer = 0;
  bool overlay = false;
  AnchorEdge anchor = AnchorEdge::Center;
};

struct RenderWalk {
  std::vector<Renderable> items;  // tree order (the index is the position in it)
  std::vector<uint32_t> order;    // draw order: indices into items
  Camera* camera = nullptr;       // the main camera: the first shown, enabled one in tree order
  WalkShape shape;                // kept between walks
  std::vector<WalkFrame> frames;  // one per node of the shape (storage reused)

  [[nodiscard]] size_t size() const { return order.size(); }
  [[nodiscard]] const Renderable& operator[](size_t drawIndex) const { return items[order[drawIndex]]; }
};

// Refills out (storage reused) for the engine's shown objects.
void collectRenderables(const Engine& engine, const WalkOptions& options, RenderWalk& out);

}  // namespace engine
