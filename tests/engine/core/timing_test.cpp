/*
 * Steps an engine by hand at 60 frames a second and checks when delayed calls and coroutine
 * routines run, freeze and stop. The tests schedule work on the one Recorder of a fresh World,
 * advance time with run, then read the Recorder's call counter, a journal or the engine's pending
 * counts. Between two runs a test can change the time scale or hide or destroy the owner, so what
 * follows shows the effect of that change alone.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/support/recorder.h"

using testing_support::Journal;
using testing_support::Recorder;

namespace {

constexpr double kFrame = 1.0 / 60;

struct World {
  engine::Engine e;
  testing_support::CodeScenes scenes{e};
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  Recorder* r = nullptr;
  // Loading the scene runs the builder, which sets r, so r is usable once the constructor returns.
  // The builder captures this, so a World must stay where it was made.
  World() {
    e.log().setEcho(false);
    scenes.add(0, "A", [this](engine::Engine& en) {
      auto* o = en.createObject("R");
      auto rec = std::make_shared<Recorder>();
      rec->label = "r";
      rec->journal = journal;
      r = static_cast<Recorder*>(o->addComponent(rec));
    });
    e.loadSceneNow("A");
  }
  void run(double seconds) {
    // The cast truncates, so 0.5 is added to round to the nearest frame: 0.9 s is 54 frames even
    // if the division gives 53.999.
    const int frames = int(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) e.step({}, kFrame);
  }
  int count(const std::string& what) const {
    return int(std::count(journal->begin(), journal->end(), "r." + what));
  }
};

TEST(DelayedCalls, FireOnGameTimeAndCancelByName) {
  World w;
  w.r->invoke("Count", 1.0);
  w.r->invoke("Step", 0.5);
  EXPECT_TRUE(w.r->isInvoking("Count"));
  w.run(0.9);
  EXPECT_EQ(w.r->calls, 0);
  EXPECT_EQ(w.count("Step"), 1);
  w.r->cancelInvoke("Count");
  EXPECT_FALSE(w.r->isInvoking("Count"));
  w.run(1.0);
  EXPECT_EQ(w.r->calls, 0);
}

TEST(DelayedCalls, ScheduledTwiceRunsOnceWhenTheStepCancelsItsOwnName) {
  World w;
  // Two entries under one name, due at 1.0 s and 1.5 s: the first to run cancels the name and
  // takes the second with it.
  w.r->invoke("Step", 1.0);
  w.r->invoke("Step", 1.5);
  w.run(3);
  EXPECT_EQ(w.count("Step"), 1);
}

TEST(DelayedCalls, RunWhileHiddenStandStillWhilePausedDropWithOwner) {
  World w;
  w.r->invoke("Count", 0.5);
  w.r->gameObject().setActive(false);
  w.run(0.6);
  EXPECT_EQ(w.r->calls, 1) << "delayed calls fire while the owner's object is hidden";

  w.r->invoke("Count", 0.5);
  w.e.setTimeScale(0);
  // Frames are still stepped here, but game time stands still, so the 0.5 s delay does not shrink.
  w.run(2);
  EXPECT_EQ(w.r->calls, 1);
  w.e.setTimeScale(1);
  w.run(0.6);
  EXPECT_EQ(w.r->calls, 2);

  w.r->invoke("Count", 0.5);
  w.e.destroy(&w.r->gameObject());
  w.run(1);
  EXPECT_EQ(w.e.pendingCallCount(), 0u);
}

TEST(DelayedCalls, UnknownMethodIsAnErrorNotACrash) {
  World w;
  w.r->invoke("NoSuchStep", 0.1);
  EXPECT_TRUE(w.e.log().contains("Recorder has no method 'NoSuchStep'"));
  w.run(0.5);
}

// The journal is taken by value, so the suspended coroutine holds its own share of it between
// waits.
engine::Routine ticker(Recorder* r, double gameWait, double realWait, std::shared_ptr<Journal> j) {
  j->push_back("begin");
  co_await engine::wait(gameWait);
  j->push_back("after game wait");
  co_await engine::waitRealtime(realWait);
  j->push_back("after real wait");
  co_await engine::nextFrame();
  j->push_back("end");
}

TEST(Routines, GameWaitsFreezeAtTimeScaleZeroRealWaitsGoOn) {
  World w;
  auto j = std::make_shared<Journal>();
  w.r->startRoutine(ticker(w.r, 1.0, 1.0, j));
  EXPECT_EQ(*j, (Journal{"begin"})) << "a routine runs at once up to its first wait";
  w.e.setTimeScale(0);
  w.run(3);
  EXPECT_EQ(*j, (Journal{"begin"}));
  w.e.setTimeScale(1);
  w.run(1.05);
  EXPECT_EQ(j->back(), "after game wait");
  w.e.setTimeScale(0);
  // The real wait began near the end of the 1.05 s run, so 0.8 s more leaves it at about 0.85 of
  // 1.0 s. The rest takes about nine frames, within the loop's limit of ten.
  w.run(0.8);
  EXPECT_EQ(j->back(), "after game wait");
  int frames = 0;
  while (j->back() != "after real wait" && frames < 10) {
    w.e.step({}, kFrame);
    ++frames;
  }
  EXPECT_EQ(j->back(), "after real wait");
  w.e.step({}, kFrame);
  EXPECT_EQ(j->back(), "end");
  EXPECT_EQ(w.e.runningRoutineCount(), 0u);
}

TEST(Routines, StopWhenHiddenDestroyedOrAsked) {
  World w;
  auto j = std::make_shared<Journal>();
  w.r->startRoutine(ticker(w.r, 1.0, 0, j));
  w.r->gameObject().setActive(false);
  // Showing the object again does not revive a routine that hiding stopped.
  w.r->gameObject().setActive(true);
  w.run(2);
  EXPECT_EQ(*j, (Journal{"begin"}));

  j->clear();
  auto id = w.r->startRoutine(ticker(w.r, 1.0, 0, j));
  w.r->stopRoutine(id);
  w.run(2);
  EXPECT_EQ(*j, (Journal{"begin"}));

  j->clear();
  w.r->startRoutine(ticker(w.r, 1.0, 0, j));
  w.e.destroy(&w.r->gameObject());
  w.run(2);
  EXPECT_EQ(*j, (Journal{"begin"}));
}

engine::Routine hideSelf(Recorder* r, std::shared_ptr<Journal> j) {
  co_await engine::wait(0.1);
  r->gameObject().setActive(false);  // stops this very routine
  j->push_back("after hide");
}

TEST(Routines, ARoutineThatHidesItsOwnObjectEndsSafely) {
  World w;
  auto j = std::make_shared<Journal>();
  w.r->startRoutine(hideSelf(w.r, j));
  w.run(0.5);
  // It finishes its current step (the frame was live) but is never resumed again.
  EXPECT_EQ(w.e.runningRoutineCount(), 0u);
}

}  // namespace
