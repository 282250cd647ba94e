#pragma once
// Real time the application spent away (paused: hidden, minimised, out of focus), for the
// engine's advanceRealTime when it comes back. A front end that keeps stepping frames while away
// has had part of that time already; what is reported is the rest, so the engine's real time
// matches the clock across the whole absence. Times are seconds on one monotonic clock.
namespace common {

class AwayTime {
 public:
  [[nodiscard]] bool away() const { return away_; }

  void paused(double now) {
    if (away_) return;
    away_ = true;
    since_ = now;
    stepped_ = 0;
  }
  // A frame run while away: dt seconds of real time the engine already has.
  void stepped(double dt) {
    if (away_ && dt > 0) stepped_ += dt;
  }
  // Seconds to hand to advanceRealTime before the frame that reports the resume (0 if none).
  [[nodiscard]] double resumed(double now) {
    if (!away_) return 0;
    away_ = false;
    const double gap = now - since_ - stepped_;
    return gap > 0 ? gap : 0;
  }

 private:
  bool away_ = false;
  double since_ = 0;
  double stepped_ = 0;
};

}  // namespace common
