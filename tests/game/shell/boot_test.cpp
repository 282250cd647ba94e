// Boot pieces that the end-to-end scripts cannot reach: the consent panel in a later scene,
// the loading bar's frames, intro handlers on a scene that lacks what they touch.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/draw/ui_image.h"
#include "engine/engine_types.h"
#include "game/foundation/stored_keys.h"
#include "game/shell/intro_handlers.h"
#include "game/shell/loading_bar.h"
#include "game/shell/splash_manage.h"
#include "tests/support/recorder.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// An engine with code-built scenes and nothing else. The scenes member takes a reference to the
// engine, so it must stay declared after it.
struct Boot {
  engine::Engine e;
  testing_support::CodeScenes scenes{e};
  Boot() { e.log().setEcho(false); }
  // Steps with empty input and a fixed frame length, so a number of frames is an exact stretch of
  // game time: 60 make one second.
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.step({}, kFrame);
  }
};

TEST(SplashManage, AnsweringInALaterSceneStoresTheAnswerAndStaysThere) {
  Boot b;
  game::SplashManage* splash = nullptr;
  b.scenes.add(0, "Splash", [](engine::Engine&) {});
  b.scenes.add(1, "MainMenu", [&](engine::Engine& en) {
    auto root = en.makeDetachedObject("Privacy");
    auto* terms = en.createObject("TermsPanel", root.get());
    terms->setActive(false);
    auto* button = en.createObject("PrivacyButton", root.get());
    button->setActive(false);
    auto* background = en.createObject("Background", root.get());
    splash = root->addComponent<game::SplashManage>();
    splash->TermsPanel = terms;
    splash->PrivacyButton = button;
    splash->Background = background;
    en.attachRoot(root);
  });
  ASSERT_TRUE(b.e.loadSceneNow("MainMenu"));
  b.frames(1);
  EXPECT_FALSE(b.e.findByPath("Privacy/Background")->activeSelf());
  EXPECT_TRUE(b.e.findByPath("Privacy/PrivacyButton")->activeSelf());
  EXPECT_FALSE(b.e.findByPath("Privacy/TermsPanel")->activeSelf())
      << "a later scene never opens the panel itself";

  b.e.findByPath("Privacy/TermsPanel")->setActive(true);  // the privacy control opens it
  splash->OnClickNo();
  EXPECT_EQ(b.e.settings().getInt(game::keys::userConsent, -1), 0);
  EXPECT_EQ(b.e.settings().getInt(game::keys::TermsShown), 1);
  EXPECT_FALSE(b.e.findByPath("Privacy/TermsPanel")->activeSelf());
  b.frames(60 * 10);
  EXPECT_EQ(b.e.activeScene().name, "MainMenu");
}

TEST(SplashManage, AMissingPanelIsALoggedErrorNotACrash) {
  Boot b;
  b.scenes.add(0, "Splash",
               [](engine::Engine& en) { en.createObject("Splash")->addComponent<game::SplashManage>(); });
  ASSERT_TRUE(b.e.loadSceneNow("Splash"));
  b.frames(2);
  EXPECT_TRUE(b.e.log().contains("MissingReference: SplashManage.TermsPanel (scene Splash)"));
}

TEST(Loading, FillsBy0007AFrameAndStaysFull) {
  Boot b;
  engine::registerEngineTypes(b.e.registry());
  engine::Image* fill = nullptr;
  b.scenes.add(0, "Splash", [&](engine::Engine& en) {
    auto root = en.makeDetachedObject("Bar");
    auto* f = en.createObject("Fill", root.get());
    fill = f->addComponent<engine::Image>();
    fill->setFillAmount(0);
    root->addComponent<game::Loading>()->LoadingImage = f;
    en.attachRoot(root);
  });
  ASSERT_TRUE(b.e.loadSceneNow("Splash"));
  // 142 frames of 0.007 give 0.994. The next would give 1.001, so the fill is held at 1. The
  // tolerance covers the rounding that builds up over 142 float additions.
  b.frames(142);
  EXPECT_NEAR(fill->fillAmount(), 0.994f, 1e-4f);
  b.frames(1);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
  // A bar that wrapped or went on adding would show it within these frames.
  b.frames(100);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
}

TEST(IntroHandlers, AnAmbulanceWithoutWheelsLogsAndGoesOn) {
  Boot b;
  b.scenes.add(3, "AmbulanceIntro", [](engine::Engine& en) {
    auto root = en.makeDetachedObject("Intro");
    // The ambulance has no children, so its wheels cannot be found, and yellowBus2 is left unset.
    // Each handler below meets one of these gaps.
    auto* ambulance3 = en.createObject("ambulance3", root.get());
    auto* intro = root->addComponent<game::loading>();
    intro->ambulance3 = ambulance3;
    en.attachRoot(root);
  });
  ASSERT_TRUE(b.e.loadSceneNow("AmbulanceIntro"));
  // The instance is dereferenced next, so the test stops here if the scene did not set it.
  ASSERT_EQ(game::loading::_instance.get(), b.e.findByPath("Intro")->getComponent<game::loading>());
  // The handlers are called by name, so renaming either method breaks this lookup and not the
  // build.
  b.e.callMethod(*game::loading::_instance, "ambulance3TweenEnd");
  EXPECT_TRUE(b.e.log().contains("loading.ambulance3 has no child 0"));
  b.e.callMethod(*game::loading::_instance, "ambulance2TweenEnd");
  EXPECT_TRUE(b.e.log().contains("MissingReference: loading.yellowBus2 (scene AmbulanceIntro)"));
  b.frames(1);
}

}  // namespace
