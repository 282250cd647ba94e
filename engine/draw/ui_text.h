#pragma once
// A UI text: a string drawn in a box of `size` local units centred on its object.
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

  const TypeInfo& typeInfo() const override { return reflect(); }
  static const TypeInfo& reflect();
};

}  // namespace engine
