"""Lock templates: each places one puzzle between x0 and x1 and says what keeps a plain throw
from its targets and what opens it.

A template is a function build(s, rng, x0, x1, level, key) that calls s.begin(...) and places
its pieces; `level` (0 to 1) sets how demanding the lock is, `key` the species the stage hands
over for it. TEMPLATES maps each template's name to (build, keys, width): the species that can
open it (None: a plain throw does) and the room it needs.
"""
from . import skills, mechanisms, shelters

TEMPLATES = {}
for module in (skills, mechanisms, shelters):
    TEMPLATES.update(module.TEMPLATES)

# Which templates show each mechanic of the curve.
FEATURES = {
    "throw-split-roar": ["smash", "split_perches", "roar_wall", "topple"],
    "race-bat-dive": ["race_tunnel", "bat_column", "dive_cage", "high_perch"],
    "rock-plunge": ["rock_well", "plunge_keep"],
    "floor-pads": ["bank_wall"],
    "bridge": ["bridge_drop"],
    "dominoes": ["dominoes"],
    "slope-ball": ["ball_slope"],
    "cage": ["cage_weak"],
    "tough": ["tough_shed", "plunge_keep"],
    "wall-pads": ["bank_wall"],
    "hanging": ["hang_drop"],
    "far": ["far_canopy"],
    "high": ["high_perch"],
    "mid-launcher": ["split_perches", "roar_wall", "dive_cage", "smash"],
    "quake-tower": ["quake_hut"],
    "stone-keep": ["plunge_keep"],
    "slope-pads": ["bank_wall"],
    "tunnel": ["race_tunnel"],
    "well": ["rock_well"],
    "iron-keep": ["iron_keep"],
    "cliff-launcher": ["dive_cage", "bat_column", "far_canopy"],
    "split-spread": ["split_perches"],
    "lemur-gap": ["bat_column"],
    "dive-overhang": ["dive_cage", "high_perch"],
    "gorilla-bridge": ["bridge_drop"],
    "roar-ball": ["ball_slope", "roar_wall"],
    "pad-bridge": ["bank_wall", "bridge_drop"],
    "domino-keep": ["dominoes", "plunge_keep"],
    "hanging-cage": ["hang_drop", "cage_weak"],
    "far-tough": ["far_canopy", "tough_shed"],
}
