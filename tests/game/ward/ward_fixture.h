/*
 * Builds the reception-and-emergency scene object by object, so that tests can drive the ward's
 * components without scene files. A Ward joins an engine to an in-memory settings store, a fixed
 * set of clips and an audio output that records, and registers build() as the builder of the ward
 * scene. A test makes a Ward, changes its public settings if it needs to, and then calls load(),
 * which stores the patient index and runs the builder. After that frames() and seconds() move time
 * on, press() types at the desk, and the lookup helpers read the outcome.
 */
#pragma once
// A small ward built in code: the two stage roots, the reception, the fee desk with a few keys,
// the level timer and its display, the emergency's countdown, a sound manager that records.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/settings_store.h"
#include "engine/draw/ui_image.h"
#include "engine/draw/ui_text.h"
#include "engine/motion/tween.h"
#include "engine/systems.h"
#include "game/foundation/foundation_statics.h"
#include "game/foundation/sound_manager.h"
#include "game/foundation/stored_keys.h"
#include "game/register_types.h"
#include "game/rewards/rewarded_video_manger.h"
#include "game/ward/customer_properties.h"
#include "game/ward/emergency.h"
#include "game/ward/fee_submission.h"
#include "game/ward/game_handler.h"
#include "game/ward/reception_handler.h"
#include "game/ward/text_generator.h"
#include "game/ward/time_manager.h"
#include "tests/support/recorder.h"

namespace ward_test {

// The step used by frames(). seconds() has the same 60 per second written into its own sum, so the
// two must change together.
inline constexpr double kFrame = 1.0 / 60;

struct Patient {
  std::string name, age, doctor;
};

// The list is a function-local static, so callers share one copy and the reference stays valid.
// Position is the patient index: build() makes Customer0 to Customer3 from it. The entries cover
// mixed case, capitals, a one-letter name and a patient whose fields are all empty.
inline const std::vector<Patient>& patients() {
  static const std::vector<Patient> p{
      {"Tom", "34", "Lee"}, {"ANNA", "7", "WEST"}, {"B", "12", "KIM"}, {"", "", ""}};
  return p;
}

// Member order matters here. makeStore() writes to backend while store is being initialised, so
// backend has to come first, or its own nullptr initialiser would wipe the pointer afterwards. The
// engine is declared after the store it uses and before the scenes and systems that are given it,
// so destruction runs in the opposite, workable order.
struct Ward {
  // Not owned: it points into the backend that store holds, and is good for as long as store keeps
  // it.
  engine::MemorySettingsBackend* backend = nullptr;
  std::unique_ptr<engine::SettingsStore> store = makeStore(backend);
  engine::Engine e;
  testing_support::CodeScenes scenes{e};
  engine::FixedClipLibrary clips;
  engine::RecordingAudioOutput out;
  std::unique_ptr<engine::MotionSystems> systems = engine::installMotionSystems(e);
  // build() makes a key for each character, repeats included: the two e's here give two objects of
  // the same name under Alphabets.
  std::string keys = "TomxtLeANWSBKIMe";  // letter keys (one object per character)
  std::string digits = "0123456789";
  // Reaches the game only through load(), so a change made later waits for the next load.
  int characterIndex = 0;
  bool emergencyFirst = false;  // the emergency root shown instead of reception

  Ward() {
    // Foundation statics outlive a single Ward, so they are reset before anything else to keep an
    // earlier test's state out of this one.
    game::resetFoundationStatics();
    e.log().setEcho(false);
    e.setSettings(store.get());
    game::registerAllTypes(e.registry());
    // These names have to match the ones build() gives to the SoundManager and to the timer's tick
    // source.
    for (const char* c : {"bg0", "bg1", "fx0", "fx1", "fx2", "fx3", "fx4", "fx5", "fx6", "click", "tick"}) {
      clips.add(c, 0.5);
    }
    systems->audio.setClipLibrary(&clips);
    systems->audio.setAudioOutput(&out);
    // The builder keeps this, which holds because a Ward can be neither copied nor moved: it has
    // unique_ptr members and its own destructor. emergencyFirst, keys and digits are read when the
    // builder runs, not when it is registered.
    scenes.add(4, "GamePlayReceptionAndEmergency", [this](engine::Engine& en) { build(en); });
    scenes.add(1, "MainMenu", [](engine::Engine&) {});
  }
  // The body runs before the members are destroyed, so the engine and the systems are still whole
  // during the reset.
  ~Ward() { e.resetProcessStatics(); }

  // Static because it runs while the Ward is still being initialised. The raw pointer is taken
  // before the move, since b is null after it.
  static std::unique_ptr<engine::SettingsStore> makeStore(engine::MemorySettingsBackend*& backend) {
    auto b = std::make_unique<engine::MemorySettingsBackend>();
    backend = b.get();
    return std::make_unique<engine::SettingsStore>(std::move(b));
  }

  // The index is stored before the scene is built, so components that read it as they start find
  // the chosen patient.
  bool load() {
    e.settings().setInt(game::keys::CharacterIndex, characterIndex);
    return e.loadSceneNow("GamePlayReceptionAndEmergency");
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.step({}, kFrame);
  }
  // Adding 0.5 rounds to the nearest frame instead of cutting down: 0.51 s is 30.6 frames, which
  // becomes 31. It also saves a product that lands just under a whole number from losing a frame.
  void seconds(double s) { frames(int(s * 60 + 0.5)); }

  engine::GameObject* obj(const std::string& path) const { return e.findByPath(path); }
  // False for a missing object as well as for an inactive one or one under an inactive parent, so
  // a misspelt path reads as not shown.
  bool shown(const std::string& path) const {
    auto* o = obj(path);
    return o != nullptr && o->activeInHierarchy();
  }
  // The path must lead to an object with a Text, as neither lookup is checked.
  std::string text(const std::string& path) const { return obj(path)->getComponent<engine::Text>()->text; }
  // Counts from the creation of the output, not from the last call; to measure one action, compare
  // the counts before and after it.
  size_t plays(const std::string& clip) const {
    size_t n = 0;
    for (const auto& ev : out.events())
      n += ev.kind == engine::RecordingAudioOutput::Event::Kind::Play && ev.clip == clip;
    return n;
  }
  // Goes through the static instance, so it needs a loaded ward with its desk.
  game::FeeSubmission& desk() const { return *game::FeeSubmission::_instance; }
  // Hands the key object straight to the desk, with no hit test on the way. Letters are tried
  // before digits, and a name found in neither place is passed on as null.
  void press(const std::string& key) const {
    auto* k = obj("Ward/reception/Desk/Keys/Alphabets/" + key);
    if (k == nullptr) k = obj("Ward/reception/Desk/Keys/Numbers/" + key);
    desk().InputFromKeyBoard(k);
  }

 private:
  engine::GameObject* add(engine::GameObject* parent, const std::string& name, bool active = true) {
    auto* o = e.createObject(name, parent);
    o->setActive(active);
    return o;
  }
  // Unlike the public text(), which reads, this overload creates a new active child and gives it a
  // Text.
  engine::Text* text(engine::GameObject* parent, const std::string& name) {
    return add(parent, name)->addComponent<engine::Text>();
  }

  // Both trees are put together detached and attached once their fields are filled, so their
  // components join the scene with the references already in place. New parts of the ward belong
  // before the last attachRoot().
  void build(engine::Engine& en) {
    // The sound manager, as the first scene would bring it.
    auto smHolder = en.makeDetachedObject("SoundManager");
    auto* sm = smHolder->addComponent<game::SoundManager>();
    sm->allBgClips = {"bg0", "bg1"};
    sm->allFX = {"fx0", "fx1", "fx2", "fx3", "fx4", "fx5", "fx6"};
    sm->btnSound = "click";
    for (const char* n : {"Music", "Water"}) {
      auto* src = en.createObject(n, smHolder.get())->addComponent<engine::AudioSource>();
      // Switched off so that the sources don't start by themselves and add events to the recording
      // that plays() counts.
      src->playOnAwake = false;
      (std::string(n) == "Music" ? sm->source : sm->waterAudioSource) = src;
    }
    en.attachRoot(smHolder);

    auto root = en.makeDetachedObject("Ward");
    auto* r = root.get();
    // Exactly one of the two stage roots starts active, and emergencyFirst picks which.
    auto* reception = add(r, "reception", !emergencyFirst);
    auto* emergency = add(r, "emergency", emergencyFirst);

    // The timer display and its slots.
    auto* display = add(r, "TimerDisplay");
    display->tag = "Timer";
    auto* pulse = display->addComponent<engine::TweenScale>();
    pulse->to = {1.2f, 1.2f, 1};
    pulse->style = engine::TweenStyle::PingPong;
    pulse->duration = 0.5f;
    auto* tick = display->addComponent<engine::AudioSource>();
    tick->clip = "tick";
    tick->loop = true;
    auto* slot0 = text(emergency, "EmergencyTime");
    auto* slot1 = text(display, "ReceptionTime");

    auto* tmHolder = add(r, "TimeManager");
    auto* tm = tmHolder->addComponent<game::TimeManager>();
    // Only slots 0 (emergency) and 1 (reception) receive a Text; slots 2 to 5 are left unset.
    tm->timeText.resize(6);
    tm->timeText[0] = slot0;
    tm->timeText[1] = slot1;

    // Ward controller.
    auto* gh = add(r, "GameHandler")->addComponent<game::GameHandler>();
    gh->reception = reception;
    gh->emergency = emergency;
    auto* patient = add(reception, "WaitingPatient");
    // Two tweens on one object, mirror images of each other: the first turns from -8 to 8, the
    // second from 8 to -8. Neither starts by itself.
    for (float to : {8.f, -8.f}) {
      auto* rock = patient->addComponent<engine::TweenRotation>();
      rock->from = -to;
      rock->to = to;
      rock->duration = 1;
      rock->playOnStart = false;
    }
    gh->waitingPatient = patient;
    gh->form = add(reception, "Form");
    gh->customerInfo = add(reception, "CustomerInfo");
    gh->tokenMachine = add(reception, "TokenMachine", false);
    gh->nurseHand = add(reception, "NurseHand", false);
    gh->tokenHand = add(reception, "TokenHand", false);
    auto* doctor = add(reception, "Doctor");
    auto* walk = doctor->addComponent<engine::TweenPosition>();
    walk->from = {400, 0, 0};
    walk->to = {100, 0, 0};
    walk->duration = 2;
    walk->playOnStart = false;
    gh->doctor = doctor;
    auto* hands = add(r, "Hands");
    for (int i = 0; i < 7; ++i) {
      engine::Ref<engine::GameObject> h;
      h = add(hands, "Hand" + std::to_string(i), false);
      gh->handHolder.push_back(h);
    }
    auto* guides = add(r, "Guides");
    for (int i = 0; i < 6; ++i) {
      auto* g = add(guides, "Guide" + std::to_string(i), false);
      auto* move = g->addComponent<engine::TweenPosition>();
      move->to = {0, 50, 0};
      move->playOnStart = false;
      engine::Ref<engine::GameObject> ref;
      ref = g;
      gh->guideHolder.push_back(ref);
    }

    // Reception.
    auto* rh = add(reception, "ReceptionHandler")->addComponent<game::ReceptionHandler>();
    // Four of each, as many as patients() has entries. The push order makes the list index equal
    // to the number in the name.
    for (int i = 0; i < 4; ++i) {
      engine::Ref<engine::GameObject> card, splash;
      card = add(gh->customerInfo.get(), "IdCard" + std::to_string(i), false);
      splash = add(reception, "Splash" + std::to_string(i), false);
      rh->idCards.push_back(card);
      rh->splashScreens.push_back(splash);
    }
    // The timer is the ReceptionTime child that carries the text, not the TimerDisplay above it
    // with the tween and the tick.
    rh->timer = slot1->hasGameObject() ? &slot1->gameObject() : nullptr;
    rh->moreTimeRewardedVideoPanel = add(reception, "MoreTime", false);
    rh->levelFailPanel = add(reception, "LevelFail", false);
    rh->boosterButton = add(reception, "Booster");

    // Emergency.
    auto* em = add(emergency, "Emergency")->addComponent<game::Emergency>();
    em->moreTimeRewardedVideoPanel = add(emergency, "MoreTime", false);
    em->levelFailPanel = add(emergency, "LevelFail", false);

    // Rewards.
    auto* rv = add(r, "Rewards")->addComponent<game::RewardedVideoManger>();
    rv->watchVideoButton = add(r, "WatchVideo");
    auto* tg = add(reception, "TextGenerator")->addComponent<game::TextGenerator>();
    tg->watchVideoAutoFillPanel = add(reception, "AutoFillPanel", false);
    tg->noRewardPanel = add(reception, "NoRewardPanel", false);
    tg->watchVideoAutoFillButton = add(tg->watchVideoAutoFillPanel.get(), "Watch");
    // Filled from the same list as the CustomerProperties below, so both components hold the same
    // text for a given index.
    for (const auto& p : patients()) tg->customers.push_back({{p.name}, {}, {p.age}, {p.doctor}});

    // The fee desk.
    auto* deskObj = add(reception, "Desk");
    auto* desk = deskObj->addComponent<game::FeeSubmission>();
    desk->Customers = add(deskObj, "Customers");
    for (size_t i = 0; i < patients().size(); ++i) {
      auto* c = add(desk->Customers.get(), "Customer" + std::to_string(i), false);
      auto* props = c->addComponent<game::CustomerProperties>();
      props->Name = patients()[i].name;
      props->Age = patients()[i].age;
      props->DoctorName = patients()[i].doctor;
    }
    auto* card = add(deskObj, "PatientCard");
    desk->NameOnCard = text(card, "Name");
    desk->AgeOnCard = text(card, "Age");
    desk->DoctorNameOnCard = text(card, "Doctor");
    desk->Card = add(deskObj, "Card");
    desk->Cheque = add(deskObj, "Cheque", false);
    desk->NameOnCheque = text(desk->Cheque.get(), "NameOnCheque");
    desk->AccountNo = text(desk->Cheque.get(), "AccountNo");
    desk->AmountOnCheque = text(desk->Cheque.get(), "Amount");
    auto* first = add(deskObj, "FirstScreen");
    desk->FirstScreen = first;
    desk->Name = text(first, "Name");
    desk->Age = text(first, "Age");
    desk->DocName = text(first, "DocName");
    // Three placeholders here and three markers below, as many as the first screen has fields:
    // name, age and doctor.
    for (int i = 0; i < 3; ++i) {
      engine::Ref<engine::GameObject> ph;
      ph = add(first, "Placeholder" + std::to_string(i), false);
      desk->TransparentText.push_back(ph);
    }
    desk->Indications = add(first, "Indications");
    for (int i = 0; i < 3; ++i) add(desk->Indications.get(), "Marker" + std::to_string(i), false);
    auto* second = add(deskObj, "SecondScreen", false);
    desk->SecondScreen = second;
    desk->NameForCheque = text(second, "NameForCheque");
    auto* bar = add(second, "Transfer");
    bar->addComponent<engine::Image>()->setFillAmount(0);
    desk->TransferLoadingImage = bar;
    auto* keysObj = add(deskObj, "Keys");
    desk->Alphabets = add(keysObj, "Alphabets");
    // Hidden at first, so the desk opens with the letter keys showing.
    desk->Numbers = add(keysObj, "Numbers", false);
    // The object's name is the character itself, which is what press() adds to the path.
    for (char c : keys) add(desk->Alphabets.get(), std::string(1, c));
    for (char c : digits) add(desk->Numbers.get(), std::string(1, c));
    desk->ProcessingText = text(deskObj, "Processing");
    desk->AmountText = text(deskObj, "Amount");
    desk->OptionWindow = add(deskObj, "OptionWindow", false);
    // These two share their names with objects directly under Desk; only the full path tells them
    // apart.
    add(desk->OptionWindow.get(), "Cheque");
    add(desk->OptionWindow.get(), "Card");

    en.attachRoot(root);
  }
};

}  // namespace ward_test
