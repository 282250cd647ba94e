#pragma once
// Turns a draw list into the primitives every front end draws: sprites become filled fan polygons
// (scaled into the item's rectangle, rotated about its centre, tinted, clipped by the fill amount),
// texts become text runs.
#include <string>
#include <vector>

#include "engine/draw/draw_list.h"
#include "engine/draw/sprite_catalogue.h"

namespace engine {

// All items in order. Sprite: its shapes and labels. Solid: one rectangle of the item's colour.
// Text: one run a line, broken as layoutText (font.h) says with the list's font (at the box's
// width when the item wraps), the block of lines centred in the box; each run's anchor is on its
// baseline, at the box's left edge, centre or right edge for its alignment. Sprite labels are one
// line centred on their point. A sprite the catalogue lacks draws as a magenta and black checker with
// its name. Items with alpha 0, fill 0 or an empty size draw nothing.
//
// Fill (clamped to 0..1) keeps: Horizontal, the left part; Vertical, the bottom part; Radial, a
// sector about the centre, clockwise from the top, 360 x fill degrees (angles in the item's box).
[[nodiscard]] PrimitiveBatch buildPrimitives(const DrawList& list, const SpriteCatalogue& sprites);
// The same into an existing batch, reusing its storage from frame to frame: an item equal to the one
// in the same place last time (or one place on, when items came or went) keeps its primitives, the
// others are painted again. Everything is painted again when the catalogue (its revision) or the
// font is not the one the batch was built with, or batch.items was resized by someone else.
void buildPrimitives(const DrawList& list, const SpriteCatalogue& sprites, PrimitiveBatch& batch);

// A wide screen (DrawItem::clip, sides, cover): an item held to its clip keeps only what lies inside
// it (polygons are cut at its edges, a text line stays when its middle is inside). A side-art item
// lays its sprite beside the frame; a full-height background's cover is stretched over when the
// picture is one plain colour, and otherwise shows the picture's side art ("<sprite>_sides"), or
// without one the picture's first (ground) colour.

// What the sides of a wide screen show after the whole list is drawn: a side-art sprite's name,
// "ground of <sprite>", "plain", or "none" (a screen no wider than the frame). A see-through veil
// over them does not change it.
[[nodiscard]] std::string shownSideArt(const DrawList& list, const SpriteCatalogue& sprites);

// One item's primitives, appended to out.
void appendPrimitives(const DrawItem& item, const SpriteCatalogue& sprites, std::vector<Primitive>& out,
                      const Font* font = nullptr);

}  // namespace engine
