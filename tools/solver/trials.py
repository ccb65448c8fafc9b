"""Client of the game's trial mode (`canopysling --trials`).

The trial mode keeps one game process up and plays many scripted runs of a stage in it. Each
request names the run as the command line would (stage, stage file, mode, seed, wind, end
condition) and gives a prefix of script steps and a list of candidate continuations; the game
plays the prefix once and forks itself there for every candidate, so each candidate ends
exactly as the script prefix + candidate played from the start would (see README.md).

    from trials import Trials
    with Trials("build-content/canopysling", processes=2, workers=3) as t:
        results = t.play(7, [[{"throw": [-1.2, -0.8]}, {"until": "rest", "timeout": 12}]],
                         mode="normal", seed=1, fields=["targets", "score"])
        results[0]["report"]["targets"]   # {"total": 3, "collected": 2}

`play` finds the common prefix of the scripts itself and spreads them over the processes.
Each result is {"status": S, "report": {...}, "throws": [{"targets": T, "score": P}, ...]}
(the exit status and report a run from the command line would have, and what each throw left)
or {"status": 1, "error": WHY}.
"""
import concurrent.futures as cf
import json
import os
import queue
import subprocess
import tempfile
import threading

RUN_KEYS = {"stage_file": "stageFile", "mode": "mode", "seed": "seed", "wind": "wind", "until": "until",
            "timeout": "timeout", "fields": "fields", "args": "args"}


class TrialError(RuntimeError):
    pass


class _Process:
    def __init__(self, binary, workers, args):
        self.err = tempfile.TemporaryFile(mode="w+")
        self.proc = subprocess.Popen([os.path.abspath(binary), "--trials", "--workers", str(workers), *args],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.err, text=True,
                                     bufsize=1)
        self.lock = threading.Lock()

    def ask(self, request):
        with self.lock:
            try:
                self.proc.stdin.write(json.dumps(request) + "\n")
                self.proc.stdin.flush()
                line = self.proc.stdout.readline()
            except (BrokenPipeError, OSError):
                line = ""
            if not line:
                self.err.seek(0)
                tail = self.err.read()[-2000:]
                raise TrialError(f"the trial process ended (status {self.proc.poll()}): {tail}")
            return json.loads(line)

    def close(self):
        try:
            self.proc.stdin.close()
        except OSError:
            pass
        try:
            self.proc.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.err.close()


def common_prefix(scripts):
    """The longest list of steps every script starts with."""
    if not scripts:
        return []
    first = scripts[0]
    n = min(len(s) for s in scripts)
    k = 0
    while k < n and all(s[k] == first[k] for s in scripts):
        k += 1
    return first[:k]


class Trials:
    """`processes` trial processes, each playing up to `workers` candidates at once."""

    def __init__(self, binary, processes=1, workers=1, args=()):
        self.processes = max(1, processes)
        self.workers = max(1, workers)
        self._procs = [_Process(binary, self.workers, list(args)) for _ in range(self.processes)]
        self._idle = queue.Queue()
        for p in self._procs:
            self._idle.put(p)
        self._pool = cf.ThreadPoolExecutor(self.processes)
        self._count = 0
        self._count_lock = threading.Lock()
        self._next_id = 0

    @property
    def played(self):
        """Candidates played so far."""
        return self._count

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        self._pool.shutdown(wait=True)
        for p in self._procs:
            p.close()

    def request(self, request):
        """Sends one request to an idle process and waits for its answer."""
        proc = self._idle.get()
        try:
            answer = proc.ask(request)
        finally:
            self._idle.put(proc)
        if "error" in answer:
            raise TrialError(f"request {request.get('id')}: {answer['error']}")
        with self._count_lock:
            self._count += len(answer["results"])
        return answer["results"]

    def submit(self, request):
        return self._pool.submit(self.request, request)

    def make_request(self, stage, prefix, candidates, **run):
        with self._count_lock:
            self._next_id += 1
            rid = self._next_id
        req = {"id": rid, "stage": stage, "prefix": list(prefix), "candidates": [list(c) for c in candidates]}
        for key, value in run.items():
            if value is None:
                continue
            if key not in RUN_KEYS:
                raise TypeError(f"unknown run setting {key}")
            req[RUN_KEYS[key]] = value
        return req

    def play_async(self, stage, scripts, **run):
        """Like play(), returning a function that waits for the results."""
        scripts = [list(s) for s in scripts]
        if not scripts:
            return lambda: []
        prefix = common_prefix(scripts)
        rest = [s[len(prefix):] for s in scripts]
        # One part per process (the prefix is played once in each), none smaller than a few
        # candidates a worker.
        parts = max(1, min(self.processes, len(rest) // max(1, 2 * self.workers)))
        size = -(-len(rest) // parts)
        futures = [self.submit(self.make_request(stage, prefix, rest[i:i + size], **run))
                   for i in range(0, len(rest), size)]

        def wait():
            out = []
            for f in futures:
                out += f.result()
            return out
        return wait

    def play(self, stage, scripts, **run):
        """Plays each script (a list of steps) on `stage` and returns their results in order.
        Run settings: stage_file, mode, seed, wind ([angle, power]), until, timeout, fields
        (the report members to keep), args (more command-line flags)."""
        return self.play_async(stage, scripts, **run)()
