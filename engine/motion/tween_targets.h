#pragma once
// The picture or text on an object that colour and alpha tweens, frame animations,
// animator sprite frames and particle puffs drive: a UI image or text, or a sprite renderer.
#include <optional>
#include <string>

#include "engine/core/component_cache.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;
class Graphic;
class Image;
class SpriteRenderer;

// The pictures of one object, kept between the calls below that take it: for the same object
// written every frame. The answers are those of the calls without it.
struct PictureLookup {
  ComponentCache<Graphic> graphic;
  ComponentCache<SpriteRenderer> renderer;
  ComponentCache<Image> image;
};

// The colour of the object's first image or text, else of its sprite renderer.
[[nodiscard]] std::optional<Color> readTint(const GameObject& object);
// Sets that colour; false when the object has none of them.
bool writeTint(GameObject& object, Color color);
bool writeTint(GameObject& object, Color color, PictureLookup& lookup);
// Sets only the alpha of every image, text and sprite renderer on the object.
bool writeAlpha(GameObject& object, float alpha);
// Sets the sprite of the object's first image, else of its sprite renderer; false when neither.
bool writeSprite(GameObject& object, const std::string& sprite);
// Gives the object a picture of sprite in a box of size local units: a UI image when it is
// under a canvas, otherwise a sprite renderer with sortingOrder.
void addPicture(GameObject& object, const std::string& sprite, Color color, Vec2 size, int sortingOrder);
// Resizes the picture addPicture made.
void resizePicture(GameObject& object, Vec2 size);
void resizePicture(GameObject& object, Vec2 size, PictureLookup& lookup);

}  // namespace engine
