#pragma once
// Engine subsystems that take part in the frame (physics contacts, input, draw list...).
#include "engine/core/platform.h"

namespace engine {

class Engine;
class GameObject;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void onInput(Engine&, const FrameInput&) {}
  virtual void onFixedStep(Engine&) {}
  virtual void onLateUpdate(Engine&) {}
  // Just before an object (and its subtree) is removed.
  virtual void onObjectDestroyed(Engine&, GameObject&) {}
  virtual void onSceneUnloaded(Engine&) {}
};

}  // namespace engine
