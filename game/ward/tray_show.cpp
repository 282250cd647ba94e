/*
 * Shows a tray object in answer to a scene event. vien reacts to the tag of the collider it
 * touches and either shows the tray or starts its own movement, while TrayOn shows its tray in
 * start(). Contacts with other tags are ignored.
 */
#include "game/ward/tray_show.h"

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/motion/tween.h"

namespace game {

const engine::TypeInfo& vien::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<vien>("vien").field("tray", &vien::tray).build();
  return info;
}

void vien::onTriggerEnter2D(engine::Collider2D& other) {
  const std::string& tag = other.gameObject().tag;
  if (tag == "VienHigh") {
    engine().log().info("call next tool");
    // Switching off its own collider keeps this object from answering further contacts once the
    // tray is out.
    if (auto* box = getComponent<engine::Collider2D>()) box->setEnabled(false);
    tray->setActive(true);
  } else if (tag == "MidCollider") {
    other.gameObject().setActive(false);
    if (auto* tween = getComponent<engine::TweenPosition>()) {
      tween->PlayForward();
    } else {
      engine().log().error("vien: " + gameObject().path() + " has no TweenPosition");
    }
  }
}

const engine::TypeInfo& TrayOn::reflect() {
  static const engine::TypeInfo info =
      engine::TypeBuilder<TrayOn>("TrayOn").field("tray", &TrayOn::tray).build();
  return info;
}

void TrayOn::start() {
  tray->setActive(true);
}

}  // namespace game
