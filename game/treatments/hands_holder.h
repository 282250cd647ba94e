#pragma once
// HandsHolder: the hand rack of the ward's first aid. For each of the six tools it holds the guide
// hands and the targets of every step, for the male patients (0 and 1) and the female patients
// (2 and 3), and one process-wide step counter per list pair. Advancing a tool hides the current
// guide hand and, while steps remain, shows the next one and enables its target's collider.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class HandsHolder : public engine::Behaviour {
 public:
  using Obj = engine::Ref<engine::GameObject>;
  using List = std::vector<Obj>;

  List PluckerHands, PluckerHandsFemale, PluckerThrons, PluckerThronsFemale;
  List ScissorHands, ScissorHandsFemale, ScissorThrons, ScissorThronsFemale;
  List BandageHands, BandageHandsFemale, BandageThrons, BandageThronsFemale;
  List SprayHands, SprayHandsFemale, SprayThrons, SprayThronsFemale;
  List IceHands, IceHandsFemale, IceThrons, IceThronsFemale;
  List SandHands, SandHandsFemale, SandThrons, SandThronsFemale;

  // The index of the current step of each list pair; process-wide, cleared by clearWardRunCounters.
  static inline int32_t PluckerHandCounter = 0, PluckerHandCounterFemale = 0;
  static inline int32_t ScissorHandCounter = 0, ScissorHandCounterFemale = 0;
  static inline int32_t BandageHandCounter = 0, BandageHandCounterFemale = 0;
  static inline int32_t SprayHandCounter = 0, SprayHandCounterFemale = 0;
  static inline int32_t IceHandCounter = 0, IceHandCounterFemale = 0;
  static inline int32_t SandHandCounter = 0, SandHandCounterFemale = 0;
  static inline engine::Ref<HandsHolder> _instance{"HandsHolder", "_instance"};

  // Steps of each tool, by tool index.
  static constexpr std::array<int, 6> kSteps{5, 4, 4, 3, 2, 2};

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;

  // Advance the tool's step for the stored patient (0, 1 male; 2, 3 female; else nothing).
  void PluckerHand();
  void ScissorCleanerHand();
  void BandageCleanerHand();
  void SprayCleanerHand();
  void IceCleanerHand();
  void SandCleanerHand();

  void pluckerHandCharacter1And2();
  void pluckerHandCharacter3And4();
  void ScissorHandCharacter1And2();
  void ScissorHandCharacter3And4();
  void BandageHandCharacter1And2();
  void BandageHandCharacter3And4();
  void SprayHandCharacter1And2();
  void SprayHandCharacter3And4();
  void IceHandCharacter1And2();
  void IceHandCharacter3And4();
  void SandHandCharacter1And2();
  void SandHandCharacter3And4();

  // Show guide hand 0 of the stored patient's list pair while that tool is at its first step
  // (bound to the tool buttons).
  void pluckerFirstHand();
  void scissorFirstHand();
  void BandageFirstHand();
  void SprayFirstHand();
  void IceFirstHand();
  void SandFirstHand();

  static void resetCounters();

 private:
  enum class Pair { Male, Female, None };
  [[nodiscard]] Pair patientPair() const;
  void advance(const List& hands, const char* handsName, const List& targets, const char* targetsName,
               int32_t& counter, int steps);
  void firstHand(const List& male, const char* maleName, int32_t maleCounter, const List& female,
                 const char* femaleName, int32_t femaleCounter);
};

}  // namespace game
