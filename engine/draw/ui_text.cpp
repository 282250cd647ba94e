/*
 * Describes the text component to the scene system: the five fields listed here come on top of its
 * Graphic base, and the description is built once, on the first call.
 */
#include "engine/draw/ui_text.h"

#include "engine/core/type_builder.h"

namespace engine {

const TypeInfo& Text::reflect() {
  static const TypeInfo info = TypeBuilder<Text>("Text", &Graphic::reflect())
                                   .field("text", &Text::text)
                                   .field("fontSize", &Text::fontSize)
                                   .field("alignment", &Text::alignment)
                                   .field("size", &Text::size)
                                   .field("wrap", &Text::wrap)
                                   .build();
  return info;
}

}  // namespace engine
