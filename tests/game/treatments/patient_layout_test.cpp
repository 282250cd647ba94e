// Each patient's first-aid spots where that patient was hurt: in the real ward scene every spot of
// the four patients lies on the patient's picture, clear of the others and of the injury the X-ray
// finds, and the two patients of a pair have their own places; the component itself on a small
// code-built scene, with a patient its list lacks.
#include "game/treatments/patient_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/settings_store.h"
#include "engine/draw/ui_image.h"
#include "game/foundation/stored_keys.h"
#include "game/game_app.h"
#include "tests/game/foundation/foundation_fixture.h"

namespace {

constexpr const char* kPatients = "Canvas/emergency/Patients";
const char* const kPairs[4] = {"character1And2Objects", "character1And2Objects", "character3And4Objects",
                               "character3And4Objects"};
const char* const kGroups[6] = {"Thorns", "Stains", "Wounds", "Burns", "Bruises", "Swellings"};

struct Spot {
  std::string name;
  engine::Vec2 at, half;
};

// The spots of patient p as the emergency shows them, by tool, in their order.
std::vector<Spot> spotsOf(int p) {
  game::GameOptions o;
  o.settings = std::make_unique<engine::MemorySettingsBackend>();
  o.logToStderr = false;
  o.firstScene = "GamePlayReceptionAndEmergency";
  game::GameApp app{std::move(o)};
  app.settings().setInt(game::keys::CharacterIndex, p);
  EXPECT_TRUE(app.boot());
  app.step({}, 1.0 / 60);
  app.engine().findByPath("Canvas/emergency")->setActive(true);
  app.step({}, 1.0 / 60);
  std::vector<Spot> out;
  const std::string pair = std::string(kPatients) + "/" + kPairs[p];
  for (const char* g : kGroups) {
    const engine::GameObject* group = app.engine().findByPath(pair + "/" + g);
    EXPECT_NE(group, nullptr) << g;
    if (group == nullptr) continue;
    for (const auto& c : group->children()) {
      const auto* img = c->getComponent<engine::Image>();
      out.push_back({std::string(g) + "/" + c->name, c->position().xy(), {img->size.x / 2, img->size.y / 2}});
    }
  }
  const auto* injury = app.engine().findByPath(pair + "/Injury" + std::to_string(p));
  out.push_back({"Injury", injury->position().xy(), {28, 28}});
  const auto* picture =
      app.engine().findByPath(std::string(kPatients) + "/character" + std::to_string(p + 1));
  const auto* img = picture->getComponent<engine::Image>();
  out.push_back({"Picture", picture->position().xy(), {img->size.x / 2, img->size.y / 2}});
  return out;
}

// How much of the smaller of two boxes the other covers, 0 to 1.
float covered(const Spot& a, const Spot& b) {
  const float w =
      std::min(a.at.x + a.half.x, b.at.x + b.half.x) - std::max(a.at.x - a.half.x, b.at.x - b.half.x);
  const float h =
      std::min(a.at.y + a.half.y, b.at.y + b.half.y) - std::max(a.at.y - a.half.y, b.at.y - b.half.y);
  if (w <= 0 || h <= 0) return 0;
  return w * h / std::min(4 * a.half.x * a.half.y, 4 * b.half.x * b.half.y);
}

TEST(PatientLayout, EachPatientsSpotsLieOnTheirPictureApartAndClearOfTheInjury) {
  std::vector<std::vector<Spot>> all;
  for (int p = 0; p < 4; ++p) {
    all.push_back(spotsOf(p));
    const auto& s = all.back();
    ASSERT_EQ(s.size(), 5u + 4 + 4 + 3 + 2 + 2 + 2);
    const Spot& picture = s.back();
    const Spot& injury = s[s.size() - 2];
    for (size_t i = 0; i + 2 < s.size(); ++i) {
      EXPECT_GT(covered(s[i], picture), 0.99f) << "patient " << p << " " << s[i].name << " off the picture";
      // A spot may brush the injury's mark (a swollen wrist above the hurt hand), never hide it.
      EXPECT_LT(covered(s[i], injury), 0.35f) << "patient " << p << " " << s[i].name << " on the injury";
      for (size_t j = i + 1; j + 2 < s.size(); ++j)
        EXPECT_LT(covered(s[i], s[j]), 0.2f) << "patient " << p << " " << s[i].name << " over " << s[j].name;
    }
  }
  // The second patient of each pair is hurt elsewhere: most of the shared spots move.
  for (int p : {1, 3}) {
    int moved = 0;
    for (size_t i = 0; i + 2 < all[p].size(); ++i) {
      const engine::Vec2 a = all[p][i].at, b = all[p - 1][i].at;
      if (std::abs(a.x - b.x) + std::abs(a.y - b.y) > 30) ++moved;
    }
    EXPECT_GE(moved, 16) << "patient " << p << " has the spots of patient " << p - 1;
  }
}

struct Placed : foundation_test::World {
  engine::GameObject* spot = nullptr;
  explicit Placed(int patient) {
    store->setInt(game::keys::CharacterIndex, patient);
    scenes.add(4, "GamePlayReceptionAndEmergency", [this](engine::Engine& en) {
      spot = en.createObject("Spot");
      spot->localPosition = {5, 6, 0};
      spot->setActive(false);
      spot->addComponent<game::PatientLayout>()->positions = {{10, 20, 0}, {30, 40, 0}};
    });
    EXPECT_TRUE(e.loadSceneNow("GamePlayReceptionAndEmergency"));
    frame();
    spot->setActive(true);  // as the emergency shows its pair
    frame();
  }
};

TEST(PatientLayout, APatientWithoutAnEntryKeepsTheScenesPlaceAndNamesTheGap) {
  struct Case {
    int patient;
    engine::Vec3 at;
    bool error;
  };
  for (const Case& c : {Case{1, {30, 40, 0}, false}, Case{3, {5, 6, 0}, true}, Case{9, {5, 6, 0}, false}}) {
    Placed w(c.patient);
    EXPECT_EQ(w.spot->localPosition.x, c.at.x) << c.patient;
    EXPECT_EQ(w.spot->localPosition.y, c.at.y) << c.patient;
    EXPECT_EQ(w.e.log().contains("PatientLayout: Spot positions has no entry for patient 3"), c.error)
        << c.patient;
  }
}

}  // namespace
