// Pictures, texts, the draw list and the screen mapping, with small scenes built in code.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/draw/anchor.h"
#include "engine/draw/camera.h"
#include "engine/draw/canvas.h"
#include "engine/draw/draw_list_builder.h"
#include "engine/draw/scene_error_overlay.h"
#include "engine/draw/sprite_catalogue.h"
#include "engine/draw/sprite_painter.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/ui_image.h"
#include "engine/draw/ui_text.h"
#include "engine/engine_types.h"
#include "engine/input/pointer_targets.h"
#include "tests/support/field_context.h"
#include "tests/support/recorder.h"

namespace {

using engine::Vec2;
// Seconds per step. Frame counts in the tests read as times: 30 frames are half a second.
constexpr double kFrame = 1.0 / 60;

using testing_support::Fields;

// One engine, one scene built by the test's function, loaded and first-run.
struct Stage {
  // Declared before scenes, which takes a reference to it. Members are built in this order and
  // destroyed in reverse, so the engine outlives its scenes.
  engine::Engine e;
  testing_support::CodeScenes scenes{e};
  // The build function has run by the time this returns, so tests may capture pointers by
  // reference and use them right after. The single step at the end counts as the scene's first
  // frame.
  explicit Stage(std::function<void(engine::Engine&)> build) {
    e.log().setEcho(false);
    scenes.add(0, "Fixture", std::move(build));
    EXPECT_TRUE(e.loadSceneNow("Fixture"));
    e.step({}, kFrame);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.step({}, kFrame);
  }
};

// The sprite gets the object's name, which lets tests recognise pictures in a draw list by name.
// The position is relative to the parent, and a null parent makes a root object.
engine::Image* image(engine::Engine& e, const std::string& name, engine::GameObject* parent, Vec2 at,
                     Vec2 size = {100, 100}) {
  auto* o = e.createObject(name, parent);
  o->localPosition = {at.x, at.y, 0};
  auto* i = o->addComponent<engine::Image>();
  i->sprite = name;
  i->size = size;
  return i;
}

// A world picture outside any canvas, so its own sorting order is what places it.
engine::SpriteRenderer* sprite(engine::Engine& e, const std::string& name, int order, Vec2 at = {}) {
  auto* o = e.createObject(name);
  o->localPosition = {at.x, at.y, 0};
  auto* s = o->addComponent<engine::SpriteRenderer>();
  s->sprite = name;
  s->sortingOrder = order;
  s->size = {50, 50};
  return s;
}

engine::GameObject* canvas(engine::Engine& e, const std::string& name, int order) {
  auto* o = e.createObject(name);
  o->addComponent<engine::Canvas>()->sortingOrder = order;
  return o;
}

std::vector<std::string> spritesInOrder(const engine::DrawList& list) {
  std::vector<std::string> out;
  for (const auto& item : list.items)
    out.push_back(item.kind == engine::DrawItem::Kind::Text ? item.text : item.sprite);
  return out;
}

// Allows a hundredth of a pixel or unit for rounding.
void expectNear(Vec2 got, Vec2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 0.01) << what;
  EXPECT_NEAR(got.y, want.y, 0.01) << what;
}

TEST(ImageFill, ClampedBySetterAndBySceneField) {
  engine::Image img;
  // Scene files reach the value through this field and code through the setter, so both ways must
  // clamp alike.
  const engine::FieldInfo* field = engine::Image::reflect().findField("fillAmount");
  ASSERT_NE(field, nullptr);
  Fields ctx;
  struct Case {
    float in, want;
  };
  for (const Case c : {Case{-0.5f, 0}, Case{0.25f, 0.25f}, Case{1.75f, 1}, Case{1, 1}, Case{0, 0}}) {
    // Reset to 0.5, which no row expects, so a call that changes nothing is noticed.
    img.setFillAmount(0.5f);
    img.setFillAmount(c.in);
    EXPECT_FLOAT_EQ(img.fillAmount(), c.want) << "setter " << c.in;
    img.setFillAmount(0.5f);
    field->apply(img, nlohmann::json(c.in), ctx);
    EXPECT_FLOAT_EQ(img.fillAmount(), c.want) << "field " << c.in;
  }
  // NaN compares false with everything and can slip through a clamp made of comparisons, so it has
  // its own expected result, 0.
  img.setFillAmount(std::nanf(""));
  EXPECT_FLOAT_EQ(img.fillAmount(), 0);
  EXPECT_TRUE(field->validate(nlohmann::json("half"), ctx).has_value());
}

TEST(SpriteNames, SceneFieldsMustNameAKnownSprite) {
  Fields ctx;
  for (const char* type : {"Image", "SpriteRenderer"}) {
    engine::TypeRegistry reg;
    engine::registerEngineTypes(reg);
    const engine::FieldInfo* f = reg.find(type)->findField("sprite");
    ASSERT_NE(f, nullptr) << type;
    // validate returns an optional error, so having no value means the name is accepted.
    EXPECT_FALSE(f->validate(nlohmann::json("heart"), ctx).has_value()) << type;
    // An empty name is valid: such an image is drawn as a plain solid.
    EXPECT_FALSE(f->validate(nlohmann::json(""), ctx).has_value()) << type;
    const auto err = f->validate(nlohmann::json("missing"), ctx);
    ASSERT_TRUE(err.has_value()) << type;
    // The message must name the sprite, so that the mistake can be found in the scene.
    EXPECT_NE(err->find("missing"), std::string::npos);
    EXPECT_TRUE(f->validate(nlohmann::json(3), ctx).has_value()) << type;
  }
}

TEST(CrossFade, RunsOnRealTimeWhileTheGameIsPaused) {
  engine::Image* realTime = nullptr;
  engine::Image* gameTime = nullptr;
  Stage s([&](engine::Engine& e) {
    realTime = image(e, "a", nullptr, {});
    gameTime = image(e, "b", nullptr, {});
  });
  s.e.setTimeScale(0);
  realTime->crossFadeAlpha(0, 1.0f);
  // The last argument puts this fade on game time. The call above leaves it out and gets real
  // time.
  gameTime->crossFadeAlpha(0, 1.0f, false);
  // 30 frames are 0.5 s, half of the one second fade. Game time stands still at scale 0, so the
  // other image stays at 1.
  s.frames(30);
  EXPECT_NEAR(realTime->fadeAlpha(), 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(gameTime->fadeAlpha(), 1);
  // 61 frames in all, one more than the fade needs, so rounding in the summed frame times cannot
  // leave it just short of the end.
  s.frames(31);
  EXPECT_FLOAT_EQ(realTime->fadeAlpha(), 0);
  EXPECT_FALSE(realTime->isFading());
  // The drawn alpha is the colour's alpha times the fade; the colour itself is untouched.
  realTime->color = {1, 1, 1, 0.8f};
  realTime->crossFadeAlpha(1, 0.5f);
  // 0.25 s of a 0.5 s fade from 0 to 1 gives 0.5, so the drawn alpha is 0.8 * 0.5 = 0.4.
  s.frames(15);
  const auto list = engine::buildDrawList(s.e, 720, 1280);
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_NEAR(list.items[0].color.a, 0.8f * 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(realTime->color.a, 0.8f);
  // Game time fades follow the time scale once it runs again.
  s.e.setTimeScale(2);
  // At scale 2 these frames give a little over one second of game time. The fade asked for during
  // the pause was kept and now runs out.
  s.frames(31);
  EXPECT_FLOAT_EQ(gameTime->fadeAlpha(), 0);
}

// Starts a fade on another image from its own update, once, on a chosen frame.
class FadeStarter : public engine::Behaviour {
 public:
  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect() {
    static const engine::TypeInfo info = engine::TypeBuilder<FadeStarter>("FadeStarter").build();
    return info;
  }
  engine::Image* target = nullptr;
  int inFrames = 0;
  void update() override {
    // Compares first and counts down after: with 20, twenty updates pass and the fade starts on
    // the 21st. The count then goes below 0, so it does not start again.
    if (inFrames-- == 0) target->crossFadeAlpha(0, 0.5f);
  }
};

// An image that is not fading takes no update step; each way a fade starts must still run it to
// its end, and a copy goes on with the fade it was copied in.
TEST(CrossFade, EveryWayAFadeStartsRunsItToItsEnd) {
  engine::Image* early = nullptr;  // faded by a behaviour that steps before it
  engine::Image* late = nullptr;   // faded by a behaviour that steps after it
  engine::Image* copied = nullptr;
  engine::Image* stopped = nullptr;
  engine::Image* hidden = nullptr;
  Stage s([&](engine::Engine& e) {
    // Made before the images, while the other starter is made after them. Creation order gives the
    // step order, so one fade starts just before its image's turn in the frame and the other just
    // after.
    auto* first = e.createObject("FirstStarter")->addComponent<FadeStarter>();
    early = image(e, "early", nullptr, {});
    late = image(e, "late", nullptr, {});
    copied = image(e, "copied", nullptr, {});
    stopped = image(e, "stopped", nullptr, {});
    hidden = image(e, "hidden", nullptr, {});
    auto* second = e.createObject("LastStarter")->addComponent<FadeStarter>();
    first->target = early;
    first->inFrames = 20;
    second->target = late;
    second->inFrames = 20;
  });
  s.frames(10);  // all at rest
  copied->crossFadeAlpha(0, 0.5f);
  stopped->crossFadeAlpha(0, 0.5f);
  hidden->crossFadeAlpha(0, 0.5f);
  s.frames(15);
  // Copied about halfway through the fade, so the copy must take over both the current alpha and
  // the time that is left.
  auto* copy = s.e.instantiate(copied->gameObject(), nullptr)->getComponent<engine::Image>();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->isFading());
  // Setting the alpha directly ends the running fade. If it went on, the value would reach 0
  // during the 40 frames below.
  stopped->setFadeAlpha(0.3f);
  hidden->gameObject().setActive(false);
  const float hiddenAt = hidden->fadeAlpha();
  EXPECT_NEAR(hiddenAt, 0.5f, 0.02f);
  s.frames(40);  // both starters fired at frame 21; every fade has had 0.5 s and more
  for (engine::Image* i : {early, late, copied, copy}) {
    SCOPED_TRACE(i->gameObject().name);
    EXPECT_FLOAT_EQ(i->fadeAlpha(), 0);
    EXPECT_FALSE(i->isFading());
  }
  EXPECT_FLOAT_EQ(stopped->fadeAlpha(), 0.3f);
  EXPECT_FLOAT_EQ(hidden->fadeAlpha(), hiddenAt);  // a hidden image's fade waits
  hidden->gameObject().setActive(true);
  // About 0.25 s of the fade was left when the image was hidden, and 16 frames are just over that.
  s.frames(16);
  EXPECT_FLOAT_EQ(hidden->fadeAlpha(), 0);
  // Faded back in after resting.
  early->crossFadeAlpha(1, 0.25f);
  s.frames(8);
  // 8 frames of a 0.25 s fade are 8 / 15, about 0.53.
  EXPECT_NEAR(early->fadeAlpha(), 0.5f, 0.05f);
  s.frames(8);
  EXPECT_FLOAT_EQ(early->fadeAlpha(), 1);
}

TEST(DrawOrder, CanvasOrderThenSortingOrderThenTreeOrder) {
  Stage s([&](engine::Engine& e) {
    auto* a = canvas(e, "CanvasA", 2);
    image(e, "a1", a, {});
    auto* a2 = image(e, "a2", a, {});
    image(e, "a2child", &a2->gameObject(), {});
    auto* b = canvas(e, "CanvasB", 1);
    image(e, "b1", b, {});
    sprite(e, "s5", 5);
    sprite(e, "s2", 2);  // same key as canvas A: after it in tree order
    sprite(e, "s0", 0);
    sprite(e, "sNeg", -1);
    auto* loose = e.createObject("Label");
    loose->addComponent<engine::Text>()->text = "label";  // no canvas: key 0
  });
  const auto list = engine::buildDrawList(s.e, 720, 1280);
  // By key: -1 has sNeg, 0 has s0 and label, 1 has b1, 2 has canvas A's pictures and s2, 5 has s5.
  // Equal keys keep tree order, with a child right after its parent, so a2child follows a2.
  EXPECT_EQ(spritesInOrder(list),
            (std::vector<std::string>{"sNeg", "s0", "label", "b1", "a1", "a2", "a2child", "s2", "s5"}));

  // Changing sorting orders at run time reorders the next list.
  s.e.findByPath("CanvasB")->getComponent<engine::Canvas>()->sortingOrder = 10;
  s.e.findByPath("s5")->getComponent<engine::SpriteRenderer>()->sortingOrder = -5;
  // Canvas B now has key 10 and goes last, and s5 has key -5 and goes first. The rest keep their
  // places.
  EXPECT_EQ(spritesInOrder(engine::buildDrawList(s.e, 720, 1280)),
            (std::vector<std::string>{"s5", "sNeg", "s0", "label", "a1", "a2", "a2child", "s2", "b1"}));
}

TEST(DrawOrder, HiddenAndDisabledAreNotDrawn) {
  Stage s([&](engine::Engine& e) {
    auto* c = canvas(e, "Canvas", 0);
    image(e, "shown", c, {});
    auto* hiddenParent = image(e, "hiddenParent", c, {});
    image(e, "underHidden", &hiddenParent->gameObject(), {});
    image(e, "disabled", c, {})->setEnabled(false);
    auto* off = canvas(e, "OffCanvas", 0);
    image(e, "inOffCanvas", off, {});
    sprite(e, "world", 0);
  });
  s.e.findByPath("Canvas/hiddenParent")->setActive(false);
  s.e.findByPath("OffCanvas")->getComponent<engine::Canvas>()->setEnabled(false);
  EXPECT_EQ(spritesInOrder(engine::buildDrawList(s.e, 720, 1280)),
            (std::vector<std::string>{"shown", "world"}));
  s.e.findByPath("Canvas/hiddenParent")->setActive(true);
  EXPECT_EQ(spritesInOrder(engine::buildDrawList(s.e, 720, 1280)),
            (std::vector<std::string>{"shown", "hiddenParent", "underHidden", "world"}));
}

TEST(ScreenMapping, FitsTheFrameWithoutBarsAndAnchorsUiToTheVisibleEdges) {
  Stage s([&](engine::Engine& e) {
    auto* c = canvas(e, "Canvas", 0);
    image(e, "full", c, {}, {720, 1280})->gameObject().addComponent<engine::Anchor>()->edge =
        engine::AnchorEdge::Fill;
    image(e, "topRight", c, {310, 590}, {100, 100})->gameObject().addComponent<engine::Anchor>()->edge =
        engine::AnchorEdge::Top;
    auto* bar = e.createObject("bar", c);
    bar->addComponent<engine::Anchor>()->edge = engine::AnchorEdge::Bottom;
    image(e, "bottom", bar, {0, -590}, {100, 100});
    image(e, "middle", c, {0, 0}, {100, 100});
  });
  struct Case {
    int w, h;
    engine::Rect frame;  // the 720 x 1280 frame, pixels
  };
  for (const Case c : {Case{720, 1280, {0, 0, 720, 1280}}, Case{1920, 1080, {656.25f, 0, 607.5f, 1080}},
                       Case{1080, 2400, {0, 240, 1080, 1920}}, Case{390, 844, {0, 75.3333f, 390, 693.3333f}},
                       Case{360, 800, {0, 80, 360, 640}}}) {
    s.e.setScreenSize(c.w, c.h);
    const auto list = engine::buildDrawList(s.e, c.w, c.h);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_EQ(list.screenWidth, c.w);
    EXPECT_EQ(list.screenHeight, c.h);
    // The game draws the whole screen: no bars.
    EXPECT_TRUE(list.viewport.x == 0 && list.viewport.y == 0 && list.viewport.w == c.w &&
                list.viewport.h == c.h);
    const auto m = engine::currentScreenMapping(s.e);
    EXPECT_NEAR(m.frame.y, c.frame.y, 0.01);
    EXPECT_NEAR(m.frame.h, c.frame.h, 0.01);
    // A wider screen's first item is the side art beside the frame.
    const bool wider = c.frame.w < c.w;
    const size_t at = wider ? 1 : 0;
    ASSERT_EQ(list.items.size(), 4u + at);
    if (wider) {
      EXPECT_TRUE(list.items[0].sides);
      EXPECT_EQ(list.items[0].sprite, "sides_Fixture");
    }
    const float k = c.frame.h / 1280;
    // The background grows to the screen's height; on wider screens it covers the sides.
    const float grown = std::fmax(1.f, c.h / c.frame.h);
    expectNear(list.items[at].center, {c.w / 2.f, c.h / 2.f}, "full");
    expectNear(list.items[at].size, {c.frame.w * grown, c.frame.h * grown}, "full size");
    EXPECT_TRUE(list.items[at].cover.w == c.w && list.items[at].cover.h == c.h);
    // Top and bottom anchored pictures keep their distance to the screen's edges, not the frame's.
    expectNear(list.items[at + 1].center, {c.frame.x + c.frame.w - 50 * k, 50 * k}, "top right");
    expectNear(list.items[at + 2].center, {c.w / 2.f, c.h - 50 * k}, "bottom");
    expectNear(list.items[at + 3].center, {c.w / 2.f, c.h / 2.f}, "middle");
    // Pointing at them and hitting them agree with what is drawn.
    auto* top = s.e.findByPath("Canvas/topRight");
    expectNear(engine::screenPointOf(s.e, *top), list.items[at + 1].center, "aim at top");
    EXPECT_EQ(engine::hitTest(s.e, list.items[at + 1].center).object, top);
    EXPECT_EQ(engine::hitTest(s.e, list.items[at + 2].center).object, s.e.findByPath("Canvas/bar/bottom"));
    // The grown background is hit where it is drawn, past the frame too.
    if (grown > 1) {
      EXPECT_EQ(engine::hitTest(s.e, {2, 2}).object, s.e.findByPath("Canvas/full"));
    }
  }
}

// A room whose doctor waits beside the frame (where a phone's screen ends) and a control there,
// a prop across the frame's right edge, and the room's own side art and the scene's.
engine::SpriteCatalogue wideRooms(bool sceneArt) {
  engine::SpriteCatalogue cat;
  std::vector<std::string> errors;
  std::string json = R"({"sprites": {
    "room": {"size": [720, 1280], "shapes": [{"rect": [0, 0, 1, 0.7], "c": "#ddeeff"},
                                             {"rect": [0, 0.7, 1, 0.3], "c": "#886644"}]},
    "room_sides": {"size": [720, 1280], "shapes": [{"rect": [0, 0, 1, 1], "c": "#ddeeff"}]},
    "hall": {"size": [720, 1280], "shapes": [{"rect": [0, 0, 1, 1], "c": "#aabbcc"},
                                             {"ellipse": [0.5, 0.5, 0.2], "c": "#fff"}]},
    "flat": {"size": [16, 16], "shapes": [{"rect": [0, 0, 1, 1], "c": "#336699"}]},
    "veil": {"size": [16, 16], "shapes": [{"rect": [0, 0, 1, 1], "c": "#00000080"}]})";
  if (sceneArt)
    json += R"(, "sides_Fixture": {"size": [720, 1280], "shapes": [{"rect": [0, 0, 1, 1], "c": "#abcdef"}]})";
  json += "}}";
  EXPECT_TRUE(cat.fromJson(json, errors, "rooms.json"));
  return cat;
}

void wideRoom(engine::Engine& e, const engine::SpriteCatalogue& cat, const std::string& backdrop) {
  e.setSprites(&cat);
  auto* c = canvas(e, "Canvas", 0);
  image(e, backdrop, c, {}, {720, 1280})->gameObject().addComponent<engine::Anchor>()->edge =
      engine::AnchorEdge::Fill;
  image(e, "doctor", c, {560, -200}, {210, 420})->gameObject().name = "Doctor";
  image(e, "button", c, {-500, 0}, {120, 120})->gameObject().name = "Control";
  image(e, "prop", c, {380, 0}, {100, 100})->gameObject().name = "Prop";
  image(e, "middle", c, {0, 0}, {100, 100})->gameObject().name = "Middle";
}

TEST(WideScreen, ShowsOnlyTheFrameColumnsAndBesideThemTheSideArt) {
  const engine::SpriteCatalogue cat = wideRooms(true);
  Stage s([&](engine::Engine& e) { wideRoom(e, cat, "room"); });
  auto* doctor = s.e.findByPath("Canvas/Doctor");
  auto* control = s.e.findByPath("Canvas/Control");
  struct Case {
    int w, h;
    bool wider;
  };
  for (const Case c : {Case{1280, 720, true}, Case{1920, 1080, true}, Case{390, 844, false},
                       Case{360, 800, false}, Case{720, 1280, false}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    s.e.setScreenSize(c.w, c.h);
    engine::DrawListBuilder builder;
    engine::DrawList list;
    builder.build(s.e, c.w, c.h, list);
    const engine::Rect shown = engine::currentScreenMapping(s.e).shownArea();
    ASSERT_EQ(list.items.size(), c.wider ? 6u : 5u);
    EXPECT_EQ(list.items[0].sides, c.wider);
    for (size_t i = c.wider ? 1 : 0; i < list.items.size(); ++i) {
      const engine::Rect& clip = list.items[i].clip;
      if (c.wider) {
        EXPECT_TRUE(clip.x == shown.x && clip.w == shown.w && clip.h == c.h) << i;
      } else {
        EXPECT_TRUE(clip.w == 0 && clip.h == 0) << i;  // a phone draws as it always did
      }
    }
    // What portrait keeps off its screen stays out of view; a prop across the edge shows in part.
    EXPECT_FALSE(builder.drawsInView(*doctor, list));
    EXPECT_FALSE(builder.drawsInView(*control, list));
    EXPECT_TRUE(builder.drawsInView(*s.e.findByPath("Canvas/Prop"), list));
    EXPECT_TRUE(builder.drawsInView(*s.e.findByPath("Canvas"), list));
    EXPECT_EQ(engine::shownSideArt(list, cat), c.wider ? "room_sides" : "none");
    // A tap where the control would be beside the frame reaches nothing; in the frame, the room.
    EXPECT_EQ(engine::hitTest(s.e, engine::screenPointOf(s.e, *control)).object, nullptr);
    EXPECT_EQ(engine::hitTest(s.e, {c.w / 2.f, c.h / 2.f}).object, s.e.findByPath("Canvas/Middle"));
  }
}

TEST(WideScreen, AFlatBackgroundGivesWayToTheScenesSideArtAVeilStillDimsTheSides) {
  struct Case {
    const char* what;
    const char* backdrop;
    bool sceneArt;
    const char* shown;
  };
  const Case cases[] = {
      {"a flat backdrop, the scene has side art", "flat", true, "sides_Fixture"},
      {"a flat backdrop, no side art anywhere: its colour stretches", "flat", false, "plain"},
      {"a picture without side art of its own: its ground colour", "hall", false, "ground of hall"},
      {"a picture with side art of its own, over the scene's", "room", true, "room_sides"},
      {"only a veil: the scene's side art, dimmed", "veil", true, "sides_Fixture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::SpriteCatalogue cat = wideRooms(c.sceneArt);
    Stage s([&](engine::Engine& e) { wideRoom(e, cat, c.backdrop); });
    s.e.setScreenSize(1280, 720);
    const auto list = engine::buildDrawList(s.e, 1280, 720);
    EXPECT_EQ(engine::shownSideArt(list, cat), c.shown);
    // Only a plain colour is ever stretched over the whole window.
    const engine::DrawItem& backdrop = list.items[1];
    const bool stretched = backdrop.cover.w == 1280;
    EXPECT_EQ(stretched, std::string(c.backdrop) != "flat" || !c.sceneArt);
  }
}

TEST(ScreenMapping, SafeInsetsKeepTopAndBottomUiClearOfTheNotchAndTheHomeIndicator) {
  Stage s([&](engine::Engine& e) {
    auto* c = canvas(e, "Canvas", 0);
    image(e, "top", c, {0, 590}, {100, 100})->gameObject().addComponent<engine::Anchor>()->edge =
        engine::AnchorEdge::Top;
    image(e, "bottom", c, {0, -590}, {100, 100})->gameObject().addComponent<engine::Anchor>()->edge =
        engine::AnchorEdge::Bottom;
    image(e, "middle", c, {0, 0}, {100, 100});
  });
  struct Case {
    int w, h;
    engine::SafeInsets insets;  // pixels
  };
  // A tall phone at 3 device pixels per CSS pixel (47 and 34 CSS px), and the reference screen,
  // where the frame leaves no room above or below and the controls move into it.
  for (const Case c : {Case{1170, 2532, {141, 102}}, Case{720, 1280, {60, 40}}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    s.e.setScreenSize(c.w, c.h);
    s.e.setSafeInsets(c.insets);  // the input system's, from a frame's input (browser test)
    const auto list = engine::buildDrawList(s.e, c.w, c.h);
    ASSERT_EQ(list.items.size(), 3u);
    const float k = std::fmin(c.w / 720.f, c.h / 1280.f);
    expectNear(list.items[0].center, {c.w / 2.f, c.insets.top + 50 * k}, "top");
    expectNear(list.items[1].center, {c.w / 2.f, c.h - c.insets.bottom - 50 * k}, "bottom");
    expectNear(list.items[2].center, {c.w / 2.f, c.h / 2.f}, "middle");
    // Aimed at and hit where they are drawn.
    auto* top = s.e.findByPath("Canvas/top");
    expectNear(engine::screenPointOf(s.e, *top), list.items[0].center, "aim at top");
    EXPECT_EQ(engine::hitTest(s.e, list.items[0].center).object, top);
    EXPECT_EQ(engine::hitTest(s.e, list.items[1].center).object, s.e.findByPath("Canvas/bottom"));
    EXPECT_EQ(engine::hitTest(s.e, {c.w / 2.f, 20}).object, nullptr) << "nothing is left under the notch";
  }
}

TEST(ScreenMapping, AnchorEdgesReadByName) {
  using Codec = engine::FieldCodec<engine::AnchorEdge>;
  Fields ctx;
  for (const char* ok : {"top", "bottom", "center", "fill"}) EXPECT_FALSE(Codec::validate(ok, ctx)) << ok;
  for (const nlohmann::json& bad : {nlohmann::json("Top"), nlohmann::json(1), nlohmann::json("left")}) {
    EXPECT_TRUE(Codec::validate(bad, ctx)) << bad.dump();
  }
  engine::AnchorEdge edge{};
  Codec::apply(edge, "bottom", ctx);
  EXPECT_EQ(edge, engine::AnchorEdge::Bottom);
  EXPECT_EQ(Codec::toText(edge), "bottom");
}

TEST(ScreenMapping, CameraMovesAndZoomsTheWorldButNotScreenOverlays) {
  Stage s([&](engine::Engine& e) {
    auto* cam = e.createObject("Camera");
    cam->localPosition = {100, 50, -10};
    auto* c = cam->addComponent<engine::Camera>();
    // The size is half the visible height in world units: 640 units fill 1280 pixels, so one unit
    // is two pixels.
    c->orthographicSize = 320;  // twice as close
    c->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
    sprite(e, "world", 0, {100, 50});
    sprite(e, "offset", 0, {150, 50});
    auto* hud = canvas(e, "Hud", 0);
    hud->getComponent<engine::Canvas>()->space = engine::CanvasSpace::ScreenOverlay;
    image(e, "hud", hud, {0, 0}, {100, 100});
  });
  const auto list = engine::buildDrawList(s.e, 720, 1280);
  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_EQ(list.clearColor, (engine::Color{0.2f, 0.3f, 0.4f, 1}));
  expectNear(list.items[0].center, {360, 640}, "camera target at the centre");
  expectNear(list.items[0].size, {100, 100}, "zoomed twice");
  // 360 + 50 * 2 = 460.
  expectNear(list.items[1].center, {460, 640}, "50 units right, zoomed");
  expectNear(list.items[2].center, {360, 640}, "overlay ignores the camera");
  expectNear(list.items[2].size, {100, 100}, "overlay not zoomed");

  // Screen and world conversions agree with what is drawn.
  const engine::Camera* cam = engine::Camera::main(s.e);
  ASSERT_NE(cam, nullptr);
  expectNear(cam->worldToScreen({150, 50}), {460, 640}, "worldToScreen");
  expectNear(cam->screenToWorld({460, 640}), {150, 50}, "screenToWorld");
  // World y grows upwards while screen y grows downwards, so pixel row 0 is the highest visible
  // point, 370.
  expectNear(engine::currentScreenMapping(s.e).toWorld({360, 0}), {100, 50 + 320}, "top edge");
  // Pointing at objects uses the mapping each is drawn with; so does hit testing.
  expectNear(engine::screenPointOf(s.e, *s.e.findByPath("offset")), {460, 640}, "world object");
  auto* hudImage = s.e.findByPath("Hud/hud");
  hudImage->localPosition = {-200, 0, 0};
  // The overlay is drawn one unit to a pixel here and ignores the camera's position: 360 - 200 =
  // 160.
  expectNear(engine::screenPointOf(s.e, *hudImage), {160, 640}, "overlay object");
  EXPECT_EQ(engine::hitTest(s.e, {160, 640}).object, hudImage);
}

TEST(DrawItems, FollowTheWorldTransformSizeAndPicture) {
  // Declared before the stage so that it is destroyed after the engine, which is handed its
  // address.
  engine::SpriteCatalogue catalogue;
  engine::Sprite heart;
  heart.name = "heart";
  heart.size = {64, 32};
  catalogue.add(heart);
  engine::Image* icon = nullptr;
  engine::SpriteRenderer* native = nullptr;
  Stage s([&](engine::Engine& e) {
    e.setSprites(&catalogue);
    auto* c = canvas(e, "Canvas", 0);
    auto* parentImage = image(e, "parent", c, {100, 0}, {10, 10});
    parentImage->gameObject().localRotation = 90;
    parentImage->gameObject().localScale = {2, 2, 1};
    icon = image(e, "heart", &parentImage->gameObject(), {20, 0}, {30, 10});
    icon->fillMethod = engine::FillMethod::Radial;
    icon->setFillAmount(0.25f);
    icon->color = {1, 0, 0, 1};
    auto* plain = image(e, "plain", c, {}, {5, 5});
    plain->sprite = "";
    native = sprite(e, "heart", 0, {0, -100});
    // A zero size asks for the sprite's own size from the catalogue.
    native->size = {};
    native->flipX = true;
    auto* label = e.createObject("Label", &parentImage->gameObject());
    auto* t = label->addComponent<engine::Text>();
    t->text = "Hi";
    t->fontSize = 10;
    t->alignment = engine::TextAlign::Left;
  });
  const auto list = engine::buildDrawList(s.e, 720, 1280);
  // Depth first: the parent, its heart and its label, then plain, then the world picture. The
  // label comes before plain although it was created later.
  ASSERT_EQ(list.items.size(), 5u);
  const engine::DrawItem& child = list.items[1];
  // (20, 0) scaled by 2 and turned 90 degrees lands 40 units above the parent.
  expectNear(child.center, {360 + 100, 640 - 40}, "child centre");
  // The parent's scale of 2 doubles the 30 x 10 size. The font size of 10 below doubles in the
  // same way.
  expectNear(child.size, {60, 20}, "child size");
  EXPECT_FLOAT_EQ(child.rotation, 90);
  EXPECT_EQ(child.kind, engine::DrawItem::Kind::Sprite);
  EXPECT_FLOAT_EQ(child.fill, 0.25f);
  EXPECT_EQ(child.fillMethod, engine::FillMethod::Radial);
  EXPECT_EQ(child.color, (engine::Color{1, 0, 0, 1}));
  const engine::DrawItem& text = list.items[2];
  EXPECT_EQ(text.kind, engine::DrawItem::Kind::Text);
  EXPECT_FLOAT_EQ(text.fontSize, 20);
  EXPECT_EQ(text.align, engine::TextAlign::Left);
  EXPECT_EQ(list.items[3].kind, engine::DrawItem::Kind::Solid);  // an image without a sprite
  // A sprite renderer without a size takes the sprite's native size; flipX mirrors it.
  expectNear(list.items[4].size, {-64, 32}, "native, flipped");
  // Mirroring appears only as a negative width in the draw item, while drawSize itself stays
  // positive.
  expectNear(native->drawSize(), {64, 32}, "drawSize");

  icon->size = {1, 1};
  icon->setNativeSize();
  expectNear(icon->size, {64, 32}, "setNativeSize");
  icon->sprite = "unknown";
  icon->setNativeSize();
  expectNear(icon->size, {64, 32}, "unknown sprite keeps the size");
}

TEST(SceneErrorOverlay, ShowsTheProblemsOnScreen) {
  engine::Engine e;
  e.log().setEcho(false);
  testing_support::CodeScenes scenes(e);
  scenes.add(0, "Good", [](engine::Engine& en) { sprite(en, "floor", 0); });
  // Installed before the failing loads, so that it is there to react to them.
  engine::installSceneErrorOverlay(e);
  ASSERT_TRUE(e.loadSceneNow("Good"));
  e.buildList().add(1, "Broken");  // not among the code scenes: the loader reports it
  EXPECT_FALSE(e.loadSceneNow("Broken"));
  e.step({}, kFrame);
  const auto list = engine::buildDrawList(e, 720, 1280);
  // The floor, the overlay's solid and at least one text.
  ASSERT_GE(list.items.size(), 3u);
  EXPECT_EQ(list.items[0].sprite, "floor");  // the old scene stays, under the overlay
  EXPECT_EQ(list.items[1].kind, engine::DrawItem::Kind::Solid);
  std::string shown;
  // The line break keeps a match from running across two items.
  for (const auto& item : list.items) shown += item.text + "\n";
  EXPECT_NE(shown.find("Broken"), std::string::npos);
  EXPECT_NE(shown.find("no such test scene"), std::string::npos);
  // A second failure replaces the overlay rather than stacking another.
  EXPECT_FALSE(e.loadSceneNow("Broken"));
  e.step({}, kFrame);
  int overlays = 0;
  // Overlays are counted by name among the root objects. Had the second failure added one without
  // removing the first, this would be 2.
  for (auto* r : e.roots()) overlays += r->name == "SceneErrorOverlay";
  EXPECT_EQ(overlays, 1);
}

}  // namespace
