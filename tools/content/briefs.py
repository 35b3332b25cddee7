"""What each level asks: the brief shown as it starts (its name and one line of what to do), and
the HUD's live mission line where the mission has a measure. docs/level-briefs.md tells content
authors how to write and wire them.

The texts stay short: the title reads at a glance over the countdown, the line fits one plate
(about 56 characters at its size)."""
from scenekit import comp

LEVELS_ROOT = "/Levels"
HUD = "/Canvas/HUD"
BRIEF = "/Canvas/Brief"
MISSION = HUD + "/Mission"
COUNTDOWN = "/Canvas/CountDown"

# index: (name, line)
BRIEFS = {
    0: ("First Drive", "Drive through every checkpoint before the clock runs out."),
    1: ("Coin Run", "Follow the checkpoints; grab coins and nitro on the way."),
    2: ("Highway", "Race the highway's checkpoints; keep up speed at the gates."),
    3: ("The Rescue", "Drive to the kidnappers' shed and free the hostage."),
    4: ("Cliff Road", "Take the cliff road's checkpoints; a fall costs a life."),
    5: ("Catch Him", "Catch the criminal's car before he gets away."),
    6: ("Escape", "Reach the finish line before the police catch you."),
    7: ("Delivery Yard", "Collect every cargo target in order; mind the boxes."),
    8: ("Rush Hour", "Take the checkpoints through traffic; touch no car."),
    9: ("Shape Shifter", "Follow the route; the markers change your vehicle."),
    10: ("Photo Safari", "Drive to each photo point and take its picture."),
    11: ("Rival", "Beat the rival car round the lap to the finish line."),
    12: ("Farm Day", "Walk to a farm vehicle, get in and drive it to the barn."),
    13: ("Rain Run", "Take the checkpoints in the rain; wipe the windscreen."),
    14: ("Snow Pass", "Take the checkpoints over the snowy pass."),
    15: ("Smash Street", "Smash through to the finish; keep clear of the fan."),
    16: ("Into the Bay", "Jump from the pier into the bay; beware the monster."),
    17: ("Door to Door", "Bring your passenger to the drop-off at the door."),
    18: ("Grand Finale", "Police, traffic and rain: take every checkpoint."),
    19: ("Free Drive", "Drive where you like; the flag in the square ends it."),
}

# index: the mission line's behaviour, its fields relative to the level object (a "./" path)
# where the mission has a measure.
LINES = {
    5: ("DistanceLine", {"label": "CRIMINAL", "targets": ["Props/Criminal"]}),
    6: ("DistanceLine", {"label": "POLICE", "targets": [f"Props/Police/PoliceCar{i}" for i in (1, 2, 3)]}),
    7: ("TargetsLeftLine", {"label": "CARGO LEFT", "chain": "Props/Targets"}),
    10: ("TargetsLeftLine", {"label": "PHOTOS LEFT", "chain": "Photos"}),
    11: ("RaceLine", {"raceLine": "Race/RaceLine", "rival": "Race/Rival"}),
    12: ("DistanceLine", {"label": "BARN", "targets": ["Finish/FinishBarn"]}),
    17: ("DistanceLine", {"label": "DROP-OFF", "targets": ["DropOff/DoorTrigger"]}),
    18: ("DistanceLine", {"label": "POLICE", "targets": [f"Props/Police/PoliceCar{i}" for i in (1, 2, 3)]}),
}

REF_FIELDS = ("targets", "chain", "raceLine", "rival")


def title(index):
    return f"LEVEL {index + 1}: {BRIEFS[index][0].upper()}"


def _absolute(index, value):
    base = f"{LEVELS_ROOT}/Level{index}/"
    return [base + v for v in value] if isinstance(value, list) else base + value


def components(index):
    """The brief, and the mission line where there is one, for the level object of `index`."""
    name, line = BRIEFS[index]
    out = [comp("LevelBrief", title=title(index), brief=line, panel=BRIEF, titleText=f"{BRIEF}/Title",
                lineText=f"{BRIEF}/Line", hideWith=f"{COUNTDOWN}/Number", showFor=9.0)]
    if index in LINES:
        kind, fields = LINES[index]
        refs = {k: (_absolute(index, v) if k in REF_FIELDS else v) for k, v in fields.items()}
        out.append(comp(kind, plate=MISSION, line=f"{MISSION}/Value", after=COUNTDOWN, **refs))
    return out


def dress(level):
    """Adds the brief (and line) to a built level object, in place; returns it."""
    index = int(level["name"][len("Level"):])
    level.setdefault("components", []).extend(components(index))
    return level
