#!/usr/bin/env python3
"""Resident memory over a long bot session: the game runs headless under the driver with the
bot playing, the practice rings loaded in turn as the flow does, for a given span of game time
(default two hours); resident memory is sampled after every match. Prints the curve and how far
the end stands from the sample after the first five minutes of play.

  bench/memory/memory_over_time.py [--minutes 120] [--game build/app/ringside]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

FRAMES_PER_MATCH = 1800  # 30 s of game time at 60 frames a second
SCENES = ["Training", "Gauntlet"]


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--minutes", type=float, default=120)
    parser.add_argument("--game", default="build/app/ringside")
    args = parser.parse_args()
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")
    game = subprocess.Popen(
        [args.game, "--headless", "--drive", "--autoplay", "--data-dir", tempfile.mkdtemp()],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, env=env)

    def ask(request):
        game.stdin.write(json.dumps(request) + "\n")
        game.stdin.flush()
        reply = json.loads(game.stdout.readline())
        if not reply.get("ok"):
            sys.exit(f"memory: {request} failed: {reply}")
        return reply

    matches = int(args.minutes * 60 * 60 / FRAMES_PER_MATCH)
    curve = []
    for match in range(matches):
        ask({"op": "load", "scene": SCENES[match % len(SCENES)]})
        ask({"op": "step", "frames": 1})  # the bot and its summary are placed
        # The session goes on past each match's end, as the flow does.
        for found in ask({"op": "find", "component": "FightSummary"})["objects"]:
            ask({"op": "set", "id": found["id"], "component": "FightSummary",
                 "field": "quitWhenOver", "value": False})
        ran = 1
        while ran < FRAMES_PER_MATCH:
            ran += 300
            frame = ask({"op": "step", "frames": 300})["frame"]
        if match == 0 and frame < FRAMES_PER_MATCH:
            sys.exit(f"memory: the game stopped running frames at frame {frame}")
        minutes = (match + 1) * FRAMES_PER_MATCH / 3600
        curve.append((minutes, rss_kib(game.pid)))
    ask({"op": "quit"})
    game.wait()

    early = next(kib for minutes, kib in curve if minutes >= 5)
    step = max(1, len(curve) // 24)
    print("game minutes  resident MiB")
    for minutes, kib in curve[::step] + [curve[-1]]:
        print(f"{minutes:12.1f}  {kib / 1024:12.1f}")
    change = (curve[-1][1] - early) / early * 100
    print(f"memory: after 5 min {early / 1024:.1f} MiB, after {curve[-1][0]:.0f} min "
          f"{curve[-1][1] / 1024:.1f} MiB ({change:+.1f} %), peak {max(k for _, k in curve) / 1024:.1f} MiB")


if __name__ == "__main__":
    main()
