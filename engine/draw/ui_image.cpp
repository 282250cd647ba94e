#include "engine/draw/ui_image.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/sprite_catalogue.h"

namespace engine {

namespace {
// The scene field "fillAmount" goes through the setter, so it is clamped like it.
FieldInfo fillAmountField() {
  FieldInfo f;
  f.name = "fillAmount";
  f.typeName = "float";
  f.validate = [](const nlohmann::json& j, const FieldContext& ctx) {
    return FieldCodec<float>::validate(j, ctx);
  };
  f.apply = [](Behaviour& b, const nlohmann::json& j, FieldContext&) {
    static_cast<Image&>(b).setFillAmount(j.get<float>());
  };
  f.toText = [](const Behaviour& b) { return formatFloat(static_cast<const Image&>(b).fillAmount()); };
  return f;
}
}  // namespace

const TypeInfo& Image::reflect() {
  static const TypeInfo info = [] {
    TypeInfo t = TypeBuilder<Image>("Image", &Graphic::reflect())
                     .field("sprite", &Image::sprite)
                     .field("fillMethod", &Image::fillMethod)
                     .field("size", &Image::size)
                     .method("setNativeSize", &Image::setNativeSize)
                     .method("setFillAmount", &Image::setFillAmount)
                     .build();
    // Appended by hand: bound as a plain member, a scene could store 1.5 in fillAmount_, which the
    // setter turns into 1.
    t.fields.push_back(fillAmountField());
    return t;
  }();
  return info;
}

void Image::setFillAmount(float amount) {
  fillAmount_ = std::isnan(amount) ? 0.f : clamp01(amount);
}

void Image::setNativeSize() {
  const SpriteCatalogue* sprites = hasGameObject() ? engine().sprites() : nullptr;
  if (sprites == nullptr || !sprites->has(sprite.value)) return;
  size = sprites->nativeSize(sprite.value);
}

}  // namespace engine
