#!/usr/bin/env python3
# Writes the parts of the e2e scripts that play reception and the emergency (tests/e2e/parts/):
# each patient's reception by keys and whole emergency by real drags, and the booster's runs of the
# first four tools. The scripts call them ("call parts/emergency_patient0.play").
# Usage: tools/emergency/plays.py [FOLDER] (from the repository root; FOLDER: tests/e2e/parts).
import os
import sys

P = {0: ("SAM", "34", "WEST"), 1: ("OMAR", "27", "KHAN"), 2: ("LUCY", "19", "GRAY"), 3: ("MAYA", "45", "NOLAN")}


def reception(i):
    """Reception from the splash over its desk to the emergency's screen: the form typed key by key."""
    n, a, d = P[i]
    out = ["until hidden Canvas/reception/Splash%d within 4" % i]
    out += [f"tap Canvas/reception/FeeDesk/Keys/Alphabets/{c}" for c in n]
    out += ["until shown Canvas/reception/FeeDesk/Keys/Numbers within 1"]
    out += [f"tap Canvas/reception/FeeDesk/Keys/Numbers/{c}" for c in a]
    out += ["until shown Canvas/reception/FeeDesk/Keys/Alphabets within 1"]
    out += [f"tap Canvas/reception/FeeDesk/Keys/Alphabets/{c}" for c in d]
    out += ['until log "RECEPTION COMPLETE" within 5', "until shown Canvas/emergency within 3.1", "frames 1"]
    return out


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


def finished(o, t, counted=False):
    """Tool t is done. counted: the counts of lines logged since launch come as the part's arguments
    ($1 the plucker's, $2 to $7 the cleaner's before its first stain and after each tool)."""
    o.append(f"expect shown {B}/Button{t}/Tick")
    o.append(f"expect field {B}/Bar{t}/Fill Image fillAmount 0")
    o.append(f"expect log-count \"PluckerWorkDone !!!!\" {'$1' if counted else 1}")
    o.append(f"expect log-count \"Cleaning Done !!!!\" {'$' + str(t + 2) if counted else t}")


def take(o, t):
    o.append(f"tap {B}/Button{t}")
    o.append(f"expect hidden {B}/Button{t}/TapHint")
    o.append(f"expect field {B}/Button{t} TweenScale enabled false")
    o.append(f"expect shown {T}/Holder{t}/Hand")
    o.append("wait 0.5")


def em(i, strokes=20, spray_seconds=4.0, checks=True, upto=None, lift=False, counted=False, sounds=True):
    """sounds: check the tools' sounds as they are heard (False: usable with the sound off)."""
    P = f"{E}/Patients/{PAIR[i]}"
    o = []

    def heard(k, *clips):
        if sounds and k == 0:
            o.extend(f"expect sound {c}" for c in clips)

    o.append(f"expect shown {E}/Patients/character{i + 1}")
    for j in range(4):
        if j != i:
            o.append(f"expect hidden {E}/Patients/character{j + 1}")
        o.append(f"expect {'shown' if j == i else 'hidden'} {E}/Top/Card/Patient{j}")
    o.append("# The plucker: five thorns, one at a time, into the tray.")
    offered(o, 0)
    take(o, 0)
    for k in range(5):
        o.append(f"expect shown {P}/Thorns/Thorn{k}/PluckerHand")
        o.append(f"expect field {P}/Thorns/Thorn{k} BoxCollider2D enabled true")
        if k + 1 < 5:
            o.append(f"expect field {P}/Thorns/Thorn{k + 1} BoxCollider2D enabled false")
        o.append(f"drag {T}/Holder0/Plucker to {P}/Thorns/Thorn{k}")
        o.append(f"expect hidden {P}/Thorns/Thorn{k}")
        heard(k, "pop", "whoosh")
        if k == 0:
            o.append("# The patient's face reacts to the tool.")
            o.append(f"expect field {E}/Patients/character{i + 1}/Face Image sprite face_ouch")
        o.append(f"expect shown {E}/Tray/TrayHint")
        o.append("wait 0.4")
        o.append(f"drag {T}/Holder0/Plucker to {E}/Tray")
        o.append(f"expect shown {E}/Tray/Lying")
        heard(k, "drop")
        o.append(f"expect hidden {E}/Tray/TrayHint")
        if k < 4:
            o.append(f"expect field {B}/Bar0/Fill Image fillAmount {['0.2', '0.4', '0.6', '0.8'][k]}")
        o.append(f"expect hidden {P}/Thorns/Thorn{k}/PluckerHand")
        o.append("wait 0.4")
    o.append('expect log "PluckerWorkDone !!!!"')
    finished(o, 0, counted)
    heard(0, "done")
    if upto == 0:
        return o
    o.append("# The cleaner: strokes over each stain; a clean stain rests the brush 1.5 s. The finger rests on")
    o.append("# the stain a moment before it lifts (the brush is over the stain's trigger for a physics step).")
    offered(o, 1)
    take(o, 1)
    for k in range(4):
        o.append(f"expect shown {P}/Stains/Stain{k}/ScissorHand")
        for s in range(strokes):
            o.append(f"drag {T}/Holder1/Cleaner to {P}/Stains/Stain{k} hold")
            o.append("frames 3")
            o.append("release")
            heard(k + s, "scrub")
            if s + 1 < strokes:
                o.append(f"expect field {P}/Stains/Stain{k} BoxCollider2D enabled true")
            o.append("wait 0.05")
        o.append(f"expect field {P}/Stains/Stain{k} BoxCollider2D enabled false")
        o.append(f"expect shown {P}/Stains/Stain{k}/Treated")
        heard(k, "water")
        o.append("wait 1.5")
    o.append('expect log "done"')
    finished(o, 1, counted)
    heard(0, "done")
    if upto == 1:
        return o
    o.append("# The bandage: four wounds; after each it is away, invisible, for 1.5 s.")
    offered(o, 2)
    take(o, 2)
    for k in range(4):
        o.append(f"expect shown {P}/Wounds/Wound{k}/BandageHand")
        o.append(f"drag {T}/Holder2/Bandage to {P}/Wounds/Wound{k}")
        o.append(f"expect shown {P}/Wounds/Wound{k}/Treated")
        heard(k, "bandage")
        if k < 3:
            o.append(f"expect field {B}/Bar2/Fill Image fillAmount {['0.25', '0.5', '0.75'][k]}")
        o.append(f"expect field {T}/Holder2/Bandage BoxCollider2D enabled false")
        o.append("wait 1.6")
        o.append(f"expect field {T}/Holder2/Bandage BoxCollider2D enabled true")
    finished(o, 2, counted)
    heard(0, "done")
    if upto == 2:
        return o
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
        o.append(f"expect shown {P}/Burns/Burn{k}/SprayHand")
        o.append(f"drag {T}/Holder3/Spray to {P}/Burns/Burn{k} hold")
        o.append(f"wait {spray_seconds - 0.2:.2f}")
        o.append(f"expect hidden {P}/Burns/Burn{k}/Treated")
        o.append(f"until shown {P}/Burns/Burn{k}/Treated within 0.4")
        o.append("release")
        o.append("wait 0.3")
    finished(o, 3, counted)
    heard(0, "done")
    if upto == 3:
        return o
    o.append("# The ice bag and the hot sand bag, laid on two spots each; they lie still while a spot fades.")
    offered(o, 4)
    take(o, 4)
    for k in range(2):
        o.append(f"expect shown {P}/Bruises/Bruise{k}/IceHand")
        o.append(f"drag {T}/Holder4/IceBag to {P}/Bruises/Bruise{k}")
        o.append(f"expect field {T}/Holder4/IceBag Image sprite ice_small")
        o.append(f"expect field {T}/Holder4/IceBag UIDragObject enabled false")
        heard(k, "ice")
        o.append(f"until shown {P}/Bruises/Bruise{k}/Treated within {spray_seconds + 0.3:.2f}")
        o.append("wait 0.2")
    finished(o, 4, counted)
    heard(0, "done")
    offered(o, 5)
    take(o, 5)
    for k in range(2):
        o.append(f"expect shown {P}/Swellings/Swelling{k}/SandHand")
        o.append(f"drag {T}/Holder5/SandBag to {P}/Swellings/Swelling{k}")
        o.append(f"expect field {T}/Holder5/SandBag Image sprite sandbag_small")
        heard(k, "sand")
        o.append(f"until shown {P}/Swellings/Swelling{k}/Treated within {spray_seconds + 0.3:.2f}")
        o.append("wait 0.2")
    o.append(f"expect shown {B}/Button5/Tick")
    heard(0, "done")
    o.append(f"expect log-count \"Cleaning Done !!!!\" {'$7' if counted else 5}")
    for u in range(6):
        o.append(f"expect field {B}/Button{u} Button interactable false")
    o.append("# After the sixth tool: the danger sign, the mask and its guide hand; the bars and holders go.")
    o.append(f"expect shown {E}/Danger")
    o.append(f"expect shown {E}/OxygenMask")
    o.append(f"expect shown {E}/OxygenMask/MaskHand")
    for u in range(6):
        o.append(f"expect hidden {B}/Bar{u}")
        o.append(f"expect hidden {T}/Holder{u}")
    o.append("# The mask on the mouth: 5 s of oxygen, the mask goes back, 3 s later the X-ray machine.")
    o.append(f"drag {E}/OxygenMask by -240 380")
    o.append(f"expect hidden {E}/Oxygen")
    o.append(f"drag {E}/OxygenMask by 0 30")
    o.append(f"expect shown {E}/Oxygen")
    heard(0, "oxygen")
    o.append(f"expect hidden {E}/Danger")
    o.append(f"expect hidden {E}/OxygenMask/MaskHand")
    o.append(f"expect field {E}/OxygenMask UIDragObject enabled false")
    o.append(f"expect field {E}/OxygenMask BoxCollider2D enabled false")
    o.append("wait 4.9")
    o.append(f"expect shown {E}/Oxygen")
    o.append(f"until hidden {E}/Oxygen within 0.15")
    o.append("wait 2.9")
    o.append('expect no-log "EMERGENCY COMPLETE"')
    o.append(f"expect hidden {E}/XrayMachine")
    o.append('until log "EMERGENCY COMPLETE" within 0.15')
    heard(0, "done")
    o.append(f"expect shown {E}/XrayMachine")
    o.append("# 1.5 s of noise, then the skeleton and the detector.")
    o.append(f"expect field {E}/XrayMachine BoxCollider2D enabled false")
    o.append(f"expect hidden {E}/Patients/character{i + 1}/XrayHint")
    o.append("wait 1.45")
    heard(0, "xray")
    o.append(f"expect field {E}/XrayMachine/Screen FrameAnimation enabled true")
    o.append(f"until field {E}/XrayMachine BoxCollider2D enabled true within 0.1")
    o.append(f"expect field {E}/XrayMachine/Screen Image sprite xray_skeleton")
    o.append(f"expect field {E}/XrayMachine/Screen FrameAnimation enabled false")
    o.append(f"until shown {E}/Patients/character{i + 1}/XrayHint within 0.1")
    return o


def finale(o, i):
    P = f"{E}/Patients/{PAIR[i]}"
    o.append(
        "# The detector on the injury: the red dot; 3 s, the pop-up; 2.5 s, the theatre; 4.5 s, the surgery scene."
    )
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
    if i == 2:
        male_untouched(o)
    o.append("wait 4.4")
    o.append("expect scene GamePlayReceptionAndEmergency")
    o.append(f"# The {NAMES[i]} operation's scene loads.")
    o.append(f"until scene {SCENE[i]} within 0.15")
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
    for stem, lists, n in [
        ("Thorn", "Plucker", 5),
        ("Stain", "Scissor", 4),
        ("Wound", "Bandage", 4),
        ("Burn", "Spray", 3),
        ("Bruise", "Ice", 2),
        ("Swelling", "Sand", 2),
    ]:
        for k in range(1, n):
            o.append(f"expect field {M}/{stem}s/{stem}{k} BoxCollider2D enabled false")
        for k in range(n):
            o.append(f"expect field {M}/{stem}s/{stem}{k}/{lists}Hand Hint enabled true")
    o.append(f"expect hidden {M}")


def emergency(i):
    """The whole emergency from its first frame to the operation's scene."""
    o = []
    o.append("# The emergency's countdown of 120 s on the ward's badge.")
    o.append("expect shown Canvas/TimerDisplay/EmergencyTime")
    o.append('expect text Canvas/TimerDisplay/EmergencyTime "120"')
    o.append("# The reception's end was heard.")
    o.append("expect sound done")
    # Patient 1's is played second in a run too, so its counts since launch are arguments.
    o += em(i, lift=(i == 0), counted=(i == 1))
    if i == 1:
        detector_ignores(o, 1, 0)
    if i == 0:
        detector_ignores(o, 0, 1)
    finale(o, i)
    return o


NAMES = {0: "head", 1: "nose", 2: "foot", 3: "hand"}

WRITTEN_BY = "# Written by tools/emergency/plays.py: change that and run it; do not edit this file."


def write(folder, name, about, lines):
    with open(os.path.join(folder, name), "w") as f:
        f.write("\n".join([WRITTEN_BY] + ["# " + a for a in about] + lines) + "\n")


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "tests/e2e/parts"
    os.makedirs(folder, exist_ok=True)
    for i in range(4):
        write(
            folder,
            f"reception_patient{i}.play",
            [
                f"Patient {i} at reception, from the splash over its desk: the form typed key by key, then",
                "the emergency's screen.",
            ],
            reception(i),
        )
        about = [
            f"Patient {i} ({NAMES[i]}) through the whole emergency by real drags, from its first frame to the",
            f"{NAMES[i]} operation's scene.",
        ]
        if i == 1:
            about += [
                '$1: lines "PluckerWorkDone !!!!" logged since launch once the plucker is done (1 in a first',
                'emergency); $2 to $7: lines "Cleaning Done !!!!" logged since launch before the cleaner\'s',
                "first stain and after each later tool (0 to 5 in a first emergency).",
            ]
        write(folder, f"emergency_patient{i}.play", about, emergency(i))
    write(
        folder,
        "emergency_plucker_patient0.play",
        [
            "Patient 0's plucker by real drags, from the emergency's first frame until the cleaner is offered",
            "(its sounds are not checked: it is played with the sound off too).",
        ],
        em(0, upto=0, sounds=False),
    )
    write(
        folder,
        "emergency_patient2_tools_x4.play",
        [
            "Patient 2's first four tools right after the booster's reward: the fading tools work four times as",
            "fast (a held burn fades in 1 s, a stain in six strokes).",
        ],
        ["# At 0.2 a stroke, single precision leaves a sliver after five strokes: the sixth cleans."]
        + em(2, strokes=6, spray_seconds=1.0, upto=3),
    )
    write(
        folder,
        "emergency_patient2_tools_x2.play",
        [
            "Patient 2's first four tools with the booster's stored key only (after a relaunch): twice as fast",
            "(a held burn fades in 2 s, a stain in ten strokes).",
        ],
        em(2, strokes=10, spray_seconds=2.0, upto=3),
    )
