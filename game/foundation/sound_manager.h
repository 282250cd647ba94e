#pragma once
// SoundManager: the one process-wide audio service (music, one-shot effects, the button click),
// also carrying the pending reward code and the four first-aid fading rates across scenes.
// Reached as PersistentSingleton<SoundManager>::Instance.
#include <cstdint>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/ref.h"
#include "game/foundation/singleton.h"

namespace game {

class SoundManager : public PersistentSingleton<SoundManager> {
 public:
  std::vector<engine::ClipName> allBgClips;
  std::vector<engine::ClipName> allFX;
  engine::ClipName btnSound;
  engine::Ref<engine::AudioSource> source{"SoundManager", "source"};
  engine::Ref<engine::AudioSource> waterAudioSource{"SoundManager", "waterAudioSource"};
  int32_t watchVideoCounter = 0;
  float shampooAlpha = 0.05f;
  float sprayAlpha = 0.25f;
  float iceAlpha = 0.25f;
  float sandAlpha = 0.25f;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  // Restarts source with background track index (from the beginning, even if it plays).
  void playBg(int index);
  // Plays effect index once on waterAudioSource, mixed over what it plays.
  void playSingleAudio(int index);
  // Plays a clip by name once on waterAudioSource, as the effects do (sounds no scene lists).
  void playEffect(const engine::ClipName& clip);
  // playEffect on the sound manager, when there is one (the tools' own sounds).
  static void effect(const engine::ClipName& clip);
  // Plays the click once on source, mixed over the music.
  void playButtonAudio();
  // Starts the water loop (waterAudioSource's own clip) unless it already plays.
  void playWaterSound();
  void stopWaterSound();

  // The player's settings (stored keys Sound and Music, on unless set to 0), honoured by the
  // engine's audio for every source: applySettings at start-up, the setters from the controls
  // (they store, save and apply at once).
  static void applySettings(engine::Engine& engine);
  [[nodiscard]] static bool soundOn(engine::Engine& engine);
  [[nodiscard]] static bool musicOn(engine::Engine& engine);
  static void setSoundOn(engine::Engine& engine, bool on);
  static void setMusicOn(engine::Engine& engine, bool on);
};

}  // namespace game
