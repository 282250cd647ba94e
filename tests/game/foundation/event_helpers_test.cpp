// Event lists raised by an object's own life (TriggerEvents, InvokeEventsOnShow) and the hints'
// completeness check.
#include <gtest/gtest.h>

#include "game/foundation/hint.h"
#include "game/foundation/trigger_events.h"
#include "tests/game/foundation/foundation_fixture.h"

namespace {

using foundation_test::World;

// Checks two event components and the hint check by driving a real engine in steps of 1/60 s and
// counting what listeners receive. Counted builds a scene whose recorders tally delayed show
// events and immediate hide events. The other tests build their objects in place and compare
// counts, problem texts and the list of showing hints. Scene builders run during loadSceneNow, so
// the pointers they fill are valid after that call.
struct Counted : World {
  testing_support::Recorder* enable = nullptr;
  testing_support::Recorder* disable = nullptr;
  game::TriggerEvents* events = nullptr;
  engine::GameObject* holder = nullptr;
  Counted() {
    e.registry().add(testing_support::Recorder::reflect());
    scenes.add(0, "S", [this](engine::Engine& en) {
      auto root = en.makeDetachedObject("Root");
      enable = en.createObject("Enable", root.get())->addComponent<testing_support::Recorder>();
      disable = en.createObject("Disable", root.get())->addComponent<testing_support::Recorder>();
      holder = en.createObject("Holder", root.get());
      // Hidden before the component is added, so attaching the root is not a show and the delay
      // starts at the test's own setActive(true).
      holder->setActive(false);
      events = holder->addComponent<game::TriggerEvents>();
      events->EnableTime = 2;
      events->Enable.addListener([this] { enable->Count(); });
      events->Disable.addListener([this] { disable->Count(); });
      en.attachRoot(root);
    });
  }
};

TEST(TriggerEvents, EnableWaitsItsDelayAfterEachShowDisableIsAtOnce) {
  Counted w;
  ASSERT_TRUE(w.e.loadSceneNow("S"));
  w.holder->setActive(true);
  // 119 frames are about 1.98 s, just short of EnableTime = 2; two more make 121, about 2.02 s, so
  // the event falls between the two checks.
  w.frames(119);
  EXPECT_EQ(w.enable->calls, 0);
  w.frames(2);
  EXPECT_EQ(w.enable->calls, 1);
  w.holder->setActive(false);
  EXPECT_EQ(w.disable->calls, 1);
  w.holder->setActive(true);
  w.frames(60);
  w.holder->setActive(false);  // hidden before its delay: that raise is dropped with the routine
  w.frames(120);
  EXPECT_EQ(w.enable->calls, 1);
  w.holder->setActive(true);
  w.frames(121);
  EXPECT_EQ(w.enable->calls, 2);
}

TEST(InvokeEventsOnShow, RaisesOnEveryShowWhileSetAndOnEveryHide) {
  World w;
  game::InvokeEventsOnShow* ev = nullptr;
  int shows = 0, hides = 0;
  w.scenes.add(0, "S", [&](engine::Engine& en) {
    auto root = en.makeDetachedObject("Root");
    ev = root->addComponent<game::InvokeEventsOnShow>();
    // Listeners go on while the root is detached, so the show caused by attachRoot already counts
    // as the first.
    ev->eventsOnShow.addListener([&] { ++shows; });
    ev->eventsOnHide.addListener([&] { ++hides; });
    en.attachRoot(root);
  });
  ASSERT_TRUE(w.e.loadSceneNow("S"));
  EXPECT_EQ(shows, 1);
  ev->gameObject().setActive(false);
  // Cleared while the object is hidden, so the next show finds the flag off and leaves the count
  // at 1.
  ev->invokeOnShow = false;
  ev->gameObject().setActive(true);
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(hides, 1);
  // The manual call raises the show list even though invokeOnShow is still false.
  ev->InvokeEventsManually();
  EXPECT_EQ(shows, 2);
}

TEST(Hint, NamesWhatIsMissing) {
  World w;
  auto* a = w.e.createObject("A");
  auto* b = w.e.createObject("B");
  struct Case {
    const char* action;
    engine::GameObject* subject;
    engine::GameObject* target;
    float seconds;
    std::string problem;
  } cases[] = {
      {"tap", a, nullptr, 0, ""},
      {"drag", a, b, 0, ""},
      {"hold", a, b, 2, ""},
      {"tap", nullptr, nullptr, 0, "no subject"},
      {"drag", a, nullptr, 0, "drag without a target"},
      {"hold", a, b, 0, "hold without seconds"},
      {"swipe", a, b, 0, "unknown action \"swipe\" (tap, drag or hold)"},
  };
  for (const auto& c : cases) {
    // Built without an owning object: problem() works from these fields alone.
    game::Hint h;
    h.action = c.action;
    h.subject = c.subject;
    h.target = c.target;
    h.seconds = c.seconds;
    EXPECT_EQ(h.problem(), c.problem) << c.action;
  }
  auto* shown = w.e.createObject("Hand")->addComponent<game::Hint>();
  auto* hidden = w.e.createObject("Hidden")->addComponent<game::Hint>();
  // Both hints lack a subject, yet the active one is still returned; being hidden is what excludes
  // the other.
  hidden->gameObject().setActive(false);
  const auto hints = game::Hint::showing(w.e);
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0], shown);
  EXPECT_TRUE(w.e.log().contains("Hint on Hand: no subject"));
}

}  // namespace
