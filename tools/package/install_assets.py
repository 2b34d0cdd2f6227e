#!/usr/bin/env python3
"""Lays the game's assets out for a package (what `cmake --install` runs).

    python3 tools/package/install_assets.py SOURCE DESTINATION

Every file under SOURCE is copied to the same place under DESTINATION, except the
README.md notes for the game's developers. JSON data files (scenes, templates,
settings) are written minified: the same values, without the indentation that
makes them readable in the repository and about two thirds of their size. PNG
pictures keep every pixel and chunk, with their image data compressed again at
zlib's best level (the game's picture writer favours speed): about a fifth less.
A JSON or PNG file that cannot be read stops the install with its name and the
fault, before anything of it is written.
"""
import json
import os
import shutil
import struct
import sys
import zlib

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


_PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _png_chunks(path, data):
    if not data.startswith(_PNG_SIGNATURE):
        raise InstallError("%s: not a PNG file" % path)
    at, chunks = len(_PNG_SIGNATURE), []
    while at < len(data):
        if at + 12 > len(data):
            raise InstallError("%s: PNG chunk cut short at byte %d" % (path, at))
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if len(body) != length or at + 12 + length > len(data):
            raise InstallError("%s: PNG chunk %r cut short" % (path, kind))
        chunks.append((kind, body))
        at += 12 + length
    if not chunks or chunks[-1][0] != b"IEND":
        raise InstallError("%s: PNG has no IEND chunk" % path)
    return chunks


def _chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def recompressed_png(path):
    """The PNG with its IDAT data in one chunk compressed at zlib's best level, or the file as it
    is when that is no smaller."""
    with open(path, "rb") as f:
        data = f.read()
    chunks = _png_chunks(path, data)
    try:
        pixels = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    except zlib.error as error:
        raise InstallError("%s: PNG image data is broken: %s" % (path, error))
    packer = zlib.compressobj(9, zlib.DEFLATED, 15, 9)
    packed = packer.compress(pixels) + packer.flush()
    out, placed = [_PNG_SIGNATURE], False
    for kind, body in chunks:
        if kind != b"IDAT":
            out.append(_chunk(kind, body))
        elif not placed:
            out.append(_chunk(b"IDAT", packed))
            placed = True
    smaller = b"".join(out)
    return smaller if len(smaller) < len(data) else data


def _write(path, data):
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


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
                _write(out, minified(path).encode("utf-8"))
            elif name.endswith(".png"):
                _write(out, recompressed_png(path))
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
