#pragma once
// The picture or text on an object that colour and alpha tweens, frame animations,
// animator sprite frames and particle puffs drive: a UI image or text, or a sprite renderer.
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace engine {

class GameObject;

// The colour of the object's first image or text, else of its sprite renderer.
[[nodiscard]] std::optional<Color> readTint(const GameObject& object);
// Sets that colour; false when the object has none of them.
bool writeTint(GameObject& object, Color color);
// Sets only the alpha of every image, text and sprite renderer on the object.
bool writeAlpha(GameObject& object, float alpha);
// Sets the sprite of the object's first image, else of its sprite renderer; false when neither.
bool writeSprite(GameObject& object, const std::string& sprite);
// Gives the object a picture of sprite in a box of size local units: a UI image when it is
// under a canvas, otherwise a sprite renderer with sortingOrder.
void addPicture(GameObject& object, const std::string& sprite, Color color, Vec2 size, int sortingOrder);
// Resizes the picture addPicture made.
void resizePicture(GameObject& object, Vec2 size);

}  // namespace engine
