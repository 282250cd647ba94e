#pragma once
// A UI image: a sprite (or a plain rectangle when none) drawn in a box of `size` local units
// centred on its object, tinted by `color`, optionally partly filled.
#include "engine/draw/draw_list.h"
#include "engine/draw/graphic.h"
#include "engine/draw/sprite_name.h"

namespace engine {

class Image : public Graphic {
 public:
  SpriteName sprite;
  FillMethod fillMethod = FillMethod::Horizontal;
  Vec2 size{100, 100};  // local units, before the object's scale

  const TypeInfo& typeInfo() const override { return reflect(); }
  static const TypeInfo& reflect();

  // How much of the picture shows, 0..1 (values outside are clamped when set).
  [[nodiscard]] float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);

  // Resizes the box to the sprite's native size in the engine's sprite catalogue
  // (unchanged when there is no catalogue or the sprite is unknown).
  void setNativeSize();

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
