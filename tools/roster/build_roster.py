#!/usr/bin/env python3
"""Builds the thirteen fighter models, the shared clip library and its event
list from the costume descriptions in tools/roster/heroes/.

    python3 tools/roster/build_roster.py [--out assets/models] [--heroes DIR]

Every file written is read back and checked before the next one is made.
"""
import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from rosterlib import animation, clips, contract, costume, glb_reader, model, skeleton  # noqa: E402
from rosterlib.glb_writer import GltfDocument  # noqa: E402
from rosterlib.schema import DescriptionError  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))
MAX_BYTES = 300 * 1024
MAX_TRIANGLES = 4000


def build_hero(hero, out_dir):
    doc, _ = model.build_document(hero)
    data = doc.to_bytes()
    path = os.path.join(out_dir, hero["name"] + ".glb")
    glb = glb_reader.parse(data, path)
    summary = glb_reader.validate(glb)
    contract.check_model(glb, hero["build"])
    if len(data) > MAX_BYTES:
        raise glb_reader.GlbError("%s: %d bytes is over the %d byte budget" % (path, len(data), MAX_BYTES))
    if summary["triangles"] > MAX_TRIANGLES:
        raise glb_reader.GlbError("%s: %d triangles is over the %d budget"
                                  % (path, summary["triangles"], MAX_TRIANGLES))
    _write(path, data)
    return summary, len(data)


def clip_document(library):
    doc = GltfDocument()
    nodes = model.add_skeleton(doc, skeleton.ATHLETIC)
    for clip in library:
        channels = [(nodes[joint], path, times, values, "LINEAR")
                    for joint, path, times, values in animation.bake(clip)]
        doc.add_animation(clip.name, channels,
                          extras={"loop": clip.loop, "events": [e.to_json() for e in clip.events]})
    return doc


def clip_table(library):
    return {"clips": [{"name": c.name, "length": round(c.length, 4), "loop": c.loop,
                       "events": [e.to_json() for e in c.events]} for c in library]}


def build_clips(out_dir):
    library = clips.library()
    names = [c.name for c in library]
    if names != clips.CLIP_NAMES:
        raise ValueError("clip library order/names differ from the expected list: %s" % names)
    data = clip_document(library).to_bytes()
    path = os.path.join(out_dir, "Clips.glb")
    glb = glb_reader.parse(data, path)
    summary = glb_reader.validate(glb)
    contract.check_clips(glb, clips.CLIP_NAMES)
    _write(path, data)
    table = json.dumps(clip_table(library), indent=2) + "\n"
    _write(os.path.join(out_dir, "clips.json"), table.encode("utf-8"))
    return library, summary, len(data)


def _write(path, data):
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(REPO, "assets", "models"),
                        help="folder for the .glb files and clips.json")
    parser.add_argument("--heroes", default=os.path.join(HERE, "heroes"),
                        help="folder of costume descriptions")
    args = parser.parse_args(argv)
    try:
        heroes = costume.load_roster(args.heroes)
        os.makedirs(args.out, exist_ok=True)
        for hero in heroes:
            summary, size = build_hero(hero, args.out)
            print("%-15s %-8s %5d triangles %7d bytes" % (hero["name"], hero["build"],
                                                          summary["triangles"], size))
        library, summary, size = build_clips(args.out)
        print("%-15s %d clips, %d bytes" % ("Clips", len(library), size))
    except (DescriptionError, glb_reader.GlbError, ValueError, OSError) as e:
        print("build_roster: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
