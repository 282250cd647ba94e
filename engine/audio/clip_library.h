#pragma once
// Clip names and their lengths: what the audio system and the scene loader need to know of a
// game's sounds. The game installs its own (a SoundBank); FixedClipLibrary is a plain table.
#include <map>
#include <string>

namespace engine {

class ClipLibrary {
 public:
  virtual ~ClipLibrary() = default;
  [[nodiscard]] virtual bool hasClip(const std::string& name) const = 0;
  [[nodiscard]] virtual double clipDuration(const std::string& name) const = 0;  // seconds
};

// A fixed table, for tests and tools.
class FixedClipLibrary : public ClipLibrary {
 public:
  void add(const std::string& name, double seconds) { clips_[name] = seconds; }
  [[nodiscard]] bool hasClip(const std::string& name) const override { return clips_.count(name) != 0; }
  [[nodiscard]] double clipDuration(const std::string& name) const override {
    auto it = clips_.find(name);
    return it == clips_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, double> clips_;
};

}  // namespace engine
