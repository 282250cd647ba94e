#pragma once
// Pointer input: hit tests, presses, clicks, pointer exit and drags over 2D colliders.
//
// The first pointer drives (front ends send one pointer's events). Per event:
//   Down: the topmost target (pointer_targets.h) is found; its receiver (below) gets onPointerDown and
//         is remembered as pressed. If the target's object has an enabled 2D collider under the
//         pointer, that object's behaviours get onBeginDrag and the drag belongs to it until the
//         pointer lifts, wherever the pointer goes.
//   Move: when the pointer is no longer over the pressed receiver (another receiver, or none,
//         is topmost there), it gets onPointerExit, once per press. While dragging, each move
//         is a drag step: onDrag(screen position), over the collider or not (an object that
//         trails or leads the finger keeps its drag). A frame with no move while the pointer is
//         held is one drag step at the held position, so a dragged object stays under a finger
//         that rests.
//   Up:   the pressed receiver gets onPointerUp, then onPointerClick when the pointer is still
//         over it; the dragged object gets onEndDrag wherever the pointer is; a receiver that had
//         no exit yet gets onPointerExit (the finger has left the screen).
// A second Down while held first ends the earlier press without a click.
//
// Receiver: the hit object, or, when it holds only pictures, texts, canvases, cameras and
// colliders, the nearest parent that holds some other behaviour (so an icon inside a button
// presses the button). Events go to its shown and enabled behaviours, in component order.
// Pressed and dragged objects are weak: destroying them mid-press is safe.
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/contacts/collider.h"
#include "engine/core/engine_system.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/draw/render_walk.h"

namespace engine {

class Engine;

class InputSystem : public EngineSystem {
 public:
  explicit InputSystem(Engine& engine);  // joins the engine's frame
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;
  ~InputSystem() override;  // leaves it

  void onInput(Engine& engine, const FrameInput& input) override;
  void onSceneUnloaded(Engine& engine) override;

  [[nodiscard]] GameObject* pressedObject() const { return pressed_.get(); }
  [[nodiscard]] GameObject* draggedObject() const { return dragged_.get(); }
  [[nodiscard]] bool pointerHeld() const { return held_; }
  [[nodiscard]] Vec2 pointerPosition() const { return position_; }

  // The receiver of pointer events for a hit object (see above); null for null.
  [[nodiscard]] GameObject* receiverFor(GameObject* hit);

 private:
  void press(Engine& engine, Vec2 pos);
  void move(Engine& engine, Vec2 pos);
  void release(Engine& engine, Vec2 pos, bool allowClick);
  void dragStep(Engine& engine, Vec2 pos);
  [[nodiscard]] GameObject* receiverAt(const Engine& engine, Vec2 pos);
  [[nodiscard]] bool hasReceivingBehaviour(const GameObject& o);
  [[nodiscard]] bool isPassive(const Behaviour& b);
  void clear();

  Engine& engine_;
  Ref<GameObject> pressed_{"InputSystem", "pressed"};
  Ref<GameObject> dragged_{"InputSystem", "dragged"};
  bool held_ = false;
  bool exited_ = false;
  Vec2 position_;
  RenderWalk walk_;  // hit-test storage
  // Whether components of a class only show or shape their object, by the class (the answer
  // never changes for a class): found once per class, not once per pointer move. A game has a
  // few dozen classes; they are looked up by their type_info's address.
  std::vector<std::pair<const std::type_info*, bool>> passive_;
};

}  // namespace engine
