#pragma once
// Shows a scene that could not be loaded on screen: a dark panel over everything with the
// scene's name and its problems, as a root object "SceneErrorOverlay" (replaced by the next
// failure, gone with the next scene that loads).
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

void installSceneErrorOverlay(Engine& engine);
// Builds the overlay now (what the installed handler does).
GameObject* showSceneErrorOverlay(Engine& engine, const std::string& scene,
                                  const std::vector<std::string>& problems);

}  // namespace engine
