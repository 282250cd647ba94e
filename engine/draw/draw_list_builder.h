#pragma once
// Collects what is visible this frame into a draw list, in draw order (see canvas.h),
// in screen pixels for a screen of width x height pixels seen through the main camera.
//
// Each item's centre is its object's world origin, its size the component's box times the
// object's world scale (a negative width or height draws mirrored: a negative scale, or flipX), its
// rotation the object's world z rotation. Colours are the component's colour with its
// press tint and cross-fade applied. The clear colour is the main camera's background.
//
// On a screen wider than the 720 x 1280 frame (screen.h), every item is held to the frame's
// columns, and the first item is the active scene's side art: the sprite sideArtName(scene)
// ("sides_MainMenu"), drawn beside the frame on both sides (DrawItem::sides), made to continue the
// scene's rooms; without that sprite the sides show the camera's background colour. A plain
// full-height background (one colour) still stretches over the sides, a picture never does.
#include <string>

#include "engine/draw/draw_list.h"
#include "engine/draw/render_walk.h"

namespace engine {

class Engine;
class GameObject;

[[nodiscard]] std::string sideArtName(const std::string& scene);

[[nodiscard]] DrawList buildDrawList(const Engine& engine, int screenWidth, int screenHeight);

// The same, keeping its working storage (and out's) from frame to frame: for front ends.
class DrawListBuilder {
 public:
  void build(const Engine& engine, int screenWidth, int screenHeight, DrawList& out);

  // Whether something of object or below it is drawn where the game is shown, as of the last build
  // into list: a picture or text that is not see-through whose box on screen overlaps the area it is
  // held to (the frame's columns on a wider screen, else the screen).
  [[nodiscard]] bool drawsInView(const GameObject& object, const DrawList& list) const;

 private:
  RenderWalk walk_;
  size_t first_ = 0;  // the items before the walk's (the side art)
};

}  // namespace engine
