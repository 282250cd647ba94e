#pragma once
// What a player can see of an object: where it is drawn on the screen, and the labels of the
// shown controls. Read from the same walk the draw list and the hit test use.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {
class Engine;
class Button;
}  // namespace engine

namespace common {

struct ScreenBox {
  float left = 0, top = 0, right = 0, bottom = 0;  // screen pixels, y down
  [[nodiscard]] bool overlaps(const ScreenBox& o, float margin = 0) const {
    return left - margin <= o.right && o.left <= right + margin && top - margin <= o.bottom &&
           o.top <= bottom + margin;
  }
  [[nodiscard]] engine::Vec2 centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
  void add(const ScreenBox& o);
};

// The box around what the object and its shown children draw (pictures, sprites, colliders
// without a picture); texts only when withTexts. None when nothing of it is drawn.
[[nodiscard]] std::optional<ScreenBox> drawnBox(const engine::Engine& engine,
                                                const engine::GameObject& object, bool withTexts = false);

// The text a control shows (its own or its first shown child's, trimmed), else the name of the
// picture it shows without its "btn_" prefix ("btn_yes": a tick, "yes"); empty when none.
[[nodiscard]] std::string labelOf(const engine::GameObject& control);

// Shown, interactable controls that a tap at their centre reaches, in tree order.
[[nodiscard]] std::vector<engine::Button*> reachableControls(const engine::Engine& engine);

// A tap at the object's screen point lands on it (or on one of its children).
[[nodiscard]] bool tapReaches(const engine::Engine& engine, const engine::GameObject& object);

}  // namespace common
