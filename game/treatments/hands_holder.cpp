/*
 * Moves the guide hands from target to target as the ward's tools finish their spots. A tool calls
 * its public step; patientPair() picks the male or female lists from the stored character index,
 * and advance() hides the current hand, counts up, shows the next hand and enables the next
 * target's collider. The first hand is shown separately by the FirstHand methods, which leave the
 * counters alone. Each tool has one counter for each pair, and that counter is the index into both
 * its hand list and its target list, so the two lists must be in the same order.
 */
#include "game/treatments/hands_holder.h"

#include "engine/contacts/collider.h"
#include "engine/core/engine.h"
#include "engine/core/type_builder.h"
#include "game/foundation/stored_keys.h"
#include "game/treatments/list_entry.h"
#include "game/ward/ward_run.h"

namespace game {

const engine::TypeInfo& HandsHolder::reflect() {
  // The strings are the names under which fields and methods are found by reflection, so renaming
  // one breaks whatever refers to it by the old name. Each tool brings four lists, hands and
  // targets for both pairs, and four methods: the step that picks the pair, the two steps for a
  // fixed pair, and the first hand. The static is built on the first call and shared afterwards.
  static const engine::TypeInfo info =
      engine::TypeBuilder<HandsHolder>("HandsHolder")
          .field("PluckerHands", &HandsHolder::PluckerHands)
          .field("PluckerHandsFemale", &HandsHolder::PluckerHandsFemale)
          .field("PluckerThrons", &HandsHolder::PluckerThrons)
          .field("PluckerThronsFemale", &HandsHolder::PluckerThronsFemale)
          .field("ScissorHands", &HandsHolder::ScissorHands)
          .field("ScissorHandsFemale", &HandsHolder::ScissorHandsFemale)
          .field("ScissorThrons", &HandsHolder::ScissorThrons)
          .field("ScissorThronsFemale", &HandsHolder::ScissorThronsFemale)
          .field("BandageHands", &HandsHolder::BandageHands)
          .field("BandageHandsFemale", &HandsHolder::BandageHandsFemale)
          .field("BandageThrons", &HandsHolder::BandageThrons)
          .field("BandageThronsFemale", &HandsHolder::BandageThronsFemale)
          .field("SprayHands", &HandsHolder::SprayHands)
          .field("SprayHandsFemale", &HandsHolder::SprayHandsFemale)
          .field("SprayThrons", &HandsHolder::SprayThrons)
          .field("SprayThronsFemale", &HandsHolder::SprayThronsFemale)
          .field("IceHands", &HandsHolder::IceHands)
          .field("IceHandsFemale", &HandsHolder::IceHandsFemale)
          .field("IceThrons", &HandsHolder::IceThrons)
          .field("IceThronsFemale", &HandsHolder::IceThronsFemale)
          .field("SandHands", &HandsHolder::SandHands)
          .field("SandHandsFemale", &HandsHolder::SandHandsFemale)
          .field("SandThrons", &HandsHolder::SandThrons)
          .field("SandThronsFemale", &HandsHolder::SandThronsFemale)
          .method("PluckerHand", &HandsHolder::PluckerHand)
          .method("ScissorCleanerHand", &HandsHolder::ScissorCleanerHand)
          .method("BandageCleanerHand", &HandsHolder::BandageCleanerHand)
          .method("SprayCleanerHand", &HandsHolder::SprayCleanerHand)
          .method("IceCleanerHand", &HandsHolder::IceCleanerHand)
          .method("SandCleanerHand", &HandsHolder::SandCleanerHand)
          .method("pluckerHandCharacter1And2", &HandsHolder::pluckerHandCharacter1And2)
          .method("pluckerHandCharacter3And4", &HandsHolder::pluckerHandCharacter3And4)
          .method("ScissorHandCharacter1And2", &HandsHolder::ScissorHandCharacter1And2)
          .method("ScissorHandCharacter3And4", &HandsHolder::ScissorHandCharacter3And4)
          .method("BandageHandCharacter1And2", &HandsHolder::BandageHandCharacter1And2)
          .method("BandageHandCharacter3And4", &HandsHolder::BandageHandCharacter3And4)
          .method("SprayHandCharacter1And2", &HandsHolder::SprayHandCharacter1And2)
          .method("SprayHandCharacter3And4", &HandsHolder::SprayHandCharacter3And4)
          .method("IceHandCharacter1And2", &HandsHolder::IceHandCharacter1And2)
          .method("IceHandCharacter3And4", &HandsHolder::IceHandCharacter3And4)
          .method("SandHandCharacter1And2", &HandsHolder::SandHandCharacter1And2)
          .method("SandHandCharacter3And4", &HandsHolder::SandHandCharacter3And4)
          .method("pluckerFirstHand", &HandsHolder::pluckerFirstHand)
          .method("scissorFirstHand", &HandsHolder::scissorFirstHand)
          .method("BandageFirstHand", &HandsHolder::BandageFirstHand)
          .method("SprayFirstHand", &HandsHolder::SprayFirstHand)
          .method("IceFirstHand", &HandsHolder::IceFirstHand)
          .method("SandFirstHand", &HandsHolder::SandFirstHand)
          .build();
  return info;
}

void HandsHolder::awake() {
  useWardRunStatics(engine());
  // The tools call through _instance as soon as a spot is done, so this component must be awake
  // before the first contact.
  _instance = this;
}

// Sets the guides of all six tools back to their first step for both pairs. Only the numbers
// change: hands already shown and colliders already enabled stay as they are. A new tool needs its
// two counters added here, or its guide would go on from where it stopped.
void HandsHolder::resetCounters() {
  PluckerHandCounter = PluckerHandCounterFemale = 0;
  ScissorHandCounter = ScissorHandCounterFemale = 0;
  BandageHandCounter = BandageHandCounterFemale = 0;
  SprayHandCounter = SprayHandCounterFemale = 0;
  IceHandCounter = IceHandCounterFemale = 0;
  SandHandCounter = SandHandCounterFemale = 0;
}

HandsHolder::Pair HandsHolder::patientPair() const {
  // The index is read anew at each call and not cached, so a change of patient takes effect at the
  // next step.
  const int32_t index = engine().settings().getInt(keys::CharacterIndex);
  if (index == 0 || index == 1) return Pair::Male;
  if (index == 2 || index == 3) return Pair::Female;
  // Any other index has no lists. Callers then do nothing, so no hand moves and no counter
  // changes.
  return Pair::None;
}

// Takes one tool's guide one step on. With steps = 4 and the counter at 0, hand 0 is hidden, the
// counter becomes 1, hand 1 is shown and target 1 gets its collider. With the counter at 3, hand 3
// is hidden, the counter becomes 4 and nothing more is shown. Target 0 is never enabled here,
// because the first call already moves on to entry 1; its collider has to be on by other means.
void HandsHolder::advance(const List& hands, const char* handsName, const List& targets,
                          const char* targetsName, int32_t& counter, int steps) {
  // The counter keeps growing when the step is called after the last one, so it can lie past the
  // end of the list; then there is no hand left to hide.
  if (counter >= 0 && size_t(counter) < hands.size()) {
    listEntry(hands, size_t(counter), "HandsHolder", handsName).setActive(false);
  }
  // Raised between hiding and showing: the lines above use the old index, those below the new one.
  ++counter;
  if (counter > steps - 1) return;  // after the last step no guide hand is shown
  listEntry(hands, size_t(counter), "HandsHolder", handsName).setActive(true);
  // Targets open one by one in list order, which leads the player along the same path as the
  // hands.
  engine::GameObject& target = listEntry(targets, size_t(counter), "HandsHolder", targetsName);
  if (auto* collider = target.getComponent<engine::Collider2D>()) {
    collider->setEnabled(true);
  } else {
    // The hand is already shown and the counter already raised at this point, so a target without
    // a collider leaves only a log entry and the guide stays in step with the tool.
    engine().log().error(std::string("HandsHolder.") + targetsName + ": " + target.path() +
                         " has no Collider2D");
  }
}

// Only while the tool is at its first step: pressing the button again later would otherwise show
// the first hand over a target that is already done.
void HandsHolder::firstHand(const List& male, const char* maleName, int32_t maleCounter, const List& female,
                            const char* femaleName, int32_t femaleCounter) {
  // Shows entry 0 of the patient's list and changes neither counter nor collider, so it may be
  // called repeatedly before the first spot is done. Only the counter of the patient's own pair is
  // tested; for a female patient the male counter has no say.
  switch (patientPair()) {
    case Pair::Male:
      if (maleCounter == 0) listEntry(male, 0, "HandsHolder", maleName).setActive(true);
      break;
    case Pair::Female:
      if (femaleCounter == 0) listEntry(female, 0, "HandsHolder", femaleName).setActive(true);
      break;
    case Pair::None:
      break;
  }
}

// Writes the four methods of one tool, which differ only in the lists, counters and step count
// they use. The # operator turns the list arguments into text, so the names passed to the lookups
// and logged by advance() match the fields; the arguments must therefore be the plain field names.
// Tool is the index into kSteps, and one step count serves both pairs. The public step only
// chooses the pair, while the two pair steps can also be called directly and then ignore the
// stored character index.
#define POCKET_RACK_TOOL(Public, MaleStep, FemaleStep, First, HandsM, HandsF, TargetsM, TargetsF, CounterM, \
                         CounterF, Tool)                                                                    \
  void HandsHolder::MaleStep() {                                                                            \
    advance(HandsM, #HandsM, TargetsM, #TargetsM, CounterM, kSteps[Tool]);                                  \
  }                                                                                                         \
  void HandsHolder::FemaleStep() {                                                                          \
    advance(HandsF, #HandsF, TargetsF, #TargetsF, CounterF, kSteps[Tool]);                                  \
  }                                                                                                         \
  void HandsHolder::Public() {                                                                              \
    switch (patientPair()) {                                                                                \
      case Pair::Male:                                                                                      \
        MaleStep();                                                                                         \
        break;                                                                                              \
      case Pair::Female:                                                                                    \
        FemaleStep();                                                                                       \
        break;                                                                                              \
      case Pair::None:                                                                                      \
        break;                                                                                              \
    }                                                                                                       \
  }                                                                                                         \
  void HandsHolder::First() {                                                                               \
    firstHand(HandsM, #HandsM, CounterM, HandsF, #HandsF, CounterF);                                        \
  }

// The tool numbers 0 to 5 are the ones the tools use for their status bars, for example 2 for the
// bandage and 3 for the spray. Traced for the spray with character index 2: SprayCleanerHand()
// finds the female pair and calls SprayHandCharacter3And4(), which advances SprayHandsFemale and
// SprayThronsFemale by SprayHandCounterFemale up to kSteps[3]. The argument order matters, since
// swapped hand and target lists have the same type and would still compile.
POCKET_RACK_TOOL(PluckerHand, pluckerHandCharacter1And2, pluckerHandCharacter3And4, pluckerFirstHand,
                 PluckerHands, PluckerHandsFemale, PluckerThrons, PluckerThronsFemale, PluckerHandCounter,
                 PluckerHandCounterFemale, 0)
POCKET_RACK_TOOL(ScissorCleanerHand, ScissorHandCharacter1And2, ScissorHandCharacter3And4, scissorFirstHand,
                 ScissorHands, ScissorHandsFemale, ScissorThrons, ScissorThronsFemale, ScissorHandCounter,
                 ScissorHandCounterFemale, 1)
POCKET_RACK_TOOL(BandageCleanerHand, BandageHandCharacter1And2, BandageHandCharacter3And4, BandageFirstHand,
                 BandageHands, BandageHandsFemale, BandageThrons, BandageThronsFemale, BandageHandCounter,
                 BandageHandCounterFemale, 2)
POCKET_RACK_TOOL(SprayCleanerHand, SprayHandCharacter1And2, SprayHandCharacter3And4, SprayFirstHand,
                 SprayHands, SprayHandsFemale, SprayThrons, SprayThronsFemale, SprayHandCounter,
                 SprayHandCounterFemale, 3)
POCKET_RACK_TOOL(IceCleanerHand, IceHandCharacter1And2, IceHandCharacter3And4, IceFirstHand, IceHands,
                 IceHandsFemale, IceThrons, IceThronsFemale, IceHandCounter, IceHandCounterFemale, 4)
POCKET_RACK_TOOL(SandCleanerHand, SandHandCharacter1And2, SandHandCharacter3And4, SandFirstHand, SandHands,
                 SandHandsFemale, SandThrons, SandThronsFemale, SandHandCounter, SandHandCounterFemale, 5)

#undef POCKET_RACK_TOOL

}  // namespace game
