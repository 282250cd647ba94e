#include "engine/engine_types.h"

#include "engine/collider.h"

namespace engine {

void registerEngineTypes(TypeRegistry& registry) {
  registry.add(Collider2D::reflect());
  registry.add(Collider3D::reflect());
}

}  // namespace engine
