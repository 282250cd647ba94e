#include "game/foundation/sound_toggle.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/sound_manager.h"

namespace game {

const engine::TypeInfo& SoundToggle::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<SoundToggle>("SoundToggle")
                                           .field("channel", &SoundToggle::channel)
                                           .field("label", &SoundToggle::label)
                                           .field("image", &SoundToggle::image)
                                           .field("onSprite", &SoundToggle::onSprite)
                                           .field("offSprite", &SoundToggle::offSprite)
                                           .method("toggle", &SoundToggle::toggle)
                                           .build();
  return info;
}

void SoundToggle::onEnable() {
  if (channel != "sound" && channel != "music") {
    engine().log().error("SoundToggle.channel: \"" + channel + "\" is neither \"sound\" nor \"music\"");
  }
  show();
}

void SoundToggle::toggle() {
  auto& e = engine();
  if (isMusic()) {
    SoundManager::setMusicOn(e, !SoundManager::musicOn(e));
  } else {
    SoundManager::setSoundOn(e, !SoundManager::soundOn(e));
  }
  show();
}

void SoundToggle::show() {
  auto& e = engine();
  const bool on = isMusic() ? SoundManager::musicOn(e) : SoundManager::soundOn(e);
  if (label) label->text = std::string(isMusic() ? "MUSIC" : "SOUND") + (on ? " ON" : " OFF");
  if (image) {
    const engine::SpriteName& sprite = on ? onSprite : offSprite;
    if (!sprite.empty()) image->sprite = sprite;
  }
}

}  // namespace game
