#pragma once
// The media scene: the treated patient's presentation, then (once the scene calls complete())
// the offer of the next locked tool for a rewarded video, or the level-complete window at once
// when no video is ready.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace game {

class SoundManager;

class MediaHandler : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> characters;  // by patient index
  engine::Ref<engine::GameObject> watchVideoPanel{"MediaHandler", "watchVideoPanel"};
  // One per tool of the next-tool order: the offered tool's picture on the offer panel and on
  // the congratulation panel.
  std::vector<engine::Ref<engine::GameObject>> upgradedToolImages;
  std::vector<engine::Ref<engine::GameObject>> congratsTools;
  engine::Ref<engine::GameObject> congratsPanel{"MediaHandler", "congratsPanel"};
  engine::Ref<SoundManager> sm{"MediaHandler", "sm"};

  static inline engine::Ref<MediaHandler> _instance{"MediaHandler", "_instance"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  void start() override;

  // Starts the offer routine (the scene calls it when the presentation is over).
  void complete();
  // The offer's watch control: asks for a video with reward::MediaTool (the next tool).
  void watchVideo();
  // The offer routine: 5 s, then the offer or the level-complete window.
  engine::Routine delay();

  // The back key while one of this scene's panels is up: closes it as its close control does
  // (the level-complete window follows). False when neither panel is shown.
  bool closeShownPanel();

 private:
  void showListEntry(std::vector<engine::Ref<engine::GameObject>>& list, const char* field, int index);
};

}  // namespace game
