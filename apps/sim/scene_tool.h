#pragma once
// The scene tool of the headless program:
//   scenes check [DIR] [--allow-missing]   checks build.json, every scene and every prefab,
//                                          that every text fits its box in the game's font
//                                          and none is too small to read on a 360 px wide
//                                          phone; exit 1 when there is any problem
//   scenes tree NAME [DIR] [--prefab]      prints a scene's (or prefab's) objects and components
// DIR defaults to the assets folder. A scene in the build list without a file is a problem;
// --allow-missing reports it as a warning instead (while scenes are still being written).
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/scenes/scene_file.h"

namespace engine {
class Font;
class SpriteCatalogue;
}  // namespace engine

namespace sim {

struct SceneToolSetup {
  const engine::TypeRegistry* registry = nullptr;    // every type the game registers
  engine::NameCheck spriteExists;                    // empty: any sprite passes
  engine::NameCheck clipExists;                      // empty: any clip passes
  std::string assetsDir;                             // default DIR
  const engine::Font* font = nullptr;                // measures texts; null: texts are not measured
  const engine::SpriteCatalogue* sprites = nullptr;  // with font: its labels are measured too
};

// Each sprite's own label that is wider, at the sprite's native size, than its room.
[[nodiscard]] std::vector<std::string> checkSpriteLabelsFit(const engine::SpriteCatalogue& sprites,
                                                            const engine::Font& font);

// The problems of one built tree's texts: each Text whose lines (broken as the game draws them)
// are wider or taller than its box. plan: the description the roots were built from.
[[nodiscard]] std::vector<std::string> checkTextsFit(
    const engine::SceneDescription& plan, const std::vector<std::shared_ptr<engine::GameObject>>& roots,
    const engine::Font& font);

// The narrowest phone the texts are held to (CSS px across, portrait) and the smallest size a
// text may have there, CSS px: the frame's 720 units are 360 px, so a text needs 24 units.
inline constexpr float kNarrowPhoneWidth = 360;
inline constexpr float kLegibleTextPx = 12;
[[nodiscard]] constexpr float legibleTextUnits() {
  return kLegibleTextPx * 720 / kNarrowPhoneWidth;
}

// Each text of a built tree drawn smaller than legibleTextUnits(): a Text (its size times the
// scale of its object), or a label of a sprite an Image or SpriteRenderer draws (its share of the
// drawn height). sprites may be null (labels are not looked at).
[[nodiscard]] std::vector<std::string> checkTextsLegible(
    const engine::SceneDescription& plan, const std::vector<std::shared_ptr<engine::GameObject>>& roots,
    const engine::SpriteCatalogue* sprites);

struct AssetCheck {
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  int scenes = 0;
  int prefabs = 0;
};

[[nodiscard]] AssetCheck checkAssets(const std::string& dir, const SceneToolSetup& setup,
                                     bool allowMissingScenes);

// Bounds set the wrong way round: a component with fields Min<S> and Max<S> (Min_X and Max_X of a
// drag clamp, say) whose Min is above its Max, in every scene and prefab of dir that loads.
[[nodiscard]] std::vector<std::string> checkClampBounds(const std::string& dir, const SceneToolSetup& setup);

// args: what follows "scenes" on the command line. Returns the exit code.
int runScenesCommand(const std::vector<std::string>& args, const SceneToolSetup& setup, std::ostream& out,
                     std::ostream& err);

}  // namespace sim
