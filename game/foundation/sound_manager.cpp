#include "game/foundation/sound_manager.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/stored_keys.h"

namespace game {

const engine::TypeInfo& SoundManager::reflect() {
  // Built once, on the first call, and shared by later ones. The name strings are separate from
  // the member pointers, so renaming a C++ member does not change its registered name.
  static const engine::TypeInfo info = engine::TypeBuilder<SoundManager>("SoundManager")
                                           .field("allBgClips", &SoundManager::allBgClips)
                                           .field("allFX", &SoundManager::allFX)
                                           .field("btnSound", &SoundManager::btnSound)
                                           .field("source", &SoundManager::source)
                                           .field("waterAudioSource", &SoundManager::waterAudioSource)
                                           .field("watchVideoCounter", &SoundManager::watchVideoCounter)
                                           .field("shampooAlpha", &SoundManager::shampooAlpha)
                                           .field("sprayAlpha", &SoundManager::sprayAlpha)
                                           .field("iceAlpha", &SoundManager::iceAlpha)
                                           .field("sandAlpha", &SoundManager::sandAlpha)
                                           .method("playBg", &SoundManager::playBg)
                                           .method("playSingleAudio", &SoundManager::playSingleAudio)
                                           .method("playButtonAudio", &SoundManager::playButtonAudio)
                                           .method("playWaterSound", &SoundManager::playWaterSound)
                                           .method("stopWaterSound", &SoundManager::stopWaterSound)
                                           .build();
  return info;
}

void SoundManager::playBg(int index) {
  if (index < 0 || size_t(index) >= allBgClips.size()) {
    engine().log().error("SoundManager.playBg: no background track at index " + std::to_string(index) + " (" +
                         std::to_string(allBgClips.size()) + " set)");
    return;
  }
  source->stop();
  source->clip = allBgClips[size_t(index)];
  source->music = true;  // the music setting silences it
  source->play();
}

void SoundManager::playSingleAudio(int index) {
  if (index < 0 || size_t(index) >= allFX.size()) {
    engine().log().error("SoundManager.playSingleAudio: no effect clip at index " + std::to_string(index) +
                         " (" + std::to_string(allFX.size()) + " set)");
    return;
  }
  waterAudioSource->playOneShot(allFX[size_t(index)]);
}

void SoundManager::playEffect(const engine::ClipName& clip) {
  waterAudioSource->playOneShot(clip);
}

void SoundManager::effect(const engine::ClipName& clip) {
  if (SoundManager* s = Instance.get()) s->playEffect(clip);
}

void SoundManager::playButtonAudio() {
  source->playOneShot(btnSound);
}

void SoundManager::playWaterSound() {
  // A caller can ask on every frame of a gesture without tracking whether the loop is running.
  if (!waterAudioSource->isPlaying()) waterAudioSource->play();
}

void SoundManager::stopWaterSound() {
  waterAudioSource->stop();
}

namespace {

void apply(engine::Engine& engine, engine::AudioChannel channel, bool on) {
  if (auto* audio = engine::AudioSystem::of(engine)) audio->setChannelOn(channel, on);
}

void store(engine::Engine& engine, const char* key, engine::AudioChannel channel, bool on) {
  engine::SettingsStore& settings = engine.settings();
  settings.setInt(key, on ? 1 : 0);
  settings.save();
  apply(engine, channel, on);
  engine.log().info(std::string(key) + (on ? ": on" : ": off"));
}

}  // namespace

void SoundManager::applySettings(engine::Engine& engine) {
  apply(engine, engine::AudioChannel::Sound, soundOn(engine));
  apply(engine, engine::AudioChannel::Music, musicOn(engine));
}

bool SoundManager::soundOn(engine::Engine& engine) {
  return engine.settings().getInt(keys::Sound, 1) != 0;
}
bool SoundManager::musicOn(engine::Engine& engine) {
  return engine.settings().getInt(keys::Music, 1) != 0;
}

void SoundManager::setSoundOn(engine::Engine& engine, bool on) {
  store(engine, keys::Sound, engine::AudioChannel::Sound, on);
}

void SoundManager::setMusicOn(engine::Engine& engine, bool on) {
  store(engine, keys::Music, engine::AudioChannel::Music, on);
}

}  // namespace game
