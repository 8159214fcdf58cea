#!/usr/bin/env python3
"""How soon the console engine answers once a search must end.

Crowded random positions (many men of both sides, most of them pieces, so
that captures and checks make even the first iteration long) are each
searched four ways, through the engine's pipes as a GUI drives it:

  movetime  "go movetime 1": from the "go" to its "bestmove", less the 1 ms
  stop      "go infinite", a "stop" after a random 0..20 ms: from the "stop"
            to the "bestmove"
  nodes     "go nodes N": the nodes the closing statistics report beyond N
  quit      "go infinite", "quit" after a random 0..20 ms: from the "quit" to
            the end of the process (one engine per position); "idle quit" is
            the same without a search, the cost of ending the process itself

Positions the engine refuses ("info string ...") are drawn again. The
summary gives, per way, the median, the 99th percentile and the worst case,
and the count of searches that took more than 10 ms (nodes: that passed N).
Every "go" must get exactly one "bestmove"; a missing one is reported.
"--ways" picks some of the four (an engine without node limits never ends
"go nodes"); "--threads N" searches with N threads, so that the answer also
waits for the helpers to stop (build/bin/threads_bench stop times that wait
alone). The times include the pipes and the scheduler: on a loaded
machine the tail grows with the load.

    bench/stop_latency.py [--zemrak build/bin/zemrak] [--positions 200] [--seed 1]
                          [--ways movetime,stop,nodes,quit] [--threads N]
"""

import argparse
import os
import random
import select
import statistics
import subprocess
import sys
import time

PIECES = "QQRRBBNNPPPP"  # drawn for each side, in this proportion
LIMIT_MS = 10.0


def crowded_fen(rng):
    squares = list(range(64))
    rng.shuffle(squares)
    board = [None] * 64
    board[squares.pop()] = "K"
    board[squares.pop()] = "k"
    for side in (str.upper, str.lower):
        for _ in range(rng.randint(11, 15)):
            letter = rng.choice(PIECES)
            square = squares.pop()
            if letter == "P" and square // 8 in (0, 7):
                letter = "N"
            board[square] = side(letter)
    rows = []
    for rank in range(7, -1, -1):
        row, empty = "", 0
        for file in range(8):
            man = board[rank * 8 + file]
            if man is None:
                empty += 1
                continue
            if empty:
                row += str(empty)
                empty = 0
            row += man
        rows.append(row + (str(empty) if empty else ""))
    return "/".join(rows) + " " + rng.choice("wb") + " - - 0 1"


class Engine:
    def __init__(self, program, threads=1):
        self.process = subprocess.Popen(
            [program], stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=0)
        self.partial = b""
        self.lines = []
        self.send("setoption name OwnBook value false")
        if threads > 1:
            self.send(f"setoption name Threads value {threads}")

    def send(self, text):
        self.process.stdin.write((text + "\n").encode())

    def wait_for(self, prefix, timeout=120.0):
        """The first new line that starts with prefix and the time it came."""
        deadline = time.monotonic() + timeout
        while True:
            while self.lines:
                line = self.lines.pop(0)
                if line.startswith(prefix):
                    return line, self.arrived
            left = deadline - time.monotonic()
            if left <= 0:
                return None, time.monotonic()
            ready, _, _ = select.select([self.process.stdout], [], [], left)
            if not ready:
                continue
            chunk = os.read(self.process.stdout.fileno(), 65536)
            self.arrived = time.monotonic()
            if not chunk:
                return None, self.arrived
            self.partial += chunk
            *done, self.partial = self.partial.split(b"\n")
            self.lines += [d.decode(errors="replace") for d in done]

    def ready(self):
        self.send("isready")
        return self.wait_for("readyok")[0] is not None

    def close(self):
        try:
            self.send("quit")
        except BrokenPipeError:
            pass
        self.process.wait(timeout=30)


def accepted(engine, fen):
    engine.send("position fen " + fen)
    engine.send("isready")
    while True:
        line, _ = engine.wait_for("")
        if line is None or line == "readyok":
            return line is not None
        if line.startswith("info string "):
            engine.wait_for("readyok")
            return False


def answer(engine, go):
    """Sends the go line; the best move line, its closing statistics, when it came."""
    engine.send(go)
    statistics_line = None
    while True:
        line, at = engine.wait_for("")
        if line is None or line.startswith("bestmove "):
            return line, statistics_line, at
        if line.startswith("info time "):
            statistics_line = line


def summary(name, values, unit, over):
    if not values:
        return
        return
    ordered = sorted(values)
    p99 = ordered[min(len(ordered) - 1, int(0.99 * len(ordered)))]
    print(f"{name:9s}  n {len(values):4d}  median {statistics.median(ordered):8.2f} {unit}"
          f"  p99 {p99:8.2f} {unit}  worst {ordered[-1]:8.2f} {unit}  over {over}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--zemrak", default="build/bin/zemrak")
    parser.add_argument("--positions", type=int, default=200)
    parser.add_argument("--nodes", type=int, default=5000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--ways", default="movetime,stop,nodes,quit")
    parser.add_argument("--threads", type=int, default=1,
                        help="the engine's Threads: the answer then also waits for every helper")
    args = parser.parse_args()
    ways = args.ways.split(",")
    rng = random.Random(args.seed)

    engine = Engine(args.zemrak, args.threads)
    if not engine.ready():
        sys.exit("the engine does not answer isready")
    movetime, stop, nodes, quit, idle, missing = [], [], [], [], [], 0
    fens = []
    while len(fens) < args.positions:
        fen = crowded_fen(rng)
        if not accepted(engine, fen):
            continue
        fens.append(fen)

        delay = rng.uniform(0.0, 0.02)
        if "movetime" in ways:
            start = time.monotonic()
            best, _, at = answer(engine, "go movetime 1")
            if best is None:
                missing += 1
            movetime.append((at - start) * 1000.0 - 1.0)

        if "stop" in ways:
            engine.send("go infinite")
            time.sleep(delay)
            sent = time.monotonic()
            engine.send("stop")
            line, at = engine.wait_for("bestmove ")
            if line is None:
                missing += 1
            stop.append((at - sent) * 1000.0)

        if "nodes" in ways:
            best, closing, _ = answer(engine, f"go nodes {args.nodes}")
            if best is None or closing is None:
                missing += 1
            else:
                counted = int(closing.split(" nodes ")[1].split()[0])
                nodes.append(float(counted - args.nodes))
        if not engine.ready():
            sys.exit("the engine stopped answering")
    engine.close()

    for fen in fens if "quit" in ways else []:
        for searching, into in ((True, quit), (False, idle)):
            one = Engine(args.zemrak, args.threads)
            one.ready()
            one.send("position fen " + fen)
            if searching:
                one.send("go infinite")
            time.sleep(rng.uniform(0.0, 0.02))
            sent = time.monotonic()
            one.send("quit")
            one.process.wait(timeout=120)
            into.append((time.monotonic() - sent) * 1000.0)

    print(f"{len(fens)} crowded positions, seed {args.seed}")
    summary("movetime", movetime, "ms", sum(v > LIMIT_MS for v in movetime))
    summary("stop", stop, "ms", sum(v > LIMIT_MS for v in stop))
    summary("nodes", nodes, "nodes", sum(v > 0 for v in nodes))
    summary("quit", quit, "ms", sum(v > LIMIT_MS for v in quit))
    summary("idle quit", idle, "ms", sum(v > LIMIT_MS for v in idle))
    print(f"searches without a best move: {missing}")
    sys.exit(1 if missing else 0)


if __name__ == "__main__":
    main()
