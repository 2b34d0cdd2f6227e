#!/usr/bin/env python3
"""Writes the leaderboard's made-up players and their country flags.

    python3 tools/leaderboard/make_leaderboard.py

assets/ui/flags/<CODE>.png: one small flag per country (48x32, drawn here from stripes, crosses,
discs and diamonds; no outside pictures). assets/settings/PlayerLeaderBoardData.json: the
parallel arrays name, country (the flag sprite) and points. The players are invented; the same
seed always gives the same file.
"""
import json
import pathlib
import random
import struct
import zlib

W, H = 48, 32
ROOT = pathlib.Path(__file__).resolve().parents[2] / "assets"

COLOURS = {
    "red": (206, 17, 38), "white": (255, 255, 255), "blue": (0, 56, 168), "navy": (0, 36, 125),
    "green": (0, 146, 70), "darkgreen": (0, 106, 78), "yellow": (252, 209, 22),
    "gold": (255, 206, 0), "black": (20, 20, 20), "orange": (255, 136, 62),
    "saffron": (255, 153, 51), "sky": (0, 87, 183), "lightblue": (117, 170, 219),
}


def stripes(colours, vertical, weights=None):
    weights = weights or [1] * len(colours)
    total = sum(weights)

    def paint(x, y):
        t = (x / W if vertical else y / H) * total
        acc = 0
        for c, w in zip(colours, weights):
            acc += w
            if t < acc:
                return COLOURS[c]
        return COLOURS[colours[-1]]
    return paint


def nordic(field, cross, inner=None):
    def paint(x, y):
        cx, cy, half = 17, 16, 4
        if inner and (abs(x - cx) < half - 2 or abs(y - cy) < half - 2):
            return COLOURS[inner]
        if abs(x - cx) < half or abs(y - cy) < half:
            return COLOURS[cross]
        return COLOURS[field]
    return paint


def disc(base, colour, radius=9, cx=None):
    def paint(x, y):
        if (x - (cx if cx is not None else W / 2)) ** 2 + (y - H / 2) ** 2 < radius ** 2:
            return COLOURS[colour]
        return base(x, y)
    return paint


def plain(colour):
    return lambda x, y: COLOURS[colour]


def centred_cross(field, cross):
    def paint(x, y):
        inside = abs(x - W / 2) < 12 and abs(y - H / 2) < 12
        arm = (abs(x - W / 2) < 3 and abs(y - H / 2) < 10) or (abs(y - H / 2) < 3 and abs(x - W / 2) < 10)
        return COLOURS[cross] if inside and arm else COLOURS[field]
    return paint


def diamond(field, middle, centre):
    def paint(x, y):
        dx, dy = abs(x - W / 2) / (W / 2 - 4), abs(y - H / 2) / (H / 2 - 3)
        if (x - W / 2) ** 2 + (y - H / 2) ** 2 < 49:
            return COLOURS[centre]
        return COLOURS[middle] if dx + dy < 1 else COLOURS[field]
    return paint


FLAGS = {
    "FR": stripes(["blue", "white", "red"], True),
    "IT": stripes(["green", "white", "red"], True),
    "IE": stripes(["green", "white", "orange"], True),
    "BE": stripes(["black", "gold", "red"], True),
    "NG": stripes(["darkgreen", "white", "darkgreen"], True),
    "DE": stripes(["black", "red", "gold"], False),
    "NL": stripes(["red", "white", "blue"], False),
    "RU": stripes(["white", "blue", "red"], False),
    "AT": stripes(["red", "white", "red"], False),
    "PL": stripes(["white", "red"], False),
    "UA": stripes(["sky", "yellow"], False),
    "ID": stripes(["red", "white"], False),
    "CO": stripes(["yellow", "blue", "red"], False, [2, 1, 1]),
    "JP": disc(plain("white"), "red"),
    "BD": disc(plain("darkgreen"), "red", cx=21),
    "IN": disc(stripes(["saffron", "white", "green"], False), "navy", radius=4),
    "SE": nordic("blue", "yellow"),
    "DK": nordic("red", "white"),
    "FI": nordic("white", "blue"),
    "NO": nordic("red", "white", inner="navy"),
    "CH": centred_cross("red", "white"),
    "BR": diamond("green", "yellow", "navy"),
    "AR": disc(stripes(["lightblue", "white", "lightblue"], False), "gold", radius=4),
}


def png(paint):
    rows = b""
    for y in range(H):
        rows += b"\x00" + b"".join(bytes(paint(x + 0.5, y + 0.5)) + b"\xff" for x in range(W))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


FIRST = ["Iron", "Night", "Thunder", "Steel", "Shadow", "Red", "Turbo", "Silent", "Mighty",
         "Golden", "Rapid", "Wild", "Cosmic", "Frost", "Blaze", "Lucky", "Atomic", "Crimson"]
SECOND = ["Fist", "Hawk", "Knee", "Jab", "Tiger", "Comet", "Bolt", "Viper", "Panda", "Rhino",
          "Falcon", "Hammer", "Cobra", "Storm", "Wolf", "Ace", "Bear", "Kick"]
PLAYERS = 48


def main():
    rng = random.Random(15)
    flags_dir = ROOT / "ui" / "flags"
    flags_dir.mkdir(parents=True, exist_ok=True)
    for code, paint in FLAGS.items():
        (flags_dir / (code + ".png")).write_bytes(png(paint))
    names = set()
    while len(names) < PLAYERS:
        names.add(rng.choice(FIRST) + rng.choice(SECOND) + str(rng.randint(1, 99)))
    names = sorted(names)
    rng.shuffle(names)
    codes = sorted(FLAGS)
    data = {
        "name": names,
        "country": ["ui/flags/%s.png" % rng.choice(codes) for _ in names],
        "points": [rng.randint(120, 9800) * 5 for _ in names],
    }
    out = ROOT / "settings" / "PlayerLeaderBoardData.json"
    out.write_text(json.dumps(data, indent=2) + "\n")
    print("wrote %d flags and %d players" % (len(FLAGS), len(names)))


if __name__ == "__main__":
    main()
