#pragma once
// NoseSurgery: the operating screen of the nose, foot and hand scenes (state NoseSurgery on the
// scene's menu stack). The oxygen mask and five cuts come first; then a tray slides in with one
// tool (or its two variants), a label names it and a hand points at it; the player drags the
// tool onto the patient ("noseHit"), whose detector starts the tool's movement. The end of that
// movement (a binding in the scene) or a delayed call by name runs the next step. Every step
// cancels its own pending calls first, so a step scheduled twice runs once.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/draw/sprite_name.h"
#include "engine/draw/ui_image.h"
#include "engine/draw/ui_text.h"
#include "game/foundation/base_menu.h"

namespace game {

class SoundManager;
class Video;

class NoseSurgery : public BaseMenu {
 public:
  using Obj = engine::Ref<engine::GameObject>;
  using Img = engine::Ref<engine::Image>;

  Img oxygen{"NoseSurgery", "oxygen"};
  Img eyeBlink{"NoseSurgery", "eyeBlink"};
  Obj oxygenMask{"NoseSurgery", "oxygenMask"};
  Obj tray{"NoseSurgery", "tray"};
  Obj marker{"NoseSurgery", "marker"};
  Obj markerDots{"NoseSurgery", "markerDots"};
  Img iodine{"NoseSurgery", "iodine"};
  engine::SpriteName iodineSprite, iodineRevertSprite;
  Img iodineOnFace{"NoseSurgery", "iodineOnFace"};
  Obj iodineSpill{"NoseSurgery", "iodineSpill"};
  Img iodine2{"NoseSurgery", "iodine2"};
  engine::SpriteName iodineSprite2, iodineRevertSprite2;
  Obj iodineSpill2{"NoseSurgery", "iodineSpill2"};
  Obj scissor{"NoseSurgery", "scissor"};
  Obj scissor2{"NoseSurgery", "scissor2"};
  Obj injection{"NoseSurgery", "injection"};
  Obj cap{"NoseSurgery", "cap"};
  Obj cutter{"NoseSurgery", "cutter"};
  Img cut{"NoseSurgery", "cut"};
  Obj cutter2{"NoseSurgery", "cutter2"};
  Obj clipperOne{"NoseSurgery", "clipperOne"};
  Obj clipperTwo{"NoseSurgery", "clipperTwo"};
  Obj clipperOne2{"NoseSurgery", "clipperOne2"};
  Obj clipperTwo2{"NoseSurgery", "clipperTwo2"};
  Img clipperCut{"NoseSurgery", "clipperCut"};
  engine::SpriteName zoomClipperCut;
  Img stitches{"NoseSurgery", "stitches"};
  Obj stitchesTool{"NoseSurgery", "stitchesTool"};
  Obj stitchesTool2{"NoseSurgery", "stitchesTool2"};
  Obj noseHit{"NoseSurgery", "noseHit"};
  Obj pointedHand{"NoseSurgery", "pointedHand"};
  Obj backButton{"NoseSurgery", "backButton"};
  Img Chearacter2{"NoseSurgery", "Chearacter2"};
  Img character{"NoseSurgery", "character"};
  engine::SpriteName characterOne, characterTwo, characterThree, characterFour;
  engine::SpriteName OneEyeBlink, twoEyeBlink, threeEyeBlink, fourEyeBlink;
  engine::SpriteName characterOnefoot, characterTwofoot, characterThreefoot, characterFourfoot;
  // The plaster bar has been brought in (foot scene).
  bool checkBandage = false;
  Obj HandOne{"NoseSurgery", "HandOne"};
  Obj Xray{"NoseSurgery", "Xray"};
  engine::Ref<engine::Text> age{"NoseSurgery", "age"};
  // The patient's name on the card, and other pictures of the patient's head (both optional):
  // they follow the patient as the second picture does.
  engine::Ref<engine::Text> patientName{"NoseSurgery", "patientName"};
  std::vector<Img> portraits;
  // The card's ages of patients 0 to 3 where the screen shows its own (optional: the
  // reception's otherwise).
  std::vector<std::string> ages;
  Obj Steps{"NoseSurgery", "Steps"};
  Obj ProgressBar{"NoseSurgery", "ProgressBar"};
  Obj InnerProgressBar{"NoseSurgery", "InnerProgressBar"};
  bool CheckPointSound = false;
  bool eyes = false;
  std::vector<Obj> locks;
  // Foot scene: the bandage and plaster pictures on the foot (children "1" to "5"), their bars of
  // buttons of the same names, and next (nose_surgery_bandage_choice.cpp).
  Obj Bandages{"NoseSurgery", "Bandages"};
  Obj BandageBar{"NoseSurgery", "BandageBar"};
  Obj SunnyPlas{"NoseSurgery", "SunnyPlas"};
  Obj SunnyPlasBar{"NoseSurgery", "SunnyPlasBar"};
  Obj NextButton{"NoseSurgery", "NextButton"};

  static inline engine::Ref<NoseSurgery> _instance{"NoseSurgery", "_instance"};
  engine::Ref<SoundManager> sm{"NoseSurgery", "sm"};
  engine::Ref<Video> vd{"NoseSurgery", "vd"};

  int32_t checkIindex = 1;
  int32_t checkScissorindex = 1;
  int32_t checkCutterindex = 1;
  int32_t checkClipperindex = 1;
  int32_t checkNeedleindex = 1;
  int32_t clipperCount = 0;

  // ---- menus around the operation: report, back key, watch-video buttons ----
  Obj report{"NoseSurgery", "report"};
  // The report's status line (optional).
  engine::Ref<engine::Text> Status{"NoseSurgery", "Status"};
  // The clipper icon the tool reward re-skins (optional).
  Img clipper{"NoseSurgery", "clipper"};
  // ---- end of the menus' fields ----

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();

  void awake() override;
  void start() override;
  // Watches Game_Manager.CheckXray (the cuts are cleaned), the zoom flag, then the back key.
  void update() override;

  // Idle loops.
  void EyeBlinkIn();
  void EyeyBlinkOut();
  void OxygenFadeIn();
  void OxygenFadeOut();
  // The mask is on: 1.5 s later the tray comes in.
  void OxygenMaskPlay();
  void PlayXraySecondTween();

  // Marker.
  void PlayMarkerEffect();
  void MarkerAndTrayReturn();
  void TrayReverse();
  // Iodine.
  void GetIodineReady();
  void IodineTextureChange();
  void IodineTextureChange2();
  void checkIodineIndex();
  void IodineOnFace();
  void IodineBackToState();
  void IodineBackToState2();
  void IodineRevertSprite();
  void IodineRevertSprite2();
  void TrayReverseAgain();
  // Scissor.
  void GetScissorReady();
  void scissorIndex();
  void FadeIodineOnNose();
  void ScissorBackToTray();
  void ScissorBackToTray2();
  void TrayBackAgain();
  // Injection.
  void InjectionReady();
  void TrayReturnWithInjection();
  // Cutter: the tray brings the scalpels.
  void CutterReady();
  void setCutterIndex();
  void ToolCutterAndNoseCutEffect();
  void ToolCutterAndNoseCutEffect2();
  void cutterBackToTrayCheck();
  void CutterBackToTray();
  void CutterBackToTray2();
  void TrayReturnWithCutter();
  // Clippers: the tray brings the two pairs; both placed, they spread the incision and the
  // bone zoom is pushed.
  void ClipperReady();
  void setClipperIndex();
  void checkCliperOneAndTwo();
  void clippers();
  // A clipper touched the patient: true when it may join the pair there (the first clipper, or
  // the other clipper of the same pair); a second clipper of a name already placed, or one of
  // the other pair, is not taken.
  [[nodiscard]] bool acceptsClipper(const engine::GameObject& tool);
  void ClipperStretch();
  void ClipperStretch2();
  void NoseSurgery_Zoom();
  // Back from the bone zoom (its flag seen): the opened incision shows the work on the bone, the
  // clippers go back to the tray.
  void ErrorHandler();
  void BackFromZoomScene();
  void TrayBackWithClipper();
  // Stitches, then the end of the operation.
  void GetStitchesReady();
  void setStichesIndex();
  void StitchesToolStitches();
  void TrayBackStitches();
  void mediaScene();
  // The hub's end of the operation: "levelTwo" stored, the report with the way back to the map.
  void HubSurgeryDone();
  // Foot scene's end: the bandage bar, then the plaster bar, then next to the media scene.
  void ShowBandageBar();
  void SelectBandage(engine::GameObject* bandage);
  void SelectSunnyPlas(engine::GameObject* bandage);
  void NextButtonClick();

  // Hand scene: the end of the operation is the hand wrap (HandWrapping's hand bandage).
  void OnNextButtonPress();
  void ShowHandBandage();

  // ---- menus around the operation (nose_surgery_menus.cpp) ----
  // The report: shown once, the rate pop-up on the report that brings globalCounter to 2.
  void BackToLevelSelection();
  // The on-screen back button: the back key's work, while the key is armed.
  void LevelBack();
  // Stops the game and, unless the report is up, opens the quit pop-up.
  void OnBackBtnPress() override;
  void boosterWatchVideoButton();
  void upgradeWatchVideoButton();
  // Every frame: the back key, while Game_Manager.isBack is armed.
  void watchBackKey();
  // ---- end of the menus' methods ----

 private:
  engine::Routine EyeBlinkOn();
  engine::Routine HideXray();
  engine::Routine StitchesAppear();
  engine::GameObject& needle();
  void slideTrayIn();
  void slideTrayOut();
  void setStepLabel(const std::string& text);
  // The hint hand's data names the tool to drag now.
  void aimHint(engine::GameObject& tool);
  std::optional<float> handHome_;  // the hand's place under a tool in the middle of its slot
  // Shows the hint hand pointing at the tool the player should drag now.
  void pointAt(engine::GameObject& tool);
  void setPatientPictures();
  void iodineRevert(engine::Image& bottle, const engine::SpriteName& sprite);
  void cutStroke(engine::GameObject& tool);
  void cutterBack(engine::GameObject& tool);
  void stretch(engine::GameObject& one, engine::GameObject& two);
  int placedClipperPair_ = 0;  // 0 until a clipper is placed, then 1 or 2
};

}  // namespace game
