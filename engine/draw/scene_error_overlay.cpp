#include "engine/draw/scene_error_overlay.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/draw/camera.h"
#include "engine/draw/canvas.h"
#include "engine/draw/ui_image.h"
#include "engine/draw/ui_text.h"

namespace engine {

namespace {
constexpr const char* kOverlayName = "SceneErrorOverlay";
constexpr int kOverlayOrder = 1 << 30;  // above every canvas and sprite
constexpr size_t kMaxLines = 36;
constexpr float kFontSize = 20;
constexpr size_t kLineChars = 60;

// Splits a problem into lines of at most kLineChars characters, at spaces where it can.
std::vector<std::string> wrap(const std::string& s) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < s.size()) {
    size_t end = std::min(s.size(), start + kLineChars);
    if (end < s.size()) {
      // A space exactly at end counts, so a full 60-character line stays whole. Without the check
      // against start, a longer word would pull end back to an earlier space and the loop would
      // never finish.
      const size_t space = s.rfind(' ', end);
      if (space != std::string::npos && space > start) end = space;
    }
    out.push_back((out.empty() ? "" : "    ") + s.substr(start, end - start));
    start = end;
    while (start < s.size() && s[start] == ' ') ++start;
  }
  if (out.empty()) out.emplace_back();
  return out;
}
}  // namespace

void installSceneErrorOverlay(Engine& engine) {
  // The lambda holds engine by reference, so it must not be called after the engine is gone.
  engine.setSceneErrorHandler([&engine](const std::string& scene, const std::vector<std::string>& problems) {
    showSceneErrorOverlay(engine, scene, problems);
  });
}

GameObject* showSceneErrorOverlay(Engine& engine, const std::string& scene,
                                  const std::vector<std::string>& problems) {
  for (GameObject* r : engine.roots()) {
    if (r->name == kOverlayName) engine.destroy(r);
  }
  GameObject* root = engine.createObject(kOverlayName);
  auto* canvas = root->addComponent<Canvas>();
  canvas->sortingOrder = kOverlayOrder;
  canvas->space = CanvasSpace::ScreenOverlay;
  auto* panel = root->addComponent<Image>();
  panel->size = {kReferenceWidth, kReferenceHeight};
  panel->color = {0.12f, 0.02f, 0.02f, 0.94f};

  std::vector<std::string> lines{"Scene \"" + scene + "\" could not be loaded:"};
  for (const auto& p : problems) {
    for (auto& l : wrap(p)) lines.push_back(std::move(l));
  }
  if (lines.size() > kMaxLines) {
    const size_t more = lines.size() - (kMaxLines - 1);
    lines.resize(kMaxLines - 1);
    lines.push_back("... and " + std::to_string(more) + " more lines (see the log)");
  }
  // One text per line, from the top of the screen down.
  const float lineHeight = kFontSize * 1.4f;
  float y = kReferenceHeight / 2 - 60;
  for (size_t i = 0; i < lines.size(); ++i, y -= lineHeight) {
    GameObject* line = engine.createObject("Line" + std::to_string(i), root);
    line->localPosition = {0, y, 0};
    auto* text = line->addComponent<Text>();
    text->text = lines[i];
    text->fontSize = kFontSize;
    text->alignment = TextAlign::Left;
    text->size = {kReferenceWidth - 40, lineHeight};
    text->color = i == 0 ? Color{1, 1, 1, 1} : Color{1, 0.8f, 0.8f, 1};
  }
  return root;
}

}  // namespace engine
