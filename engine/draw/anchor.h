#pragma once
// Anchor: where an object and everything under it are drawn when the visible area is taller
// than the 720 x 1280 frame (screen.h).
//
//   {"type": "Anchor", "fields": {"edge": "top"}}
//
//   "center"  (the default, and any object without an Anchor) stays where its transform puts it.
//   "top"     is drawn moved up by the room between the frame's top and the visible area's top;
//   "bottom"  moved down by the room below the frame. So a control placed 60 units below the
//             frame's top edge is 60 units below the screen's top edge on every phone.
//   "fill"    UI images under it grow about the screen's centre to the visible height (a tall
//             phone crops their sides a little); where the screen is still wider, one of a single
//             plain colour (a veil, a flat background) is stretched over the whole screen behind
//             itself, while a picture stays in the frame and the sides show the scene's side art
//             (draw_list_builder.h): no bars on any screen shape.
//
// The nearest Anchor on the object or an ancestor decides. It moves (and for "fill" grows) what
// is drawn, hit tests and the screen points the driver aims at alike
// (ScreenMapping::anchored), never the transform: tweens and animations keep working in
// frame coordinates. Anchor UI (buttons, captions, counters), not things that are dragged onto
// colliders or touch them: contacts and drags work on transforms.
#include "engine/core/behaviour.h"
#include "engine/core/field_codec.h"
#include "engine/draw/screen.h"

namespace engine {

class Anchor : public Behaviour {
 public:
  AnchorEdge edge = AnchorEdge::Center;

  const TypeInfo& typeInfo() const override { return reflect(); }
  static const TypeInfo& reflect();
};

// The edge the nearest enabled Anchor on the object or above it names (Center without one).
[[nodiscard]] AnchorEdge anchorEdgeOf(const GameObject& object);

[[nodiscard]] const char* anchorEdgeName(AnchorEdge edge);

// Written as its name: "center", "top", "bottom" or "fill".
template <>
struct FieldCodec<AnchorEdge> {
  static constexpr const char* name = "anchor edge";
  static std::optional<std::string> validate(const nlohmann::json& j, const FieldContext&);
  static void apply(AnchorEdge& v, const nlohmann::json& j, FieldContext&);
  static std::string toText(const AnchorEdge& v) { return anchorEdgeName(v); }
};

}  // namespace engine
