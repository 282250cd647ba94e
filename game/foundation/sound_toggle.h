#pragma once
// SoundToggle: the on/off control of the player's sound effects or music (main menu, pause
// panels). Its button calls toggle(); it shows the setting on its label ("SOUND ON", "MUSIC OFF")
// and its picture (onSprite / offSprite) whenever it is shown.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/draw/sprite_name.h"
#include "engine/draw/ui_image.h"
#include "engine/draw/ui_text.h"

namespace game {

class SoundToggle : public engine::Behaviour {
 public:
  std::string channel = "sound";  // "sound" or "music"
  engine::Ref<engine::Text> label{"SoundToggle", "label"};
  engine::Ref<engine::Image> image{"SoundToggle", "image"};
  engine::SpriteName onSprite;
  engine::SpriteName offSprite;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void onEnable() override;
  // Turns the setting over, stores it and shows it.
  void toggle();

 private:
  [[nodiscard]] bool isMusic() const { return channel == "music"; }
  void show();
};

}  // namespace game
