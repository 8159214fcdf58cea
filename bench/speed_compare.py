#!/usr/bin/env python3
"""Side-by-side speed of zemrak and the reference engines, in one run.

Search: every engine searches the same positions for the same time, one
thread each, with a fresh table per position; the runs are interleaved (each
position goes to every engine in turn, the order rotating), so a change of
machine load falls on all of them alike. The figure per run is the last
reported node count over the last reported time; the summary is each engine's
median and the ratios of zemrak's median to the others'.

Perft: zemrak's bulk-counting perft ("zemrak perft", its own timing) against
Stockfish's "go perft" (timed from the command to its "Nodes searched" line),
interleaved, median of the rounds; the node counts must agree.

Stockfish and Glaurung are optional and only run as programs:
    apt-get install --no-install-recommends stockfish glaurung

    bench/speed_compare.py [--zemrak build/bin/zemrak] [--movetime MS] ...
"""

import argparse
import datetime
import os
import queue
import re
import shutil
import statistics
import subprocess
import sys
import threading
import time

SEARCH_POSITIONS = [
    ("start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"),
    ("open game", "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3"),
    ("sicilian", "rnbqkb1r/pp2pppp/3p1n2/8/3NP3/8/PPP2PPP/RNBQKB1R w KQkq - 1 5"),
    ("queen's gambit", "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP1B1PPP/R2QKB1R w KQ - 0 8"),
    ("kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"),
    ("tactical", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1"),
    ("rook ending", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"),
    ("minor-piece ending", "8/5pk1/4p1p1/3nP3/1p1N2P1/1P3K2/8/8 w - - 0 40"),
]

PERFT_POSITIONS = [
    ("start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 6),
    ("kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 5),
]


class UciEngine:
    """A UCI engine on pipes; a reader thread queues its lines."""

    def __init__(self, name, command, options):
        self.name = name
        self.process = subprocess.Popen(
            command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            text=True, bufsize=1, cwd=os.path.dirname(command[0]) or None)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        self.send("uci")
        self.wait_for("uciok")
        for option, value in options:
            self.send(f"setoption name {option} value {value}")
        self.sync()

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def send(self, text):
        self.process.stdin.write(text + "\n")
        self.process.stdin.flush()

    def next_line(self, timeout):
        try:
            line = self.lines.get(timeout=timeout)
        except queue.Empty:
            raise RuntimeError(f"{self.name}: no answer within {timeout:.0f} s")
        if line is None:
            raise RuntimeError(f"{self.name}: the engine ended")
        return line

    def wait_for(self, prefix, timeout=30.0):
        while True:
            line = self.next_line(timeout)
            if line.startswith(prefix):
                return line

    def sync(self):
        self.send("isready")
        self.wait_for("readyok")

    def search(self, fen, movetime_ms):
        """Nodes per second of one timed search of a fresh game."""
        self.send("ucinewgame")
        self.sync()
        self.send(f"position fen {fen}")
        self.send(f"go movetime {movetime_ms}")
        nodes = elapsed_ms = None
        while True:
            line = self.next_line(movetime_ms / 1000.0 + 30.0)
            if line.startswith("bestmove"):
                break
            if line.startswith("info"):
                words = line.split()
                for key, value in zip(words, words[1:]):
                    if key == "nodes":
                        nodes = int(value)
                    elif key == "time":
                        elapsed_ms = int(value)
        if not nodes or not elapsed_ms:
            raise RuntimeError(f"{self.name}: no node count and time reported")
        return nodes * 1000.0 / elapsed_ms

    def perft(self, fen, depth):
        """(nodes, seconds) of "go perft", timed from the command to the total."""
        self.sync()
        self.send(f"position fen {fen}")
        start = time.perf_counter()
        self.send(f"go perft {depth}")
        line = self.wait_for("Nodes searched", timeout=600.0)
        seconds = time.perf_counter() - start
        return int(line.split(":")[1]), seconds

    def close(self):
        try:
            self.send("quit")
            self.process.wait(timeout=5)
        except (OSError, subprocess.TimeoutExpired):
            self.process.kill()


def zemrak_perft(program, fen, depth):
    """(nodes, seconds) of the console tool's bulk-counting perft, by its own clock."""
    out = subprocess.run([program, "perft", str(depth), fen], capture_output=True, text=True,
                         check=True).stdout
    nodes = int(re.search(r"Nodes searched: (\d+)", out).group(1))
    seconds = float(re.search(r"Time: ([0-9.]+) s", out).group(1))
    return nodes, seconds


def find_program(explicit, name):
    if explicit:
        return explicit if os.access(explicit, os.X_OK) else None
    for candidate in (shutil.which(name), f"/usr/games/{name}"):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    return None


def rotated(items, shift):
    shift %= len(items)
    return items[shift:] + items[:shift]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--zemrak", default=os.path.join(here, "..", "build", "bin", "zemrak"))
    parser.add_argument("--stockfish", help="path (default: stockfish on PATH or /usr/games)")
    parser.add_argument("--glaurung", help="path (default: glaurung on PATH or /usr/games)")
    parser.add_argument("--movetime", type=int, default=2000, help="ms per search (2000)")
    parser.add_argument("--hash", type=int, default=64, help="table size in MB for every engine (64)")
    parser.add_argument("--rounds", type=int, default=1, help="passes over the search positions (1)")
    parser.add_argument("--perft-rounds", type=int, default=5, help="runs of each perft (5)")
    parser.add_argument("--no-search", action="store_true", help="perft only")
    parser.add_argument("--no-perft", action="store_true", help="search only")
    args = parser.parse_args()

    zemrak = os.path.abspath(args.zemrak)
    if not os.access(zemrak, os.X_OK):
        sys.exit(f"no zemrak program at {zemrak} (build it first or give --zemrak)")
    stockfish = find_program(args.stockfish, "stockfish")
    glaurung = find_program(args.glaurung, "glaurung")

    print(f"date {datetime.date.today().isoformat()}, {os.cpu_count()} cores, "
          f"load {os.getloadavg()[0]:.2f}")
    print(f"zemrak    {zemrak}")
    print(f"stockfish {stockfish or '(not installed)'}")
    print(f"glaurung  {glaurung or '(not installed)'}")

    if not args.no_search:
        run_search(args, zemrak, stockfish, glaurung)
    if not args.no_perft:
        run_perft(args, zemrak, stockfish)


def run_search(args, zemrak, stockfish, glaurung):
    engines = [UciEngine("zemrak", [zemrak], [("Hash", args.hash), ("OwnBook", "false"),
                                              ("Ponder", "false")])]
    if glaurung:
        engines.append(UciEngine("glaurung", [glaurung],
                                 [("Threads", 1), ("Hash", args.hash), ("OwnBook", "false"),
                                  ("Ponder", "false")]))
    if stockfish:
        engines.append(UciEngine("stockfish", [stockfish], [("Threads", 1), ("Hash", args.hash)]))
    names = [engine.name for engine in engines]
    nps = {name: [] for name in names}
    print(f"\nSearch: {len(SEARCH_POSITIONS)} positions x {args.rounds}, "
          f"{args.movetime} ms each, one thread, {args.hash} MB table; nodes per second")
    print(f"{'position':<20}" + "".join(f"{name:>12}" for name in names))
    try:
        turn = 0
        for _ in range(args.rounds):
            for label, fen in SEARCH_POSITIONS:
                row = {}
                for engine in rotated(engines, turn):
                    row[engine.name] = engine.search(fen, args.movetime)
                    nps[engine.name].append(row[engine.name])
                turn += 1
                print(f"{label:<20}" + "".join(f"{row[name]:>12.0f}" for name in names), flush=True)
    finally:
        for engine in engines:
            engine.close()
    medians = {name: statistics.median(values) for name, values in nps.items()}
    print(f"{'median':<20}" + "".join(f"{medians[name]:>12.0f}" for name in names))
    for name in names[1:]:
        print(f"zemrak / {name}: {medians['zemrak'] / medians[name]:.2f} x the nodes per second")


def run_perft(args, zemrak, stockfish):
    print(f"\nPerft (bulk counting, no table), median of {args.perft_rounds} runs")
    reference = None
    if stockfish:
        reference = UciEngine("stockfish", [stockfish], [("Threads", 1)])
    try:
        for label, fen, depth in PERFT_POSITIONS:
            times = {"zemrak": [], "stockfish": []}
            counts = set()
            for round_index in range(args.perft_rounds):
                runners = [("zemrak", lambda: zemrak_perft(zemrak, fen, depth))]
                if reference:
                    runners.append(("stockfish", lambda: reference.perft(fen, depth)))
                for name, runner in rotated(runners, round_index):
                    nodes, seconds = runner()
                    counts.add(nodes)
                    times[name].append(seconds)
            if len(counts) != 1:
                sys.exit(f"perft {label} {depth}: the node counts differ: {sorted(counts)}")
            nodes = counts.pop()
            line = f"{label} depth {depth}, {nodes} nodes:"
            for name, values in times.items():
                if values:
                    median = statistics.median(values)
                    line += f"  {name} {median:.3f} s ({nodes / median / 1e6:.0f} M nodes/s)"
            if times["stockfish"]:
                ratio = statistics.median(times["zemrak"]) / statistics.median(times["stockfish"])
                line += f"  zemrak / stockfish time: {ratio:.2f}"
            print(line, flush=True)
    finally:
        if reference:
            reference.close()


if __name__ == "__main__":
    main()
