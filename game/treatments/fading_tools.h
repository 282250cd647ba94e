#pragma once
// The three held tools of the ward's first aid: spray (tool 3, three spots), ice bag (tool 4)
// and hot sand bag (tool 5, two spots each). While the tool touches a spot of its tags the spot
// fades at the tool's rate per second (from the sound manager, doubled by the stored emergency
// booster); a spot faded out counts as treated and opens the next.
#include <array>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

class GameHandler;
class SoundManager;

class FadingTool : public engine::Behaviour {
 public:
  engine::Color tmp;
  engine::Ref<GameHandler> gh{"FadingTool", "gh"};

  void start() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;
  void onTriggerStay2D(engine::Collider2D& other) override;

 protected:
  struct Config {
    int tool = 0;                       // status bar and hand holder
    std::array<const char*, 2> tags{};  // spot tags (the second may be null)
    float doneAt = 0;
    bool logDone = false;
    const char* name = "";
  };
  [[nodiscard]] virtual const Config& config() const = 0;
  [[nodiscard]] virtual float rate(const SoundManager& sm) const = 0;
  [[nodiscard]] virtual float& counter() const = 0;
  [[nodiscard]] virtual float fill(float counter) const = 0;
  virtual void rackStep() = 0;
  virtual void onSpotEnter() = 0;
  virtual void closingTween() = 0;

 private:
  [[nodiscard]] bool isSpot(const engine::GameObject& o) const;
};

class spray : public FadingTool {
 public:
  engine::Ref<SoundManager> sm{"spray", "sm"};
  static inline float sprayCounter = 0;
  static inline engine::Ref<spray> _instance{"spray", "_instance"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();
  void awake() override;
  void start() override;

 protected:
  const Config& config() const override;
  float rate(const SoundManager& s) const override;
  float& counter() const override { return sprayCounter; }
  float fill(float c) const override { return c / 3; }
  void rackStep() override;
  void onSpotEnter() override;
  void closingTween() override;
};

class iceBag : public FadingTool {
 public:
  static inline float iceCounter = 0;
  static inline engine::Ref<iceBag> _instance{"iceBag", "_instance"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();
  void awake() override;

 protected:
  const Config& config() const override;
  float rate(const SoundManager& s) const override;
  float& counter() const override { return iceCounter; }
  float fill(float c) const override { return c * 0.5f; }
  void rackStep() override;
  void onSpotEnter() override;
  void closingTween() override;
};

class sandBag : public FadingTool {
 public:
  static inline float sandCounter = 0;
  static inline engine::Ref<sandBag> _instance{"sandBag", "_instance"};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();
  void awake() override;

 protected:
  const Config& config() const override;
  float rate(const SoundManager& s) const override;
  float& counter() const override { return sandCounter; }
  float fill(float c) const override { return c * 0.5f; }
  void rackStep() override;
  void onSpotEnter() override;
  void closingTween() override;
};

}  // namespace game
