#pragma once
// Audio: audio sources, and the engine's voice bookkeeping.
//
// The engine decides what plays and for how long; the platform's AudioOutput makes the sound.
// Each source has one voice for its own clip; each one-shot gets a voice of its own, mixed over
// whatever plays. Whether a voice still sounds is computed from the clip's duration on real
// time (the game's time scale does not pause audio; stop a source to silence it).
// AudioOutput has no volume: a source with volume 0 (or muted) is kept in the books as playing
// but is not sent to the output.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/clip_library.h"
#include "engine/core/behaviour.h"
#include "engine/core/engine_system.h"
#include "engine/core/field_codec.h"
#include "engine/core/platform.h"

namespace engine {

class Engine;

// A clip named in the game's clip library. Scene files write it as a string ("" or null for none);
// loading checks that the clip exists.
struct ClipName {
  std::string value;

  ClipName() = default;
  ClipName(std::string name) : value(std::move(name)) {}              // NOLINT: implicit, like a string
  ClipName(const char* name) : value(name != nullptr ? name : "") {}  // NOLINT

  [[nodiscard]] bool empty() const { return value.empty(); }
  [[nodiscard]] const std::string& str() const { return value; }
  friend bool operator==(const ClipName& a, const ClipName& b) = default;
};

template <>
struct FieldCodec<ClipName> {
  static constexpr const char* name = "audio clip";
  static std::optional<std::string> validate(const nlohmann::json& j, const FieldContext& ctx) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_string()) return std::string("expected an audio clip name");
    const auto s = j.get<std::string>();
    if (!s.empty() && !ctx.clipExists(s)) return "unknown audio clip \"" + s + "\"";
    return std::nullopt;
  }
  static void apply(ClipName& v, const nlohmann::json& j, FieldContext&) {
    v.value = j.is_string() ? j.get<std::string>() : std::string();
  }
  static std::string toText(const ClipName& v) { return v.value; }
};

// What a voice is, for the player's sound and music settings: a music source's own clip is
// Music; every other voice (effects, clicks, one-shots of any source) is Sound.
enum class AudioChannel : uint8_t { Sound, Music };

// Records what the engine asks the platform to play, for tests.
class RecordingAudioOutput : public AudioOutput {
 public:
  struct Event {
    enum class Kind : uint8_t { Play, Stop, Pause, Resume };
    Kind kind = Kind::Play;
    uint32_t voice = 0;
    std::string clip;  // Play only
    bool loop = false;
  };

  void play(uint32_t voice, const std::string& clip, bool loop) override;
  void stop(uint32_t voice) override;
  void setPaused(bool paused) override;

  [[nodiscard]] const std::vector<Event>& events() const { return events_; }
  [[nodiscard]] bool paused() const { return paused_; }
  // Clips started and not stopped since, by voice (a one-shot that ended on its own stays listed).
  [[nodiscard]] const std::map<uint32_t, std::string>& started() const { return started_; }
  [[nodiscard]] size_t playCount(const std::string& clip) const;
  void clear() { events_.clear(); }

 private:
  std::vector<Event> events_;
  std::map<uint32_t, std::string> started_;
  bool paused_ = false;
};

// Voices, their clips and when they end. Installed by installMotionSystems (engine/systems.h).
class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(Engine& engine) : engine_(engine) {}

  // The system installed in engine, or null.
  [[nodiscard]] static AudioSystem* of(const Engine& engine);

  void setAudioOutput(AudioOutput* output) { output_ = output; }
  [[nodiscard]] AudioOutput* audioOutput() const { return output_; }
  // The game's clips; until one is set (or with null) no clip is known. It must outlive this system.
  void setClipLibrary(const ClipLibrary* clips) { clips_ = clips; }
  [[nodiscard]] const ClipLibrary& clips() const;

  // Starts clip on a new voice (0 when the clip is unknown). owner groups the voices of a source.
  uint32_t startVoice(const void* owner, const std::string& clip, bool loop, bool audible,
                      AudioChannel channel = AudioChannel::Sound);
  // The player's settings: a channel switched off keeps its voices in the books but silent; a
  // music loop switched back on sounds again (a one-shot that was silenced stays so).
  void setChannelOn(AudioChannel channel, bool on);
  [[nodiscard]] bool channelOn(AudioChannel channel) const {
    return channelOn_[static_cast<size_t>(channel)];
  }
  void stopVoice(uint32_t voice);
  void stopOwner(const void* owner);
  [[nodiscard]] bool isVoicePlaying(uint32_t voice) const;
  [[nodiscard]] size_t playingVoices(const void* owner) const;
  [[nodiscard]] size_t playingVoices() const;

  void onLateUpdate(Engine& engine) override;  // forgets voices that have ended

  // Every voice stands still while paused (the output holds them; their ends move on by the
  // real time paused).
  void setPaused(bool paused);
  [[nodiscard]] bool paused() const { return pausedAt_ >= 0; }

 private:
  struct Voice {
    uint32_t id;
    const void* owner;
    std::string clip;
    bool loop;
    bool audible;
    AudioChannel channel;
    double endsAt;  // real time
  };
  [[nodiscard]] double now() const;
  [[nodiscard]] bool sounding(const Voice& v) const;
  [[nodiscard]] bool heard(const Voice& v) const { return v.audible && channelOn(v.channel); }

  Engine& engine_;
  AudioOutput* output_ = nullptr;
  const ClipLibrary* clips_ = nullptr;
  FixedClipLibrary noClips_;
  std::vector<Voice> voices_;
  uint32_t nextVoice_ = 1;
  std::array<bool, 2> channelOn_{true, true};
  double pausedAt_ = -1;  // real time of the pause; -1 while playing
};

class AudioSource : public Behaviour {
 public:
  ClipName clip;
  bool loop = false;
  float volume = 1;
  bool mute = false;
  bool playOnAwake = true;  // plays its clip each time it becomes enabled on a shown object
  bool music = false;       // its own clip is music (the music setting); its one-shots are sounds

  AudioSource() = default;
  AudioSource(const AudioSource& other);  // settings only, nothing playing

  const TypeInfo& typeInfo() const override { return reflect(); }
  static const TypeInfo& reflect();

  // Starts clip from its beginning (replacing what the source's own voice played).
  void play();
  // Plays c once on a voice of its own, mixed over what this source plays.
  void playOneShot(const ClipName& c);
  // Stops the source's clip and its one-shots.
  void stop();
  // True while the source's own clip sounds (a loop until stopped); one-shots do not count.
  [[nodiscard]] bool isPlaying() const;
  [[nodiscard]] size_t oneShotsPlaying() const;

  // Scene-callable names.
  void Play() { play(); }
  void Stop() { stop(); }
  void PlayOneShot(const std::string& c) { playOneShot(ClipName(c)); }

  void onEnable() override;
  void onDisable() override;

 private:
  [[nodiscard]] AudioSystem* system() const;
  [[nodiscard]] bool audible() const { return volume > 0 && !mute; }
  uint32_t voice_ = 0;
};

}  // namespace engine
