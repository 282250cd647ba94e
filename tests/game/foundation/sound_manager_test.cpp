#include "game/foundation/sound_manager.h"

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/contacts/physics_system.h"
#include "engine/systems.h"
#include "tests/game/foundation/foundation_fixture.h"

using game::PersistentSingleton;
using game::SoundManager;

namespace {

// Two scenes that each carry a sound manager with a music source and a water source.
struct Audio : foundation_test::World {
  // The audio system is handed pointers to clips and out. Members are destroyed in reverse order,
  // so declaring systems last makes it go before the two objects it points to.
  engine::FixedClipLibrary clips;
  engine::RecordingAudioOutput out;
  std::unique_ptr<engine::MotionSystems> systems = engine::installMotionSystems(e);

  Audio() {
    for (const char* c :
         {"menu_music", "ward_music", "fx0", "fx1", "fx2", "fx3", "fx4", "fx5", "fx6", "click"}) {
      clips.add(c, 30);
    }
    clips.add("water_loop", 2);
    systems->audio.setClipLibrary(&clips);
    systems->audio.setAudioOutput(&out);
    scenes.add(0, "Splash", [](engine::Engine& en) { makeSoundManager(en, "SoundManager"); });
    scenes.add(1, "MainMenu", [](engine::Engine& en) { makeSoundManager(en, "SoundManager (copy)"); });
  }

  static void makeSoundManager(engine::Engine& en, const std::string& name) {
    auto holder = en.makeDetachedObject(name);
    auto* sm = holder->addComponent<SoundManager>();
    // These sizes set the valid indexes used below: 0 to 1 for music and 0 to 6 for effects.
    sm->allBgClips = {"menu_music", "ward_music"};
    sm->allFX = {"fx0", "fx1", "fx2", "fx3", "fx4", "fx5", "fx6"};
    sm->btnSound = "click";
    // Both sources are children of the manager's object, so they stay with it when it survives a
    // load.
    auto* music = en.createObject("Music", holder.get());
    auto* source = music->addComponent<engine::AudioSource>();
    // Off, as for the water source, so that plays counted in the output come from the manager's
    // calls and not from the scene starting.
    source->playOnAwake = false;
    source->loop = true;
    auto* water = en.createObject("Water", holder.get())->addComponent<engine::AudioSource>();
    water->clip = "water_loop";
    water->loop = true;
    water->playOnAwake = false;
    sm->source = source;
    sm->waterAudioSource = water;
    en.attachRoot(holder);
  }
};

TEST(SoundManager, StartsWithTheFadingRatesAndNoPendingReward) {
  // Built without an engine, so these are the plain field defaults.
  const SoundManager sm;
  EXPECT_EQ(sm.watchVideoCounter, 0);
  EXPECT_FLOAT_EQ(sm.shampooAlpha, 0.05f);
  EXPECT_FLOAT_EQ(sm.sprayAlpha, 0.25f);
  EXPECT_FLOAT_EQ(sm.iceAlpha, 0.25f);
  EXPECT_FLOAT_EQ(sm.sandAlpha, 0.25f);
}

TEST(SoundManager, ALaterCopyRemovesItselfAndTheFirstKeepsPlayingAcrossTheLoad) {
  Audio a;
  ASSERT_TRUE(a.e.loadSceneNow("Splash"));
  a.frame();
  SoundManager* first = PersistentSingleton<SoundManager>::Instance.get();
  ASSERT_NE(first, nullptr);
  first->playBg(1);
  // 0.25 * 2 = 0.5. This and the counter of 7 differ from the defaults, so a manager replaced
  // during the load would be noticed.
  first->sprayAlpha *= 2;  // as the emergency booster does
  first->watchVideoCounter = 7;
  a.frame();
  ASSERT_TRUE(first->source->isPlaying());

  a.e.loadScene("MainMenu");
  a.frames(2);
  EXPECT_EQ(PersistentSingleton<SoundManager>::Instance.get(), first);
  const auto all = a.e.findObjectsOfType<SoundManager>(true);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], first);
  EXPECT_EQ(a.e.find("SoundManager (copy)"), nullptr);
  EXPECT_TRUE(first->source->isPlaying()) << "the music goes on through the load";
  // isPlaying would also be true after a restart; the single recorded play rules that out.
  EXPECT_EQ(a.out.playCount("ward_music"), 1u) << "and was not restarted";
  EXPECT_FLOAT_EQ(first->sprayAlpha, 0.5f);
  EXPECT_EQ(first->watchVideoCounter, 7);
}

TEST(SoundManager, PlaysTracksEffectsTheClickAndTheWaterLoop) {
  Audio a;
  ASSERT_TRUE(a.e.loadSceneNow("Splash"));
  a.frame();
  auto& sm = *PersistentSingleton<SoundManager>::Instance;

  sm.playBg(1);
  sm.playBg(1);  // the same track starts again from the beginning
  // Play counts add up over the test, so two calls for the same track give 2. The water loop below
  // behaves differently: a repeated call while it plays adds nothing.
  EXPECT_EQ(a.out.playCount("ward_music"), 2u);
  EXPECT_EQ(sm.source->clip.str(), "ward_music");
  sm.playBg(0);
  EXPECT_EQ(sm.source->clip.str(), "menu_music");

  sm.playWaterSound();
  sm.playWaterSound();  // already playing: not restarted
  EXPECT_EQ(a.out.playCount("water_loop"), 1u);
  sm.playSingleAudio(5);  // mixed over the water loop
  EXPECT_EQ(a.out.playCount("fx5"), 1u);
  EXPECT_TRUE(sm.waterAudioSource->isPlaying());
  sm.playButtonAudio();
  EXPECT_EQ(a.out.playCount("click"), 1u);
  EXPECT_TRUE(sm.source->isPlaying()) << "the click does not stop the music";

  sm.stopWaterSound();
  EXPECT_FALSE(sm.waterAudioSource->isPlaying());
  // After the stop the source is idle, so this call does start it again and the count goes from 1
  // to 2.
  sm.playWaterSound();
  EXPECT_EQ(a.out.playCount("water_loop"), 2u);
}

TEST(SoundManager, AnIndexOutsideTheListsLogsAnErrorAndPlaysNothing) {
  Audio a;
  ASSERT_TRUE(a.e.loadSceneNow("Splash"));
  a.frame();
  auto& sm = *PersistentSingleton<SoundManager>::Instance;
  sm.playBg(0);
  // Taken after the valid track has started, so any output event caused by the bad calls would
  // change the size.
  const size_t events = a.out.events().size();
  // 2 is one past the last of two tracks, -1 lies below the first, and 7 is one past the last of
  // seven effects. The index has to be checked before the source is touched, or the playing music
  // would be cut off.
  sm.playBg(2);
  sm.playBg(-1);
  sm.playSingleAudio(7);
  EXPECT_EQ(a.out.events().size(), events);
  EXPECT_TRUE(sm.source->isPlaying()) << "the music that played goes on";
  EXPECT_TRUE(a.e.log().contains("SoundManager.playBg: no background track at index 2"));
  EXPECT_TRUE(a.e.log().contains("SoundManager.playBg: no background track at index -1"));
  EXPECT_TRUE(a.e.log().contains("SoundManager.playSingleAudio: no effect clip at index 7"));
}

}  // namespace
