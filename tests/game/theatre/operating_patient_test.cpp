// The patient an operating screen shows: "SelectedPatient" 1 to 4 names patient 0 to 3, any other
// value the visit's patient ("CharacterIndex"); each of the nose, foot and hand scenes shows that
// patient's pictures, name and age.
#include "game/foundation/operating_patient.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/settings_store.h"
#include "engine/draw/ui_image.h"
#include "engine/draw/ui_text.h"
#include "game/foundation/stored_keys.h"
#include "game/theatre/hair_transplant.h"
#include "tests/game/theatre/surgery_fixture.h"

namespace {

using surgery_test::StoredInts;

TEST(OperatingPatient, SelectedPatientCountsFromOneAndFallsBackToTheVisitsPatient) {
  struct Case {
    StoredInts stored;
    int patient;
  };
  const Case cases[] = {
      {{}, -1},  // neither key
      {{{game::keys::CharacterIndex, 0}}, 0},
      {{{game::keys::SelectedPatient, 1}}, 0},
      {{{game::keys::SelectedPatient, 4}, {game::keys::CharacterIndex, 1}}, 3},
      {{{game::keys::SelectedPatient, 0}, {game::keys::CharacterIndex, 2}}, 2},
      {{{game::keys::SelectedPatient, 5}, {game::keys::CharacterIndex, 3}}, 3},
      {{{game::keys::SelectedPatient, -1}, {game::keys::CharacterIndex, 1}}, 1},
      {{{game::keys::CharacterIndex, 4}}, -1},
  };
  for (const Case& c : cases) {
    engine::SettingsStore store(std::make_unique<engine::MemorySettingsBackend>());
    for (const auto& [key, value] : c.stored) store.setInt(key, value);
    EXPECT_EQ(game::operatingPatient(store), c.patient) << ::testing::PrintToString(c.stored);
  }
  EXPECT_EQ(game::patientCard(-1).name, nullptr);
  EXPECT_EQ(game::patientCard(4).age, nullptr);
}

struct Scene {
  const char* name;
  const char* main;  // the screen's picture, with {} for the patient
  const char* mainPath;
  const char* blink;
  const char* blinkPath;
  const char* headPaths[2];  // the pictures of the patient's head
};

const Scene kScenes[] = {
    {"GamePlayNose",
     "nose_face_{}",
     "Canvas/NoseSurgery/Patient",
     "nose_face_{}_blink",
     "Canvas/NoseSurgery/Patient/Eyes",
     {"Canvas/Card/Portrait", nullptr}},
    {"GamePlayFoot",
     "foot_leg_{}",
     "Canvas/NoseSurgery/Patient",
     "foot_face_{}_blink",
     "Canvas/NoseSurgery/Face/Eyes",
     {"Canvas/Card/Portrait", "Canvas/NoseSurgery/Face/Head"}},
    {"GamePlayHand",
     "hand_closeup_{}",
     "Canvas/NoseSurgery/Patient",
     "hand_patient_blink_{}",
     "Canvas/NoseSurgery/Patient/Face/Eyes",
     {"Canvas/Card/Portrait", "Canvas/NoseSurgery/Patient/Face/Head"}},
};

std::string named(const char* pattern, int patient) {
  std::string s = pattern;
  s.replace(s.find("{}"), 2, std::to_string(patient));
  return s;
}

TEST(OperatingPatient, EachOperatingSceneShowsThePatientOfEachValue) {
  const char* names[] = {"SAM", "OMAR", "LUCY", "MAYA"};
  const char* ages[] = {"34", "27", "19", "45"};
  struct Case {
    StoredInts stored;
    int patient;
  };
  const Case cases[] = {
      {{{game::keys::SelectedPatient, 1}}, 0},
      {{{game::keys::SelectedPatient, 2}}, 1},
      {{{game::keys::SelectedPatient, 3}}, 2},
      {{{game::keys::SelectedPatient, 4}}, 3},
      {{{game::keys::SelectedPatient, 9}, {game::keys::CharacterIndex, 2}}, 2},
      {{{game::keys::CharacterIndex, 1}}, 1},
  };
  for (const Scene& scene : kScenes) {
    for (const Case& c : cases) {
      surgery_test::SurgeryScene t(scene.name, c.stored);
      ASSERT_TRUE(t.booted) << scene.name;
      const std::string where = std::string(scene.name) + " " + ::testing::PrintToString(c.stored);
      auto sprite = [&](const char* path) { return t.at(path).getComponent<engine::Image>()->sprite.value; };
      EXPECT_EQ(sprite(scene.mainPath), named(scene.main, c.patient)) << where;
      EXPECT_EQ(sprite(scene.blinkPath), named(scene.blink, c.patient)) << where;
      for (const char* head : scene.headPaths) {
        if (head != nullptr) {
          EXPECT_EQ(sprite(head), named("patient_head_{}", c.patient)) << where << " " << head;
        }
      }
      EXPECT_EQ(t.at("Canvas/Card/Name").getComponent<engine::Text>()->text, names[c.patient]) << where;
      EXPECT_EQ(t.at("Canvas/Card/Age").getComponent<engine::Text>()->text, ages[c.patient]) << where;
      EXPECT_FALSE(t.e().log().contains("NoseSurgery: no ")) << where;
    }
  }
}

// The head operation: the patient's back view now, the side and front views for later, and the
// hair and scalp pictures of the operation in the patient's colours.
TEST(OperatingPatient, TheHeadOperationShowsThePatientOfEachValue) {
  const StoredInts cases[] = {{{game::keys::SelectedPatient, 1}},
                              {{game::keys::SelectedPatient, 2}},
                              {{game::keys::SelectedPatient, 3}},
                              {{game::keys::SelectedPatient, 4}},
                              {{game::keys::SelectedPatient, 0}, {game::keys::CharacterIndex, 2}},
                              {}};
  const int patients[] = {0, 1, 2, 3, 2, -1};
  for (size_t k = 0; k < std::size(cases); ++k) {
    surgery_test::SurgeryScene t("GamePlayHead", cases[k]);
    ASSERT_TRUE(t.booted);
    const std::string where = ::testing::PrintToString(cases[k]);
    const auto* screen = t.at("Canvas/HairTransplant").getComponent<game::HairTransplant>();
    const std::string back =
        t.at("Canvas/HairTransplant/Character").getComponent<engine::Image>()->sprite.value;
    if (patients[k] < 0) {
      EXPECT_EQ(back, "head_patient_back") << "no patient named: the scene's own";
      EXPECT_EQ(screen->characterSidePose.value, "head_patient_side");
      continue;
    }
    // Patient 0's pictures are the drawn ones; the others' are named with their number.
    auto variant = [&](const std::string& drawn) {
      return patients[k] == 0 ? drawn : drawn + "_" + std::to_string(patients[k]);
    };
    EXPECT_EQ(back, variant("head_patient_back")) << where;
    EXPECT_EQ(screen->characterSidePose.value, variant("head_patient_side")) << where;
    EXPECT_EQ(screen->characterFrontPose.value, named("patient_head_{}", patients[k])) << where;
    for (const auto& [path, drawn] : {std::pair{"Canvas/HairTransplant/HairPortion", "head_hair_band"},
                                      std::pair{"Canvas/HairTransplant/skin", "head_scalp_shaved"},
                                      std::pair{"Canvas/HairTransplant/MachineHair", "head_graft_hair"}}) {
      EXPECT_EQ(t.at(path).getComponent<engine::Image>()->sprite.value, variant(drawn))
          << where << " " << path;
    }
  }
}

}  // namespace
