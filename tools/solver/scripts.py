"""Throw scripts as the solver writes them: steps the game's --script and trial mode play.

A throw is (dx, dy, tap): the pull from the band's rest point in world units, and the seconds of
game time after the release at which the skill is fired (None: no tap)."""
import math

TUTORIAL_STAGES = {1, 3, 6, 9, 12, 15, 18, 20}
SKILL_TUTORIALS = TUTORIAL_STAGES - {1}
# A fresh profile is asked for a review after its first clear of this stage.
REVIEW_STAGES = {5}
TAP_AT = [0, 3]  # a world point clear of the band and the interface
REST_TIMEOUT = 12
# A target is counted a second after it was taken: a partial play waits for the last ones.
SETTLE = 1.2


def tutorial(stage, mode):
    """Tutorials open only in Normal mode (Hard replays the same steps; their condition fails)."""
    return mode in ("normal", "hard") and stage in TUTORIAL_STAGES


def opening(stage, mode):
    if not tutorial(stage, mode):
        return []
    return [{"until": "seconds:0.6"}, {"key": "back", "if": "popup:TUTORIAL"}]


def throw_steps(throw):
    dx, dy, tap = throw
    steps = [{"throw": [round(dx, 4), round(dy, 4)]}]
    if tap is not None:
        steps += [{"wait": round(tap, 3)}, {"tap": TAP_AT}]
    steps.append({"until": "rest", "timeout": REST_TIMEOUT})
    return steps


def closing(stage, final):
    if final and stage in REVIEW_STAGES:
        # "Later" on the review request leads on to the result.
        return [{"until": "popup:REVIEW", "timeout": 10}, {"button": ["ReviewPopUp", 1], "if": "popup:REVIEW"}]
    if not final:
        return [{"wait": SETTLE}]
    return []


def script(stage, mode, throws, final=True):
    """The steps of a whole play: final ones run on to the result (with --until result)."""
    steps = opening(stage, mode)
    for t in throws:
        steps += throw_steps(t)
    return steps + closing(stage, final)


def parse_throws(steps):
    """The throws of a stored script: (dx, dy, tap), in order."""
    out = []
    for i, s in enumerate(steps):
        if "throw" in s:
            tap = None
            if i + 2 < len(steps) and "wait" in steps[i + 1] and "tap" in steps[i + 2]:
                tap = steps[i + 1]["wait"]
            out.append((s["throw"][0], s["throw"][1], tap))
    return out


def pull(angle_deg, length, tap=None):
    """The pull for a launch at angle_deg above the horizontal, to the right."""
    a = math.radians(angle_deg)
    return (-length * math.cos(a), -length * math.sin(a), tap)
