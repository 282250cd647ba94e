// Pointer input the way a player meets it: touches go in as frame input, through hit tests,
// to presses, clicks, pointer exits, drags and buttons.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "engine/draw/canvas.h"
#include "engine/draw/screen.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/ui_image.h"
#include "engine/draw/ui_text.h"
#include "engine/input/input_system.h"
#include "engine/input/pointer_targets.h"
#include "engine/input/ui_button.h"
#include "tests/support/recorder.h"

namespace {

using engine::PointerEvent;
using engine::Vec2;
using testing_support::Journal;
constexpr double kFrame = 1.0 / 60;

// Writes every pointer callback it gets into a shared journal.
class PointerLog : public engine::Behaviour {
 public:
  std::shared_ptr<Journal> journal;
  std::string label;
  int clicks = 0;
  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect() {
    static const engine::TypeInfo info =
        engine::TypeBuilder<PointerLog>("PointerLog").method("Click", &PointerLog::Click).build();
    return info;
  }
  void Click() { ++clicks; }
  void onPointerDown(Vec2) override { note("down"); }
  void onPointerUp(Vec2) override { note("up"); }
  void onPointerClick(Vec2) override { note("click"); }
  void onPointerExit(Vec2) override { note("exit"); }
  void onBeginDrag(Vec2) override { note("begin"); }
  void onDrag(Vec2 p) override { note("drag " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y))); }
  void onEndDrag(Vec2) override { note("end"); }
  void note(const std::string& what) { journal->push_back(label + "." + what); }
};

// World point -> screen pixels on the default 720 x 1280 screen.
Vec2 screen(Vec2 world) {
  return {world.x + 360, 640 - world.y};
}

struct Stage {
  engine::Engine e;
  engine::InputSystem input{e};
  testing_support::CodeScenes scenes{e};
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();

  explicit Stage(std::function<void(Stage&, engine::Engine&)> build) {
    e.log().setEcho(false);
    scenes.add(0, "Fixture", [this, build](engine::Engine& en) { build(*this, en); });
    EXPECT_TRUE(e.loadSceneNow("Fixture"));
    e.step({}, kFrame);
  }
  PointerLog* log(engine::GameObject* o, const std::string& label) {
    auto* l = o->addComponent<PointerLog>();
    l->journal = journal;
    l->label = label;
    return l;
  }
  void frame(std::vector<PointerEvent> events) {
    engine::FrameInput in;
    in.pointer = std::move(events);
    e.step(in, kFrame);
  }
  void down(Vec2 world) { frame({{PointerEvent::Type::Down, screen(world)}}); }
  void move(Vec2 world) { frame({{PointerEvent::Type::Move, screen(world)}}); }
  void up(Vec2 world) { frame({{PointerEvent::Type::Up, screen(world)}}); }
  void tap(Vec2 world) {
    down(world);
    up(world);
  }
  Journal take() { return std::exchange(*journal, {}); }
};

engine::GameObject* imageObject(engine::Engine& e, const std::string& name, engine::GameObject* parent,
                                Vec2 at, Vec2 size = {100, 100}) {
  auto* o = e.createObject(name, parent);
  o->localPosition = {at.x, at.y, 0};
  o->addComponent<engine::Image>()->size = size;
  return o;
}

engine::GameObject* spriteObject(engine::Engine& e, const std::string& name, int order, Vec2 at,
                                 bool collider) {
  auto* o = e.createObject(name);
  o->localPosition = {at.x, at.y, 0};
  auto* s = o->addComponent<engine::SpriteRenderer>();
  s->sortingOrder = order;
  s->size = {100, 100};
  if (collider) o->addComponent<engine::Collider2D>()->size = {100, 100};
  return o;
}

std::string hitName(const engine::Engine& e, Vec2 world) {
  const engine::Hit h = engine::hitTest(e, screen(world));
  return h ? h.object->name : "none";
}

TEST(HitTest, TopmostTargetWins) {
  Stage s([](Stage&, engine::Engine& e) {
    auto* low = e.createObject("Low");
    low->addComponent<engine::Canvas>()->sortingOrder = 0;
    imageObject(e, "back", low, {0, 0}, {400, 400});
    imageObject(e, "front", low, {100, 0});  // later in tree order: above "back"
    imageObject(e, "glass", low, {-100, 0})->getComponent<engine::Image>()->raycastTarget = false;
    auto* label = e.createObject("label", low);
    label->localPosition = {0, 100, 0};
    label->addComponent<engine::Text>()->size = {300, 100};  // texts never block
    auto* high = e.createObject("High");
    high->addComponent<engine::Canvas>()->sortingOrder = 3;
    imageObject(e, "popup", high, {0, -150});
    spriteObject(e, "tool", 5, {100, -150}, true);     // above the popup canvas by sorting order
    spriteObject(e, "decal", 9, {0, -150}, false);     // no collider: not a target
    spriteObject(e, "under", -1, {-100, -150}, true);  // below the low canvas
    auto* zone = e.createObject("zone");
    zone->localPosition = {300, 500, 0};
    zone->addComponent<engine::Collider2D>()->size = {50, 50};  // a collider alone is a target
  });
  struct Case {
    Vec2 at;
    const char* want;
  };
  for (const Case c :
       {Case{{0, 0}, "back"}, Case{{100, 0}, "front"}, Case{{-100, 0}, "back"}, Case{{0, 100}, "back"},
        Case{{0, -150}, "popup"}, Case{{100, -150}, "tool"}, Case{{-100, -150}, "back"},
        Case{{-100, -190}, "back"}, Case{{300, 500}, "zone"}, Case{{300, 300}, "none"}}) {
    EXPECT_EQ(hitName(s.e, c.at), c.want) << c.at.x << "," << c.at.y;
  }
  // Hidden and disabled things do not catch the pointer.
  s.e.findByPath("High")->setActive(false);
  EXPECT_EQ(hitName(s.e, {0, -150}), "back");
  s.e.findByPath("Low/front")->getComponent<engine::Image>()->setEnabled(false);
  EXPECT_EQ(hitName(s.e, {100, 0}), "back");
  // Outside the letterboxed game area nothing is hit.
  EXPECT_FALSE(engine::hitTest(s.e, {10, 640}, 1920, 1080));
  EXPECT_EQ(engine::hitTest(s.e, {960, 540}, 1920, 1080).object->name, "back");
}

TEST(Buttons, ClickRaisesOnlyWhenInteractable) {
  PointerLog* target = nullptr;
  engine::Button* button = nullptr;
  Stage s([&](Stage& st, engine::Engine& e) {
    auto* o = imageObject(e, "Play", nullptr, {0, 0});
    button = o->addComponent<engine::Button>();
    target = st.log(e.createObject("Target"), "target");
    engine::BoundCall call;
    call.target = e.findByPath("Target");
    call.type = "PointerLog";
    call.method = "Click";
    button->onClick.calls.push_back(call);
  });
  s.tap({10, 10});
  EXPECT_EQ(target->clicks, 1);
  s.tap({200, 200});  // beside it
  EXPECT_EQ(target->clicks, 1);

  button->interactable = false;
  s.tap({10, 10});
  EXPECT_EQ(target->clicks, 1);
  button->interactable = true;
  button->setEnabled(false);
  s.tap({10, 10});
  EXPECT_EQ(target->clicks, 1);
  button->setEnabled(true);

  // Pressed, the button's image is tinted; released, it is not.
  s.down({0, 0});
  EXPECT_EQ(button->getComponent<engine::Image>()->tint, button->pressedColor);
  s.up({0, 0});
  EXPECT_EQ(button->getComponent<engine::Image>()->tint, button->normalColor);
  EXPECT_EQ(target->clicks, 2);
}

TEST(Buttons, AnIconInsideAButtonPressesTheButton) {
  PointerLog* outer = nullptr;
  Stage s([&](Stage& st, engine::Engine& e) {
    auto* b = imageObject(e, "Button", nullptr, {0, 0}, {200, 100});
    outer = st.log(b, "button");
    imageObject(e, "Icon", b, {50, 0}, {40, 40});
  });
  s.tap({50, 0});
  EXPECT_EQ(s.take(), (Journal{"button.down", "button.up", "button.click", "button.exit"}));
}

TEST(Pointer, ClickOnlyWhenReleasedOverTheSameObject) {
  Stage s([](Stage& st, engine::Engine& e) {
    st.log(imageObject(e, "A", nullptr, {-100, 0}), "a");
    st.log(imageObject(e, "B", nullptr, {100, 0}), "b");
  });
  // Pressed on A, released on B: A gets up and exit, nobody a click.
  s.down({-100, 0});
  s.move({100, 0});
  s.up({100, 0});
  EXPECT_EQ(s.take(), (Journal{"a.down", "a.exit", "a.up"}));
  // Leaving and coming back before the release still clicks.
  s.down({-100, 0});
  s.move({0, 300});
  s.move({-90, 10});
  s.up({-90, 10});
  EXPECT_EQ(s.take(), (Journal{"a.down", "a.exit", "a.up", "a.click"}));
  // Released over A after something covered it there: no click.
  s.down({-100, 0});
  s.frame({});
  s.e.findByPath("B")->localPosition = {-100, 0, 0};
  s.up({-100, 0});
  EXPECT_EQ(s.take(), (Journal{"a.down", "a.up", "a.exit"}));
}

TEST(Pointer, ExitIsRaisedOncePerPress) {
  Stage s([](Stage& st, engine::Engine& e) { st.log(imageObject(e, "A", nullptr, {0, 0}), "a"); });
  s.down({0, 0});
  s.move({20, 20});  // still over it
  EXPECT_EQ(s.take(), (Journal{"a.down"}));
  s.move({300, 0});
  s.move({310, 0});
  s.frame({{PointerEvent::Type::Move, screen({320, 0})}, {PointerEvent::Type::Move, screen({330, 0})}});
  s.up({330, 0});
  EXPECT_EQ(s.take(), (Journal{"a.exit", "a.up"}));
  // A plain tap ends with the exit, as the finger leaves the screen.
  s.tap({0, 0});
  EXPECT_EQ(s.take(), (Journal{"a.down", "a.up", "a.click", "a.exit"}));
}

TEST(Drag, BelongsToTheObjectItBeganOnUntilTheFingerLifts) {
  Stage s([](Stage& st, engine::Engine& e) {
    st.log(spriteObject(e, "Tool", 0, {0, 0}, true), "tool");
    st.log(imageObject(e, "Plain", nullptr, {300, 0}), "plain");
  });
  s.down({0, 0});
  EXPECT_EQ(s.take(), (Journal{"tool.down", "tool.begin"}));
  s.move({10, 0});
  s.move({200, 0});  // off the collider: still a step of this drag
  s.move({300, 0});  // over another object: it hears nothing
  s.move({-45, 45});
  EXPECT_EQ(s.take(), (Journal{"tool.drag 370,640", "tool.exit", "tool.drag 560,640", "tool.drag 660,640",
                               "tool.drag 315,595"}));
  // A finger at rest makes one step a frame, on the tool or beside it.
  s.frame({});
  s.move({150, 0});
  s.frame({});
  EXPECT_EQ(s.take(), (Journal{"tool.drag 315,595", "tool.drag 510,640", "tool.drag 510,640"}));
  // Lifted far from the tool, the drag still ends on it.
  s.up({300, 0});
  EXPECT_EQ(s.take(), (Journal{"tool.up", "tool.end"}));

  // A disabled collider is neither hit nor dragged; an image without a collider is pressed, never dragged.
  s.e.findByPath("Tool")->getComponent<engine::Collider2D>()->setEnabled(false);
  s.down({0, 0});
  s.move({5, 0});
  s.up({5, 0});
  s.down({300, 0});
  s.move({305, 0});
  s.up({305, 0});
  EXPECT_EQ(s.take(), (Journal{"plain.down", "plain.up", "plain.click", "plain.exit"}));
}

// A press that comes while a finger is still held (its lift was lost, or a second finger) first
// ends the held drag where the finger last was: every begun drag gets its end, once, and no click.
TEST(Drag, ANewPressWhileOneIsHeldEndsTheHeldDragFirst) {
  Stage s([](Stage& st, engine::Engine& e) {
    st.log(spriteObject(e, "Tool", 0, {0, 0}, true), "tool");
    st.log(spriteObject(e, "Other", 0, {300, 0}, true), "other");
  });
  s.down({0, 0});
  s.move({20, 0});
  s.take();
  s.down({300, 0});  // no lift in between
  EXPECT_EQ(s.take(), (Journal{"tool.up", "tool.end", "tool.exit", "other.down", "other.begin"}));
  s.up({300, 0});
  EXPECT_EQ(s.take(), (Journal{"other.up", "other.click", "other.end", "other.exit"}));

  // Two presses in one frame, on the same object: the first drag ends before the second begins.
  s.frame({{PointerEvent::Type::Down, screen({0, 0})}, {PointerEvent::Type::Down, screen({5, 0})}});
  EXPECT_EQ(s.take(), (Journal{"tool.down", "tool.begin", "tool.up", "tool.end", "tool.exit", "tool.down",
                               "tool.begin"}));
  s.up({5, 0});
  EXPECT_EQ(s.take(), (Journal{"tool.up", "tool.click", "tool.end", "tool.exit"}));
}

// Puts its object at the finger plus an offset on every drag step, the way a hand tool does.
class Follower : public engine::Behaviour {
 public:
  Vec2 offset;
  int steps = 0;
  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect() {
    static const engine::TypeInfo info = engine::TypeBuilder<Follower>("Follower").build();
    return info;
  }
  void onDrag(Vec2 p) override {
    const Vec2 w = engine::currentScreenMapping(engine()).toWorld(p);
    gameObject().setPosition({w.x + offset.x, w.y + offset.y, 0});
    ++steps;
  }
};

TEST(Drag, AnObjectAheadOfTheFingerFollowsItAcrossTheScreen) {
  Follower* f = nullptr;
  Stage s([&](Stage&, engine::Engine& e) {
    f = spriteObject(e, "Tool", 0, {0, -500}, true)->addComponent<Follower>();
    f->offset = {0, 150};  // more than the collider's height: after one step the finger is off it
  });
  s.down({0, -500});
  for (int i = 1; i <= 40; ++i) s.move({float(i) * 5, -500 + float(i) * 25});
  EXPECT_EQ(f->steps, 40);
  const engine::Vec3 p = s.e.findByPath("Tool")->position();
  EXPECT_FLOAT_EQ(p.x, 200);
  EXPECT_FLOAT_EQ(p.y, 500 + 150);
  s.up({200, 500});
  EXPECT_EQ(s.input.draggedObject(), nullptr);
}

TEST(Drag, DisabledBehavioursHearNothingAndDestroyedObjectsAreSafe) {
  PointerLog* log = nullptr;
  Stage s([&](Stage& st, engine::Engine& e) {
    log = st.log(spriteObject(e, "Tool", 0, {0, 0}, true), "tool");
  });
  log->setEnabled(false);
  s.down({0, 0});
  s.move({5, 0});
  s.up({5, 0});
  EXPECT_EQ(s.take(), Journal{});
  log->setEnabled(true);

  s.down({0, 0});
  s.e.destroy(s.e.findByPath("Tool"));
  s.frame({});  // destroyed at the end of this frame
  s.move({5, 0});
  s.up({5, 0});
  EXPECT_EQ(s.take(), (Journal{"tool.down", "tool.begin", "tool.drag 360,640"}));
  EXPECT_EQ(s.input.pressedObject(), nullptr);
}

TEST(Drag, UsesTheScreenSizeTheFrontEndReports) {
  Stage s([](Stage& st, engine::Engine& e) { st.log(spriteObject(e, "Tool", 0, {0, 0}, true), "tool"); });
  engine::FrameInput in;
  in.screenWidth = 1920;
  in.screenHeight = 1080;
  in.pointer = {{PointerEvent::Type::Down, {960, 540}}};  // the centre of the letterboxed area
  s.e.step(in, kFrame);
  EXPECT_EQ(s.e.screenWidth(), 1920);
  in.screenWidth = in.screenHeight = 0;                        // unchanged
  in.pointer = {{PointerEvent::Type::Move, {960 + 40, 540}}};  // 40 px is 47 units: still over it
  s.e.step(in, kFrame);
  in.pointer = {{PointerEvent::Type::Move, {960 + 50, 540}}};  // 59 units: off it
  s.e.step(in, kFrame);
  EXPECT_EQ(s.take(),
            (Journal{"tool.down", "tool.begin", "tool.drag 1000,540", "tool.exit", "tool.drag 1010,540"}));
}

// Hit tests keep the tree's shape and each object's world transform between pointer moves: an
// object moved (itself or through a parent), turned, scaled or resized under a resting finger,
// or a picture that starts catching the pointer, is hit where and as it is now.
TEST(Pointer, WhatMovesUnderAFingerIsHitWhereItNowIs) {
  Stage s([](Stage& st, engine::Engine& e) {
    st.log(imageObject(e, "Below", nullptr, {0, 300}), "below");  // first: drawn under the canvas
    auto* canvas = e.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    auto* tray = e.createObject("Tray", canvas);
    st.log(imageObject(e, "Card", tray, {-200, 0}), "card");
    st.log(spriteObject(e, "Tool", 0, {200, -300}, true), "tool");
    auto* glass = imageObject(e, "Glass", canvas, {0, 300}, {200, 200});
    glass->getComponent<engine::Image>()->raycastTarget = false;
    st.log(glass, "glass");
  });
  struct Case {
    std::string edit;
    std::function<void(engine::Engine&)> apply;
    Vec2 finger;       // where the finger rests while the edit is made
    std::string want;  // the object hit there afterwards
  };
  const std::vector<Case> cases = {
      {"the card moved away",
       [](engine::Engine& e) { e.findByPath("Canvas/Tray/Card")->localPosition.x = 0; },
       {-200, 0},
       "none"},
      {"the card moved here",
       [](engine::Engine& e) { e.findByPath("Canvas/Tray/Card")->localPosition.x = -300; },
       {-300, 0},
       "Card"},
      {"its tray moved",
       [](engine::Engine& e) { e.findByPath("Canvas/Tray")->localPosition.y = 200; },
       {-300, 200},
       "Card"},
      {"its tray moved back",
       [](engine::Engine& e) { e.findByPath("Canvas/Tray")->localPosition.y = 0; },
       {-300, 200},
       "none"},
      {"its tray scaled",
       [](engine::Engine& e) {
         e.findByPath("Canvas/Tray")->localScale = {0.5f, 0.5f, 1};
       },
       {-150, 0},
       "Card"},
      {"its tray turned",
       [](engine::Engine& e) { e.findByPath("Canvas/Tray")->localRotation = 180; },
       {150, 0},
       "Card"},
      {"the tool moved",
       [](engine::Engine& e) {
         e.findByPath("Tool")->localPosition = {-100, -300, 0};
       },
       {-100, -300},
       "Tool"},
      {"the tool's box shrunk",
       [](engine::Engine& e) {
         e.findByPath("Tool")->getComponent<engine::Collider2D>()->size = {10, 10};
       },
       {-140, -300},
       "none"},
      {"the glass made a target",
       [](engine::Engine& e) {
         e.findByPath("Canvas/Glass")->getComponent<engine::Image>()->raycastTarget = true;
       },
       {0, 300},
       "Glass"},
      {"the glass hidden",
       [](engine::Engine& e) { e.findByPath("Canvas/Glass")->setActive(false); },
       {0, 300},
       "Below"},
  };
  for (const Case& c : cases) {
    // The finger rests there, held, for a frame before and after the edit: each move hit-tests.
    s.down(c.finger);
    s.move(c.finger);
    c.apply(s.e);
    s.move(c.finger);
    s.up(c.finger);
    s.take();
    EXPECT_EQ(hitName(s.e, c.finger), c.want) << c.edit;
    // And a tap there now lands on it.
    s.tap(c.finger);
    const Journal taps = s.take();
    if (c.want == "none") {
      EXPECT_TRUE(taps.empty()) << c.edit;
    } else {
      std::string label = c.want;  // the journal's labels are the names in lower case
      for (char& ch : label) ch = char(std::tolower(static_cast<unsigned char>(ch)));
      EXPECT_EQ(taps.empty() ? "" : taps.front(), label + ".down") << c.edit;
    }
  }
}

// A scene loaded again builds new objects, often where the old ones were in memory: the hit
// test's kept shape and transforms must not stand for them.
TEST(Pointer, ASceneLoadedAgainIsHitWhereItsObjectsNowAre) {
  int loads = 0;
  Stage s([&](Stage& st, engine::Engine& e) {
    ++loads;
    st.log(imageObject(e, "Button", nullptr, {loads % 2 == 1 ? -200.f : 200.f, 0}), "button");
  });
  for (int load = 2; load <= 4; ++load) {
    ASSERT_TRUE(s.e.loadSceneNow("Fixture"));
    s.e.step({}, kFrame);
    const float here = load % 2 == 1 ? -200.f : 200.f;
    EXPECT_EQ(hitName(s.e, {here, 0}), "Button") << "load " << load;
    EXPECT_EQ(hitName(s.e, {-here, 0}), "none") << "load " << load;
    s.tap({here, 0});
    EXPECT_EQ(s.take(), (Journal{"button.down", "button.up", "button.click", "button.exit"}))
        << "load " << load;
  }
}

}  // namespace
