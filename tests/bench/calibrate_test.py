"""The calibration runner's guards (load, games at once, books) and its table,
with the match runner replaced by a stub that writes a fixed result."""

import contextlib
import io
import json
import os
import sys
import tempfile
import unittest
from unittest import mock

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "bench"))
import calibrate  # noqa: E402


class FakeRunner:
    """Stands in for subprocess.run of the match runner: records the command and
    leaves a summary behind, as the runner would, of a match won and lost by half."""

    def __init__(self):
        self.commands = []

    def __call__(self, cmd, **_):
        self.commands.append(cmd)
        games = int(cmd[cmd.index("--games") + 1])
        w, d, l = games // 2, 0, games - games // 2
        path = cmd[cmd.index("--json") + 1]
        with open(path, "w") as f:
            json.dump({"games": w + d + l, "wins": w, "draws": d, "losses": l}, f)
        with open(cmd[cmd.index("--pgn") + 1], "w") as f:
            f.write('[Termination "normal"]\n' * (w + d + l))


class CalibrateRun(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.out = os.path.join(folder.name, "out")
        self.match = os.path.join(folder.name, "match")
        os.mkdir(self.match)
        for name, kind in (("openings.epd", "fen"), ("openings.txt", "moves")):
            with open(os.path.join(self.match, name), "w") as f:
                f.write("# header\n" + "".join(f"{kind} {i}\n" for i in range(30)))

    def args(self, pair=("1400:sf1350",), concurrency=6, force=False, games=10, chunk=20):
        argv = ["run", "--match", self.match, "--zemrak", "zemrak", "--out", self.out,
                "--games", str(games), "--chunk", str(chunk), "--concurrency", str(concurrency)]
        argv += [word for p in pair for word in ("--pair", p)] + (["--force"] if force else [])
        return calibrate.build_parser().parse_args(argv)

    def play(self, load, runner, **kw):
        printed, warned = io.StringIO(), io.StringIO()
        with mock.patch.object(calibrate.os, "getloadavg", return_value=(load, load, load)), \
             mock.patch.object(calibrate.os, "cpu_count", return_value=16), \
             mock.patch.object(calibrate.subprocess, "run", runner), \
             mock.patch.object(calibrate, "LOAD_EVERY", 0.01), \
             contextlib.redirect_stdout(printed), contextlib.redirect_stderr(warned):
            calibrate.run(self.args(**kw))
        return printed.getvalue(), warned.getvalue()

    def load_file(self, pairing):
        with open(os.path.join(self.out, pairing + ".load")) as f:
            return f.read()

    def test_a_busy_machine_is_refused_unless_forced_and_the_force_is_recorded(self):
        runner = FakeRunner()
        with self.assertRaises(SystemExit) as refused:
            self.play(17.0, runner)
        self.assertIn("load average is 17.0 on 16 cores", str(refused.exception))
        self.assertEqual(runner.commands, [])

        table, _ = self.play(17.0, runner, force=True)
        self.assertIn("FORCED above the core count", self.load_file("1400-sf1350~k1"))
        self.assertIn("17.0..17.0 (forced)", table)

    def test_games_at_once_are_capped_at_half_the_cores(self):
        runner = FakeRunner()
        _, warned = self.play(3.0, runner, concurrency=12, pair=["1400:sf1350", "1400:sf1600"])
        self.assertIn("playing 8", warned)
        shares = [int(cmd[cmd.index("--concurrency") + 1]) for cmd in runner.commands]
        self.assertEqual(shares, [4, 4])
        self.assertNotIn("FORCED", self.load_file("1400-sf1600~k1"))

    def test_a_pairing_is_played_as_jobs_over_its_own_slices_of_the_openings(self):
        runner = FakeRunner()
        table, _ = self.play(1.0, runner, pair=["1600:sf1600", "1600:fairymax"], games=50,
                            concurrency=2)
        self.assertIn("| 1600 | sf1600 | 50 | 25-0-25 |", table)
        dealt = {}
        for cmd in runner.commands:
            self.assertEqual(cmd[cmd.index("--concurrency") + 1], "1")
            games = int(cmd[cmd.index("--games") + 1])
            with open(cmd[cmd.index("--openings") + 1]) as f:
                lines = f.read().splitlines()
            self.assertEqual(len(lines), games // 2)
            anchor = " ".join(cmd).split("--engine")[2].split()[0]
            dealt.setdefault(anchor, []).extend(lines)
        for anchor, kind in (("name=sf1600", "fen"), ("name=fairymax", "moves")):
            self.assertEqual(len(dealt[anchor]), 25)
            self.assertEqual(len(set(dealt[anchor])), 25, "no opening twice")
            self.assertTrue(all(line.startswith(kind) for line in dealt[anchor]))

    def test_jobs_take_turns_between_the_pairings(self):
        order = calibrate.jobs_of(self.args(games=40), [("1400", "sf1350"), ("1400", "sf1600"),
                                                          ("2400", "glaurung")])
        self.assertEqual([(job.anchor, job.tag) for job in order],
                         [("sf1350", "k1"), ("sf1600", "k1"), ("glaurung", "k1"),
                          ("sf1350", "k2"), ("sf1600", "k2"), ("glaurung", "k2")])

    def test_every_engine_plays_without_its_own_book(self):
        runner = FakeRunner()
        self.play(1.0, runner, pair=["2400:glaurung", "2400:phalanx"])
        for cmd in runner.commands:
            engines = " ".join(cmd).split("--engine")[1:]
            self.assertIn("option.OwnBook=false", engines[0])
            self.assertTrue("option.OwnBook=false" in engines[1] or "-b-" in engines[1],
                            engines[1])


class CalibrateFit(unittest.TestCase):
    def test_a_level_is_fitted_to_all_its_pairings_an_all_lost_one_included(self):
        results = {"sf1350": (10, 0, 10), "sf1600": (0, 0, 20)}
        anchors = [{"level": "1400", "anchor": a, "json": dict(zip(
            ("wins", "draws", "losses"), wdl), games=sum(wdl))} for a, wdl in results.items()]
        rating, half = calibrate.fit_direct(anchors)
        # Even against 1350 alone would say 1350; the 0 of 20 pulls it below.
        self.assertLess(rating, 1350)
        self.assertGreater(rating, 1150)
        self.assertTrue(0 < half < 200)
        self.assertEqual(calibrate.fit_direct(anchors[1:]), (None, float("inf")))


if __name__ == "__main__":
    unittest.main()
