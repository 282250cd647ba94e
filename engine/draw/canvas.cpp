/*
 * Registers the canvas's two fields under the names data uses for them; the table is built once,
 * on first use.
 */
#include "engine/draw/canvas.h"

#include "engine/core/type_builder.h"

namespace engine {

const TypeInfo& Canvas::reflect() {
  static const TypeInfo info = TypeBuilder<Canvas>("Canvas")
                                   .field("sortingOrder", &Canvas::sortingOrder)
                                   .field("space", &Canvas::space)
                                   .build();
  return info;
}

}  // namespace engine
