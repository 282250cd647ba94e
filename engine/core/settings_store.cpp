#include "engine/core/settings_store.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

// --- SettingsStore ---

SettingsStore::SettingsStore(std::unique_ptr<SettingsBackend> backend, Log* log)
    : backend_(std::move(backend)), log_(log) {
  load();
}

namespace {

// One copy as read: missing, out of reach, newer than this build, intact, or damaged (with why).
struct Copy {
  enum class State { Missing, Unreadable, Newer, Good, Damaged } state = State::Missing;
  std::map<std::string, int32_t> values;
  std::string problem;
  int version = 0;
};

Copy classify(const std::optional<std::string>& bytes, std::string problem, bool unreadable) {
  Copy c;
  if (!bytes) return c;
  c.problem = std::move(problem);
  if (unreadable) {
    c.state = Copy::State::Unreadable;
    return c;
  }
  if (const auto v = SettingsStore::formatVersion(*bytes); v && *v > kSettingsFormat) {
    c.state = Copy::State::Newer;
    c.version = *v;
    return c;
  }
  if (bytes->size() > kMaxSettingsBytes) {
    c.state = Copy::State::Damaged;
    c.problem = "it is " + std::to_string(bytes->size()) + " bytes, more than settings may take (" +
                std::to_string(kMaxSettingsBytes) + ")";
    return c;
  }
  if (auto parsed = SettingsStore::parse(*bytes)) {
    c.state = Copy::State::Good;
    c.values = std::move(*parsed);
    return c;
  }
  c.state = Copy::State::Damaged;
  return c;
}

std::string because(const Copy& c) {
  return c.problem.empty() ? "" : " (" + c.problem + ")";
}

}  // namespace

void SettingsStore::load() {
  values_.clear();
  dirty_ = false;
  if (!backend_) return;
  const std::optional<std::string> primaryBytes = backend_->loadPrimary();
  Copy primary = classify(primaryBytes, backend_->lastProblem(), backend_->lastCopyUnreadable());
  // The backup is read even when the primary is good: a save would replace it.
  const std::optional<std::string> backupBytes = backend_->loadBackup();
  Copy backup = classify(backupBytes, backend_->lastProblem(), backend_->lastCopyUnreadable());
  const std::string name = backend_->describe();
  using State = Copy::State;
  const auto unreachable = [](const Copy& c) {
    return c.state == State::Newer || c.state == State::Unreadable;
  };
  if (primary.state == State::Good && !unreachable(backup)) {
    values_ = std::move(primary.values);
    return;
  }

  // A copy that cannot be read may hold the newest progress: it is neither moved nor saved over.
  if (primary.state == State::Unreadable || backup.state == State::Unreadable) {
    const Copy& out = primary.state == State::Unreadable ? primary : backup;
    readOnlyReason_ = "Settings file " + name + (&out == &primary ? "" : "'s last good copy") +
                      " can't be read" + because(out) +
                      "; it is left as it is, and progress is kept in memory only";
    if (primary.state == State::Good || backup.state == State::Good) {
      values_ = std::move(primary.state == State::Good ? primary.values : backup.values);
      if (primary.state != State::Good) readOnlyReason_ += ", starting from the last good copy";
    }
    if (log_) log_->error(readOnlyReason_);
    return;
  }

  if (primary.state == State::Newer || backup.state == State::Newer) {
    const int version = std::max(primary.version, backup.version);
    readOnlyReason_ = "Settings file " + name + (primary.state == State::Newer ? "" : "'s last good copy") +
                      " was written by a newer version of the game (format " + std::to_string(version) +
                      "); this version can't save over a newer one, so progress is kept in memory only";
    if (primary.state == State::Good || backup.state == State::Good) {
      values_ = std::move(primary.state == State::Good ? primary.values : backup.values);
      if (primary.state != State::Good) readOnlyReason_ += ", starting from the last good copy";
    }
    if (log_) log_->warning(readOnlyReason_);
    return;
  }

  if (backup.state == State::Good) {
    values_ = std::move(backup.values);
    dirty_ = true;  // the next save rewrites the primary
    if (log_) {
      if (primary.state == State::Damaged) {
        log_->error("Settings file " + name + " is damaged" + because(primary) +
                    "; using the last good copy");
      } else {
        log_->warning("Settings file " + name + " is missing; using the last good copy");
      }
    }
    return;
  }
  const bool primaryDamaged = primary.state == State::Damaged;
  const bool backupDamaged = backup.state == State::Damaged;
  if (!primaryDamaged && !backupDamaged) return;  // neither present: first launch, nothing to report
  if (log_) {
    if (primaryDamaged && backupDamaged) {
      log_->error("Settings file " + name + because(primary) + " and its last good copy" + because(backup) +
                  " are damaged; starting with empty settings");
    } else if (primaryDamaged) {
      log_->error("Settings file " + name + " is damaged" + because(primary) +
                  " and there is no good copy; starting with empty settings");
    } else {
      log_->error("Settings file " + name + " is missing and its last good copy is damaged" +
                  because(backup) + "; starting with empty settings");
    }
  }
  // The damaged bytes are kept: the next save would otherwise write over them.
  for (const std::string& line : backend_->keepDamaged(primaryDamaged, backupDamaged)) {
    if (log_) log_->warning(line);
  }
}

std::map<std::string, int32_t> SettingsStore::storedValues() {
  if (!backend_) return {};
  for (const auto& bytes : {backend_->loadPrimary(), backend_->loadBackup()}) {
    if (!bytes) continue;
    if (auto parsed = parse(*bytes)) return std::move(*parsed);
  }
  return {};
}

bool SettingsStore::hasKey(const std::string& key) const {
  return values_.count(key) != 0;
}

int32_t SettingsStore::getInt(const std::string& key, int32_t defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

// Only a real change marks the store dirty: writing 5 over 5 does not, while a new key does
// whatever its value.
void SettingsStore::setInt(const std::string& key, int32_t value) {
  auto [it, inserted] = values_.try_emplace(key, value);
  if (inserted || it->second != value) {
    it->second = value;
    dirty_ = true;
  }
}

bool SettingsStore::save() {
  if (!backend_) return false;
  if (readOnly()) return false;  // said once, when the settings were read
  const std::string bytes = serialize(values_);
  if (bytes.size() > kMaxSettingsBytes) {
    failSave(backend_->describe() + ": the settings take " + std::to_string(bytes.size()) +
             " bytes, more than may be saved (" + std::to_string(kMaxSettingsBytes) + ")");
    return false;
  }
  const bool saved = backend_->save(bytes);
  for (const std::string& line : backend_->takeNotes()) {
    if (log_) log_->warning(line);
  }
  if (!saved) {
    const std::string problem = backend_->lastProblem();
    failSave(problem.empty() ? "cannot write " + backend_->describe() : problem);
    return false;
  }
  dirty_ = false;
  return true;
}

// Counts attempts that failed on size or in the backend; a store with no backend or a read-only
// one returns from save without coming here.
void SettingsStore::failSave(const std::string& message) {
  ++failedSaves_;
  lastSaveError_ = "Could not save settings: " + message;
  if (log_) log_->error(lastSaveError_);
}

// Empties memory only; the stored copies keep their values until a save succeeds.
void SettingsStore::clear() {
  if (!values_.empty()) dirty_ = true;
  values_.clear();
}

}  // namespace engine
