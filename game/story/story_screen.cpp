#include "game/story/story_screen.h"

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"

namespace game {

const engine::TypeInfo& StoryScreen::reflect() {
  static const engine::TypeInfo info = engine::TypeBuilder<StoryScreen>("StoryScreen", &BaseMenu::reflect())
                                           .method("MoveToStart", &StoryScreen::MoveToStart)
                                           .build();
  return info;
}

void StoryScreen::onDisable() {
  cancelInvoke();
}

engine::Routine StoryScreen::fade(engine::Image& image, float aValue, float aTime) {
  const float a0 = image.color.a;
  float t = 0;
  while (t < 1) {
    image.color = {1, 1, 1, a0 + t * (aValue - a0)};
    co_await engine::nextFrame();
    t += static_cast<float>(engine().time().deltaTime / aTime);
  }
  // The routine used to end one frame short of its target: the final value is set.
  image.color = {1, 1, 1, aValue};
}

bool StoryScreen::growStrip(engine::Image& strip, float d) {
  if (strip.fillAmount() == 1.0f) return false;
  strip.setFillAmount(strip.fillAmount() + d);
  return true;
}

void StoryScreen::reveal(const char* self, engine::Image& strip, float d, double p, const char* next,
                         double gap) {
  cancelInvoke(self);
  if (growStrip(strip, d)) {
    invoke(self, p);
  } else {
    invoke(next, gap);
  }
}

}  // namespace game
