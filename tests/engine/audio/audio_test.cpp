#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include "engine/contacts/physics_system.h"
#include "engine/core/engine.h"
#include "engine/systems.h"
#include "tests/support/recorder.h"

namespace {

using Kind = engine::RecordingAudioOutput::Event::Kind;
// Seconds per step. It is shorter than the shortest clip, 0.1, so a clip's end can be told from
// its start.
constexpr double kFrame = 0.05;

// The members depend on one another: scenes and systems are built on the engine, so it is declared
// first.
struct AudioStage {
  engine::Engine e;
  testing_support::CodeScenes scenes{e};
  std::unique_ptr<engine::MotionSystems> systems = engine::installMotionSystems(e);
  engine::RecordingAudioOutput out;
  engine::FixedClipLibrary clips;
  engine::GameObject* speaker = nullptr;

  AudioStage() {
    e.log().setEcho(false);
    clips.add("water", 2.0);
    clips.add("click", 0.1);
    clips.add("music", 1.0);
    // The system is given plain pointers to members of the stage, so it must be gone before they
    // are.
    systems->audio.setClipLibrary(&clips);
    systems->audio.setAudioOutput(&out);
    scenes.add(0, "S", [this](engine::Engine& en) {
      speaker = en.createObject("Speaker");
      // Inactive from the start, because playOnAwake takes effect when the object becomes active.
      // A source added to an active speaker could wake before its clip is set.
      speaker->setActive(false);
    });
    // Loading runs the scene function at once, so speaker is set when the constructor returns.
    e.loadSceneNow("S");
  }
  // Members are destroyed in reverse order, which would take clips and out before the systems that
  // point to them. Resetting the systems here turns that round.
  ~AudioStage() { systems.reset(); }
  // The speaker owns the source, so the returned pointer is good only as long as the speaker
  // exists.
  engine::AudioSource* source(const char* clip, bool loop, bool playOnAwake = true) {
    auto* s = speaker->addComponent<engine::AudioSource>();
    s->clip = clip;
    s->loop = loop;
    s->playOnAwake = playOnAwake;
    return s;
  }
  void run(double seconds) {
    // Adding 0.5 rounds to the nearest step count: 0.2 seconds is 4 steps even if the division
    // comes out a little below 4.
    const int n = int(seconds / kFrame + 0.5);
    for (int i = 0; i < n; ++i) e.step({}, kFrame);
  }
};

TEST(Audio, OneShotMixesOverAPlayingLoop) {
  AudioStage s;
  auto* water = s.source("water", true);
  s.speaker->setActive(true);  // plays on awake
  ASSERT_EQ(s.out.events().size(), 1u);
  // Kept to tell the loop's voice from the one-shot's, and to check later that stop ends the right
  // one.
  const auto loopVoice = s.out.events()[0].voice;
  EXPECT_EQ(s.out.events()[0].clip, "water");
  EXPECT_TRUE(s.out.events()[0].loop);

  water->playOneShot("click");
  ASSERT_EQ(s.out.events().size(), 2u);
  EXPECT_EQ(s.out.events()[1].kind, Kind::Play);
  EXPECT_EQ(s.out.events()[1].clip, "click");
  EXPECT_NE(s.out.events()[1].voice, loopVoice) << "a one-shot has a voice of its own";
  EXPECT_FALSE(s.out.events()[1].loop);
  EXPECT_TRUE(water->isPlaying());
  EXPECT_EQ(water->oneShotsPlaying(), 1u);

  // The click lasts 0.1 seconds, so four steps are past its end. No stop event is expected for it,
  // as the count of events below shows.
  s.run(0.2);
  EXPECT_EQ(water->oneShotsPlaying(), 0u) << "the click is over after its length";
  // Five seconds is more than two rounds of the 2-second clip. The output repeats it by itself, so
  // no further play event may appear.
  s.run(5);
  EXPECT_TRUE(water->isPlaying()) << "a loop plays until stopped";
  EXPECT_EQ(s.out.events().size(), 2u) << "nothing was stopped along the way";

  water->stop();
  ASSERT_EQ(s.out.events().size(), 3u);
  EXPECT_EQ(s.out.events()[2].kind, Kind::Stop);
  EXPECT_EQ(s.out.events()[2].voice, loopVoice);
  EXPECT_FALSE(water->isPlaying());
}

TEST(Audio, ChannelsSwitchedOffAreSilentAndMusicComesBack) {
  AudioStage s;
  auto* music = s.source("music", true, false);
  music->music = true;
  auto* water = s.source("water", true, false);
  s.speaker->setActive(true);
  music->play();
  water->play();
  ASSERT_EQ(s.out.started().size(), 2u);
  const auto musicVoice = s.out.events()[0].voice, waterVoice = s.out.events()[1].voice;

  s.systems->audio.setChannelOn(engine::AudioChannel::Music, false);
  EXPECT_EQ(s.out.started().count(musicVoice), 0u) << "the music stops on the output";
  EXPECT_EQ(s.out.started().count(waterVoice), 1u) << "sounds go on";
  EXPECT_TRUE(music->isPlaying()) << "in the books it still plays";
  music->playOneShot("click");
  EXPECT_EQ(s.out.playCount("click"), 1u) << "a music source's one-shots are sounds";

  s.systems->audio.setChannelOn(engine::AudioChannel::Sound, false);
  EXPECT_TRUE(s.out.started().empty());
  water->playOneShot("click");
  EXPECT_EQ(s.out.playCount("click"), 1u) << "nothing new is sent while off";
  music->stop();
  music->play();  // a track started while the music is off is not heard either
  EXPECT_EQ(s.out.playCount("music"), 1u);

  s.systems->audio.setChannelOn(engine::AudioChannel::Music, true);
  EXPECT_EQ(s.out.playCount("music"), 2u) << "the loop sounds again";
  s.systems->audio.setChannelOn(engine::AudioChannel::Sound, true);
  EXPECT_EQ(s.out.playCount("water"), 2u);
  const size_t sent = s.out.events().size();
  s.systems->audio.setChannelOn(engine::AudioChannel::Sound, true);
  EXPECT_EQ(s.out.events().size(), sent) << "switching on what is on sends nothing";
}

TEST(Audio, ClipsEndOnRealTimeWhateverTheTimeScale) {
  AudioStage s;
  auto* music = s.source("music", false, false);
  s.speaker->setActive(true);
  EXPECT_TRUE(s.out.events().empty()) << "playOnAwake off: silent until played";
  // The game clock stands still from here on, while the steps still carry real time.
  s.e.setTimeScale(0);
  music->play();
  // The clip lasts 1 second: it still plays at 0.9 and is over at 1.1.
  s.run(0.9);
  EXPECT_TRUE(music->isPlaying());
  s.run(0.2);
  EXPECT_FALSE(music->isPlaying()) << "the game's pause does not hold audio";
}

TEST(Audio, PlayRestartsAndHidingStops) {
  AudioStage s;
  auto* music = s.source("music", true, false);
  s.speaker->setActive(true);
  music->play();
  // The old voice must be stopped before the new one starts, giving the events play, stop, play.
  // Otherwise the loop would sound twice.
  music->play();  // the same track again: from the beginning, on a new voice
  ASSERT_EQ(s.out.events().size(), 3u);
  EXPECT_EQ(s.out.events()[1].kind, Kind::Stop);
  EXPECT_EQ(s.out.events()[1].voice, s.out.events()[0].voice);
  EXPECT_EQ(s.out.events()[2].kind, Kind::Play);

  // Adds a one-shot beside the loop, so hiding the speaker has two voices to end.
  music->playOneShot("click");
  s.speaker->setActive(false);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(s.out.started().empty()) << "hiding a source stops its clip and its one-shots";
  s.speaker->setActive(true);
  EXPECT_FALSE(music->isPlaying()) << "no playOnAwake, so showing it again stays silent";

  music->play();
  s.e.destroy(s.speaker);
  // One step gives the engine the chance to carry out the destruction. After it, neither the
  // speaker nor its source may be used.
  s.run(kFrame);
  EXPECT_TRUE(s.out.started().empty()) << "a destroyed source falls silent";
  EXPECT_EQ(s.systems->audio.playingVoices(), 0u);
}

TEST(Audio, UnknownClipsAndSilentSources) {
  AudioStage s;
  auto* src = s.source("nope", false, false);
  s.speaker->setActive(true);
  src->play();
  EXPECT_FALSE(src->isPlaying());
  // The unknown name is logged once and the game goes on; the source simply does not count as
  // playing.
  EXPECT_EQ(s.e.log().count("unknown clip 'nope'"), 1u);

  // The new clip and volume are picked up by the next play, without adding a new source.
  src->clip = "water";
  src->volume = 0;
  src->play();
  EXPECT_TRUE(src->isPlaying()) << "a silent source still keeps time";
  EXPECT_TRUE(s.out.events().empty()) << "but is not sent to the output";
}

class Clips : public engine::FieldContext {
 public:
  std::shared_ptr<engine::GameObject> resolveObject(const std::string&) override { return nullptr; }
  [[nodiscard]] bool objectExists(const std::string&) const override { return true; }
  [[nodiscard]] bool spriteExists(const std::string&) const override { return true; }
  [[nodiscard]] bool clipExists(const std::string& name) const override { return name == "water"; }
  [[nodiscard]] const engine::TypeRegistry& registry() const override { return registry_; }
  [[nodiscard]] std::vector<std::string> componentTypesAt(const std::string&) const override { return {}; }

 private:
  engine::TypeRegistry registry_;
};

TEST(Audio, SceneClipNamesAreChecked) {
  Clips ctx;
  using Codec = engine::FieldCodec<engine::ClipName>;
  // validate returns a message when a value is refused, so nullopt means accepted. Null and the
  // empty text both stand for no clip; a misspelt name or a number is refused.
  EXPECT_EQ(Codec::validate("water", ctx), std::nullopt);
  EXPECT_EQ(Codec::validate(nullptr, ctx), std::nullopt) << "no clip";
  EXPECT_EQ(Codec::validate("", ctx), std::nullopt);
  EXPECT_NE(Codec::validate("waterr", ctx), std::nullopt);
  EXPECT_NE(Codec::validate(3, ctx), std::nullopt);
  // Asks the same through the reflected field, to show that AudioSource's "clip" really uses the
  // clip name check and not that of plain text.
  const engine::FieldInfo* f = engine::AudioSource::reflect().findField("clip");
  ASSERT_NE(f, nullptr);
  EXPECT_NE(f->validate("waterr", ctx), std::nullopt);
}

TEST(Audio, WithoutALibraryNoClipIsKnown) {
  // The engine has no clips of its own: a game installs its library.
  engine::Engine e;
  e.log().setEcho(false);
  auto systems = engine::installMotionSystems(e);
  engine::RecordingAudioOutput out;
  systems->audio.setAudioOutput(&out);
  EXPECT_FALSE(systems->audio.clips().hasClip("click"));
  // A voice number of 0 means nothing was started. The failure is logged and the output hears
  // nothing of it.
  EXPECT_EQ(systems->audio.startVoice(nullptr, "click", false, true), 0u);
  EXPECT_TRUE(out.events().empty());
  EXPECT_TRUE(e.log().contains("Audio: unknown clip 'click'"));
  engine::FixedClipLibrary clips;
  clips.add("click", 0.1);
  // The library can be installed late; the same call succeeds right after.
  systems->audio.setClipLibrary(&clips);
  EXPECT_NE(systems->audio.startVoice(nullptr, "click", false, true), 0u);
  EXPECT_EQ(out.playCount("click"), 1u);
  EXPECT_EQ(engine::AudioSystem::of(e), &systems->audio);
  // The system must go before out and clips, which were declared after it and so are destroyed
  // first. After the reset the engine no longer finds an audio system.
  systems.reset();
  EXPECT_EQ(engine::AudioSystem::of(e), nullptr);
}

}  // namespace

// Paused, every voice stands still: a one-shot is as far along when it goes on as when it
// stopped, the output hears one pause and one resume, and a sound started meanwhile waits too.
TEST(Audio, PausedVoicesStandStillAndGoOnWhereTheyWere) {
  AudioStage s;
  auto* speaker = s.source("water", false, false);
  s.speaker->setActive(true);
  speaker->playOneShot("water");  // 2 s long
  s.run(1.0);
  s.systems->audio.setPaused(true);
  s.systems->audio.setPaused(true);  // a second pause changes nothing
  s.e.advanceRealTime(30);           // real time passes while paused (a frame-less wait)
  s.run(3.0);
  EXPECT_EQ(speaker->oneShotsPlaying(), 1u) << "no time passed for the paused one-shot";
  speaker->playOneShot("click");
  s.systems->audio.setPaused(false);
  s.run(0.5);
  EXPECT_EQ(speaker->oneShotsPlaying(), 1u) << "the click has ended; the water has 0.5 s left";
  s.run(0.6);
  EXPECT_EQ(speaker->oneShotsPlaying(), 0u);
  std::vector<Kind> holds;
  for (const auto& ev : s.out.events()) {
    if (ev.kind == Kind::Pause || ev.kind == Kind::Resume) holds.push_back(ev.kind);
  }
  EXPECT_EQ(holds, (std::vector<Kind>{Kind::Pause, Kind::Resume}));
  EXPECT_FALSE(s.out.paused());
}
