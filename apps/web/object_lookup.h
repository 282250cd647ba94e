#pragma once
// Finds the shown object a test or the developer console means, for the page's debug hook:
// a path from a scene root, a unique object name, or @Type.method[:ARG], the one shown
// control whose click or press event list calls that method (the headless driver's notation).
#include <string>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace web {

// Null when nothing or more than one object matches; error then says why.
[[nodiscard]] engine::GameObject* findShownObject(const engine::Engine& engine, const std::string& spec,
                                                  std::string& error);

}  // namespace web
