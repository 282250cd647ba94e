#pragma once
// What the three comic-strip screens share: the caption fade, a strip's reveal step and the
// restart each time a story is shown. A story ignores the back key while it plays (its own
// empty every-frame step); the last one gives a way out.
#include "engine/core/routine.h"
#include "engine/draw/ui_image.h"
#include "game/foundation/base_menu.h"

namespace game {

class StoryScreen : public BaseMenu {
 public:
  static const engine::TypeInfo& reflect();

  void update() override {}
  // A story hidden under the next one (or left) stops its loops; showing it again restarts it.
  void onDisable() override;

  void MoveToStart() {}

 protected:
  // Fades the image from its alpha to aValue over aTime seconds of game time; the last frame
  // draws aValue itself.
  engine::Routine fade(engine::Image& image, float aValue, float aTime);
  // One reveal step of `strip`: true while it is not full (d added, call again), false once full.
  [[nodiscard]] static bool growStrip(engine::Image& strip, float d);
  // A strip's reveal method: cancels its own pending calls, then grows `strip` by d and calls
  // itself again after p seconds, or (full) calls `next` after `gap` seconds.
  void reveal(const char* self, engine::Image& strip, float d, double p, const char* next, double gap);
  static void clearStrip(engine::Image& strip) { strip.setFillAmount(0); }
  static void clearAlpha(engine::Image& image) { image.color.a = 0; }
};

}  // namespace game
