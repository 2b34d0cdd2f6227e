"""Checks of the package's asset layout: python3 tools/package/test_install_assets.py"""
import json
import os
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import install_assets  # noqa: E402


def png(pixels_rows, level, extra=b""):
    """An RGB PNG of the given filtered rows, its data split over two IDAT chunks."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    width = (len(pixels_rows[0]) - 1) // 3
    header = struct.pack(">IIBBBBB", width, len(pixels_rows), 8, 2, 0, 0, 0)
    data = zlib.compress(b"".join(pixels_rows), level)
    half = len(data) // 2
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra + chunk(b"IDAT", data[:half])
            + chunk(b"IDAT", data[half:]) + chunk(b"IEND", b""))


def chunks_of(data):
    at, found = 8, []
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        crc, = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        found.append((kind, body, crc == zlib.crc32(kind + body)))
        at += 12 + length
    return found


def pixels_of(data):
    return zlib.decompress(b"".join(body for kind, body, _ in chunks_of(data) if kind == b"IDAT"))


def glb(document, binary):
    """A binary glTF file of the given JSON and BIN chunk."""
    text = json.dumps(document, indent=2).encode("utf-8")
    text += b" " * (-len(text) % 4)
    binary += b"\x00" * (-len(binary) % 4)
    chunks = (struct.pack("<I4s", len(text), b"JSON") + text
              + struct.pack("<I4s", len(binary), b"BIN\x00") + binary)
    return struct.pack("<4sII", b"glTF", 2, 12 + len(chunks)) + chunks


def glb_with_defaults(data):
    """The JSON of a binary glTF with every left-out default filled in, and its BIN chunk."""
    document, rest = install_assets.glb_parts("model", data)
    for top, inner, key, default in install_assets._GLTF_DEFAULTS:
        for entry in document.get(top, []):
            for item in entry.get(inner, []):
                item.setdefault(key, default)
    return document, rest


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


class InstallAssetsTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.source = os.path.join(self.scratch.name, "assets")
        self.dest = os.path.join(self.scratch.name, "share", "assets")

    def tearDown(self):
        self.scratch.cleanup()

    def test_json_keeps_its_values_and_order_in_a_third_of_the_size(self):
        scene = {"name": "Ring \u00e9", "gravity": -9.81, "count": 3, "scale": 1.0,
                 "tiny": 1e-7, "big": 12345678901234567890, "none": None,
                 "list": [True, False, {"z": 1, "a": 2}]}
        text = json.dumps(scene, indent=4, ensure_ascii=False).encode("utf-8")
        write(os.path.join(self.source, "scenes", "Ring.json"), text)
        install_assets.install(self.source, self.dest)
        with open(os.path.join(self.dest, "scenes", "Ring.json"), "rb") as f:
            out = f.read()
        read = json.loads(out)
        self.assertEqual(read, scene)
        self.assertEqual(list(read), list(scene), "keys keep their order")
        self.assertIsInstance(read["scale"], float, "a float stays a float")
        self.assertIsInstance(read["count"], int)
        self.assertLess(len(out), len(text) * 2 // 3)

    def test_other_files_are_copied_as_they_are_and_notes_left_out(self):
        write(os.path.join(self.source, "sounds", "Drop.ogg"), b"OggS\x00\x01binary")
        write(os.path.join(self.source, "sounds", "README.md"), b"# notes")
        write(os.path.join(self.source, "EnemyNames.txt"), b"Brute\nVandal\n")
        written = install_assets.install(self.source, self.dest)
        self.assertEqual(sorted(written), ["EnemyNames.txt", os.path.join("sounds", "Drop.ogg")])
        with open(os.path.join(self.dest, "sounds", "Drop.ogg"), "rb") as f:
            self.assertEqual(f.read(), b"OggS\x00\x01binary")
        self.assertFalse(os.path.exists(os.path.join(self.dest, "sounds", "README.md")))

    def test_pngs_keep_every_pixel_and_chunk_in_fewer_bytes(self):
        rows = [b"\x00" + bytes((x * 7 + y * 3) % 256 for x in range(3 * 64)) for y in range(64)]
        text = struct.pack(">I", 5) + b"tEXt" + b"a\x00bcd" + struct.pack(">I", zlib.crc32(b"tEXta\x00bcd"))
        original = png(rows, 1, text)
        write(os.path.join(self.source, "ui", "Portrait.png"), original)
        install_assets.install(self.source, self.dest)
        with open(os.path.join(self.dest, "ui", "Portrait.png"), "rb") as f:
            out = f.read()
        self.assertLess(len(out), len(original))
        found = chunks_of(out)
        self.assertTrue(all(ok for _, _, ok in found), "every chunk's checksum holds")
        self.assertEqual([k for k, _, _ in found], [b"IHDR", b"tEXt", b"IDAT", b"IEND"])
        self.assertEqual(pixels_of(out), b"".join(rows))

    def test_a_png_that_would_not_shrink_is_copied_as_it_is(self):
        rows = [b"\x00" + bytes(3 * 4)]
        original = png(rows, 9)
        write(os.path.join(self.source, "Dot.png"), original)
        install_assets.install(self.source, self.dest)
        with open(os.path.join(self.dest, "Dot.png"), "rb") as f:
            self.assertLessEqual(len(f.read()), len(original))

    def test_models_keep_their_data_and_lose_only_the_gltf_defaults(self):
        document = {
            "asset": {"version": "2.0"},
            "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "mode": 4},
                                       {"attributes": {"POSITION": 0}, "mode": 1}]}],
            "animations": [{"channels": [], "samplers": [
                {"input": 0, "output": 1, "interpolation": "LINEAR"},
                {"input": 0, "output": 1, "interpolation": "STEP"}]}]}
        binary = bytes(range(7))
        original = glb(document, binary)
        write(os.path.join(self.source, "models", "Hero.glb"), original)
        install_assets.install(self.source, self.dest)
        with open(os.path.join(self.dest, "models", "Hero.glb"), "rb") as f:
            installed = f.read()
        self.assertLess(len(installed), len(original))
        self.assertEqual(struct.unpack("<I", installed[8:12])[0], len(installed))
        self.assertEqual(len(installed) % 4, 0)
        kept, rest = install_assets.glb_parts("Hero.glb", installed)
        self.assertEqual(rest, install_assets.glb_parts("Hero.glb", original)[1])
        self.assertEqual([p.get("mode") for p in kept["meshes"][0]["primitives"]], [None, 1])
        self.assertEqual([s.get("interpolation") for s in kept["animations"][0]["samplers"]],
                         [None, "STEP"])
        self.assertEqual(glb_with_defaults(installed), glb_with_defaults(original))

    def test_a_broken_file_stops_the_install_naming_it(self):
        cases = [("settings/Bad.json", b'{"volume": 1,}', "not valid JSON"),
                 ("ui/Cut.png", png([b"\x00" + bytes(12)], 9)[:40], "PNG chunk cut short"),
                 ("ui/Text.png", b"hello", "not a PNG file"),
                 ("models/Text.glb", b"hello, this is no model", "not a binary glTF file"),
                 ("models/Cut.glb", glb({"asset": {}}, b"")[:-9],
                  "binary glTF header or JSON chunk is broken")]
        for name, data, words in cases:
            with self.subTest(name):
                write(os.path.join(self.source, name), data)
                try:
                    with self.assertRaises(install_assets.InstallError) as caught:
                        install_assets.install(self.source, self.dest)
                    self.assertIn(os.path.join(*name.split("/")) + ": " + words,
                                  str(caught.exception))
                    self.assertFalse(os.path.exists(os.path.join(self.dest, name)))
                finally:
                    os.remove(os.path.join(self.source, name))

    def test_the_games_assets_install_with_the_same_values_and_pixels(self):
        repo = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
        assets = os.path.join(repo, "assets")
        for path in install_assets.install(assets, self.dest):
            with open(os.path.join(assets, path), "rb") as a, \
                    open(os.path.join(self.dest, path), "rb") as b:
                before, after = a.read(), b.read()
            if path.endswith(".json"):
                self.assertEqual(json.loads(before), json.loads(after), path)
            elif path.endswith(".png"):
                self.assertEqual(pixels_of(before), pixels_of(after), path)
            elif path.endswith(".glb"):
                self.assertEqual(glb_with_defaults(before), glb_with_defaults(after), path)
            else:
                self.assertEqual(before, after, path)


if __name__ == "__main__":
    unittest.main()
