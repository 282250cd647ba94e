#pragma once
// A UI text: a string drawn in the game's font in a box of `size` local units centred on its
// object, its lines broken at '\n' and, when `wrap` is set, between words to fit the box's width;
// the block of lines is centred in the box. `scenes check` reports a text that overflows its box.
// Texts never block the pointer (hit tests look through them).
#include <string>

#include "engine/draw/draw_list.h"
#include "engine/draw/graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 32;  // local units
  TextAlign alignment = TextAlign::Center;
  Vec2 size{200, 50};  // local units
  bool wrap = true;

  const TypeInfo& typeInfo() const override { return reflect(); }
  static const TypeInfo& reflect();
};

}  // namespace engine
