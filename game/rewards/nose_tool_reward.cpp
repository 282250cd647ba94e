// Reward code 2: the locked tool on display in the nose, foot and hand operating screen takes its
// upgraded sprites, its flag is stored, and the HUD lifts the lock.
#include <string>

#include "engine/core/engine.h"
#include "engine/draw/ui_image.h"
#include "game/foundation/stored_keys.h"
#include "game/rewards/rewarded_video_manger.h"
#include "game/shell/ui_handler.h"
#include "game/theatre/hair_transplant.h"
#include "game/theatre/nose_surgery.h"
#include "game/theatre/nose_surgery_zoom.h"
#include "game/treatments/upgraded_tools.h"

namespace game {

namespace {

// activeInHierarchy also covers the parents, so a tool under a hidden panel does not count as
// showing. A null reference counts as not showing, which lets the chain below pass over tools a
// scene leaves unset.
bool showing(const engine::GameObject* o) {
  return o != nullptr && o->activeInHierarchy();
}

bool showing(const engine::Image* image) {
  return image != nullptr && image->gameObject().activeInHierarchy();
}

// An object without an Image component is left unchanged.
void reskin(engine::GameObject& o, const engine::SpriteName& sprite) {
  if (auto* image = o.getComponent<engine::Image>()) image->sprite = sprite;
}

}  // namespace

// Grants at most one tool per call. The tools are tested in a fixed order and the first one
// showing wins: with both scissor2 and cutter2 on display, only the scissor is unlocked. A scene
// without the operating screen is an ordinary case and is logged as information, while missing
// sprites are logged as an error; both return before anything is changed.
void RewardedVideoManger::unlockNoseTool() {
  engine::Engine& e = engine();
  NoseSurgery* found = NoseSurgery::_instance.get();
  UpgradedTools* sprites = UpgradedTools::_instance.get();
  if (found == nullptr) {
    e.log().info("Reward code 2: no operating screen in this scene; nothing granted");
    return;
  }
  if (sprites == nullptr) {
    e.log().error("MissingReference: UpgradedTools._instance (scene " + e.activeScene().name + ")");
    return;
  }
  NoseSurgery& screen = *found;
  // Also marks whether a tool was found: it stays null when no branch matches, and then nothing is
  // stored.
  const char* flag = nullptr;
  if (showing(screen.iodine2.get())) {
    // Iodine needs more than a new picture, because the screen keeps two further sprites for it.
    // The slanted one goes to iodineSprite2, and the revert sprite is the same as the picture set
    // here.
    screen.iodine2->sprite = sprites->iodine;
    screen.iodineSprite2 = sprites->iodineSlanted;
    screen.iodineRevertSprite2 = sprites->iodine;
    flag = keys::Iodine;
  } else if (showing(screen.scissor2.get())) {
    reskin(*screen.scissor2, sprites->scissor);
    flag = keys::Scissor;
  } else if (showing(screen.cutter2.get())) {
    reskin(*screen.cutter2, sprites->cutter);
    flag = keys::Cutter;
  } else if (showing(screen.clipperOne2.get())) {
    reskin(*screen.clipperOne2, sprites->clipper1);
    // Both clipper parts share one flag, but only the first decides whether the clipper is on
    // display; the second is reskinned if the scene has it.
    if (engine::GameObject* two = screen.clipperTwo2.get()) reskin(*two, sprites->clipper2);
    // The clipper icon is optional in a scene.
    if (engine::Image* icon = screen.clipper.get()) icon->sprite = sprites->clip;
    flag = keys::Clipper;
  } else if (showing(screen.stitchesTool2.get())) {
    reskin(*screen.stitchesTool2, sprites->needle);
    flag = keys::Stich;
  } else if (NoseSurgeryZoom* zoom = NoseSurgeryZoom::_instance.get();
             zoom != nullptr && showing(zoom->boneCutter.get())) {
    // The bone cutter takes the bone cutter's upgraded picture.
    reskin(*zoom->boneCutter, sprites->boneCutter1);
    flag = keys::BoneCutter;
  } else if (HairTransplant* head = HairTransplant::_instance.get();
             head != nullptr && showing(head->trimmer.get())) {
    reskin(*head->trimmer, sprites->trimmer);
    flag = keys::Trimmer;
  }
  if (flag == nullptr) {
    e.log().info("Reward code 2: no locked tool on display; nothing granted");
    return;
  }
  // The flag is stored and saved before the HUD is looked up, so the unlock is kept even when
  // there is no HUD to refresh.
  e.settings().setInt(flag, 1);
  e.settings().save();
  e.log().info(std::string("Reward code 2: ") + flag + " unlocked");
  if (UiHandler* hud = UiHandler::_instance.get()) {
    hud->lockUnlockTools();
  } else {
    e.log().error("MissingReference: UiHandler._instance (scene " + e.activeScene().name + ")");
  }
}

}  // namespace game
