#include "engine/draw/anchor.h"

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"

namespace engine {

namespace {
// An edge left out here has a name but is refused by validate().
constexpr AnchorEdge kEdges[] = {AnchorEdge::Center, AnchorEdge::Top, AnchorEdge::Bottom, AnchorEdge::Fill};

const AnchorEdge* edgeNamed(const std::string& name) {
  for (const AnchorEdge& e : kEdges) {
    if (name == anchorEdgeName(e)) return &e;
  }
  return nullptr;
}
}  // namespace

const char* anchorEdgeName(AnchorEdge edge) {
  switch (edge) {
    case AnchorEdge::Top:
      return "top";
    case AnchorEdge::Bottom:
      return "bottom";
    case AnchorEdge::Fill:
      return "fill";
    case AnchorEdge::Center:
      break;
  }
  return "center";
}

std::optional<std::string> FieldCodec<AnchorEdge>::validate(const nlohmann::json& j, const FieldContext&) {
  if (j.is_string() && edgeNamed(j.get<std::string>()) != nullptr) return std::nullopt;
  return "expected \"center\", \"top\", \"bottom\" or \"fill\"";
}

void FieldCodec<AnchorEdge>::apply(AnchorEdge& v, const nlohmann::json& j, FieldContext&) {
  // A non-string value makes get() throw, so validate() comes first; an unknown name leaves v
  // unchanged.
  if (const AnchorEdge* e = edgeNamed(j.get<std::string>())) v = *e;
}

const TypeInfo& Anchor::reflect() {
  static const TypeInfo info = TypeBuilder<Anchor>("Anchor").field("edge", &Anchor::edge).build();
  return info;
}

AnchorEdge anchorEdgeOf(const GameObject& object) {
  // The nearest usable anchor wins, starting with the object itself. A disabled Top on the parent
  // is skipped in favour of an enabled Bottom above it.
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    const Anchor* a = o->getComponent<Anchor>();
    if (a != nullptr && a->enabled() && !a->isDestroyed()) return a->edge;
  }
  return AnchorEdge::Center;
}

}  // namespace engine
