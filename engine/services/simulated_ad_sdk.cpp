#include "engine/services/simulated_ad_sdk.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Upper bound in seconds for closableAfter; the constructor clamps to it, so a configured 30
// becomes 5.
constexpr double kMaxClosableAfter = 5;
// Wait before a view whose load found no ad tries again. Full-screen slots have no such retry.
constexpr double kViewRetrySeconds = 10;
// Reference units. The banner width is a default that setBannerWidth() can replace; the height and
// both rectangle sizes are fixed.
constexpr float kBannerWidth = 320, kBannerHeight = 50;
constexpr float kRectWidth = 300, kRectHeight = 250;
// Spans x 60 to 660, so its middle is x 360, where appendOverlay() centres its text lines.
constexpr Rect kPanel{60, 240, 600, 800};  // reference units, top-left origin
// Lies above the panel, from y 20 to 100. Drawing and hit testing both start from this rectangle,
// so moving it moves both.
constexpr Rect kClose{620, 20, 80, 80};

// One scale, taken from the width, serves both axes, so shapes keep their proportions. With a
// scale of 2 and a frame at x 100, kClose lands at x 100 + 620 * 2 = 1340 and is 160 pixels
// square.
Rect toScreen(Rect r, const ScreenMapping& m) {
  const float s = m.frame.w / kReferenceWidth;  // laid out on the reference frame
  return {m.frame.x + r.x * s, m.frame.y + r.y * s, r.w * s, r.h * s};
}

// A view at the top or bottom keeps to the screen's edge, past the frame on a tall phone.
Rect viewToScreen(AdPosition p, Rect ref, const ScreenMapping& m) {
  // Start from the place inside the frame, then shift only top and bottom positions; the three
  // centre-row positions stay as they are.
  Rect r = toScreen(ref, m);
  // Taking the frame's offset back out makes reference y 0 land on screen y 0.
  if (p == AdPosition::TopLeft || p == AdPosition::TopCenter || p == AdPosition::TopRight) r.y -= m.frame.y;
  if (p == AdPosition::BottomLeft || p == AdPosition::BottomCenter || p == AdPosition::BottomRight) {
    // Adds the gap below the frame. On a screen 2400 high with a frame at y 240 and 1920 high, the
    // gap is 2400 - 2160 = 240, so the view moves down by 240.
    r.y += m.screenHeight - (m.frame.y + m.frame.h);
  }
  return r;
}

float fontToScreen(float size, const ScreenMapping& m) {
  return size * m.frame.w / kReferenceWidth;
}

// Rect is placed by its top-left corner and DrawItem by its centre, hence the half-size shift: {0,
// 0, 100, 50} gets the centre {50, 25}.
DrawItem solid(Rect r, Color c) {
  DrawItem d;
  d.kind = DrawItem::Kind::Solid;
  d.center = {r.x + r.w / 2, r.y + r.h / 2};
  d.size = {r.w, r.h};
  d.color = c;
  return d;
}

// The width is left at 0 because only the font size is known here; the item is placed by its
// centre.
DrawItem text(Vec2 center, float fontSize, Color c, std::string s) {
  DrawItem d;
  d.kind = DrawItem::Kind::Text;
  d.center = center;
  d.fontSize = fontSize;
  d.size = {0, fontSize};
  d.color = c;
  d.text = std::move(s);
  return d;
}

// Maps a point by sending a rectangle of zero size through toScreen(), so points and boxes share
// one formula.
Vec2 refPoint(float x, float y, const ScreenMapping& m) {
  const Rect r = toScreen({x, y, 0, 0}, m);
  return {r.x, r.y};
}

std::string seconds(double remaining) {
  return std::to_string(int(std::ceil(remaining - 1e-9))) + " s";
}

}  // namespace

// The seed is read from config_, not from the parameter, which has been moved from by then. This
// relies on config_ being declared before random_ in the class.
SimulatedAdSdk::SimulatedAdSdk(SimulatedAdConfig config, Log* log)
    : config_(std::move(config)), log_(log), random_(config_.seed) {
  // These limits are applied once here, so later code can use the values without checking: no
  // negative waits, and at least one reward report per video.
  config_.closableAfter = std::clamp(config_.closableAfter, 0.0, kMaxClosableAfter);
  config_.rewardSeconds = std::max(0.0, config_.rewardSeconds);
  config_.rewardReportsPerVideo = std::max(1, config_.rewardReportsPerVideo);
}

// A null log is allowed; the line is then dropped.
void SimulatedAdSdk::note(const std::string& line) const {
  if (log_ != nullptr) log_->info(line);
}

void SimulatedAdSdk::warn(const std::string& line) const {
  if (log_ != nullptr) log_->warning(line);
}

void SimulatedAdSdk::setHasUserConsent(bool consent) {
  consent_ = consent;
  note(std::string("Ads: user consent ") + (consent ? "given" : "refused"));
}

void SimulatedAdSdk::setSdkKey(const std::string& key) {
  // Only whether a key is set matters here; the key itself is neither kept nor written anywhere.
  hasKey_ = !key.empty();
}

void SimulatedAdSdk::setTestDeviceAdvertisingIds(const std::vector<std::string>& ids) {
  testDevices_ = ids;
}

// Calls made while initialization runs or after it finished do nothing. A call without a key
// leaves both flags false, so a later call can still succeed once a key is set.
void SimulatedAdSdk::initializeSdk() {
  if (initialized_ || initializing_) return;
  if (!hasKey_) {
    warn("Ads: no account key set; the SDK stays uninitialized");
    return;
  }
  initializing_ = true;
  // update() finishes the job at this time. With now_ at 2 and a delay of 1, that is the first
  // step at 3 or later; a negative delay counts as zero.
  initAt_ = now_ + std::max(0.0, config_.initDelay);
  note("Ads: initializing (" + std::to_string(testDevices_.size()) + " test devices)");
}

// Gate used by the operations that need a running SDK: it logs the refused call by name, and the
// caller returns without changing state.
bool SimulatedAdSdk::requireInitialized(const char* what) const {
  if (initialized_) return true;
  warn(std::string("Ads: ") + what + " before initialization ignored");
  return false;
}

bool SimulatedAdSdk::fills() {
  switch (config_.fill.mode) {
    case AdFill::Mode::Always:
      return true;
    case AdFill::Mode::Never:
      return false;
    case AdFill::Mode::Probability:
      return std::uniform_real_distribution<double>(0, 1)(random_) < config_.fill.probability;
  }
  return true;
}

AdInfo SimulatedAdSdk::impression(AdFormat format, const std::string& unit) const {
  AdInfo info;
  info.adUnitId = unit;
  info.networkName = config_.networkName;
  info.format = format;
  switch (format) {
    case AdFormat::Interstitial:
      info.revenue = config_.interstitialRevenue;
      break;
    case AdFormat::Rewarded:
      info.revenue = config_.rewardedRevenue;
      break;
    case AdFormat::AppOpen:
      info.revenue = config_.appOpenRevenue;
      break;
    case AdFormat::Banner:
      info.revenue = config_.bannerRevenue;
      break;
    case AdFormat::RectBanner:
      info.revenue = config_.rectBannerRevenue;
      break;
  }
  return info;
}

void SimulatedAdSdk::queue(std::function<void()> report) {
  pending_.push_back(std::move(report));
}

void SimulatedAdSdk::load(AdFormat format, const std::string& unit) {
  if (!requireInitialized("load")) return;
  // Creates an empty slot on first use. The key pairs format and unit, so one unit id used for two
  // formats has two independent slots.
  Slot& slot = slots_[{format, unit}];
  if (slot.state != SlotState::Empty) return;  // already loading or loaded
  slot.state = SlotState::Loading;
  // Only the deadline is set here; whether an ad is found is decided in update() when the deadline
  // passes.
  slot.dueAt = now_ + std::max(0.0, config_.loadDelay);
}

bool SimulatedAdSdk::isReady(AdFormat format, const std::string& unit) const {
  if (!initialized_) return false;
  // find() rather than operator[], so asking about an unknown unit does not create a slot.
  const auto it = slots_.find({format, unit});
  return it != slots_.end() && it->second.state == SlotState::Ready;
}

// Uses up a loaded ad. Each refusal is only logged and leaves the slot untouched, so an ad refused
// because another one is showing can be shown later.
void SimulatedAdSdk::show(AdFormat format, const std::string& unit) {
  if (!requireInitialized("show")) return;
  const std::string title = adFormatTitle(format);
  if (showing_) {
    warn("Ads: " + title + " not shown: another ad is showing");
    return;
  }
  auto it = slots_.find({format, unit});
  if (it == slots_.end() || it->second.state != SlotState::Ready) {
    warn("Ads: " + title + " not shown: not loaded");
    return;
  }
  // The slot is emptied at once, so the game can load the next ad for this unit while the current
  // one is still on screen.
  it->second.state = SlotState::Empty;
  Showing s;
  s.info = impression(format, unit);
  // A rewarded video becomes closable at the moment its reward is due: shown at 10 with
  // rewardSeconds 5, both times are 15. closableAfter applies to the other formats.
  if (format == AdFormat::Rewarded) {
    s.rewardAt = now_ + config_.rewardSeconds;
    s.closableAt = s.rewardAt;
  } else {
    s.closableAt = now_ + config_.closableAfter;
  }
  showing_ = s;
  closePressed_ = false;
  note("Ads: showing " + title + " " + unit);
  // The reports hold their own copy because showing_ may have been reset by the time they run.
  // They are queued in order, display before revenue.
  const AdInfo info = s.info;
  queue([this, info] { reports().of(info.format).displayed.raise(info); });
  queue([this, info] { reports().of(info.format).revenuePaid.raise(info.adUnitId, info); });
}

void SimulatedAdSdk::setBannerWidth(const std::string& adUnitId, float width) {
  if (!requireInitialized("banner width")) return;
  // May come before createBanner(): the entry is made with created still false, and createView()
  // keeps the width. Zero and negative widths are ignored.
  if (width > 0) views_[{AdFormat::Banner, adUnitId}].width = width;
}

void SimulatedAdSdk::setBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                             const std::string& value) {
  if (!requireInitialized("banner parameter")) return;
  // Like the width, a parameter can be stored before the banner exists; setting the same key again
  // replaces its value.
  views_[{AdFormat::Banner, adUnitId}].extras[key] = value;
}

// Starts a view's load without showing it; setViewVisible() does that. Calling it again for the
// same view moves it to the new position but neither restarts its load nor changes its visibility.
void SimulatedAdSdk::createView(AdFormat format, const std::string& unit, AdPosition position) {
  if (!requireInitialized("create banner")) return;
  View& v = views_[{format, unit}];
  v.created = true;
  v.position = position;
  if (format == AdFormat::Banner) {
    // Keeps a width set earlier and falls back to the default only when there is none.
    if (v.width <= 0) v.width = kBannerWidth;
    v.height = kBannerHeight;
  } else {
    v.width = kRectWidth;
    v.height = kRectHeight;
  }
  if (v.load == SlotState::Empty) {
    v.load = SlotState::Loading;
    v.dueAt = now_ + std::max(0.0, config_.loadDelay);
  }
}

void SimulatedAdSdk::setViewVisible(AdFormat format, const std::string& unit, bool visible) {
  if (!requireInitialized(visible ? "show banner" : "hide banner")) return;
  auto it = views_.find({format, unit});
  // An entry alone is not enough, since the width and parameter setters also make entries; created
  // tells them apart.
  if (it == views_.end() || !it->second.created) {
    warn(std::string("Ads: ") + adFormatTitle(format) + " " + unit + " was not created");
    return;
  }
  it->second.wanted = visible;
  // Hiding ends the current impression, so the next showing reports display and revenue again.
  // Showing a view that is already visible reports nothing new.
  if (!visible) it->second.impression = false;
}

void SimulatedAdSdk::onLateUpdate(Engine& engine) {
  update(engine.time().unscaledTime);
}

void SimulatedAdSdk::update(double realNow) {
  now_ = std::max(now_, realNow);

  if (initializing_ && now_ >= initAt_) {
    initializing_ = false;
    initialized_ = true;
    note("Ads: SDK initialized");
    queue([this] { reports().initialized.raise(); });
  }

  for (auto& [key, slot] : slots_) {
    if (slot.state != SlotState::Loading || now_ < slot.dueAt) continue;
    const AdInfo info = impression(key.first, key.second);
    if (fills()) {
      slot.state = SlotState::Ready;
      queue([this, info] { reports().of(info.format).loaded.raise(info); });
    } else {
      slot.state = SlotState::Empty;
      note(std::string("Ads: ") + adFormatTitle(info.format) + " " + info.adUnitId +
           " failed to load: no fill");
      queue([this, info] {
        reports().of(info.format).loadFailed.raise(info.adUnitId, std::string("no fill"));
      });
    }
  }

  for (auto& [key, view] : views_) {
    const bool loads = view.load == SlotState::Loading && now_ >= view.dueAt;
    if (!loads && !(view.created && view.wanted && view.load == SlotState::Ready && !view.impression))
      continue;
    const AdInfo info = impression(key.first, key.second);
    if (loads) {
      if (fills()) {
        view.load = SlotState::Ready;
        queue([this, info] { reports().of(info.format).loaded.raise(info); });
      } else {
        view.dueAt = now_ + kViewRetrySeconds;  // banners retry on their own
        queue([this, info] {
          reports().of(info.format).loadFailed.raise(info.adUnitId, std::string("no fill"));
        });
      }
    }
    if (view.created && view.wanted && view.load == SlotState::Ready && !view.impression) {
      view.impression = true;
      queue([this, info] { reports().of(info.format).displayed.raise(info); });
      queue([this, info] { reports().of(info.format).revenuePaid.raise(info.adUnitId, info); });
    }
  }

  if (showing_ && showing_->info.format == AdFormat::Rewarded && !showing_->rewardDue &&
      now_ >= showing_->rewardAt) {
    showing_->rewardDue = true;
    const AdInfo info = showing_->info;
    for (int i = 0; i < config_.rewardReportsPerVideo; ++i) {
      pendingRewards_.push_back([this, info] {
        reports().rewardReceived.raise(info.adUnitId, AdReward{"reward", 1}, info);
      });
    }
  }

  // Reports made by handlers run on the next step, like reports from the SDK's own thread.
  if (pendingRewards_.empty() && pending_.empty()) return;
  std::deque<std::function<void()>> batch;
  if (!pendingRewards_.empty()) {
    batch.push_back(std::move(pendingRewards_.front()));
    pendingRewards_.pop_front();
  }
  for (auto& r : pending_) batch.push_back(std::move(r));
  pending_.clear();
  for (auto& report : batch) {
    try {
      report();
    } catch (const std::exception& e) {
      if (log_ != nullptr) log_->error(std::string("Ads: report handler failed: ") + e.what());
    }
  }
}

std::optional<AdFormat> SimulatedAdSdk::showingFormat() const {
  if (!showing_) return std::nullopt;
  return showing_->info.format;
}

bool SimulatedAdSdk::isShowingClosable() const {
  return showing_ && now_ >= showing_->closableAt;
}

// Needs an ad to be showing; close() checks that first. The info is copied out because the reset
// destroys it.
void SimulatedAdSdk::closeShowing() {
  const AdInfo info = showing_->info;
  showing_.reset();
  closePressed_ = false;
  note(std::string("Ads: closed ") + adFormatTitle(info.format));
  queue([this, info] { reports().of(info.format).closed.raise(info); });
}

// Affects loads that come due from now on; ads already loaded stay ready. It also replaces
// Probability mode.
void SimulatedAdSdk::setFill(bool fill) {
  config_.fill.mode = fill ? AdFill::Mode::Always : AdFill::Mode::Never;
  note(std::string("Ads: fill ") + (fill ? "on" : "off"));
}

bool SimulatedAdSdk::finish() {
  if (!showing_) return false;
  if (showing_->info.format == AdFormat::Rewarded) showing_->rewardAt = std::min(showing_->rewardAt, now_);
  showing_->closableAt = std::min(showing_->closableAt, now_);
  if (showing_->info.format == AdFormat::Rewarded && !showing_->rewardDue) {
    showing_->rewardDue = true;
    const AdInfo info = showing_->info;
    for (int i = 0; i < config_.rewardReportsPerVideo; ++i) {
      pendingRewards_.push_back([this, info] {
        reports().rewardReceived.raise(info.adUnitId, AdReward{"reward", 1}, info);
      });
    }
  }
  return true;
}

bool SimulatedAdSdk::close() {
  if (!isShowingClosable()) return false;
  closeShowing();
  return true;
}

bool SimulatedAdSdk::handleBack() {
  if (!showing_) return false;
  close();
  return true;
}

std::optional<Rect> SimulatedAdSdk::closeControlRect(const ScreenMapping& mapping) const {
  // Without a rectangle before the ad is closable, handlePointer() has nothing to hit and an early
  // tap cannot close it.
  if (!isShowingClosable()) return std::nullopt;
  return toScreen(kClose, mapping);
}

Rect SimulatedAdSdk::viewRectRef(const View& v) const {
  const float w = v.width, h = v.height;
  const float left = 0, centerX = (kReferenceWidth - w) / 2, right = kReferenceWidth - w;
  const float top = 0, centerY = (kReferenceHeight - h) / 2, bottom = kReferenceHeight - h;
  switch (v.position) {
    case AdPosition::TopLeft:
      return {left, top, w, h};
    case AdPosition::TopCenter:
      return {centerX, top, w, h};
    case AdPosition::TopRight:
      return {right, top, w, h};
    case AdPosition::CenterLeft:
      return {left, centerY, w, h};
    case AdPosition::Centered:
      return {centerX, centerY, w, h};
    case AdPosition::CenterRight:
      return {right, centerY, w, h};
    case AdPosition::BottomLeft:
      return {left, bottom, w, h};
    case AdPosition::BottomCenter:
      return {centerX, bottom, w, h};
    case AdPosition::BottomRight:
      return {right, bottom, w, h};
  }
  return {centerX, top, w, h};
}

bool SimulatedAdSdk::isViewVisible(AdFormat format, const std::string& adUnitId) const {
  const auto it = views_.find({format, adUnitId});
  return it != views_.end() && it->second.created && it->second.wanted && it->second.load == SlotState::Ready;
}

std::optional<Rect> SimulatedAdSdk::viewRect(AdFormat format, const std::string& adUnitId,
                                             const ScreenMapping& mapping) const {
  if (!isViewVisible(format, adUnitId)) return std::nullopt;
  // at() cannot throw here, because isViewVisible() has just found the entry.
  const View& v = views_.at({format, adUnitId});
  return viewToScreen(v.position, viewRectRef(v), mapping);
}

std::string SimulatedAdSdk::viewExtraParameter(const std::string& adUnitId, const std::string& key) const {
  const auto it = views_.find({AdFormat::Banner, adUnitId});
  if (it == views_.end()) return {};
  const auto e = it->second.extras.find(key);
  return e == it->second.extras.end() ? std::string() : e->second;
}

float SimulatedAdSdk::bannerWidth(const std::string& adUnitId) const {
  const auto it = views_.find({AdFormat::Banner, adUnitId});
  // Gives 0 for an unknown banner, and also for one that has only had parameters set.
  return it == views_.end() ? 0.f : it->second.width;
}

// Items are added from back to front: views, the dark cover, the panel, its text, and the close
// control last.
void SimulatedAdSdk::appendOverlay(DrawList& list, const ScreenMapping& m) const {
  const Color white{1, 1, 1, 1}, dark{0.1f, 0.1f, 0.12f, 1};
  for (const auto& [key, view] : views_) {
    if (!view.created || !view.wanted || view.load != SlotState::Ready) continue;
    const Rect r = viewToScreen(view.position, viewRectRef(view), m);
    list.items.push_back(solid(r, Color{0.93f, 0.93f, 0.88f, 1}));
    const bool banner = key.first == AdFormat::Banner;
    list.items.push_back(text({r.x + r.w / 2, r.y + r.h / 2}, fontToScreen(banner ? 20 : 28, m), dark,
                              banner ? "Ad - Banner" : "Ad - Rectangle"));
  }
  if (!showing_) return;
  const Showing& s = *showing_;
  // Sized to the whole screen rather than the frame, so the strips beside the frame are darkened
  // too.
  list.items.push_back(solid({0, 0, float(m.screenWidth), float(m.screenHeight)}, Color{0, 0, 0, 0.92f}));
  list.items.push_back(solid(toScreen(kPanel, m), Color{0.18f, 0.2f, 0.26f, 1}));
  list.items.push_back(text(refPoint(360, 320, m), fontToScreen(44, m), white, "Advertisement"));
  list.items.push_back(text(refPoint(360, 600, m), fontToScreen(56, m), white, adFormatTitle(s.info.format)));
  std::string line;
  if (s.info.format == AdFormat::Rewarded) {
    // With rewardAt at 15 and now_ at 12.3 this reads "Reward in 3 s".
    line = now_ < s.rewardAt ? "Reward in " + seconds(s.rewardAt - now_) : "Reward earned";
  } else if (now_ < s.closableAt) {
    line = "Close in " + seconds(s.closableAt - now_);
  }
  // For the other formats the line is empty once the ad is closable, and no text item is added.
  if (!line.empty()) list.items.push_back(text(refPoint(360, 760, m), fontToScreen(40, m), white, line));
  if (now_ >= s.closableAt) {
    const Rect x = toScreen(kClose, m);
    list.items.push_back(solid(x, Color{0.85f, 0.85f, 0.85f, 1}));
    list.items.push_back(text({x.x + x.w / 2, x.y + x.h / 2}, fontToScreen(48, m), dark, "X"));
  }
}

bool SimulatedAdSdk::handlePointer(const PointerEvent& event, const ScreenMapping& mapping) {
  if (showing_) {
    // Drops a gesture that began on a banner, so it does not carry on after the full-screen ad has
    // gone.
    viewCapture_ = false;
    const auto x = closeControlRect(mapping);
    const bool onClose = x && x->contains(event.position);
    if (event.type == PointerEvent::Type::Down) {
      // A tap needs both its press and its release on the control. A press made before the ad was
      // closable does not count, even if the release comes after.
      closePressed_ = onClose;
    } else if (event.type == PointerEvent::Type::Up) {
      const bool tap = closePressed_ && onClose;
      closePressed_ = false;
      if (tap) close();
    }
    return true;
  }
  if (event.type == PointerEvent::Type::Down) {
    for (const auto& [key, view] : views_) {
      if (!isViewVisible(key.first, key.second)) continue;
      if (toScreen(viewRectRef(view), mapping).contains(event.position)) {
        // From here on, moves and the release belong to the ad even if the pointer leaves it, so
        // the game does not receive the tail of a gesture whose start it never saw.
        viewCapture_ = true;
        return true;
      }
    }
    return false;
  }
  if (!viewCapture_) return false;
  if (event.type == PointerEvent::Type::Up) viewCapture_ = false;
  return true;
}

}  // namespace engine
