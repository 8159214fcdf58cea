#!/usr/bin/env python3
"""Ratings of zemrak's playing levels on the CCRL Blitz scale, by matches.

Every pairing is a match (10+0.1 unless --tc says otherwise) between zemrak
(at a level, or at full strength) and an anchor: a Debian engine with a published rating, or another
zemrak level whose rating comes from anchors of its own (a chain). A pairing's
rating is the anchor's plus the Elo difference of the score, -400*log10(1/s-1),
with the runner's 95% interval; a level's rating is fitted to all its direct
pairings at once (the rating whose expected scores add up to the points,
its interval from the games' information),
chained ones (rated after the levels they lean on) are combined by the
inverse of their variances.

Needs the match runner (a writable copy of shared/match with `npm install`
done) and the anchors, installed with
    apt-get install --no-install-recommends stockfish hoichess fairymax phalanx glaurung

    bench/calibrate.py run --match DIR --zemrak build/bin/zemrak --out OUT \\
        --pair 1400:sf1350 --pair 1400:sf1600 --pair 2200:level1800 --games 200
    bench/calibrate.py table --out OUT        # the table of every finished pairing

`run` plays the pairings side by side, --concurrency games at once in all
(at most half as many as there are cores): each pairing is cut into jobs of
--chunk games, one game at a time each, taken from a queue as slots free.
Every job keeps its JSON summary, PGN and openings in OUT (LEVEL-ANCHOR~kN),
and the table counts a pairing's jobs together. Without
--pair it plays the default set (DEFAULT_PAIRS). A pairing's name is
LEVEL:ANCHOR, LEVEL being an Elo or "full".

Every engine plays without its own opening book (zemrak and Glaurung
OwnBook false, Phalanx -b-, and without its learning file), since the
openings are the runner's. A busy machine gives every engine a fraction of a
core and moves the anchors' strength: `run` refuses to start while the load
average is above the core count unless --force is given, which is recorded,
and it samples the load average through the run (LOAD_EVERY seconds) into
each pairing's .load file; the table shows the range.
"""

import argparse
import json
import math
import os
import random
import re
import subprocess
import sys
import threading
import time
from collections import namedtuple


def stockfish(elo):
    return (elo, ["cmd=/usr/games/stockfish", "proto=uci", "option.UCI_LimitStrength=true",
                  f"option.UCI_Elo={elo}"])


# CCRL Blitz ratings; Stockfish's own labels hold up to about 1600. Its 1450
# and 1550 are in no default pairing: they check a fit with games outside it.
ANCHORS = {
    **{f"sf{elo}": stockfish(elo) for elo in (1350, 1400, 1450, 1500, 1550, 1600)},
    "hoichess": (1806, ["cmd=/usr/games/hoichess", "proto=xboard"]),
    "fairymax": (1850, ["cmd=/usr/games/fairymax", "proto=xboard"]),
    "phalanx": (2644, ["cmd=/usr/games/phalanx -b- -l-", "proto=xboard"]),
    "glaurung": (2818, ["cmd=/usr/games/glaurung", "proto=uci", "option.Threads=1",
                        "option.OwnBook=false"]),
}
# Fairy-Max cannot set up a position: it gets the same openings as move lists.
MOVE_LIST_ANCHORS = {"fairymax"}

# Every row of the table against two anchors, within 400 Elo where there are
# two (1000 and 1200 have only Stockfish's own labels near them, 2400 only
# Phalanx; Glaurung lies 418 above it). No chain to another level: zemrak
# finds the very moves a shallower zemrak cannot see, which overstates the gap.
# A pairing far from even (1200 against Stockfish 1600 went 0 of 20) says
# little per game, so the nearer labels come first.
DEFAULT_PAIRS = [
    "1000:sf1350", "1000:sf1400",
    "1200:sf1350", "1200:sf1400",
    "1400:sf1350", "1400:sf1500", "1400:sf1600",
    "1600:sf1600", "1600:hoichess", "1600:fairymax",
    "1800:hoichess", "1800:fairymax", "1800:sf1600",
    "2000:hoichess", "2000:fairymax",
    "2200:fairymax", "2200:hoichess",
    "2400:phalanx", "2400:glaurung",
    "2600:phalanx", "2600:glaurung",
]

TIME_CONTROL = "10+0.1"
LOAD_EVERY = 30.0


def zemrak_engine(zemrak, level, name):
    keys = [f"name={name}", f"cmd={zemrak}", "proto=uci", "option.OwnBook=false"]
    if level != "full":
        keys += ["option.UCI_LimitStrength=true", f"option.UCI_Elo={level}"]
    return keys


def parse_pair(text):
    m = re.fullmatch(r"(full|\d+):(level\d+|\w+)", text)
    if not m or (not m.group(2).startswith("level") and m.group(2) not in ANCHORS):
        raise SystemExit(f"calibrate: bad pairing {text!r} (LEVEL:ANCHOR, anchors: "
                         f"{', '.join(ANCHORS)}, or levelELO)")
    return m.group(1), m.group(2)


def pair_file(out, level, anchor, ext, tag=""):
    return os.path.join(out, f"{level}-{anchor}{'~' + tag if tag else ''}.{ext}")


def match_stats(w, d, l):
    """Score, Elo and 95% interval as the runner computes them (trinomial variance)."""
    n = w + d + l
    s = (w + d / 2) / n
    se = math.sqrt((w * (1 - s) ** 2 + d * (0.5 - s) ** 2 + l * s ** 2) / n / n)
    elo = lambda x: math.inf if x >= 1 else -math.inf if x <= 0 else -400 * math.log10(1 / x - 1)
    low, high = elo(s - 1.959964 * se), elo(s + 1.959964 * se)
    return s, elo(s), (high - low) / 2


# A pairing's share of a run: its games over its own slice of the openings,
# its files tagged apart.
Job = namedtuple("Job", "level anchor tag games openings")


def play(args, job, concurrency):
    level, anchor, tag = job.level, job.anchor, job.tag
    first = zemrak_engine(args.zemrak, level, f"zemrak-{level}")
    if anchor.startswith("level"):
        second = zemrak_engine(args.zemrak, anchor[5:], f"zemrak-{anchor[5:]}")
    else:
        second = [f"name={anchor}"] + ANCHORS[anchor][1]
    book = pair_file(args.out, level, anchor, "openings", tag)
    with open(book, "w") as f:
        f.write("".join(job.openings))
    cmd = ["node", "match.mjs", "--engine", *first, "--engine", *second,
           "--tc", args.tc, "--games", str(job.games), "--concurrency", str(concurrency),
           "--openings", book,
           "--pgn", pair_file(args.out, level, anchor, "pgn", tag),
           "--json", pair_file(args.out, level, anchor, "json", tag)]
    with open(pair_file(args.out, level, anchor, "log", tag), "w") as log:
        subprocess.run(cmd, cwd=args.match, stdout=log, stderr=subprocess.STDOUT, check=False)


def read_openings(match, anchor):
    name = "openings.txt" if anchor in MOVE_LIST_ANCHORS else "openings.epd"
    with open(os.path.join(match, name)) as f:
        return [line for line in f if line.strip() and not line.startswith("#")]


def jobs_of(args, pairs):
    """The run cut into jobs of --chunk games, in the order they are played: job k of
    every pairing before job k+1 of any, so a run stopped early leaves every pairing with
    games. A pairing's openings are shuffled once (by --seed) and dealt out to its jobs in
    turn, two games each, as one long match would play them."""
    chunk = max(2, args.chunk + args.chunk % 2)
    per_pair = []
    for i, (level, anchor) in enumerate(pairs):
        openings = read_openings(args.match, anchor)
        random.Random(args.seed + i).shuffle(openings)
        jobs = []
        for k, start in enumerate(range(0, args.games, chunk)):
            games = min(chunk, args.games - start)
            dealt = [openings[(start // 2 + j) % len(openings)] for j in range((games + 1) // 2)]
            tag = f"{args.tag}-k{k + 1}" if args.tag else f"k{k + 1}"
            jobs.append(Job(level, anchor, tag, games, dealt))
        per_pair.append(jobs)
    order = []
    for k in range(max(len(jobs) for jobs in per_pair)):
        order += [jobs[k] for jobs in per_pair if k < len(jobs)]
    return order


def load_average():
    return os.getloadavg()[0]


def sample_load(active, lock, done):
    """Appends "seconds load1 load5 load15" to the .load file of every pairing
    being played until done."""
    start = time.time()
    while True:
        line = f"{time.time() - start:.0f} " + " ".join(f"{x:.2f}" for x in os.getloadavg()) + "\n"
        with lock:
            paths = list(active)
        for path in paths:
            with open(path, "a") as f:
                f.write(line)
        if done.wait(LOAD_EVERY):
            return


def run(args):
    pairs = [parse_pair(p) for p in (args.pair or DEFAULT_PAIRS)]
    cores = os.cpu_count() or 1
    load = load_average()
    if load > cores and not args.force:
        raise SystemExit(f"calibrate: the load average is {load:.1f} on {cores} cores: the anchors "
                         "would play weaker than their ratings; wait, or give --force (recorded)")
    most = max(1, cores // 2)
    if args.concurrency > most:
        print(f"calibrate: {args.concurrency} games at once is more than half of {cores} cores; "
              f"playing {most}", file=sys.stderr)
        args.concurrency = most
    os.makedirs(args.out, exist_ok=True)
    args.out = os.path.abspath(args.out)
    args.zemrak = os.path.abspath(args.zemrak)
    forced = " FORCED above the core count" if load > cores else ""
    # A queue of short jobs, one game at a time each, keeps every slot busy
    # to the end; a run with fewer jobs than slots shares the slots out.
    queue = jobs_of(args, pairs)
    share = max(1, args.concurrency // max(1, len(queue)))
    active = set()
    lock = threading.Lock()
    done = threading.Event()

    def worker():
        while True:
            with lock:
                if not queue:
                    return
                job = queue.pop(0)
            path = pair_file(args.out, job.level, job.anchor, "load", job.tag)
            with open(path, "a") as f:
                f.write(f"# start {time.strftime('%Y-%m-%d %H:%M:%S')} tc {args.tc} cores {cores} "
                        f"concurrency {args.concurrency} load {load_average():.2f}{forced}\n"
                        f"0 " + " ".join(f"{x:.2f}" for x in os.getloadavg()) + "\n")
            with lock:
                active.add(path)
            play(args, job, share)
            with lock:
                active.discard(path)

    sampler = threading.Thread(target=sample_load, args=(active, lock, done))
    sampler.start()
    threads = [threading.Thread(target=worker) for _ in range(min(len(queue), args.concurrency))]
    try:
        for t in threads:
            t.start()
        for t in threads:
            t.join()
    finally:
        done.set()
        sampler.join()
    table(args)


def load_range(out, level, anchor):
    """(lowest, highest, forced) of the 1-minute load average over every run of a pairing."""
    values, forced = [], False
    for name in os.listdir(out):
        if not name.endswith(".load") or name[:-5].split("~")[0] != f"{level}-{anchor}":
            continue
        for line in open(os.path.join(out, name)):
            if line.startswith("#"):
                forced |= "FORCED" in line
            elif line.split():
                values.append(float(line.split()[1]))
    if not values:
        return None
    return min(values), max(values), forced


FAULTS = ("time forfeit", "illegal move", "crash", "stall", "protocol error")


def zemrak_faults(summary, pgn):
    """Games zemrak lost by a fault (time, illegal move, crash...), from the runner's tally,
    and the games of the PGN that ended other than by the rules (time, infraction, abandoned)."""
    mine = sum(n for key, n in summary.get("losses_by_reason", {}).items()
               if key.split("|")[0] in FAULTS and key.split("|")[1].startswith("zemrak"))
    abnormal = 0
    if os.path.exists(pgn):
        for line in open(pgn, encoding="utf-8", errors="replace"):
            if line.startswith("[Termination ") and '"normal"' not in line:
                abnormal += 1
    return mine, abnormal


def expected(diff):
    return 1.0 / (1.0 + 10.0 ** (-diff / 400.0))


def fit_direct(pairings):
    """The rating that makes the expected score of every direct pairing add up
    to the points scored (maximum likelihood, logistic Elo), and the half-width
    of its 95% interval from the information of the games. Unlike a mean of the pairings' ratings,
    it uses a pairing that was all won or all lost."""
    games = sum(r["json"]["games"] for r in pairings)
    points = sum(r["json"]["wins"] + r["json"]["draws"] / 2 for r in pairings)
    if games == 0:
        return None, math.inf
    anchors = [(ANCHORS[r["anchor"]][0], r["json"]) for r in pairings]
    low, high = min(a for a, _ in anchors) - 1200.0, max(a for a, _ in anchors) + 1200.0
    if points <= 0 or points >= games:
        return None, math.inf
    for _ in range(100):
        mid = (low + high) / 2
        if sum(s["games"] * expected(mid - a) for a, s in anchors) < points:
            low = mid
        else:
            high = mid
    rating = (low + high) / 2
    info = 0.0
    for a, s in anchors:
        p = expected(rating - a)
        # The model's variance of a game, less what the pairing's draws take
        # off: an all-lost pairing's own variance of 0 would claim certainty.
        n = s["games"]
        var = max(p * (1 - p) - s["draws"] / n / 4, 0.25 * p * (1 - p))
        slope = math.log(10) / 400 * p * (1 - p)
        info += n * slope ** 2 / var
    return rating, 1.959964 / math.sqrt(info) if info > 0 else math.inf


def rating_of(results, level):
    """A level's rating and the half-width of its 95% interval: the fit over its
    direct pairings, else the inverse-variance mean of its chained ones."""
    direct = [r for r in results if r["level"] == level and not r["anchor"].startswith("level")]
    if direct:
        return fit_direct(direct)
    num = den = 0.0
    for r in results:
        if r["level"] != level or r["rating"] is None or not math.isfinite(r["half"]):
            continue
        weight = 1.0 / max(r["half"], 1.0) ** 2
        num += weight * r["rating"]
        den += weight
    if den == 0.0:
        return None, math.inf
    return num / den, 1.0 / math.sqrt(den)


def table(args):
    # Runs of the same pairing (tagged files) count as one match.
    merged = {}
    for name in sorted(os.listdir(args.out)):
        if not name.endswith(".json"):
            continue
        level, anchor = name[:-5].split("~")[0].split("-", 1)
        summary = json.load(open(os.path.join(args.out, name)))
        faults = zemrak_faults(summary, os.path.join(args.out, name[:-5] + ".pgn"))
        r = merged.setdefault((level, anchor), {
            "level": level, "anchor": anchor, "rating": None, "half": math.inf, "faults": [0, 0],
            "json": {"games": 0, "wins": 0, "draws": 0, "losses": 0}})
        for key in ("games", "wins", "draws", "losses"):
            r["json"][key] += summary[key]
        r["faults"] = [r["faults"][0] + faults[0], r["faults"][1] + faults[1]]
    results = [r for r in merged.values() if r["json"]["games"] > 0]
    for r in results:
        s = r["json"]
        s["score"], s["elo"], s["eloError95"] = match_stats(s["wins"], s["draws"], s["losses"])
    # Direct anchors first, then chains, which need their anchor level rated.
    for chained in (False, True):
        for r in results:
            if r["anchor"].startswith("level") != chained:
                continue
            if chained:
                base, base_half = rating_of(results, r["anchor"][5:])
            else:
                base, base_half = ANCHORS[r["anchor"]][0], 0.0
            s = r["json"]
            if base is None or s["games"] == 0 or not math.isfinite(s["elo"]):
                continue
            r["rating"] = base + s["elo"]
            r["half"] = math.hypot(s["eloError95"], base_half)
    print("| level | anchor | games | W-D-L | score | rating (95%) | load average | "
          "zemrak's faults | abnormal endings |")
    print("|---|---|---|---|---|---|---|---|---|")
    order = lambda r: (math.inf if r["level"] == "full" else int(r["level"]), r["anchor"])
    for r in sorted(results, key=order):
        s = r["json"]
        anchor = r["anchor"]
        label = f"zemrak {anchor[5:]}" if anchor.startswith("level") else anchor
        rating = "n/a" if r["rating"] is None else f"{r['rating']:.0f} ± {r['half']:.0f}"
        loads = load_range(args.out, r["level"], r["anchor"])
        load = ("n/a" if loads is None else
                f"{loads[0]:.1f}..{loads[1]:.1f}{' (forced)' if loads[2] else ''}")
        print(f"| {r['level']} | {label} | {s['games']} | {s['wins']}-{s['draws']}-{s['losses']} "
              f"| {100 * s['score']:.1f}% | {rating} | {load} | {r['faults'][0]} "
              f"| {r['faults'][1]} |")
    print()
    print("| level | rating (95%) |")
    print("|---|---|")
    for level in sorted({r["level"] for r in results},
                        key=lambda lv: math.inf if lv == "full" else int(lv)):
        rating, half = rating_of(results, level)
        print(f"| {level} | {'n/a' if rating is None else f'{rating:.0f} ± {half:.0f}'} |")


def build_parser():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = parser.add_subparsers(dest="command", required=True)
    p_run = sub.add_parser("run", help="play pairings, then print the table")
    p_run.add_argument("--match", required=True, help="the match runner's folder")
    p_run.add_argument("--zemrak", default="build/bin/zemrak")
    p_run.add_argument("--out", required=True)
    p_run.add_argument("--pair", action="append", help="LEVEL:ANCHOR, repeatable")
    p_run.add_argument("--games", type=int, default=400)
    p_run.add_argument("--concurrency", type=int, default=6,
                       help="games at once in all (at most half the cores)")
    p_run.add_argument("--chunk", type=int, default=20,
                       help="games a job: a pairing is played as jobs of this many games")
    p_run.add_argument("--tc", default=TIME_CONTROL, help="BASE+INC in seconds")
    p_run.add_argument("--force", action="store_true",
                       help="start even with the load average above the core count (recorded)")
    p_run.add_argument("--seed", type=int, default=1)
    p_run.add_argument("--tag", default="", help="kept apart from earlier runs of the same "
                       "pairings, counted with them in the table")
    p_table = sub.add_parser("table", help="the table of the pairings in OUT")
    p_table.add_argument("--out", required=True)
    return parser


def main():
    args = build_parser().parse_args()
    if args.command == "run":
        run(args)
    else:
        table(args)


if __name__ == "__main__":
    sys.exit(main())
