#include "game/game_app.h"

#include <cstdio>

#include "engine/audio/audio.h"
#include "engine/audio/sound_bank.h"
#include "engine/contacts/physics_system.h"
#include "engine/draw/camera.h"
#include "engine/draw/draw_list_builder.h"
#include "engine/draw/font.h"
#include "engine/draw/scene_error_overlay.h"
#include "engine/draw/sprite_catalogue.h"
#include "engine/draw/sprite_painter.h"
#include "engine/input/input_system.h"
#include "engine/scenes/prefab_library.h"
#include "engine/services/simulated_ad_sdk.h"
#include "engine/systems.h"
#include "game/content/sound_recipes.h"
#include "game/foundation/save_notice.h"
#include "game/foundation/sound_manager.h"
#include "game/register_types.h"
#include "game/rewards/ads_backend.h"

#ifndef POCKET_FONT_FILE
// Applies where the build does not define the macro; the relative name is then resolved against
// the working directory.
#define POCKET_FONT_FILE "font.ttf"
#endif
#ifndef POCKET_ASSETS_DIR
#define POCKET_ASSETS_DIR "assets"
#endif

namespace game {
namespace {

std::string assetsFolder(const std::string& given) {
  return given.empty() ? POCKET_ASSETS_DIR : given;
}

}  // namespace

std::string firstSceneProblem(const std::string& assetsDir, const std::string& scene) {
  if (scene.empty()) return {};
  // An empty registry is enough, because only the build list is read and no scene is loaded.
  const engine::TypeRegistry noTypes;
  engine::SceneLibrary scenes(engine::folderReader(assetsFolder(assetsDir)), noTypes);
  engine::BuildList list;
  // A damaged build list is the game's to report when it starts.
  if (!scenes.readBuildList(list).empty()) return {};
  if (list.byName(scene) == nullptr) return "Scene '" + scene + "' is not in the build list";
  return {};
}

// The order of the members matters: they are destroyed from the last to the first, so the scene
// library, input and motion systems go before the engine they were built on, and the settings
// store it points to goes after it.
struct GameApp::Parts {
  GameOptions options;
  std::unique_ptr<engine::SettingsStore> settings;
  engine::Engine engine;
  engine::SpriteCatalogue sprites;
  engine::Font font;
  engine::SoundBank sounds{soundRecipes()};
  std::unique_ptr<engine::SceneLibrary> scenes;
  std::unique_ptr<engine::InputSystem> input;
  std::unique_ptr<engine::MotionSystems> motion;
  std::unique_ptr<AdsBackend> ads;
  std::unique_ptr<engine::RecordingAudioOutput> recordedAudio;
  engine::DrawListBuilder drawBuilder;
  engine::DrawList drawList;
  engine::PrimitiveBatch batch;
  bool booted = false;
};

GameApp::GameApp(GameOptions options) : parts_(std::make_unique<Parts>()) {
  Parts& p = *parts_;
  p.options = std::move(options);
  engine::Engine& e = p.engine;
  e.log().setEcho(p.options.logToStderr);
  e.log().setEchoLevel(p.options.logAll ? engine::LogLevel::Info : engine::LogLevel::Warning);
  e.log().setCaptureLimit(200000);
  if (!p.options.settings) p.options.settings = std::make_unique<engine::MemorySettingsBackend>();
  p.settings = std::make_unique<engine::SettingsStore>(std::move(p.options.settings), &e.log());
  if (p.options.fresh) {
    p.settings->clear();
    p.settings->save();
  }
  e.setSettings(p.settings.get());
  e.setServices(p.options.services);
  e.seed(p.options.seed);
  e.resetProcessStatics();

  const std::string assets = assetsFolder(p.options.assetsDir);
  std::vector<std::string> spriteErrors;
  // Parsed as they are first drawn (`scenes check` parses them all).
  p.sprites.load(assets + "/sprites.json", spriteErrors, engine::SpriteCatalogue::Parse::OnFirstUse);
  p.sprites.setLateErrorHandler([&e](const std::string& err) { e.log().error(err); });
  for (const auto& err : spriteErrors) e.log().error(err);
  e.setSprites(&p.sprites);
  const std::string fontFile = p.options.fontFile.empty() ? POCKET_FONT_FILE : p.options.fontFile;
  if (std::string fontError; p.font.loadFile(fontFile, fontError)) {
    e.setFont(&p.font);
  } else {
    e.log().error(fontError + " (texts are not drawn)");
  }

  registerAllTypes(e.registry());
  engine::FileReader files = engine::folderReader(assets);
  if (!p.options.fixturesDir.empty()) {
    files = [fixtures = engine::folderReader(p.options.fixturesDir),
             assetFiles = std::move(files)](const std::string& path) -> engine::AssetText {
      // A fixture of that name, found or refused, stands in for the asset.
      if (engine::AssetText fixture = fixtures(path); fixture.text || !fixture.problem.empty())
        return fixture;
      return assetFiles(path);
    };
  }
  p.scenes = std::make_unique<engine::SceneLibrary>(std::move(files), e.registry());
  p.scenes->setSpriteCheck([&p](const std::string& name) { return p.sprites.has(name); });
  p.scenes->setClipCheck([&p](const std::string& name) { return p.sounds.hasClip(name); });
  p.scenes->setKeptPlans(p.options.keptScenePlans);
  for (const auto& err : p.scenes->readBuildList(e.buildList())) e.log().error(err);
  e.setSceneLoader(p.scenes->makeLoader());
  engine::installSceneErrorOverlay(e);

  p.input = std::make_unique<engine::InputSystem>(e);
  p.motion = engine::installMotionSystems(e);
  p.motion->audio.setClipLibrary(&p.sounds);
  if (p.options.audio == nullptr) {
    p.recordedAudio = std::make_unique<engine::RecordingAudioOutput>();
    p.motion->audio.setAudioOutput(p.recordedAudio.get());
  } else {
    p.motion->audio.setAudioOutput(p.options.audio);
  }
  SoundManager::applySettings(e);  // the player's sound and music settings, before anything plays
  p.ads = AdsBackend::createSimulated(p.options.dataDir, e.log());
  if (p.ads) p.ads->install(e);
}

// Defined here because the unique_ptr needs the complete Parts type to delete it.
GameApp::~GameApp() = default;

namespace {
// What the splash brings up for the whole game, as prefabs.
constexpr const char* kProcessWidePrefabs[] = {"sound_manager", "direct_start_ads"};
}  // namespace

bool GameApp::boot() {
  Parts& p = *parts_;
  engine::Engine& e = p.engine;
  const engine::BuildEntry* splash = e.buildList().byIndex(0);
  std::string first = p.options.firstScene;
  if (first.empty()) {
    if (splash == nullptr) {
      e.log().error("The build list has no scene 0");
      return false;
    }
    first = splash->name;
  }
  p.booted = e.loadSceneNow(first);
  if (!p.booted) return false;
  SaveNotice::install(e);
  // A run that starts past the splash gets what the splash brings up for the whole process; a
  // scene that carries its own copy keeps it (the later copy gives way).
  if (splash == nullptr || first != splash->name) {
    for (const char* prefab : kProcessWidePrefabs) {
      if (p.scenes->instantiatePrefab(e, prefab, nullptr) == nullptr) {
        e.log().error(std::string("Cannot bring up the process-wide prefab \"") + prefab + "\"");
      }
    }
  }
  return true;
}

void GameApp::step(const engine::FrameInput& input, double dt) {
  Parts& p = *parts_;
  engine::FrameInput in = input;
  if (in.screenWidth > 0 && in.screenHeight > 0) {
    screenWidth_ = in.screenWidth;
    screenHeight_ = in.screenHeight;
  }
  p.engine.setScreenSize(screenWidth_, screenHeight_);
  if (auto* ads = this->ads()) {
    const auto m = mapping();
    std::vector<engine::PointerEvent> kept;
    for (const auto& ev : in.pointer) {
      if (!ads->handlePointer(ev, m)) kept.push_back(ev);
    }
    in.pointer = std::move(kept);
    if (in.back && ads->handleBack()) in.back = false;
  }
  // A full-screen ad covers the game: it stands still as on a hidden page (no frame, its sound
  // held); only the ad's own clock runs, and the game goes on when the ad closes.
  bool covered = p.ads != nullptr && p.ads->fullScreenAdShown();
  if (covered) {
    // The ad's step first: a close the player made is reported now, and this frame plays.
    p.ads->stepSdkAlone(p.engine.time().unscaledTime + dt);
    covered = p.ads->fullScreenAdShown();
  }
  p.motion->audio.setPaused(covered);
  if (covered) {
    p.engine.advanceRealTime(dt);
    return;
  }
  p.engine.step(in, dt);
}

void GameApp::shutdown() {
  Parts& p = *parts_;
  if (p.settings) (void)p.settings->save();  // a failure is logged and counted by the store
}

engine::Engine& GameApp::engine() {
  return parts_->engine;
}
engine::SettingsStore& GameApp::settings() {
  return *parts_->settings;
}
engine::SimulatedAdSdk* GameApp::ads() {
  return parts_->ads ? parts_->ads->simulated() : nullptr;
}

engine::RecordingAudioOutput* GameApp::recordedAudio() {
  return parts_->recordedAudio.get();
}

engine::ScreenMapping GameApp::mapping() const {
  return engine::currentScreenMapping(parts_->engine);
}

const engine::DrawList& GameApp::drawList(int screenWidth, int screenHeight) {
  Parts& p = *parts_;
  p.drawBuilder.build(p.engine, screenWidth, screenHeight, p.drawList);
  if (auto* ads = this->ads())
    ads->appendOverlay(p.drawList, engine::makeScreenMapping(screenWidth, screenHeight));
  if (overlay_) overlay_(p.drawList);
  return p.drawList;
}

const engine::PrimitiveBatch& GameApp::primitives(int screenWidth, int screenHeight) {
  Parts& p = *parts_;
  // Rebuilds the draw list itself, so drawList need not be called first. The returned batch is
  // reused, and the next call overwrites it.
  engine::buildPrimitives(drawList(screenWidth, screenHeight), p.sprites, p.batch);
  return p.batch;
}

}  // namespace game
