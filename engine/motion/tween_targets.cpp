/*
 * Finds the component that shows an object's picture or text and reads or changes its colour,
 * alpha, sprite or size. Tint calls prefer a Graphic to a SpriteRenderer, and reading and writing
 * keep the same order so that a captured colour belongs to the component later written.
 */
#include "engine/motion/tween_targets.h"

#include "engine/core/game_object.h"
#include "engine/draw/canvas.h"
#include "engine/draw/graphic.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/ui_image.h"

namespace engine {

std::optional<Color> readTint(const GameObject& object) {
  if (auto* g = object.getComponent<Graphic>()) return g->color;
  if (auto* s = object.getComponent<SpriteRenderer>()) return s->color;
  return std::nullopt;
}

bool writeTint(GameObject& object, Color color) {
  PictureLookup lookup;
  return writeTint(object, color, lookup);
}

// Stops at the first match, so an object with both kinds has only its Graphic tinted.
bool writeTint(GameObject& object, Color color, PictureLookup& lookup) {
  if (auto* g = lookup.graphic.get(object)) {
    g->color = color;
    return true;
  }
  if (auto* s = lookup.renderer.get(object)) {
    s->color = color;
    return true;
  }
  return false;
}

// Unlike writeTint(), this does not stop at the first match.
bool writeAlpha(GameObject& object, float alpha) {
  bool any = false;
  for (const auto& c : object.components()) {
    if (c->isDestroyed()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c.get())) {
      g->color.a = alpha;
      any = true;
    } else if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) {
      s->color.a = alpha;
      any = true;
    }
  }
  return any;
}

// Asks for Image instead of Graphic, so an object whose only graphic is a text returns false.
bool writeSprite(GameObject& object, const std::string& sprite) {
  if (auto* i = object.getComponent<Image>()) {
    i->sprite = sprite;
    return true;
  }
  if (auto* s = object.getComponent<SpriteRenderer>()) {
    s->sprite = sprite;
    return true;
  }
  return false;
}

void addPicture(GameObject& object, const std::string& sprite, Color color, Vec2 size, int sortingOrder) {
  // The choice is made once, at the call, so the object must already be in its place in the
  // hierarchy. Under a canvas sortingOrder is not used.
  if (object.getComponentInParent<Canvas>() != nullptr) {
    auto* i = object.addComponent<Image>();
    i->sprite = sprite;
    i->color = color;
    i->size = size;
    i->raycastTarget = false;
  } else {
    auto* s = object.addComponent<SpriteRenderer>();
    s->sprite = sprite;
    s->color = color;
    s->size = size;
    s->sortingOrder = sortingOrder;
  }
}

void resizePicture(GameObject& object, Vec2 size) {
  PictureLookup lookup;
  resizePicture(object, size, lookup);
}

void resizePicture(GameObject& object, Vec2 size, PictureLookup& lookup) {
  if (auto* i = lookup.image.get(object)) i->size = size;
  if (auto* s = lookup.renderer.get(object)) s->size = size;
}

}  // namespace engine
