#pragma once
// A pool of copies of a template object, kept as children of the pool's object.
//
// spawn(position) shows a free copy (or makes one with engine.instantiate) at a world
// position, put back as the template is: its transform's rotation and scale, which of its
// objects are shown and which behaviours are enabled; tweens and frame animations that play on
// start play again from their beginning. despawn(copy) hides the copy for reuse.
// With spawnInterval > 0 the pool spawns by itself every spawnInterval seconds of game time at
// one of spawnPoints (local to the pool's object; chosen with the engine's random generator),
// or at the pool's own position when there are none.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {

class ObjectPool : public Behaviour {
 public:
  Ref<GameObject> prefab{"ObjectPool", "prefab"};
  int initialCount = 0;
  float spawnInterval = 0;
  std::vector<Vec3> spawnPoints;

  const TypeInfo& typeInfo() const override { return reflect(); }
  static const TypeInfo& reflect();

  GameObject* spawn(Vec3 worldPosition);
  void despawn(GameObject* copy);
  void despawnAll();
  [[nodiscard]] bool owns(const GameObject& copy) const;
  [[nodiscard]] size_t activeCount() const;
  [[nodiscard]] size_t size() const { return copies_.size(); }
  // The pool a copy belongs to (its parent's pool), or null.
  [[nodiscard]] static ObjectPool* poolOf(const GameObject& copy);

  // Scene-callable forms.
  void Spawn();  // at the next spawn point (or the pool's position)
  void Despawn(GameObject* copy) { despawn(copy); }
  void DespawnAll() { despawnAll(); }

  ObjectPool() = default;
  ObjectPool(const ObjectPool& other);  // settings only; a copied pool makes its own copies

  void awake() override;
  void update() override;

 private:
  GameObject* make();
  std::vector<Ref<GameObject>> copies_;
  Ref<GameObject> staging_;
  double untilSpawn_ = -1;
};

}  // namespace engine
