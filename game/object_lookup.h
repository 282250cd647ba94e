#pragma once
// The object a script, test or developer means by a short text:
//   a path from a scene root ("Canvas/Panel/Yes"), a unique object name anywhere ("Yes"),
//   or @Type.method[:ARG], the one shown control whose click or press event list calls that
//   method of that behaviour type (with that argument).
#include <string>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

// Hidden objects are found by path and name (so a check can see they are hidden); bound calls
// only on shown controls. Null when nothing or more than one object matches; error says why,
// naming the candidates.
[[nodiscard]] engine::GameObject* findObject(const engine::Engine& engine, const std::string& query,
                                             std::string& error);

}  // namespace game
