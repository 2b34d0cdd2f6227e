#!/usr/bin/env python3
"""Lays the game's assets out for a package (what `cmake --install` runs).

    python3 tools/package/install_assets.py SOURCE DESTINATION

Every file under SOURCE is copied to the same place under DESTINATION, except the
README.md notes for the game's developers. JSON data files (scenes, templates,
settings) are written minified: the same values, without the indentation that
makes them readable in the repository and about two thirds of their size. A file
that is not valid JSON stops the install with its name and the fault, before
anything of it is written.
"""
import json
import os
import shutil
import sys

SKIPPED = {"README.md"}


class InstallError(Exception):
    pass


def minified(path):
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (ValueError, UnicodeDecodeError) as error:
        raise InstallError("%s: not valid JSON: %s" % (path, error))
    return json.dumps(data, ensure_ascii=False, separators=(",", ":"), allow_nan=False)


def install(source, destination):
    """The files written, as paths relative to `destination`."""
    if not os.path.isdir(source):
        raise InstallError("%s: no such asset folder" % source)
    written = []
    for root, dirs, files in os.walk(source):
        dirs.sort()
        relative = os.path.relpath(root, source)
        target = os.path.normpath(os.path.join(destination, relative))
        os.makedirs(target, exist_ok=True)
        for name in sorted(files):
            if name in SKIPPED:
                continue
            path = os.path.join(root, name)
            out = os.path.join(target, name)
            if name.endswith(".json"):
                text = minified(path)
                with open(out + ".tmp", "w", encoding="utf-8") as f:
                    f.write(text)
                os.replace(out + ".tmp", out)
            else:
                shutil.copyfile(path, out)
            written.append(os.path.normpath(os.path.join(relative, name)))
    return written


def main(argv):
    if len(argv) != 3:
        print("usage: install_assets.py SOURCE DESTINATION", file=sys.stderr)
        return 2
    try:
        written = install(argv[1], argv[2])
    except (InstallError, OSError) as error:
        print("install_assets: %s" % error, file=sys.stderr)
        return 1
    print("install_assets: %d files into %s" % (len(written), argv[2]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
