#include "game/treatments/bandag_wrap.h"

#include <string>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/sound_manager.h"
#include "game/ward/time_manager.h"

namespace game {

const engine::TypeInfo& bandagWrap::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<bandagWrap>("bandagWrap")
                                           .field("check", &bandagWrap::check)
                                           .field("counter", &bandagWrap::counter)
                                           .field("hand", &bandagWrap::hand)
                                           .build();
  return info;
}

void bandagWrap::onTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& band = other.gameObject();
  if (band.tag != "wrap") return;
  // A band already touched is off; a second contact reported in the same step changes nothing.
  if (!other.enabled()) return;
  // Switched off before the image is looked up, so a band without an image logs its error once and
  // is not counted.
  other.setEnabled(false);
  auto* image = band.getComponent<engine::Image>();
  if (image == nullptr) {
    engine().log().error("bandagWrap: the band " + band.path() + " has no Image to fill");
    return;
  }
  check = true;
  engine::Ref<engine::Image> wrapImg{"bandagWrap", "wrapImg"};
  wrapImg = image;
  startRoutine(wrapping(wrapImg));
}

engine::Routine bandagWrap::wrapping(engine::Ref<engine::Image> wrapImg) {
  // Each band fills to the end on its own, so that two bands rolled over in one stroke both
  // finish.
  for (;;) {
    co_await engine::wait(kStepSeconds);
    engine::Image& image = *wrapImg;
    image.setFillAmount(image.fillAmount() + kStep);
    // Adding 0.2f repeatedly may end just short of 1, hence the small tolerance. From an empty
    // image the loop ends after five steps, about 0.25 s.
    if (image.fillAmount() >= 1.0f - 1e-4f) break;
  }
  check = false;
  finishBand();
}

void bandagWrap::finishBand() {
  setHandShown(counter, false);
  if (counter == kBands - 1) {
    engine().log().info("COMPLETE");
    SoundManager::effect("done");
    if (!TimeManager::stageFailed()) engine().loadScene("GamePlayMedia");
  }
  setHandShown(counter + 1, true);
  ++counter;
}

void bandagWrap::setHandShown(int32_t index, bool shown) {
  if (index < 0 || size_t(index) >= hand.size()) {
    engine().log().error("bandagWrap.hand has no entry " + std::to_string(index) + " (scene " +
                         engine().activeScene().name + ")");
    return;
  }
  hand[size_t(index)]->setActive(shown);
}

}  // namespace game
