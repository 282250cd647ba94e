#pragma once
// Video: holds the surgery screens' watch-video object, published through _instance when created.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class Video : public engine::Behaviour {
 public:
  static inline engine::Ref<Video> _instance{"Video", "_instance"};
  engine::Ref<engine::GameObject> watchVideo{"Video", "watchVideo"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
};

}  // namespace game
