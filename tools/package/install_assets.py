#!/usr/bin/env python3
"""Lays the game's assets out for a package (what `cmake --install` runs).

    python3 tools/package/install_assets.py SOURCE DESTINATION

Every file under SOURCE is copied to the same place under DESTINATION, except the
README.md notes for the game's developers. JSON data files (scenes, templates,
settings) are written minified: the same values, without the indentation that
makes them readable in the repository and about two thirds of their size. PNG
pictures keep every pixel and chunk, with their image data compressed again at
zlib's best level (the game's picture writer favours speed): about a fifth less.
glTF models (.glb) keep their binary data byte for byte; their JSON drops the
values every glTF reader fills in by itself (an animation sampler's "LINEAR"
interpolation, a primitive's triangle mode 4). A JSON, PNG or glTF file that
cannot be read stops the install with its name and the fault, before anything of
it is written.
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


_GLB_MAGIC = b"glTF"
_GLB_JSON = b"JSON"
# glTF's defaults: a sampler without "interpolation" is LINEAR, a primitive without "mode" draws
# triangles (4).
_GLTF_DEFAULTS = (("animations", "samplers", "interpolation", "LINEAR"),
                  ("meshes", "primitives", "mode", 4))


def glb_parts(path, data):
    """The JSON of a binary glTF file and the bytes after its JSON chunk."""
    if len(data) < 20 or data[:4] != _GLB_MAGIC:
        raise InstallError("%s: not a binary glTF file" % path)
    version, length = struct.unpack("<II", data[4:12])
    json_length, kind = struct.unpack("<I4s", data[12:20])
    if version != 2 or length != len(data) or kind != _GLB_JSON or 20 + json_length > len(data):
        raise InstallError("%s: binary glTF header or JSON chunk is broken" % path)
    try:
        document = json.loads(data[20:20 + json_length].decode("utf-8"))
    except (ValueError, UnicodeDecodeError) as error:
        raise InstallError("%s: glTF JSON is not valid: %s" % (path, error))
    return document, data[20 + json_length:]


def compacted_glb(path):
    """The model with the glTF defaults left out of its JSON, or the file as it is when that is no
    smaller."""
    with open(path, "rb") as f:
        data = f.read()
    document, rest = glb_parts(path, data)
    for top, inner, key, default in _GLTF_DEFAULTS:
        for entry in document.get(top, []):
            for item in entry.get(inner, []):
                if item.get(key) == default:
                    del item[key]
    text = json.dumps(document, ensure_ascii=False, separators=(",", ":"), allow_nan=False)
    body = text.encode("utf-8")
    body += b" " * (-len(body) % 4)  # chunks stay 4-byte aligned, padded with spaces
    header = struct.pack("<4sII", _GLB_MAGIC, 2, 20 + len(body) + len(rest))
    smaller = header + struct.pack("<I4s", len(body), _GLB_JSON) + body + rest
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
            elif name.endswith(".glb"):
                _write(out, compacted_glb(path))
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
