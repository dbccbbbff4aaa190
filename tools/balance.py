#!/usr/bin/env python3
"""Balance by simulation: the autoplay bot plays every level of a mode over several seeds.

Each run is one try of one level from a fresh store (the starting weapon), headless, in its
own process; runs go in parallel. Prints one table per mode: win rate, hit points left and
time to clear (both over the wins), how many runs ran out of ammunition, and how many stalled
(no result: counted as losses).

    tools/balance.py --modes 0 1 2 --seeds 20 --jobs 3
    tools/balance.py --modes 0 --seeds 5 --aim-assist high   # the player's aim assist on
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

LEVELS_PER_MODE = {0: 20, 1: 10, 2: 10}
AIM_ASSIST = {"off": 0, "low": 1, "high": 2}
RESULT = re.compile(r"level (\d+) (complete|failed): .*health (\d+), ([\d.]+) s")


def preset(binary, store, aim_assist):
    """Writes the player's aim-assist setting into the fresh store, as the settings screen would:
    as its difference from the default, low."""
    stored = aim_assist - AIM_ASSIST["low"]
    if stored == 0:
        return
    path = os.path.join(store, "settings.scenario")
    with open(path, "w") as f:
        f.write(f"store int Settings.AimAssist {stored}\n"
                f"expect store int Settings.AimAssist {stored}\n")
    subprocess.run([binary, "--headless", "--data-dir", store, "--scenario", path],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)


def play(binary, profile, aim_assist, mode, level, seed, timeout):
    """One try of one level: (won, hit points left, seconds, ran dry, stalled)."""
    with tempfile.TemporaryDirectory(prefix="wb-balance-") as store:
        preset(binary, store, aim_assist)
        cmd = [binary, "--headless", "--autoplay", "--bot-profile", profile, "--mode", str(mode),
               "--level", str(level), "--seed", str(seed), "--data-dir", store]
        proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        dry = False
        result = None
        try:
            for line in proc.stdout:
                dry = dry or "out of ammunition" in line
                m = RESULT.search(line)
                if m and int(m.group(1)) == level:
                    result = (m.group(2) == "complete", int(m.group(3)), float(m.group(4)))
                    break  # a loss would be retried: the first try is the one that counts
        finally:
            if proc.poll() is None:
                proc.terminate()
            try:
                proc.wait(timeout=timeout)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
    if result is None:
        return False, 0, 0.0, dry, True
    return result + (dry, False)


def table(mode, rows):
    print(f"\nmode {mode}")
    print(f"{'level':>5}  {'wins':>7}  {'win %':>5}  {'health':>6}  {'clear s':>7}  "
          f"{'dry':>3}  {'stall':>5}")
    for level, runs in rows:
        wins = [r for r in runs if r[0]]
        health = sum(r[1] for r in wins) / len(wins) if wins else 0
        seconds = sum(r[2] for r in wins) / len(wins) if wins else 0
        dry = sum(1 for r in runs if r[3])
        stalls = sum(1 for r in runs if r[4])
        rate = 100 * len(wins) / len(runs)
        print(f"{level:>5}  {len(wins):>3}/{len(runs):<3}  {rate:>5.0f}  {health:>6.0f}  "
              f"{seconds:>7.1f}  {dry:>3}  {stalls:>5}")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--modes", type=int, nargs="+", default=[0, 1, 2], choices=[0, 1, 2])
    parser.add_argument("--seeds", type=int, default=10, help="runs per level (seeds 1..N)")
    parser.add_argument("--jobs", type=int, default=3, help="runs at the same time")
    parser.add_argument("--profile", default="human", choices=["human", "perfect"])
    parser.add_argument("--binary", default=os.path.join(here, "..", "build", "wavebreak"))
    parser.add_argument("--aim-assist", default="low", choices=list(AIM_ASSIST),
                        help="the player's aim assist (the game's default: low), which helps "
                        "the bot's touch look")
    parser.add_argument("--timeout", type=float, default=30, help="seconds to let a run stop")
    args = parser.parse_args()
    if args.seeds < 1 or args.jobs < 1:
        parser.error("--seeds and --jobs want 1 or more")
    if not os.access(args.binary, os.X_OK):
        parser.error(f"no game binary at {args.binary} (build the release preset first)")

    work = [(m, l, s) for m in args.modes for l in range(1, LEVELS_PER_MODE[m] + 1)
            for s in range(1, args.seeds + 1)]
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = list(pool.map(
            lambda w: play(args.binary, args.profile, AIM_ASSIST[args.aim_assist], *w,
                           args.timeout), work))
    by_level = {}
    for (mode, level, _), result in zip(work, results):
        by_level.setdefault(mode, {}).setdefault(level, []).append(result)
    print(f"profile {args.profile}, aim assist {args.aim_assist}, {args.seeds} seed(s) per level")
    for mode in args.modes:
        table(mode, sorted(by_level[mode].items()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
