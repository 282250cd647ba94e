#include "apps/common/player_bot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/draw/render_walk.h"
#include "engine/draw/ui_image.h"
#include "engine/draw/ui_text.h"
#include "engine/input/pointer_targets.h"
#include "engine/input/ui_button.h"
#include "engine/motion/tween.h"
#include "engine/services/simulated_ad_sdk.h"
#include "game/foundation/hint.h"
#include "game/game_app.h"

namespace common {

namespace {

std::string upper(std::string s) {
  for (auto& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The patients' buttons at the selection, by the part each one shows.
constexpr const char* kPatientLabels[] = {"HEAD", "NOSE", "FOOT", "HAND"};

// What a shown button says that a player acts on without a hint: going on, and the answers a
// player gives to a question the game asks (a rating: not now).
bool isGoOnLabel(const std::string& label) {
  static const char* const kWords[] = {"NEXT",  "OK",      "YES",       "CONTINUE", "PLAY",
                                       "START", "NOT NOW", "NO THANKS", "LATER"};
  const std::string l = upper(label);
  return std::any_of(std::begin(kWords), std::end(kWords), [&](const char* w) { return l == w; });
}

// A shown offer: a video for something.
bool isOfferLabel(const std::string& label) {
  const std::string l = upper(label);
  return l.find("WATCH") != std::string::npos || l.find("FREE") != std::string::npos ||
         l.find("VIDEO") != std::string::npos || l == "CLAIM" || l == "UNLOCK";
}

bool isDeclineLabel(const std::string& label) {
  const std::string l = upper(label);
  return l == "NO" || l == "NO THANKS" || l == "CLOSE" || l == "SKIP" || l == "X" || l == "NOT NOW" ||
         l == "LATER";
}

// The next shown text after `label` among its parent's children.
const engine::Text* valueAfter(const engine::Text& label) {
  const engine::GameObject* parent = label.gameObject().parent();
  if (parent == nullptr) return nullptr;
  bool seen = false;
  for (const auto& child : parent->children()) {
    if (child.get() == &label.gameObject()) {
      seen = true;
      continue;
    }
    if (!seen || !child->activeInHierarchy()) continue;
    if (auto* t = child->getComponent<engine::Text>(); t != nullptr && t->isActiveAndEnabled()) return t;
  }
  return nullptr;
}

bool somethingTouchable(const engine::Engine& e) {
  if (!reachableControls(e).empty()) return true;
  for (auto* c : e.findObjectsOfType<engine::Collider2D>()) {
    if (c->isActiveAndEnabled() && tapReaches(e, c->gameObject())) return true;
  }
  return false;
}

ScreenBox shifted(const ScreenBox& b, engine::Vec2 d) {
  return {b.left + d.x, b.top + d.y, b.right + d.x, b.bottom + d.y};
}

// How far (screen pixels) an object still travels with the nearest of it and its parents that
// slides (a position tween): to where that slide ends. Zero when nothing slides.
engine::Vec2 restShift(const engine::Engine& e, const engine::GameObject* from) {
  for (const engine::GameObject* o = from; o != nullptr; o = o->parent()) {
    const auto* slide = o->getComponent<engine::TweenPosition>();
    if (slide == nullptr || !slide->isActiveAndEnabled()) continue;
    const engine::Vec2 end = slide->worldSpace || o->parent() == nullptr
                                 ? slide->to.xy()
                                 : o->parent()->transformPoint(slide->to.xy());
    const engine::Vec2 now = o->position().xy();
    const float ppu = engine::mappingFor(e, *o).pixelsPerUnit;
    return {(end.x - now.x) * ppu, -(end.y - now.y) * ppu};
  }
  return {};
}

engine::Vec2 pointOf(const engine::Engine& e, const engine::GameObject& o) {
  return engine::screenPointOf(e, o);
}

}  // namespace

PlayerBot::PlayerBot(BotSettings settings)
    : settings_(settings), random_(settings.seed * 0x9E3779B97F4A7C15ull + 7) {}

engine::FrameInput PlayerBot::nextFrame(game::GameApp& app, double dt) {
  engine::FrameInput in;
  if (failed()) return in;
  if (keys_.empty()) {
    if (settle_ > 0) {
      settle_ -= dt;
    } else {
      think(app, dt);
    }
    if (keys_.empty()) return in;
  }
  // Where the finger is at this frame's time: the first frame of a move plays its first key;
  // later frames go on by time, but never past a press or a lift (each gets its frame).
  size_t k = 0;
  if (started_) {
    clock_ += dt;
    k = index_;
    while (k + 1 < keys_.size() && keys_[k + 1].at <= clock_ + 1e-9) {
      ++k;
      if (keys_[k].down != keys_[index_].down) break;
    }
  }
  started_ = true;
  index_ = k;
  const bool last = k + 1 == keys_.size();
  engine::Vec2 p = keys_[k].position;
  if (!last && keys_[k + 1].at > keys_[k].at) {
    const float t = float(std::clamp((clock_ - keys_[k].at) / (keys_[k + 1].at - keys_[k].at), 0.0, 1.0));
    p = {engine::lerp(keys_[k].position.x, keys_[k + 1].position.x, t),
         engine::lerp(keys_[k].position.y, keys_[k + 1].position.y, t)};
  }
  const bool down = keys_[k].down;
  using T = engine::PointerEvent::Type;
  if (down && !down_) {
    in.pointer.push_back({T::Down, p});
  } else if (down && down_ && (p.x != finger_.x || p.y != finger_.y)) {
    in.pointer.push_back({T::Move, p});
  } else if (!down && down_) {
    in.pointer.push_back({T::Up, finger_});
  }
  finger_ = p;
  down_ = down;
  fingerShown_ = true;
  if (last) {
    keys_.clear();
    settle_ = settings_.playerPace ? 0.6 : 0.3;
  }
  return in;
}

void PlayerBot::start(const BotMove& move) {
  keys_.clear();
  clock_ = 0;
  index_ = 0;
  started_ = false;
  ++moves_;
  lastMove_ = move.what;
  if (trace_ != nullptr) {
    char at[32];
    std::snprintf(at, sizeof at, "[%.2f s] ", now_);
    trace_(std::string("bot: ") + at + move.what);
  }
  const bool slow = settings_.playerPace;
  const double frame = 1.0 / 60;
  double t = 0;
  if (slow) {  // the finger travels to where it presses
    keys_.push_back({0, fingerShown_ ? finger_ : move.from, false});
    t = 0.45;
    keys_.push_back({t, move.from, false});
  }
  keys_.push_back({t, move.from, true});
  if (move.kind == BotMove::Kind::Tap) {
    t += slow ? 0.15 : frame;
    keys_.push_back({t, move.from, false});
    return;
  }
  const double travel = slow ? 0.8 : 12 * frame;
  const int steps = slow ? 1 : 12;
  for (int s = 1; s <= steps; ++s) {
    const float f = float(s) / float(steps);
    keys_.push_back({t + travel * f,
                     {engine::lerp(move.from.x, move.to.x, f), engine::lerp(move.from.y, move.to.y, f)},
                     true});
  }
  t += travel;
  if (move.kind == BotMove::Kind::Hold) {
    t += move.holdSeconds + 0.25;
    keys_.push_back({t, move.to, true});
  }
  // The finger comes to rest on the target before it lifts, as a hand does: a few frames, so
  // a physics step (50 a second, the frames 60) sees the tool there whatever the phase.
  t += slow ? 0.1 : 3 * frame;
  keys_.push_back({t, move.to, false});
}

void PlayerBot::think(game::GameApp& app, double dt) {
  engine::Engine& e = app.engine();
  now_ = e.time().time;
  const auto& lines = e.log().lines();
  for (; logMark_ < lines.size(); ++logMark_) {
    const auto& line = lines[logMark_];
    if (line.level == engine::LogLevel::Error) return fail(app, "an error was logged: " + line.text);
    if (line.text.find("LEVEL FAILED") != std::string::npos)
      return fail(app, "the countdown ran out (LEVEL FAILED)");
  }
  const uint64_t now = fingerprint(app);
  if (judging_) {  // did the last move change what is shown?
    judging_ = false;
    if (now == before_) {
      if (++stale_[lastKey_] >= settings_.staleTries) {
        return fail(app, "following " + lastMove_ + " did not move the game on after " +
                             std::to_string(settings_.staleTries) + " tries");
      }
    } else {
      stale_.clear();
    }
  }
  bool adShowing = false;
  std::optional<BotMove> move = adMove(app, adShowing);
  if (!move && !adShowing) move = chooseMove(app);
  if (!move) {
    // The game waits on the player while something can be touched; a scene that plays by
    // itself (the intro, a loading screen) offers nothing.
    // A screen that changes (a tool at work, a line drawn) is busy, not waiting.
    if (!adShowing && now == still_ && somethingTouchable(app.engine())) {
      idle_ += dt;
    } else {
      idle_ = 0;
    }
    still_ = now;
    if (idle_ > settings_.idleLimit) {
      return fail(app, "nothing actionable was shown for " + std::to_string(int(settings_.idleLimit)) +
                           " s of game time");
    }
    return;
  }
  idle_ = 0;
  before_ = now;
  judging_ = true;
  lastKey_ = move->key;
  start(*move);
}

bool PlayerBot::takeOffer(const std::string& panel) {
  auto [it, fresh] = offerAnswered_.try_emplace(panel, false);
  if (fresh) {
    it->second = settings_.takeOffers && random_() % 2 == 0;
    if (it->second) ++offersTaken_;
  }
  return it->second;
}

// A curious player with videos to watch now and then taps a locked tool or the booster.
std::optional<BotMove> PlayerBot::curiousMove(game::GameApp& app) {
  if (!settings_.takeOffers) return std::nullopt;
  engine::Engine& e = app.engine();
  for (auto* c : reachableControls(e)) {
    const std::string l = upper(labelOf(c->gameObject()));
    if (l != "LOCK" && l != "BOOSTER") continue;
    auto [it, fresh] = curious_.try_emplace(c->gameObject().path(), false);
    if (!fresh) continue;
    if (random_() % 3 != 0) continue;
    BotMove m;
    m.from = m.to = pointOf(e, c->gameObject());
    m.what = "curious: button \"" + labelOf(c->gameObject()) + "\" (" + c->gameObject().path() + ")";
    m.key = m.what;
    return m;
  }
  return std::nullopt;
}

// The main menu's second way in: the control that names the surgery clinic.
std::optional<BotMove> PlayerBot::hubMove(game::GameApp& app) {
  if (!settings_.hub) return std::nullopt;
  engine::Engine& e = app.engine();
  const auto controls = reachableControls(e);
  // At the choice of patients, the way back to the menu is its back control.
  int patients = 0;
  for (auto* c : controls) {
    const std::string l = upper(labelOf(c->gameObject()));
    patients += int(std::any_of(std::begin(kPatientLabels), std::end(kPatientLabels),
                                [&](const char* p) { return l == p; }));
  }
  const std::string wanted = patients == 4 ? "BACK" : "SURGERY CLINIC";
  for (auto* c : controls) {
    if (upper(labelOf(c->gameObject())) != wanted) continue;
    BotMove m;
    m.from = m.to = pointOf(e, c->gameObject());
    m.what = "button \"" + labelOf(c->gameObject()) + "\" (" + c->gameObject().path() + ")";
    m.key = m.what;
    return m;
  }
  return std::nullopt;
}

std::optional<BotMove> PlayerBot::chooseMove(game::GameApp& app) {
  if (app.engine().activeScene().name != scene_) {  // each scene's offers are new
    scene_ = app.engine().activeScene().name;
    curious_.clear();
    offerAnswered_.clear();
  }
  if (auto m = hubMove(app)) return m;
  if (auto m = cardMove(app)) return m;
  if (auto m = curiousMove(app)) return m;
  if (auto m = patientMove(app)) return m;
  if (auto m = hintMove(app)) return m;
  return labelMove(app);
}

std::optional<BotMove> PlayerBot::adMove(game::GameApp& app, bool& adShowing) {
  engine::SimulatedAdSdk* ads = app.ads();
  if (ads == nullptr || !ads->showingFormat()) return std::nullopt;
  adShowing = true;
  const auto rect = ads->closeControlRect(engine::makeScreenMapping(app.screenWidth(), app.screenHeight()));
  if (!rect) return std::nullopt;  // the video still counts down
  BotMove m;
  m.from = m.to = {rect->x + rect->w / 2, rect->y + rect->h / 2};
  m.what = "ad: its close control";
  m.key = "ad close";
  return m;
}

// The admission form: a label shown twice (on the card and on the form, "NAME" and "Name"),
// the card's value beside one and what is typed so far beside the other. The next letter is
// pressed on the key that shows it.
std::optional<BotMove> PlayerBot::cardMove(game::GameApp& app) {
  engine::Engine& e = app.engine();
  struct Entry {
    std::string label;
    const engine::Text* value;
  };
  std::vector<Entry> entries;
  for (auto* t : e.findObjectsOfType<engine::Text>()) {
    if (!t->isActiveAndEnabled() || t->text.empty()) continue;
    if (const engine::Text* v = valueAfter(*t)) entries.push_back({upper(t->text), v});
  }
  for (const Entry& form : entries) {
    for (const Entry& card : entries) {
      if (&form == &card || form.label != card.label) continue;
      const std::string want = upper(card.value->text), typed = upper(form.value->text);
      if (typed.size() >= want.size() || want.compare(0, typed.size(), typed) != 0) continue;
      const std::string next(1, want[typed.size()]);
      for (auto* control : reachableControls(e)) {
        if (upper(labelOf(control->gameObject())) != next) continue;
        BotMove m;
        m.from = m.to = pointOf(e, control->gameObject());
        m.what = "card: " + card.label + " \"" + card.value->text + "\", key " + next;
        m.key = "key " + control->gameObject().path() + " " + std::to_string(typed.size());
        return m;
      }
    }
  }
  return std::nullopt;
}

std::optional<BotMove> PlayerBot::patientMove(game::GameApp& app) {
  engine::Engine& e = app.engine();
  const auto controls = reachableControls(e);
  // A choice of patients: every patient's button is shown.
  int shown = 0;
  for (auto* c : controls) {
    const std::string l = upper(labelOf(c->gameObject()));
    shown += int(std::any_of(std::begin(kPatientLabels), std::end(kPatientLabels),
                             [&](const char* p) { return l == p; }));
  }
  if (shown < 4) return std::nullopt;
  const int patient = settings_.patient >= 0 && settings_.patient < 4 ? settings_.patient : 0;
  for (auto* c : controls) {
    if (upper(labelOf(c->gameObject())) != kPatientLabels[patient]) continue;
    BotMove m;
    m.from = m.to = pointOf(e, c->gameObject());
    m.what = std::string("patient: the button ") + kPatientLabels[patient];
    m.key = "patient";
    return m;
  }
  return std::nullopt;
}

std::optional<BotMove> PlayerBot::hintMove(game::GameApp& app) {
  engine::Engine& e = app.engine();
  std::vector<game::Hint*> candidates, groups;
  for (game::Hint* h : game::Hint::actionable(e)) {
    if (h->action != "tap" && (h->target.isNone() || !h->target->activeInHierarchy())) continue;
    const engine::GameObject* s = h->subject.get();
    // A group (a keyboard, a drawer of notes) says where, not what: followed only when nothing
    // names a thing, on its piece nearest the hand.
    const bool group = s->getComponent<engine::Graphic>() == nullptr &&
                       s->getComponent<engine::Button>() == nullptr &&
                       s->getComponent<engine::Collider2D>() == nullptr;
    (group ? groups : candidates).push_back(h);
  }
  const engine::GameObject* piece = nullptr;
  if (candidates.empty()) {
    for (game::Hint* h : groups) {
      const auto hand = drawnBox(e, h->gameObject());
      if (!hand) continue;
      float best = 1e30f;
      const engine::GameObject* group = h->subject.get();
      auto consider = [&](const engine::GameObject& o) {
        if (!tapReaches(e, o)) return;
        const engine::Vec2 p = pointOf(e, o), c = hand->centre();
        const float d = (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y);
        if (d < best) {
          best = d;
          piece = &o;
        }
      };
      for (auto* b : group->getComponentsInChildren<engine::Button>()) {
        if (b->isActiveAndEnabled() && b->interactable) consider(b->gameObject());
      }
      for (auto* c : group->getComponentsInChildren<engine::Collider2D>()) {
        if (c->isActiveAndEnabled()) consider(c->gameObject());
      }
      if (piece != nullptr) {
        candidates.push_back(h);
        break;
      }
    }
  }
  if (candidates.empty()) return std::nullopt;
  game::Hint* chosen = candidates.front();
  // An offer with its refusal shown beside it: taken in some runs (by seed), else refused.
  if (chosen->action == "tap" && isOfferLabel(labelOf(*chosen->subject.get()))) {
    engine::Button* refusal = nullptr;
    for (auto* c : reachableControls(e)) {
      if (isDeclineLabel(labelOf(c->gameObject()))) {
        refusal = c;
        break;
      }
    }
    if (refusal != nullptr &&
        !takeOffer(chosen->subject->parent() ? chosen->subject->parent()->path() : "")) {
      BotMove m;
      m.from = m.to = pointOf(e, refusal->gameObject());
      m.what = "offer refused: button \"" + labelOf(refusal->gameObject()) + "\" (" +
               refusal->gameObject().path() + ")";
      m.key = m.what;
      return m;
    }
  }
  if (!checkPicture(app, *chosen)) return std::nullopt;
  BotMove m;
  const engine::GameObject& subject = piece != nullptr ? *piece : *chosen->subject.get();
  m.from = m.to = pointOf(e, subject);
  std::string what = "tap " + subject.path();
  if (chosen->action != "tap") {
    m.to = pointOf(e, *chosen->target.get());
    m.kind = chosen->action == "hold" ? BotMove::Kind::Hold : BotMove::Kind::Drag;
    m.holdSeconds = chosen->seconds;
    what = chosen->action + " " + subject.path() + " to " + chosen->target->path();
  }
  m.what = "hint " + chosen->gameObject().path() + ": " + what;
  m.key = m.what;
  return m;
}

// No hint: a lone button that goes on, or an offer's refusal or acceptance.
std::optional<BotMove> PlayerBot::labelMove(game::GameApp& app) {
  engine::Engine& e = app.engine();
  const auto controls = reachableControls(e);
  engine::Button* offer = nullptr;
  engine::Button* refusal = nullptr;
  engine::Button* goOn = nullptr;
  for (auto* c : controls) {
    const std::string l = labelOf(c->gameObject());
    if (!offer && isOfferLabel(l)) offer = c;
    if (!refusal && isDeclineLabel(l)) refusal = c;
    if (!goOn && isGoOnLabel(l)) goOn = c;
  }
  engine::Button* pick = nullptr;
  if (offer && refusal) {
    const std::string panel = offer->gameObject().parent() ? offer->gameObject().parent()->path() : "";
    pick = takeOffer(panel) ? offer : refusal;
  } else if (refusal && !goOn) {
    pick = refusal;
  } else {
    pick = goOn;
  }
  if (pick == nullptr) return std::nullopt;
  BotMove m;
  m.from = m.to = pointOf(e, pick->gameObject());
  m.what = "button \"" + labelOf(pick->gameObject()) + "\" (" + pick->gameObject().path() + ")";
  m.key = m.what;
  return m;
}

// The hint's picture ends its animation on what its data points at: the drawn box of the hint
// (at the end, and at the start, of a position tween) meets the subject's box (where it is, or
// where its slide in ends) or the target's.
bool PlayerBot::checkPicture(game::GameApp& app, const game::Hint& hint) {
  engine::Engine& e = app.engine();
  const engine::GameObject& self = hint.gameObject();
  const auto box = drawnBox(e, self);
  if (!box) return true;  // drawn by its children only while they show: nothing to compare yet
  std::vector<ScreenBox> ends{*box};
  // A hand on a tray that slides in: where the tray comes to rest.
  if (const engine::Vec2 d = restShift(e, self.parent()); d.x != 0 || d.y != 0)
    ends.push_back(shifted(*box, d));
  if (const auto* tween = self.getComponent<engine::TweenPosition>();
      tween != nullptr && tween->isActiveAndEnabled()) {
    const engine::ScreenMapping m = engine::mappingFor(e, self);
    const engine::Vec2 now = self.position().xy();
    for (const engine::Vec3 end : {tween->to, tween->from}) {
      const engine::Vec2 world =
          tween->worldSpace || self.parent() == nullptr ? end.xy() : self.parent()->transformPoint(end.xy());
      const float dx = (world.x - now.x) * m.pixelsPerUnit, dy = -(world.y - now.y) * m.pixelsPerUnit;
      ends.push_back(shifted(*box, {dx, dy}));
    }
  }
  std::vector<ScreenBox> aims;
  if (auto b = drawnBox(e, *hint.subject.get())) {
    aims.push_back(*b);
    if (const engine::Vec2 d = restShift(e, hint.subject.get()); d.x != 0 || d.y != 0)
      aims.push_back(shifted(*b, d));
  }
  if (hint.action != "tap" && hint.target.get() != nullptr) {
    if (auto b = drawnBox(e, *hint.target.get())) aims.push_back(*b);
  }
  ++picturesChecked_;
  auto text = [](const ScreenBox& b) {
    char t[96];
    std::snprintf(t, sizeof t, "(%.0f,%.0f)-(%.0f,%.0f)", b.left, b.top, b.right, b.bottom);
    return std::string(t);
  };
  std::string where = "drawn at";
  for (const auto& end : ends) where += " " + text(end);
  where += "; points at";
  for (const auto& aim : aims) where += " " + text(aim);
  if (trace_ != nullptr) trace_("bot: the picture of " + self.path() + " " + where);
  // A hand points from just beside what it names (its fingertip a little short of it).
  const float margin = 40 * app.mapping().pixelsPerUnit;
  for (const auto& end : ends) {
    for (const auto& aim : aims) {
      if (end.overlaps(aim, margin)) return true;
    }
  }
  fail(app, "the picture of the hint " + self.path() + " does not end on its subject " +
                hint.subject->path() +
                (hint.target.get() ? " or its target " + hint.target->path() : std::string()) + " (" + where +
                ")");
  return false;
}

void PlayerBot::fail(game::GameApp& app, const std::string& why) {
  if (failed()) return;
  failure_ = why + "\n" + describeScreen(app) + "  last move: " + lastMove_;
}

std::string PlayerBot::describeScreen(game::GameApp& app) const {
  engine::Engine& e = app.engine();
  char time[64];
  std::snprintf(time, sizeof time, "%.2f", e.time().time);
  std::string out = "  scene " + e.activeScene().name + " at " + time + " s of game time\n  hints shown:";
  const auto shown = game::Hint::showing(e);
  if (shown.empty()) out += " none";
  for (const auto* h : shown) {
    out += "\n    " + h->gameObject().path() + " (" + h->action + " " +
           (h->subject.get() ? h->subject->path() : "?") + (h->reachable() ? "" : ", not reachable") + ")";
  }
  out += "\n  controls:";
  const auto controls = reachableControls(e);
  if (controls.empty()) out += " none";
  for (auto* c : controls) out += "\n    " + c->gameObject().path() + " \"" + labelOf(c->gameObject()) + "\"";
  return out + "\n";
}

// What is shown, without where: the pictures, their sprites, fills and alpha, and the texts
// (not the numbers of a clock).
uint64_t PlayerBot::fingerprint(game::GameApp& app) const {
  engine::Engine& e = app.engine();
  engine::RenderWalk walk;
  engine::collectRenderables(e, {}, walk);
  uint64_t h = 1469598103934665603ull;
  auto mix = [&](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  auto mixText = [&](const std::string& s) {
    for (unsigned char c : s) mix(c);
  };
  mixText(e.activeScene().name);
  for (size_t i = 0; i < walk.size(); ++i) {
    const engine::Renderable& r = walk[i];
    mix(uint64_t(reinterpret_cast<uintptr_t>(r.object)));
    if (r.kind == engine::Renderable::Kind::Image) {
      const auto& image = static_cast<const engine::Image&>(*r.component);
      mixText(image.sprite.str());
      mix(uint64_t(std::lround(image.fillAmount() * 100)));
      mix(uint64_t(std::lround(image.drawColor().a * 50)));
    } else if (r.kind == engine::Renderable::Kind::Text) {
      // A clock's digits change every second whatever the player does.
      const std::string& t = static_cast<const engine::Text&>(*r.component).text;
      if (t.find_first_not_of("0123456789:. ") != std::string::npos) mixText(t);
    }
  }
  return h;
}

}  // namespace common
