// The emergency stage of the real ward scene where no script can take it: a stored patient
// outside the four (no patient is shown and the detector is inert), and the detector of patient 0
// switched off at the find, which is no leaving of the injury.
#include "game/ward/emergency.h"

#include <gtest/gtest.h>

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/settings_store.h"
#include "game/foundation/stored_keys.h"
#include "game/game_app.h"

namespace {

constexpr const char* kE = "Canvas/emergency";

struct Stage {
  game::GameApp app{options()};
  explicit Stage(int patient) {
    app.settings().setInt(game::keys::CharacterIndex, patient);  // before the emergency first runs
    EXPECT_TRUE(app.boot());
    step(1);
    app.engine().findByPath(kE)->setActive(true);  // as the ward's hand-off does
    step(2);
  }
  static game::GameOptions options() {
    game::GameOptions o;
    o.settings = std::make_unique<engine::MemorySettingsBackend>();
    o.logToStderr = false;
    o.firstScene = "GamePlayReceptionAndEmergency";
    return o;
  }
  engine::GameObject& obj(const std::string& path) {
    engine::GameObject* o = app.engine().findByPath(kE + ("/" + path));
    if (o == nullptr) throw std::runtime_error("no object " + path);
    return *o;
  }
  void step(int frames) {
    for (int i = 0; i < frames; ++i) app.step({}, 1.0 / 60);
  }
  void seconds(double s) { step(int(s * 60 + 0.5)); }
  // The X-ray machine shown and past its noise.
  void xrayReady() {
    obj("XrayMachine").setActive(true);
    seconds(1.6);
  }
  // The detector placed on the object at path.
  void detectorOn(const std::string& path) {
    obj("XrayMachine").setPosition(obj(path).position());
    step(3);
  }
  [[nodiscard]] bool detectorLive() {
    return obj("XrayMachine").getComponent<engine::Collider2D>()->enabled();
  }
};

TEST(Emergency, APatientOutsideTheFourShowsNoPatientAndTheDetectorFindsNothing) {
  const char* pairs[4] = {"character1And2Objects", "character1And2Objects", "character3And4Objects",
                          "character3And4Objects"};
  for (int patient : {7, -1}) {
    Stage s(patient);
    for (int i = 1; i <= 4; ++i)
      EXPECT_FALSE(s.obj("Patients/character" + std::to_string(i)).activeSelf()) << patient;
    EXPECT_FALSE(s.obj("Patients/character1And2Objects").activeSelf());
    EXPECT_FALSE(s.obj("Patients/character3And4Objects").activeSelf());
    // Every injury within reach, the detector on each in turn: no red dot, no pop-up.
    s.obj("Patients/character1And2Objects").setActive(true);
    s.obj("Patients/character3And4Objects").setActive(true);
    s.xrayReady();
    ASSERT_TRUE(s.detectorLive());
    for (int i = 0; i < 4; ++i) {
      s.detectorOn(std::string("Patients/") + pairs[i] + "/Injury" + std::to_string(i));
      for (int j = 0; j < 4; ++j)
        EXPECT_FALSE(s.obj("RedDots/RedDot" + std::to_string(j)).activeSelf()) << patient;
    }
    EXPECT_TRUE(s.detectorLive());
    s.seconds(11);
    EXPECT_FALSE(s.app.engine().log().contains("SURGERY POPUP")) << patient;
  }
}

TEST(Emergency, SwitchingTheDetectorOffAtTheFindKeepsPatientZerosRedDot) {
  Stage s(0);
  s.xrayReady();
  s.detectorOn("Patients/character1And2Objects/Injury0");
  EXPECT_TRUE(s.obj("RedDots/RedDot0").activeSelf());
  EXPECT_FALSE(s.detectorLive());
  s.seconds(1);
  EXPECT_TRUE(s.obj("RedDots/RedDot0").activeSelf()) << "the switch-off is no exit";
}

}  // namespace
