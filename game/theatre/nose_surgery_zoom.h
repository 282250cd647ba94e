#pragma once
// NoseSurgeryZoom: the close-up of the bone (state NoseSurgeryZoom on the scene's menu stack),
// pushed over the operating screen once the clippers hold the incision open. Three taps turn the
// bone; then the tray brings the bone cutter, the glue gun and the bone platter in turn. The
// bone's detector (NoseDrillingHit) hands back through the game manager's zoom flag.
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/draw/ui_image.h"
#include "game/foundation/base_menu.h"

namespace game {

class SoundManager;
class UpgradedTools;
class Video;

class NoseSurgeryZoom : public BaseMenu {
 public:
  using Obj = engine::Ref<engine::GameObject>;
  using Img = engine::Ref<engine::Image>;

  Obj tray{"NoseSurgeryZoom", "tray"};
  Img boneHole{"NoseSurgeryZoom", "boneHole"};
  Obj boneCutter{"NoseSurgeryZoom", "boneCutter"};
  Img glue{"NoseSurgeryZoom", "glue"};
  Obj gluGun{"NoseSurgeryZoom", "gluGun"};
  Obj bonePlatter{"NoseSurgeryZoom", "bonePlatter"};
  Obj pointerHand{"NoseSurgeryZoom", "pointerHand"};
  Obj bone{"NoseSurgeryZoom", "bone"};
  Obj pointer{"NoseSurgeryZoom", "pointer"};
  static inline engine::Ref<NoseSurgeryZoom> _instance{"NoseSurgeryZoom", "_instance"};
  engine::Ref<SoundManager> sm{"NoseSurgeryZoom", "sm"};
  engine::Ref<Video> vd{"NoseSurgeryZoom", "vd"};
  engine::Ref<UpgradedTools> ut{"NoseSurgeryZoom", "ut"};
  int32_t boneClickCounter = 0;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  void start() override;
  // The back key as the operating screen's (nose_surgery_menus.cpp).
  void update() override;

  void OnBoneClick();
  void boneAppear();
  void boneHoleFadeIn();
  void BoneCutterBackToTray();
  void TrayBack();
  void AppearGluGun();
  void GlueAppear();
  void GluAnimationOff();
  void TrayBackWithGluGun();
  void BonePlatterAppear();
  // Foot scene: the plate placed (defined with footSurgeryZoom).
  void BoneTweenEnd();

 private:
  engine::Routine CuttingSound();
  // With the upgraded bone cutter granted, the operating screen's first clipper pair re-skinned.
  void reskinClippers();
  // The hint hand's data names the tool to drag now, and the hand shows.
  void pointAt(engine::GameObject& tool);
};

// The hand scene ends the zoom through the glue gun.
[[nodiscard]] bool inHandScene();

}  // namespace game
