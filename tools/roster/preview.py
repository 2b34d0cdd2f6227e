#!/usr/bin/env python3
"""Draws the built fighters and clips with a small software rasteriser, so
the models and key poses can be checked by eye.

    python3 tools/roster/preview.py roster [--out FILE.png]
    python3 tools/roster/preview.py clips [--clips Punch1,Kick1] [--hero NAME]
                                          [--samples 6] [--yaw -70] [--out FILE.png]
    python3 tools/roster/preview.py all [--out-dir docs/roster-preview]

It reads the .glb files from assets/models (or --models), evaluates the glTF
animations of Clips.glb (key interpolation, node hierarchy) and retargets
them the way the game does: rotations as they are, the Hips translation as an
offset from the clip library's rest Hips onto the model's own rest Hips.
Writes PNG (and PPM with --ppm).
"""
import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from rosterlib import animeval, costume, glb_reader, raster, tinyfont  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))
HIT_COLOR = (200, 30, 30)


class Library:
    def __init__(self, models_dir, scale_hips=False):
        self.dir = models_dir
        self.scale_hips = scale_hips
        self._models = {}
        clips_glb = self._read("Clips.glb")
        self.clips = animeval.clips(clips_glb)
        self.clip_rest_hips = tuple(clips_glb.json["nodes"][clips_glb.node_index("Hips")]["translation"])
        with open(os.path.join(models_dir, "clips.json"), "r", encoding="utf-8") as f:
            self.table = {c["name"]: c for c in json.load(f)["clips"]}

    def _read(self, name):
        return glb_reader.read(os.path.join(self.dir, name))

    def model(self, name):
        if name not in self._models:
            self._models[name] = self._read(name + ".glb")
        return self._models[name]

    def pose(self, hero, clip, t):
        glb = self.model(hero)
        rest_hips = tuple(glb.json["nodes"][glb.node_index("Hips")]["translation"])
        sample = self.clips[clip].sample(t)
        if self.scale_hips:
            k = rest_hips[1] / self.clip_rest_hips[1]
            hips = sample.get("Hips", {})
            if "translation" in hips:
                off = [(a - b) * k for a, b in zip(hips["translation"], self.clip_rest_hips)]
                hips["translation"] = tuple(a + o for a, o in zip(self.clip_rest_hips, off))
        return animeval.retarget(sample, self.clip_rest_hips, rest_hips)

    def hit_times(self, clip):
        return [e["time"] for e in self.table[clip]["events"] if e["function"] == "Check4Hit"]


def render_roster(lib, scale=150):
    names = costume.ROSTER
    cell = int(0.95 * scale)
    row_h = int(2.6 * scale)
    label = 22
    rows = [("REST 3/4 FRONT", 25, None), ("REST BACK", 200, None), ("IDLE T=0", -35, "Idle")]
    canvas = raster.Canvas(cell * len(names), (row_h + label) * len(rows))
    for r, (title, yaw, clip) in enumerate(rows):
        top = r * (row_h + label)
        for k, name in enumerate(names):
            pose = lib.pose(name, clip, 0.0) if clip else None
            view = raster.View(yaw, 8, scale, cell * k + cell / 2, top + row_h - 0.12 * scale)
            raster.draw_model(canvas, lib.model(name), view, pose)
    canvas.outline(0.02)
    for r, (title, _, _) in enumerate(rows):
        top = r * (row_h + label)
        tinyfont.draw(canvas, 6, top + 6, title)
        for k, name in enumerate(names):
            text = name[:12]
            tinyfont.draw(canvas, cell * k + (cell - tinyfont.width(text)) // 2, top + row_h + 4, text)
    return canvas


def sample_times(lib, clip, samples):
    length = lib.clips[clip].length
    times = [length * i / (samples - 1) for i in range(samples)]
    for hit in lib.hit_times(clip):
        nearest = min(range(1, samples - 1), key=lambda i: abs(times[i] - hit))
        times[nearest] = hit
    return times


def render_clips(lib, hero, clip_names, samples=6, yaw=-70, scale=90):
    cell_w, cell_h = int(2.3 * scale), int(2.55 * scale)
    left = 150
    canvas = raster.Canvas(left + cell_w * samples, (cell_h + 18) * len(clip_names))
    labels = []
    for r, clip in enumerate(clip_names):
        top = r * (cell_h + 18)
        hits = lib.hit_times(clip)
        for c, t in enumerate(sample_times(lib, clip, samples)):
            ox = left + c * cell_w + cell_w * 0.42
            view = raster.View(yaw, 6, scale, ox, top + cell_h - 0.1 * scale)
            raster.draw_ground(canvas, view, -0.45, 0.45, -1.3, 1.3)
            raster.draw_model(canvas, lib.model(hero), view, lib.pose(hero, clip, t))
            is_hit = any(abs(t - h) < 1e-6 for h in hits)
            labels.append((left + c * cell_w + 6, top + cell_h + 2, "%.2fS%s" % (t, " HIT" if is_hit else ""),
                           HIT_COLOR if is_hit else (40, 40, 40)))
        info = lib.table[clip]
        labels.append((6, top + 8, clip, (20, 20, 20)))
        labels.append((6, top + 24, "%.2fS %s" % (info["length"], "LOOP" if info["loop"] else ""),
                       (90, 90, 90)))
    canvas.outline(0.02)
    for x, y, text, rgb in labels:
        tinyfont.draw(canvas, x, y, text, rgb)
    return canvas


def save(canvas, path, ppm=False):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "wb") as f:
        f.write(canvas.png())
    if ppm:
        with open(os.path.splitext(path)[0] + ".ppm", "wb") as f:
            f.write(canvas.ppm())
    print(path)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("what", choices=["roster", "clips", "all"])
    parser.add_argument("--models", default=os.path.join(REPO, "assets", "models"))
    parser.add_argument("--out", help="output PNG (roster, clips)")
    parser.add_argument("--out-dir", default=os.path.join(REPO, "docs", "roster-preview"))
    parser.add_argument("--clips", help="comma-separated clip names (default: all)")
    parser.add_argument("--hero", default="IronMan")
    parser.add_argument("--samples", type=int, default=6)
    parser.add_argument("--yaw", type=float, default=-70.0)
    parser.add_argument("--scale-hips", action="store_true",
                        help="scale Hips offsets by the model's hip height (suggested retarget)")
    parser.add_argument("--ppm", action="store_true", help="also write .ppm files")
    args = parser.parse_args(argv)
    try:
        lib = Library(args.models, args.scale_hips)
        if args.hero not in costume.ROSTER:
            raise ValueError("--hero %r is not one of %s" % (args.hero, ", ".join(costume.ROSTER)))
        names = args.clips.split(",") if args.clips else list(lib.table)
        unknown = [n for n in names if n not in lib.clips]
        if unknown:
            raise ValueError("unknown clip %s (known: %s)" % (unknown[0], ", ".join(lib.table)))
        if args.samples < 3:
            raise ValueError("--samples must be at least 3")
        if args.what == "roster":
            save(render_roster(lib), args.out or os.path.join(args.out_dir, "roster.png"), args.ppm)
        elif args.what == "clips":
            save(render_clips(lib, args.hero, names, args.samples, args.yaw),
                 args.out or os.path.join(args.out_dir, "clips.png"), args.ppm)
        else:
            save(render_roster(lib), os.path.join(args.out_dir, "roster.png"), args.ppm)
            for i in range(0, len(names), 6):
                group = names[i:i + 6]
                save(render_clips(lib, args.hero, group, args.samples, args.yaw),
                     os.path.join(args.out_dir, "clips-%d.png" % (i // 6 + 1)), args.ppm)
    except (glb_reader.GlbError, ValueError, OSError, KeyError) as e:
        print("preview: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
