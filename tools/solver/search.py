"""The solver's search: monkey by monkey, aimed throws, a beam of partial plays, and the margin
every stored script must have.

For each monkey the throws are aimed on the computed arc (arc.py) at the targets left and the
blocks around them (ice and wood first): a fine grid of launch angles and pulls is flown on
paper, each landing classed by what it meets, and the best of each different landing is played;
for a monkey with a skill, taps are placed along the predicted path where the skill's own path
meets a target (over a target for the rock and the plunge, on the dive line, shortly before a
structure, ...). The best plays are refined on a grid of pull steps the size of the margin.
Plays of one monkey share the throws before it, which the game's trial mode plays only once.

Margin, the rule for a proof: for each throw alone, its pull moved by 0.03 along +x, -x, +y and
-y with the rest of the script unchanged, at least 3 of the 4 replays clear; for each tap, the
wait before it moved by +-0.03 s, both clear."""
import math
import random
import time

from arc import World, Flight
from scripts import SKILL_TUTORIALS, script
from stage import WEAK

SLIP = 0.03
TAP_SLIP = 0.03
MIN_TAP = 0.06  # the earliest tap the search places (its slip must stay a wait of 0 or more)
FIELDS = ["popup", "state", "targets", "score", "stars", "monkeys", "bodies", "threeStarScore"]
SKILLED = {"Cercopithecus", "Papio", "Macaca", "Lemur", "Nasalis", "Hylobatidae", "Gorilla"}


def cleared(r):
    t = (r or {}).get("targets")
    return bool(t) and t["total"] > 0 and t["collected"] == t["total"]


def won(r):
    return bool(r) and r.get("popup") == "RESULT" and cleared(r) and r.get("stars", 0) >= 1


def value(r):
    if not r:
        return (-1, -1)
    return (r["targets"]["collected"], r["score"])


def live_targets(r):
    return [(b["x"], b["y"]) for b in (r or {}).get("bodies", []) if b["tag"] == "TargetObject"]


def targets_left(r):
    return tuple(sorted((round(x * 2) / 2, round(y * 2) / 2) for x, y in live_targets(r)))


def rounded(t):
    dx, dy, tap = t
    return (round(dx, 4), round(dy, 4), None if tap is None else round(max(0.0, tap), 3))


def frange(a, b, step):
    n = int(math.floor((b - a) / step + 1e-9))
    return [a + i * step for i in range(n + 1)]


class Problem:
    """One proof to make: a stage in one mode (and wind), played through a Trials pool."""

    def __init__(self, trials, stage, mode, wind=None, minutes=4.0, log=None, script_mode=None):
        self.trials = trials
        self.stage = stage
        self.mode = mode
        # The mode whose opening steps the script has (a Normal script replayed in another mode
        # keeps its tutorial steps, which then wait out their moment and pass).
        self.script_mode = script_mode or mode
        self.wind = wind
        self.deadline = time.time() + 60 * minutes
        self.log = log or (lambda *a: None)
        self.plays = 0
        self.teach = mode == "normal" and stage.number in SKILL_TUTORIALS

    def expired(self):
        return time.time() > self.deadline

    def steps(self, throws, final):
        return script(self.stage.number, self.script_mode, [rounded(t) for t in throws], final)

    def play_results(self, throw_lists, final=False, fields=FIELDS):
        """Waits for the plays' whole results (report and what each throw left)."""
        self.plays += len(throw_lists)
        return self.trials.play_async(self.stage.number, [self.steps(t, final) for t in throw_lists],
                                      mode=self.mode, seed=1, wind=self.wind,
                                      stage_file=self.stage.path, until="result" if final else None,
                                      fields=fields)

    def play_async(self, throw_lists, final=False, fields=FIELDS):
        wait = self.play_results(throw_lists, final, fields)
        return lambda: [r.get("report") for r in wait()]

    def play(self, throw_lists, final=False, fields=FIELDS):
        return self.play_async(throw_lists, final, fields)()

    def play_script(self, steps, final=True, fields=FIELDS):
        """A stored script as it stands; its report and what each throw left."""
        self.plays += 1
        res = self.trials.play(self.stage.number, [steps], mode=self.mode, seed=1, wind=self.wind,
                               stage_file=self.stage.path, until="result" if final else None, fields=fields)[0]
        return res.get("report"), res.get("throws", [])

    def taught(self, r):
        """On a skill's tutorial stage (Normal) the new species, thrown first, used its skill."""
        if not self.teach:
            return True
        lst = (r or {}).get("monkeys", {}).get("list", [])
        return bool(lst) and lst[0].get("skillUsed", False)


def slips(throw):
    dx, dy, tap = throw
    return [(dx + SLIP, dy, tap), (dx - SLIP, dy, tap), (dx, dy + SLIP, tap), (dx, dy - SLIP, tap)]


def tap_slips(throw):
    dx, dy, tap = throw
    if tap is None:
        return []
    return [(dx, dy, tap + TAP_SLIP), (dx, dy, max(0.0, tap - TAP_SLIP))]


def margin(problem, throws, final=True):
    """Plays the script and every slip the margin rule names. Returns (ok, figures, result of
    the script itself): figures per throw, (pull slips that clear of 4, tap slips of 2 or None),
    and the result with its report and what each throw left."""
    groups = []
    for i, t in enumerate(throws):
        variants = [throws[:i] + [s] + throws[i + 1:] for s in slips(t) + tap_slips(t)]
        groups.append(problem.play_async(variants, final))
    result = problem.play_results([throws], final)()[0]
    base = result.get("report")
    # Every throw of the script is thrown: none waits for a monkey after the clear.
    ok = ((won(base) if final else cleared(base)) and problem.taught(base) and
          base["monkeys"]["thrown"] == len(throws))
    figures = []
    passed = won if final else cleared
    for i, wait in enumerate(groups):
        res = wait()
        pulls = sum(passed(r) for r in res[:4])
        taps = sum(passed(r) for r in res[4:]) if throws[i][2] is not None else None
        figures.append((pulls, taps))
        ok = ok and pulls >= 3 and (taps is None or taps == 2)
    return ok, figures, result


class Node:
    def __init__(self, throws, report):
        self.throws = throws
        self.report = report


class Search:
    def __init__(self, problem, beam=3, margins=True):
        self.p = problem
        self.beam = beam
        # Without margins any exact win will do (whether a stage can be cleared at all).
        self.margins = margins
        self.round = 0
        self.stage = problem.stage

    # -- proposing throws ------------------------------------------------------------------

    def impact_value(self, imp, targets):
        if imp is None or imp.shape is None:
            return 0.0
        x, y = imp.point
        d = min((math.hypot(x - tx, y - ty) for tx, ty in targets), default=5.0)
        tag = imp.shape.tag
        if tag == "TargetObject":
            v = 10.0
        elif tag in WEAK:
            v = 6.0 - 2.0 * min(d, 2.5)
        elif tag in ("StoneObject", "IronObject"):
            v = 4.0 - 1.5 * min(d, 2.5)
        elif tag == "ReflectionObject":
            v = 2.5
        else:
            v = 2.0 - min(d, 2.0)
        return v + 0.05 * imp.speed

    def landing_key(self, imps):
        key = []
        for imp in imps:
            if imp is None or imp.shape is None:
                key.append(None)
            else:
                key.append((id(imp.shape), round(imp.point[0] / 0.35), round(imp.point[1] / 0.35)))
        return tuple(key)

    def near_value(self, species, path, tap, imp, report):
        """What a push around the monkey at the tap would reach: targets most, then the weak
        blocks about them."""
        at = min(path, key=lambda q: abs(q[0] - tap))
        _, x, y, vx, vy = at
        if species == "Lemur":
            # The tail bats what it touches: worth most just before the landing.
            left = (imp.t if imp else 9) - tap
            return 3.0 if 0.03 < left < 0.35 else 0.0
        reach = self.stage.species["Papio"]["skill"]["circleSize"]
        heading = math.degrees(math.atan2(vy, vx))
        v = 0.0
        for b in (report or {}).get("bodies", []):
            d = math.hypot(b["x"] - x, b["y"] - y)
            if d > reach:
                continue
            bearing = math.degrees(math.atan2(b["y"] - y, b["x"] - x))
            if abs((bearing - heading + 180) % 360 - 180) >= 45:
                continue
            v += 3.0 if b["tag"] == "TargetObject" else 0.5 if b["tag"] in WEAK else 0.2
        return v

    def tap_times(self, species, path, imp, targets):
        """Moments along the predicted path worth a tap."""
        t_end = imp.t if imp else path[-1][0]
        times = {0.15, 0.3, 0.5, 0.75, 1.0, t_end - 0.06, t_end - 0.16, t_end - 0.3, t_end * 0.5}
        if species == "Macaca":
            times |= {0.08, 0.12, 0.2}
        for t, x, y, vx, vy in path[::2]:
            for tx, ty in targets:
                if species in ("Gorilla", "Hylobatidae") and abs(x - tx) < 0.25 and y > ty:
                    times.add(t)
                elif species == "Nasalis" and y > ty:
                    a = self.stage.species["Nasalis"]["skill"]["angle"]
                    a = a if vx >= 0 else -180 - a
                    bearing = math.degrees(math.atan2(ty - y, tx - x))
                    if abs((bearing - a + 180) % 360 - 180) < 4:
                        times.add(t)
                elif species == "Papio" and 1.2 < math.hypot(tx - x, ty - y) < 2.2:
                    times.add(t)
        return sorted(round(t, 3) for t in times if 0.06 <= t < t_end - 0.02)

    def propose(self, node, species, depth, start=None):
        r = node.report
        targets = live_targets(r)
        world = World(self.stage.shapes(r.get("bodies") if r else None))
        fl = Flight(self.stage, world, species, self.p.wind)
        grid = []
        angles = frange(-35, 76, 1.5)
        tx = self.stage.tree[0]
        if any(x < tx - 0.5 for x, _ in targets + self.stage.target_places()):
            # Targets behind the launcher (one in the middle of the field): throw that way too.
            angles += [180 - a for a in angles]
        for a in angles:
            for L in frange(0.6, 1.8, 0.06):
                t = (-L * math.cos(math.radians(a)), -L * math.sin(math.radians(a)), None)
                imps, path = fl.impacts(t[:2])
                grid.append((self.impact_value(imps[0], targets), t, imps, path))
        best = {}
        for v, t, imps, path in grid:
            k = self.landing_key(imps)
            if k not in best or v > best[k][0]:
                best[k] = (v, t, imps, path)
        ranked = sorted(best.values(), key=lambda e: -e[0])
        out = []
        # Each later round of the search looks wider: more landings, and other throws at random.
        wide = self.round
        pick = random.Random(1000 * wide + depth)
        if not (self.p.teach and depth == 0):
            out += [e[1] for e in ranked[:70 + 50 * wide]]
            out += [e[1] for e in pick.sample(grid, min(len(grid), 40 + 40 * wide))]
        if species in SKILLED:
            bases = ranked[:(60 if self.p.teach and depth == 0 else 36) + 24 * wide]
            bases += pick.sample(grid, min(len(grid), 30 + 20 * wide))
            tapped = {}
            for v, t, imps, path in bases:
                for tap in self.tap_times(species, path, imps[0], targets):
                    timps, _ = fl.impacts(t[:2], tap)
                    vals = sorted((self.impact_value(i, targets) for i in timps), reverse=True)
                    tv = vals[0] + 0.5 * sum(vals[1:3])
                    k = self.landing_key(timps)
                    if species in ("Papio", "Lemur"):
                        # The skill acts around the monkey, not on its path: what lies near it
                        # at the tap counts, and each moment is a case of its own.
                        tv += self.near_value(species, path, tap, imps[0], r)
                        k = k + (round(tap / 0.12),)
                    c = (t[0], t[1], tap)
                    if k not in tapped or tv > tapped[k][0]:
                        tapped[k] = (tv, c)
            out += [c for _, c in sorted(tapped.values(), key=lambda e: -e[0])[:90 + 60 * wide]]
        if start and depth < len(start) and node.throws == start[:depth]:
            old = start[depth]
            out = [old] + self.around(old, 1) + out
        seen, uniq = set(), []
        for c in out:
            k = rounded(c)
            if k not in seen:
                seen.add(k)
                uniq.append(c)
        return uniq

    def around(self, c, reach=2):
        dx, dy, tap = c
        steps = [i * SLIP for i in range(-reach, reach + 1)]
        taps = [None] if tap is None else [max(MIN_TAP, tap + d) for d in (-0.06, 0.0, 0.06)]
        out = []
        for a in steps:
            for b in steps:
                for tp in taps:
                    p = (dx + a, dy + b, tp)
                    if p != c and 0.5 <= math.hypot(p[0], p[1]) <= self.stage.max_pull + 0.05:
                        out.append(p)
        return out

    # -- the search ------------------------------------------------------------------------

    def expand(self, node, species, depth, start):
        cands = self.propose(node, species, depth, start)
        res = self.p.play([node.throws + [c] for c in cands])
        scored = list(zip(cands, res))
        scored.sort(key=lambda cr: value(cr[1]), reverse=True)
        # Refine around the best few of different outcomes.
        tops, kinds = [], set()
        for c, r in scored:
            k = (value(r)[0], targets_left(r))
            if k in kinds and len(tops) >= 2:
                continue
            kinds.add(k)
            tops.append(c)
            if len(tops) >= 5 + 3 * self.round:
                break
        fine = [f for c in tops for f in self.around(c, 2 if c[2] is None else 1)]
        known = {rounded(c) for c in cands}
        fine = [f for f in fine if rounded(f) not in known]
        if fine and not self.p.expired():
            scored += list(zip(fine, self.p.play([node.throws + [c] for c in fine])))
        scored.sort(key=lambda cr: value(cr[1]), reverse=True)
        return scored

    def winners(self, node, scored, depth):
        out = []
        for c, r in scored:
            if cleared(r) and (depth > 0 or self.p.taught(r)):
                out.append(c)
        return out

    def robustness(self, prior, wins):
        """(winner, throw index) -> [pull slips that clear, tap slips that clear] for each
        winning last throw after `prior`: one request per slipped earlier script (all winners
        after it), one for the winners' own slips (all after the same earlier throws)."""
        variants = [(i, k, prior[:i] + [s] + prior[i + 1:])
                    for i, t in enumerate(prior) for k, s in enumerate(slips(t) + tap_slips(t))]
        waits = [self.p.play_async([v + [w] for w in wins]) for _, _, v in variants]
        own = self.p.play_async([prior + [s] for w in wins for s in slips(w) + tap_slips(w)])
        per = {}
        for w in wins:
            for i in range(len(prior)):
                per[(w, i)] = [0, 0]
        for (i, k, _), wait in zip(variants, waits):
            for w, r in zip(wins, wait()):
                per[(w, i)][0 if k < 4 else 1] += cleared(r)
        res = own()
        at = 0
        for w in wins:
            n = 4 + len(tap_slips(w))
            part = res[at:at + n]
            at += n
            per[(w, len(prior))] = [sum(cleared(r) for r in part[:4]), sum(cleared(r) for r in part[4:])]
        return per

    def finish(self, node, wins, scored):
        """A script with the margin from the winning last throws after node's throws: each
        winner is played after every slip of the earlier throws and with its own slips, and
        the first whose every throw keeps the margin is checked to the result."""
        if not self.margins:
            for w in wins[:6]:
                result = self.p.play_results([node.throws + [w]], True)()[0]
                if won(result.get("report")) and self.p.taught(result.get("report")):
                    return node.throws + [w], [(0, None)] * (len(node.throws) + 1), result
            return None
        clear_at = {rounded(c) for c, r in scored if cleared(r)}

        def near(c):
            return sum(rounded(s) in clear_at for s in slips(c) + tap_slips(c))
        wins = sorted(wins, key=near, reverse=True)[:40]
        prior = node.throws
        per = self.robustness(prior, wins)

        def earlier_ok(w):
            return all(per[(w, i)][0] >= 3 and (t[2] is None or per[(w, i)][1] == 2) for i, t in enumerate(prior))
        if prior and not any(earlier_ok(w) for w in wins) and not self.p.expired():
            # No winner survives the slips of the earlier throws: look around the winners for
            # more of them, and try those.
            known = {rounded(w) for w in wins}
            more = [c for w in wins[:8] for c in self.around(w, 2) if rounded(c) not in known]
            more = list({rounded(c): c for c in more}.values())
            res = self.p.play([prior + [c] for c in more])
            extra = [c for c, r in zip(more, res) if cleared(r)]
            if extra:
                per.update(self.robustness(prior, extra))
                wins = wins + extra
        throws_of = {}
        ranked = []
        for w in wins:
            throws = prior + [w]
            figs = [per[(w, i)] for i in range(len(throws))]
            good = all(f[0] >= 3 and (t[2] is None or f[1] == 2) for f, t in zip(figs, throws))
            ranked.append((good, sum(min(f[0], 3) for f in figs), w))
            throws_of[w] = throws
        ranked.sort(key=lambda e: (e[0], e[1]), reverse=True)
        tried = 0
        for good, _, w in ranked:
            if tried >= 3 or self.p.expired():
                break
            self.p.log(f"      winner {rounded(w)}: {[per[(w, i)] for i in range(len(prior) + 1)]}")
            throws = throws_of[w]
            if not good:
                # The earlier throws keep their margin with it, but its own do not: look for
                # the middle of the winning patch around it.
                if not earlier_ok(w):
                    continue
                c = self.centre(prior, w)
                if c is None:
                    continue
                throws = prior + [c[0]]
            tried += 1
            ok, figures, base = margin(self.p, throws, final=True)
            self.p.log(f"      margin to the result {[rounded(t) for t in throws]}: {figures}")
            if ok:
                return throws, figures, base
        return None

    def centre(self, prior, w, good=cleared):
        """The point of a fine grid around the throw w (pull steps of half a slip, taps a slip
        apart) where `good` holds for it and for the slips the margin rule names, or None.
        Returns (throw, its report)."""
        step = SLIP / 2
        offs = range(-4, 5)
        toffs = [0] if w[2] is None else range(-2, 3)
        pts = [(i, j, k) for i in offs for j in offs for k in toffs]
        throws = [(w[0] + i * step, w[1] + j * step, None if w[2] is None else max(0.0, w[2] + k * TAP_SLIP))
                  for i, j, k in pts]
        res = self.p.play([prior + [q] for q in throws])
        ok = {pt for pt, r in zip(pts, res) if good(r)}
        best, score = None, -1
        for pt, q, r in zip(pts, throws, res):
            if pt not in ok:
                continue
            i, j, k = pt
            n = sum((i + di, j + dj, k) in ok for di, dj in ((2, 0), (-2, 0), (0, 2), (0, -2)))
            if n < 3 or (w[2] is not None and ((i, j, k + 1) not in ok or (i, j, k - 1) not in ok)):
                continue
            ring = sum((i + di, j + dj, k) in ok for di in (-1, 0, 1) for dj in (-1, 0, 1))
            if n * 10 + ring > score:
                best, score = (q, r), n * 10 + ring
        return best

    def robust_prefix(self, children):
        """Orders partial plays: those whose last throw's slips end alike first, then more
        targets."""
        top = children[:3 * (self.beam + self.round)]
        waits = [self.p.play_async([n.throws[:-1] + [s] for s in slips(n.throws[-1])]) for n in top]
        ranked = []
        centred = 0
        for n, w in zip(top, waits):
            res = w()
            same = sum(value(r)[0] == value(n.report)[0] for r in res)
            same += sum(targets_left(r) == targets_left(n.report) for r in res)
            if same < 8 and centred < 2 and not self.p.expired():
                # A throw whose slips end otherwise: the middle of the patch that ends alike.
                centred += 1
                want = (value(n.report)[0], targets_left(n.report))
                c = self.centre(n.throws[:-1], n.throws[-1], lambda r: (value(r)[0], targets_left(r)) == want)
                if c is not None:
                    n = Node(n.throws[:-1] + [c[0]], c[1])
                    same = 8
            # A throw whose slips end otherwise can never keep its margin: ones that end alike
            # go first, then by targets taken.
            ranked.append((same >= 6, value(n.report)[0], same, value(n.report)[1], n))
        ranked.sort(key=lambda e: e[:4], reverse=True)
        return [e[4] for e in ranked]

    def solve(self, queue, root, start=None):
        """A proven script (throws, figures, result) or None. Searches again, wider each round,
        while time is left."""
        self.round = 0
        while not self.p.expired():
            found = self.search(queue, root, start if self.round == 0 else None)
            if found or self.round >= 4:
                return found
            self.round += 1
            self.p.log(f"    round {self.round + 1}")
        return None

    def search(self, queue, root, start=None):
        beam_width = self.beam + self.round
        beam = [Node([], root)]
        for depth, species in enumerate(queue):
            children = []
            for node in beam:
                if self.p.expired():
                    return None
                scored = self.expand(node, species, depth, start)
                wins = self.winners(node, scored, depth)
                if wins:
                    found = self.finish(node, wins, scored)
                    if found:
                        return found
                kinds = set()
                for c, r in scored[:40]:
                    if cleared(r) or (depth == 0 and not self.p.taught(r)):
                        continue  # a clear is a winner or nothing: no throw after it is played
                    kind = targets_left(r)
                    if len(children) < beam_width or kind not in kinds:
                        children.append(Node(node.throws + [c], r))
                        kinds.add(kind)
            if not children or depth + 1 >= len(queue):
                break
            children.sort(key=lambda n: value(n.report), reverse=True)
            ordered = self.robust_prefix(children)
            beam, kinds = [], set()
            for n in ordered:
                kind = targets_left(n.report)
                if kind in kinds and len(beam) >= 1:
                    continue
                kinds.add(kind)
                beam.append(n)
                if len(beam) >= beam_width:
                    break
            self.p.log(f"    depth {depth + 1}: best {value(beam[0].report) if beam else None}, "
                       f"{self.p.plays} plays")
        return None
