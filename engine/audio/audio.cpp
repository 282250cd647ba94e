#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/type_builder.h"

namespace engine {

void RecordingAudioOutput::play(uint32_t voice, const std::string& clip, bool loop) {
  events_.push_back({Event::Kind::Play, voice, clip, loop});
  started_[voice] = clip;
}

void RecordingAudioOutput::stop(uint32_t voice) {
  // The event is recorded even if the voice was never started; erasing an absent key does nothing.
  events_.push_back({Event::Kind::Stop, voice, {}, false});
  started_.erase(voice);
}

void RecordingAudioOutput::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  events_.push_back({paused ? Event::Kind::Pause : Event::Kind::Resume, 0, {}, false});
}

size_t RecordingAudioOutput::playCount(const std::string& clip) const {
  return size_t(std::count_if(events_.begin(), events_.end(),
                              [&](const Event& e) { return e.kind == Event::Kind::Play && e.clip == clip; }));
}

// ---------------------------------------------------------------------------------------------

AudioSystem* AudioSystem::of(const Engine& engine) {
  // Searches the installed systems on each call and takes the first match, so nothing is cached
  // that could outlive the engine.
  for (auto* s : engine.systems()) {
    if (auto* a = dynamic_cast<AudioSystem*>(s)) return a;
  }
  return nullptr;
}

const ClipLibrary& AudioSystem::clips() const {
  return clips_ != nullptr ? *clips_ : noClips_;
}

double AudioSystem::now() const {
  return engine_.time().unscaledTime;
}

bool AudioSystem::sounding(const Voice& v) const {
  return v.loop || (paused() ? pausedAt_ : now()) < v.endsAt;
}

void AudioSystem::setPaused(bool paused) {
  if (paused == this->paused()) return;
  if (paused) {
    pausedAt_ = now();
  } else {
    const double held = now() - pausedAt_;
    for (auto& v : voices_) v.endsAt += held;
    pausedAt_ = -1;
  }
  if (output_ != nullptr) output_->setPaused(paused);
}

uint32_t AudioSystem::startVoice(const void* owner, const std::string& clip, bool loop, bool audible,
                                 AudioChannel channel) {
  const ClipLibrary& lib = clips();
  if (!lib.hasClip(clip)) {
    engine_.log().error("Audio: unknown clip '" + clip + "'");
    return 0;
  }
  uint32_t id = nextVoice_++;
  if (id == 0) id = nextVoice_++;  // 0 means none
  voices_.push_back(
      {id, owner, clip, loop, audible, channel, (paused() ? pausedAt_ : now()) + lib.clipDuration(clip)});
  if (heard(voices_.back()) && output_ != nullptr) output_->play(id, clip, loop);
  return id;
}

void AudioSystem::setChannelOn(AudioChannel channel, bool on) {
  if (channelOn(channel) == on) return;
  channelOn_[static_cast<size_t>(channel)] = on;
  if (output_ == nullptr) return;
  for (const Voice& v : voices_) {
    if (v.channel != channel || !v.audible || !sounding(v)) continue;
    if (!on) {
      output_->stop(v.id);
    } else if (v.loop) {
      output_->play(v.id, v.clip, true);
    }
  }
}

void AudioSystem::stopVoice(uint32_t voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
  if (it == voices_.end()) return;
  const bool tell = heard(*it) && sounding(*it);
  voices_.erase(it);
  if (tell && output_ != nullptr) output_->stop(voice);
}

void AudioSystem::stopOwner(const void* owner) {
  // The ids are gathered first because stopVoice erases from voices_, which would break a loop
  // still walking it.
  std::vector<uint32_t> ids;
  for (const auto& v : voices_) {
    if (v.owner == owner) ids.push_back(v.id);
  }
  for (auto id : ids) stopVoice(id);
}

bool AudioSystem::isVoicePlaying(uint32_t voice) const {
  for (const auto& v : voices_) {
    if (v.id == voice) return sounding(v);
  }
  return false;
}

size_t AudioSystem::playingVoices(const void* owner) const {
  return size_t(std::count_if(voices_.begin(), voices_.end(),
                              [&](const Voice& v) { return v.owner == owner && sounding(v); }));
}

size_t AudioSystem::playingVoices() const {
  return size_t(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return sounding(v); }));
}

void AudioSystem::onLateUpdate(Engine&) {
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return !sounding(v); }),
                voices_.end());
}

// ---------------------------------------------------------------------------------------------

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip(other.clip),
      loop(other.loop),
      volume(other.volume),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      music(other.music) {}

const TypeInfo& AudioSource::reflect() {
  static const TypeInfo info = TypeBuilder<AudioSource>("AudioSource")
                                   .field("clip", &AudioSource::clip)
                                   .field("loop", &AudioSource::loop)
                                   .field("volume", &AudioSource::volume)
                                   .field("mute", &AudioSource::mute)
                                   .field("playOnAwake", &AudioSource::playOnAwake)
                                   .field("music", &AudioSource::music)
                                   .method("Play", &AudioSource::Play)
                                   .method("Stop", &AudioSource::Stop)
                                   .method("PlayOneShot", &AudioSource::PlayOneShot)
                                   .build();
  return info;
}

AudioSystem* AudioSource::system() const {
  return hasGameObject() ? AudioSystem::of(engine()) : nullptr;
}

void AudioSource::play() {
  AudioSystem* s = system();
  if (s == nullptr) return;
  if (voice_ != 0) s->stopVoice(std::exchange(voice_, 0));
  if (clip.empty()) return;
  voice_ =
      s->startVoice(this, clip.value, loop, audible(), music ? AudioChannel::Music : AudioChannel::Sound);
}

void AudioSource::playOneShot(const ClipName& c) {
  AudioSystem* s = system();
  if (s == nullptr || c.empty()) return;
  s->startVoice(this, c.value, false, audible());
}

void AudioSource::stop() {
  voice_ = 0;
  if (AudioSystem* s = system()) s->stopOwner(this);
}

bool AudioSource::isPlaying() const {
  AudioSystem* s = system();
  return s != nullptr && voice_ != 0 && s->isVoicePlaying(voice_);
}

size_t AudioSource::oneShotsPlaying() const {
  AudioSystem* s = system();
  if (s == nullptr) return 0;
  // The owner's count includes the main voice, so it is taken off: three sounding voices with the
  // main one among them give 2.
  return s->playingVoices(this) - (isPlaying() ? 1 : 0);
}

void AudioSource::onEnable() {
  if (playOnAwake && !clip.empty()) play();
}

void AudioSource::onDisable() {
  stop();
}

}  // namespace engine
