#!/usr/bin/env python3
# Writes the emergency end-to-end scripts (tests/e2e/emergency_*.play): reception by keys, then
# the whole emergency by real drags. Usage: tools/emergency/plays.py (from the repository root).
import sys

P_NAMES = P = {0: ("SAM", "34", "WEST"), 1: ("OMAR", "27", "KHAN"), 2: ("LUCY", "19", "GRAY"), 3: ("MAYA", "45", "NOLAN")}
def prefix(i, first=True):
    n, a, d = P[i]
    out = []
    if first:
        out += ["frames 1", "ads fill off", "tap @SplashManage.OnClickYes"]
    else:
        out += ["relaunch", "ads fill off"]
    out += ["until scene MainMenu within 7", "frames 1", "until shown PlayButton within 4", "tap @MainMenuHandler.play",
            "until scene PatientSelection within 1", f"tap @Character_Selection.selectCharacter:{i}",
            "until scene GamePlayReceptionAndEmergency within 30", "frames 1", "until hidden Canvas/reception/Splash%d within 4" % i]
    out += [f"tap Canvas/reception/FeeDesk/Keys/Alphabets/{c}" for c in n]
    out += ["until shown Canvas/reception/FeeDesk/Keys/Numbers within 1"]
    out += [f"tap Canvas/reception/FeeDesk/Keys/Numbers/{c}" for c in a]
    out += ["until shown Canvas/reception/FeeDesk/Keys/Alphabets within 1"]
    out += [f"tap Canvas/reception/FeeDesk/Keys/Alphabets/{c}" for c in d]
    out += ["until log \"RECEPTION COMPLETE\" within 5", "until shown Canvas/emergency within 3.1", "frames 1"]
    return "\n".join(out) + "\n"

def prefix_ads(i):
    """As prefix, with ads filling from the start: the app-open ad and the intro's interstitial are closed."""
    n, a, d = P[i]
    out = ["frames 1", "ads fill on", "tap @SplashManage.OnClickYes", 'until log "Ads: showing App open" within 3.1',
           "wait 5", "ads close", "until scene MainMenu within 4", "frames 1", "until shown PlayButton within 4",
           "tap @MainMenuHandler.play", "until scene PatientSelection within 1", f"tap @Character_Selection.selectCharacter:{i}",
           'until log "Ads: showing Interstitial" within 30', "until scene GamePlayReceptionAndEmergency within 0.2",
           "wait 5", "ads close", "until hidden Canvas/reception/Splash%d within 4" % i]
    out += [f"tap Canvas/reception/FeeDesk/Keys/Alphabets/{c}" for c in n]
    out += ["until shown Canvas/reception/FeeDesk/Keys/Numbers within 1"]
    out += [f"tap Canvas/reception/FeeDesk/Keys/Numbers/{c}" for c in a]
    out += ["until shown Canvas/reception/FeeDesk/Keys/Alphabets within 1"]
    out += [f"tap Canvas/reception/FeeDesk/Keys/Alphabets/{c}" for c in d]
    out += ['until log "RECEPTION COMPLETE" within 5', "until shown Canvas/emergency within 3.1", "frames 1"]
    return "\n".join(out) + "\n"
E = "Canvas/emergency"
PAIR = ["character1And2Objects", "character1And2Objects", "character3And4Objects", "character3And4Objects"]
SCENE = ["GamePlayHead", "GamePlayNose", "GamePlayFoot", "GamePlayHand"]
T = f"{E}/Tools"
B = f"{E}/ToolBar"

def offered(o, t):
    """The tool bar offers tool t: its button pulses, is the only one interactable, and its tap hint shows."""
    o.append(f"expect shown {B}/Button{t}/TapHint")
    o.append(f"expect field {B}/Button{t} TweenScale enabled true")
    for u in range(6):
        o.append(f"expect field {B}/Button{u} Button interactable {'true' if u == t else 'false'}")
    for u in range(t):
        o.append(f"expect shown {B}/Button{u}/Tick")
    for u in range(t, 6):
        o.append(f"expect hidden {B}/Button{u}/Tick")

def finished(o, t):
    o.append(f"expect shown {B}/Button{t}/Tick")
    o.append(f"expect field {B}/Bar{t}/Fill Image fillAmount 0")
    o.append(f"expect log-count \"PluckerWorkDone !!!!\" 1")
    o.append(f"expect log-count \"Cleaning Done !!!!\" {t}")

def take(o, t):
    o.append(f"tap {B}/Button{t}")
    o.append(f"expect hidden {B}/Button{t}/TapHint")
    o.append(f"expect field {B}/Button{t} TweenScale enabled false")
    o.append(f"expect shown {T}/Holder{t}/Hand")
    o.append("wait 0.5")

def em(i, strokes=20, spray_seconds=4.0, checks=True, upto=None, lift=False):
    P = f"{E}/Patients/{PAIR[i]}"
    o = []
    o.append(f"expect shown {E}/Patients/character{i + 1}")
    for j in range(4):
        if j != i: o.append(f"expect hidden {E}/Patients/character{j + 1}")
        o.append(f"expect {'shown' if j == i else 'hidden'} {E}/Top/Card/Patient{j}")
    o.append("# The plucker: five thorns, one at a time, into the tray.")
    offered(o, 0)
    take(o, 0)
    for k in range(5):
        o.append(f"expect shown {P}/PluckerHands/PluckerHand{k}")
        o.append(f"expect field {P}/Thorns/Thorn{k} BoxCollider2D enabled true")
        if k + 1 < 5: o.append(f"expect field {P}/Thorns/Thorn{k + 1} BoxCollider2D enabled false")
        o.append(f"drag {T}/Holder0/Plucker to {P}/Thorns/Thorn{k}")
        o.append(f"expect hidden {P}/Thorns/Thorn{k}")
        if k == 0:
            o.append("# The patient's face reacts to the tool.")
            o.append(f"expect field {E}/Patients/character{i + 1}/Face Image sprite face_ouch")
        o.append(f"expect shown {E}/Tray/TrayHint")
        o.append("wait 0.4")
        o.append(f"drag {T}/Holder0/Plucker to {E}/Tray")
        o.append(f"expect shown {E}/Tray/Lying")
        o.append(f"expect hidden {E}/Tray/TrayHint")
        if k < 4: o.append(f"expect field {B}/Bar0/Fill Image fillAmount {['0.2', '0.4', '0.6', '0.8'][k]}")
        o.append(f"expect hidden {P}/PluckerHands/PluckerHand{k}")
        o.append("wait 0.4")
    o.append('expect log "PluckerWorkDone !!!!"')
    finished(o, 0)
    if upto == 0: return o
    o.append("# The cleaner: strokes over each stain; a clean stain rests the brush 1.5 s.")
    offered(o, 1)
    take(o, 1)
    for k in range(4):
        o.append(f"expect shown {P}/ScissorHands/ScissorHand{k}")
        for s in range(strokes):
            o.append(f"drag {T}/Holder1/Cleaner to {P}/Stains/Stain{k}")
            if s + 1 < strokes:
                o.append(f"expect field {P}/Stains/Stain{k} BoxCollider2D enabled true")
            o.append("wait 0.1")
        o.append(f"expect field {P}/Stains/Stain{k} BoxCollider2D enabled false")
        o.append(f"expect shown {P}/Stains/Stain{k}/Treated")
        o.append("wait 1.5")
    o.append('expect log "done"')
    finished(o, 1)
    if upto == 1: return o
    o.append("# The bandage: four wounds; after each it is away, invisible, for 1.5 s.")
    offered(o, 2)
    take(o, 2)
    for k in range(4):
        o.append(f"expect shown {P}/BandageHands/BandageHand{k}")
        o.append(f"drag {T}/Holder2/Bandage to {P}/Wounds/Wound{k}")
        o.append(f"expect shown {P}/Wounds/Wound{k}/Treated")
        if k < 3: o.append(f"expect field {B}/Bar2/Fill Image fillAmount {['0.25', '0.5', '0.75'][k]}")
        o.append(f"expect field {T}/Holder2/Bandage BoxCollider2D enabled false")
        o.append("wait 1.6")
        o.append(f"expect field {T}/Holder2/Bandage BoxCollider2D enabled true")
    finished(o, 2)
    if upto == 2: return o
    o.append("# The spray, held on three burns: each fades while the spray is on it.")
    offered(o, 3)
    take(o, 3)
    if lift:
        o.append("# Lifted halfway, the burn stays half faded; touched again it goes on from there.")
        o.append(f"drag {T}/Holder3/Spray to {P}/Burns/Burn0 hold")
        o.append(f"wait {spray_seconds / 2 - 0.1:.2f}")
        o.append("release")
        o.append("wait 1")
        o.append(f"expect hidden {P}/Burns/Burn0/Treated")
        o.append(f"drag {T}/Holder3/Spray to {P}/Burns/Burn0 hold")
        o.append(f"wait {spray_seconds / 2 - 0.6:.2f}")
        o.append(f"expect hidden {P}/Burns/Burn0/Treated")
        o.append(f"until shown {P}/Burns/Burn0/Treated within 0.9")
        o.append("release")
        o.append("wait 0.3")
    for k in range(1 if lift else 0, 3):
        o.append(f"expect shown {P}/SprayHands/SprayHand{k}")
        o.append(f"drag {T}/Holder3/Spray to {P}/Burns/Burn{k} hold")
        o.append(f"wait {spray_seconds - 0.2:.2f}")
        o.append(f"expect hidden {P}/Burns/Burn{k}/Treated")
        o.append(f"until shown {P}/Burns/Burn{k}/Treated within 0.4")
        o.append("release")
        o.append("wait 0.3")
    finished(o, 3)
    if upto == 3: return o
    o.append("# The ice bag and the hot sand bag, laid on two spots each; they lie still while a spot fades.")
    offered(o, 4)
    take(o, 4)
    for k in range(2):
        o.append(f"expect shown {P}/IceHands/IceHand{k}")
        o.append(f"drag {T}/Holder4/IceBag to {P}/Bruises/Bruise{k}")
        o.append(f"expect field {T}/Holder4/IceBag Image sprite ice_small")
        o.append(f"expect field {T}/Holder4/IceBag UIDragObject enabled false")
        o.append(f"until shown {P}/Bruises/Bruise{k}/Treated within {spray_seconds + 0.3:.2f}")
        o.append("wait 0.2")
    finished(o, 4)
    offered(o, 5)
    take(o, 5)
    for k in range(2):
        o.append(f"expect shown {P}/SandHands/SandHand{k}")
        o.append(f"drag {T}/Holder5/SandBag to {P}/Swellings/Swelling{k}")
        o.append(f"expect field {T}/Holder5/SandBag Image sprite sandbag_small")
        o.append(f"until shown {P}/Swellings/Swelling{k}/Treated within {spray_seconds + 0.3:.2f}")
        o.append("wait 0.2")
    o.append(f"expect shown {B}/Button5/Tick")
    o.append(f"expect log-count \"Cleaning Done !!!!\" 5")
    for u in range(6):
        o.append(f"expect field {B}/Button{u} Button interactable false")
    o.append("# After the sixth tool: the danger sign, the mask and its guide hand; the bars and holders go.")
    o.append(f"expect shown {E}/Danger")
    o.append(f"expect shown {E}/OxygenMask")
    o.append(f"expect shown {E}/MaskHand")
    for u in range(6):
        o.append(f"expect hidden {B}/Bar{u}")
        o.append(f"expect hidden {T}/Holder{u}")
    o.append("# The mask on the mouth: 5 s of oxygen, the mask goes back, 3 s later the X-ray machine.")
    o.append(f"drag {E}/OxygenMask by -240 380")
    o.append(f"expect hidden {E}/Oxygen")
    o.append(f"drag {E}/OxygenMask by 0 30")
    o.append(f"expect shown {E}/Oxygen")
    o.append(f"expect hidden {E}/Danger")
    o.append(f"expect hidden {E}/MaskHand")
    o.append(f"expect field {E}/OxygenMask UIDragObject enabled false")
    o.append(f"expect field {E}/OxygenMask BoxCollider2D enabled false")
    o.append("wait 4.9")
    o.append(f"expect shown {E}/Oxygen")
    o.append(f"until hidden {E}/Oxygen within 0.15")
    o.append("wait 2.9")
    o.append('expect no-log "EMERGENCY COMPLETE"')
    o.append(f"expect hidden {E}/XrayMachine")
    o.append('until log "EMERGENCY COMPLETE" within 0.15')
    o.append(f"expect shown {E}/XrayMachine")
    o.append("# 1.5 s of noise, then the skeleton and the detector.")
    o.append(f"expect field {E}/XrayMachine BoxCollider2D enabled false")
    o.append(f"expect hidden {E}/Patients/character{i + 1}/XrayHint")
    o.append("wait 1.45")
    o.append(f"expect field {E}/XrayMachine/Screen FrameAnimation enabled true")
    o.append(f"until field {E}/XrayMachine BoxCollider2D enabled true within 0.1")
    o.append(f"expect field {E}/XrayMachine/Screen Image sprite xray_skeleton")
    o.append(f"expect field {E}/XrayMachine/Screen FrameAnimation enabled false")
    o.append(f"until shown {E}/Patients/character{i + 1}/XrayHint within 0.1")
    return o

def finale(o, i):
    P = f"{E}/Patients/{PAIR[i]}"
    o.append("# The detector on the injury: the red dot; 3 s, the pop-up; 2.5 s, the theatre; 4.5 s, the surgery scene.")
    route = ROUTES[i]
    if i in (0, 1):
        moves(o, route[3:], route[2])
    else:
        moves(o, route, (240, -250))
    o.append(f"expect shown {E}/RedDots/RedDot{i}")
    o.append(f"expect hidden {E}/Patients/character{i + 1}/XrayHint")
    o.append(f"expect field {E}/XrayMachine BoxCollider2D enabled false")
    o.append("wait 2.9")
    o.append('expect no-log "SURGERY POPUP"')
    o.append('until log "SURGERY POPUP" within 0.15')
    o.append(f"expect shown {E}/Recommendation")
    o.append(f"expect shown {E}/RedDots/RedDot{i}")
    o.append("wait 2.4")
    o.append(f"expect hidden {E}/OperationTheatre")
    o.append(f"until shown {E}/OperationTheatre within 0.15")
    o.append(f"expect shown {E}/OperationTheatre/Sign")
    o.append("wait 4.4")
    o.append(f"expect no-log \"Scene '{SCENE[i]}' was not loaded\"")
    o.append(f"until log \"Scene '{SCENE[i]}' was not loaded\" within 0.15")
    o.append("# The surgery scenes come with the theatre; until then the engine shows the missing scene.")
    o.append("expect scene GamePlayReceptionAndEmergency")
    return o

# The detector is moved along waypoints (it stays where it is dropped); the last short step
# touches the injury, so the contact is at a known frame.
ROUTES = {
    0: [(240, 252), (100, 252), (66, 252), (150, 252), (150, 362), (100, 362), (66, 362)],
    1: [(240, 362), (100, 362), (66, 362), (150, 362), (150, 252), (100, 252), (66, 252)],
    2: [(240, -402), (152, -402), (118, -402)],
    3: [(300, -170), (228, -170), (194, -170)],
}
def moves(o, points, start):
    x, y = start
    for px, py in points:
        o.append(f"drag {E}/XrayMachine by {px - x} {py - y}")
        x, y = px, py

def detector_ignores(o, i, other):
    P = f"{E}/Patients/{PAIR[i]}"
    o.append(f"# The detector passes over patient {other}'s injury tag: nothing happens.")
    moves(o, ROUTES[i][:3], (240, -250))
    o.append("wait 0.5")
    for j in range(4):
        o.append(f"expect hidden {E}/RedDots/RedDot{j}")
    o.append(f"expect field {E}/XrayMachine BoxCollider2D enabled true")
    o.append(f"expect shown {E}/Patients/character{i + 1}/XrayHint")

def male_untouched(o):
    M = f"{E}/Patients/character1And2Objects"
    o.append("# A female patient works on the female lists only: no male target was opened, no male hand shown.")
    for stem, lists, n in [("Thorn", "Plucker", 5), ("Stain", "Scissor", 4), ("Wound", "Bandage", 4), ("Burn", "Spray", 3),
                           ("Bruise", "Ice", 2), ("Swelling", "Sand", 2)]:
        for k in range(1, n):
            o.append(f"expect field {M}/{stem}s/{stem}{k} BoxCollider2D enabled false")
        for k in range(n):
            o.append(f"expect field {M}/{lists}Hands/{lists}Hand{k} Hint enabled true")
    o.append(f"expect hidden {M}")

def script(i):
    o = []
    if i == 3:
        o.append("# No video ready: the booster says so, and the stage goes on.")
        o.append(f"tap {E}/Top/BoosterButton")
        o.append(f"expect shown {E}/NoVideoPanel")
        o.append(f"expect hidden {E}/BoosterPanel")
        o.append(f"tap {E}/NoVideoPanel/Card/Ok")
        o.append(f"expect hidden {E}/NoVideoPanel")
        o.append("expect key EmergencyBooster absent")
    o.append("# The emergency's countdown of 120 s on the ward's badge.")
    o.append("expect shown Canvas/TimerDisplay/EmergencyTime")
    o.append("expect text Canvas/TimerDisplay/EmergencyTime \"120\"")
    o += em(i, lift=(i == 0))
    if i == 1: detector_ignores(o, 1, 0)
    if i == 0: detector_ignores(o, 0, 1)
    finale(o, i)
    if i == 2: male_untouched(o)
    return prefix(i) + "\n".join(o) + "\n"

def booster_script():
    i = 2
    o = []
    o.append("# The emergency booster: a video makes the fading tools work twice as fast for good (the stored")
    o.append("# key) and twice again until the game ends (the sound manager's rates): a held burn fades in 1 s.")
    o.append(f"expect shown {E}/Top/BoosterButton")
    o.append(f"tap {E}/Top/BoosterButton")
    o.append(f"expect shown {E}/BoosterPanel")
    o.append(f"expect shown {E}/BoosterPanel/Card/Watch")
    o.append(f"expect hidden {E}/NoVideoPanel")
    o.append(f"tap {E}/BoosterPanel/Card/Watch")
    o.append('expect log "Ads: showing Rewarded"')
    o.append(f"expect hidden {E}/BoosterPanel")
    o.append("expect field SoundManager SoundManager watchVideoCounter 7")
    o.append("wait 5")
    o.append("ads close")
    o.append('until log "Complete Reward Complete" within 0.2')
    o.append("expect key EmergencyBooster 1")
    o.append(f"expect hidden {E}/Top/BoosterButton")
    o.append("expect field SoundManager SoundManager sprayAlpha 0.5")
    o.append("expect field SoundManager SoundManager shampooAlpha 0.1")
    o.append("# At 0.2 a stroke, single precision leaves a sliver after five strokes: the sixth cleans.")
    o += em(i, strokes=6, spray_seconds=1.0, upto=3)
    o.append("# Time runs out with a video ready: the emergency's more-time offer; watched, 100 s more.")
    o.append('until text Canvas/TimerDisplay/EmergencyTime "0" within 120')
    o.append(f"expect shown {E}/MoreTimePanel")
    o.append(f"expect hidden {E}/LevelFailPanel")
    o.append(f"tap {E}/MoreTimePanel/Card/Watch")
    o.append("expect field SoundManager SoundManager watchVideoCounter 9")
    o.append('expect log "Ads: showing Rewarded"')
    o.append("wait 5")
    o.append("ads close")
    o.append('until log "Complete Reward Complete" within 0.2')
    o.append(f"expect hidden {E}/MoreTimePanel")
    o.append(f"expect field {E}/Emergency Emergency emergencyActivityTime 100")
    o.append('until text Canvas/TimerDisplay/EmergencyTime "99" within 1.1')
    o.append("expect field SoundManager SoundManager sprayAlpha 0.5")
    o.append("")
    o.append("# After a relaunch the key still doubles the rates: the burn fades in 2 s, a stain in 10 strokes;")
    o.append("# the booster is not offered again.")
    p = prefix(i, first=False)
    q = []
    q.append(f"expect hidden {E}/Top/BoosterButton")
    q.append("expect field SoundManager SoundManager sprayAlpha 0.25")
    q += em(i, strokes=10, spray_seconds=2.0, upto=3)
    return prefix_ads(i) + "\n".join(o) + "\n" + p + "\n".join(q) + "\n"


def retry_script():
    i = 0
    P = f"{E}/Patients/{PAIR[i]}"
    o = [f"tap {B}/Button0", "wait 0.5"]
    for k in range(3):
        o.append(f"drag {T}/Holder0/Plucker to {P}/Thorns/Thorn{k}")
        o.append("wait 0.4")
        o.append(f"drag {T}/Holder0/Plucker to {E}/Tray")
        o.append("wait 0.4")
    o.append(f"expect field {B}/Bar0/Fill Image fillAmount 0.6")
    o.append("# No video: when the countdown runs out the emergency's failed panel offers a retry.")
    o.append(f"until shown {E}/LevelFailPanel within 120")
    o.append(f"tap {E}/LevelFailPanel/Card/Retry")
    o.append("until scene GamePlayReceptionAndEmergency within 0.5")
    q = ["frames 1", "until hidden Canvas/reception/Splash0 within 4"]
    n, a, d = P_NAMES[i]
    q += [f"tap Canvas/reception/FeeDesk/Keys/Alphabets/{c}" for c in n]
    q += ["until shown Canvas/reception/FeeDesk/Keys/Numbers within 1"]
    q += [f"tap Canvas/reception/FeeDesk/Keys/Numbers/{c}" for c in a]
    q += ["until shown Canvas/reception/FeeDesk/Keys/Alphabets within 1"]
    q += [f"tap Canvas/reception/FeeDesk/Keys/Alphabets/{c}" for c in d]
    q += ['until log "RECEPTION COMPLETE" within 5', "until shown Canvas/emergency within 3.1", "frames 1"]
    q.append("# The run starts from zero: the first thorn is the current step again, one thorn fills a fifth.")
    q.append(f"tap {B}/Button0")
    q.append("wait 0.5")
    q.append(f"expect shown {P}/PluckerHands/PluckerHand0")
    q.append(f"expect hidden {P}/PluckerHands/PluckerHand3")
    q.append(f"expect field {P}/Thorns/Thorn0 BoxCollider2D enabled true")
    q.append(f"expect field {P}/Thorns/Thorn3 BoxCollider2D enabled false")
    q.append(f"drag {T}/Holder0/Plucker to {P}/Thorns/Thorn0")
    q.append("wait 0.4")
    q.append(f"drag {T}/Holder0/Plucker to {E}/Tray")
    q.append(f"expect field {B}/Bar0/Fill Image fillAmount 0.2")
    q.append(f"expect shown {P}/PluckerHands/PluckerHand1")
    return prefix(i) + "\n".join(o) + "\n" + "\n".join(q) + "\n"

HEADS = {
    0: """# Patient 0 (head) through the whole emergency by real drags: the six first-aid tools in their
# order (the tool bar offers one at a time, pulsing, with its tap hint; a full bar ticks the tool and
# offers the next), the oxygen mask (exactly 8 s from its contact to "EMERGENCY COMPLETE"), the X-ray
# (1.5 s of noise), the detector passing over another patient's injury without effect, the red dot,
# the pop-up, the theatre and the request for the surgery scene 10 s after the red dot.
""",
    1: """# Patient 1 (nose) through the whole emergency by real drags. The detector first passes over
# patient 0's injury ("ArmSurgery"): no red dot; then the nose ("ArmSurgery2") sends the patient to
# "GamePlayNose".
""",
    2: """# Patient 2 (foot) through the whole emergency by real drags, on the female lists: at the end no
# target or guide hand of the male lists was ever opened.
""",
    3: """# Patient 3 (hand) through the whole emergency by real drags; first the booster without a video
# ready, which says so and changes nothing.
""",
}
BOOSTER_HEAD = """# The emergency booster, measured as the time a held burn takes to fade: 4 s without it (see the
# other emergency scripts), 1 s right after the reward (the stored key doubles the rate and the
# reward doubles the sound manager's rates until the game ends), 2 s after a relaunch.
"""
RETRY_HEAD = """# Leaving the emergency by its failed panel's retry clears the run's counters: the next run's
# plucker starts at its first thorn.
"""
NAMES = {0: "head", 1: "nose", 2: "foot", 3: "hand"}

if __name__ == "__main__":
    for i in range(4):
        with open(f"tests/e2e/emergency_{NAMES[i]}.play", "w") as f:
            f.write(HEADS[i] + script(i))
    with open("tests/e2e/emergency_retry.play", "w") as f:
        f.write(RETRY_HEAD + retry_script())
    with open("tests/e2e/emergency_booster.play", "w") as f:
        f.write(BOOSTER_HEAD + booster_script())
