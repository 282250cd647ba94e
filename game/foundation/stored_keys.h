#pragma once
// Every key of the stored settings. Keys are case-sensitive ("RateUs" and "rate" differ);
// absent keys read as 0 unless the reader names another default. No code spells a key by hand.
#include <array>
#include <string>
#include <string_view>

namespace game::keys {

// The patient of this run, 0 to 3.
inline constexpr const char* CharacterIndex = "CharacterIndex";
// The patient of the surgery-menu selection, 1 to 4 (saved).
inline constexpr const char* SelectedPatient = "SelectedPatient";
// The terms-and-consent panel has been answered.
inline constexpr const char* TermsShown = "TermsShown";
// The consent answer: 1 accept, 0 decline.
inline constexpr const char* userConsent = "userConsent";
// Count of main-menu starts.
inline constexpr const char* FirstLaunch = "FirstLaunch";
// The player has gone to rate the game.
inline constexpr const char* rate = "rate";
// The rate-us prompt of the surgery menus is still due (only ever 0).
inline constexpr const char* RateUs = "RateUs";
// Reserved counter (only ever 0).
inline constexpr const char* MiniGameTwoCounter = "MiniGameTwoCounter";
// Progress of the surgery-menu level selection.
inline constexpr const char* levelTwo = "levelTwo";
inline constexpr const char* levelTwoSurgery = "levelTwoSurgery";
inline constexpr const char* levelThree = "levelThree";
inline constexpr const char* levelThreeSurgery = "levelThreeSurgery";
inline constexpr const char* levelFour = "levelFour";
inline constexpr const char* levelFourSurgery = "levelFourSurgery";
inline constexpr const char* levelFive = "levelFive";
// The level last started (3 scar surgery, 4 hair transplant); absent until written.
inline constexpr const char* currentLevel = "currentLevel";
// Coins.
inline constexpr const char* Score = "Score";
// Tool flags: 1 = the better variant is unlocked for good.
inline constexpr const char* Iodine = "Iodine";
inline constexpr const char* Scissor = "Scissor";
inline constexpr const char* Cutter = "Cutter";
inline constexpr const char* Clipper = "Clipper";
inline constexpr const char* Stich = "Stich";
inline constexpr const char* BoneCutter = "BoneCutter";
inline constexpr const char* Trimmer = "Trimmer";
// The booster video was watched.
inline constexpr const char* Boost = "Boost";
// The reception auto-fill has been granted.
inline constexpr const char* ReceptionBooster = "ReceptionBooster";
// The emergency booster has been granted (doubles the first-aid fading rates).
inline constexpr const char* EmergencyBooster = "EmergencyBooster";
// The ambulance intro was watched to its end once: 1; later intros can be skipped.
inline constexpr const char* IntroSeen = "IntroSeen";
// The player's sound effects and music settings: 1 on, 0 off; read with the default 1 (on).
inline constexpr const char* Sound = "Sound";
inline constexpr const char* Music = "Music";

// "Level" + a level button's object name: the level is open when 1.
[[nodiscard]] inline std::string Level(std::string_view objectName) {
  return "Level" + std::string(objectName);
}
// "stars" + a level button's object name: stars earned on that level, 0 to 3.
[[nodiscard]] inline std::string stars(std::string_view objectName) {
  return "stars" + std::string(objectName);
}

// "Treated" + a patient index 0 to 3: 1 once that patient's level-complete window was shown.
[[nodiscard]] inline std::string Treated(int patient) {
  return "Treated" + std::to_string(patient);
}

// The seven tool flags.
inline constexpr std::array<const char*, 7> toolFlags{Iodine, Scissor,    Cutter, Clipper,
                                                      Stich,  BoneCutter, Trimmer};
// The order in which rewards unlock the next tool ("BoneCutter" is not in it).
inline constexpr std::array<const char*, 6> nextToolOrder{Iodine, Scissor, Cutter, Clipper, Stich, Trimmer};
// The keys Game_Manager writes as 0 when absent, the first time it runs.
inline constexpr std::array<const char*, 9> gameManagerDefaults{
    RateUs,    MiniGameTwoCounter, levelTwo, levelTwoSurgery, levelThree, levelThreeSurgery,
    levelFour, levelFourSurgery,   levelFive};
// Every fixed key (the two prefixed families aside).
inline constexpr std::array<const char*, 30> allFixed{CharacterIndex,
                                                      SelectedPatient,
                                                      TermsShown,
                                                      userConsent,
                                                      FirstLaunch,
                                                      rate,
                                                      RateUs,
                                                      MiniGameTwoCounter,
                                                      levelTwo,
                                                      levelTwoSurgery,
                                                      levelThree,
                                                      levelThreeSurgery,
                                                      levelFour,
                                                      levelFourSurgery,
                                                      levelFive,
                                                      currentLevel,
                                                      Score,
                                                      Iodine,
                                                      Scissor,
                                                      Cutter,
                                                      Clipper,
                                                      Stich,
                                                      BoneCutter,
                                                      Trimmer,
                                                      Boost,
                                                      ReceptionBooster,
                                                      EmergencyBooster,
                                                      IntroSeen,
                                                      Sound,
                                                      Music};

}  // namespace game::keys
