"""Checks of the package's asset layout: python3 tools/package/test_install_assets.py"""
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import install_assets  # noqa: E402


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

    def test_a_broken_json_file_stops_the_install_naming_it(self):
        write(os.path.join(self.source, "settings", "Bad.json"), b'{"volume": 1,}')
        with self.assertRaises(install_assets.InstallError) as caught:
            install_assets.install(self.source, self.dest)
        self.assertIn(os.path.join("settings", "Bad.json") + ": not valid JSON", str(caught.exception))
        self.assertFalse(os.path.exists(os.path.join(self.dest, "settings", "Bad.json")))

    def test_the_games_assets_install_with_the_same_values(self):
        repo = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
        assets = os.path.join(repo, "assets")
        for path in install_assets.install(assets, self.dest):
            if path.endswith(".json"):
                with open(os.path.join(assets, path), encoding="utf-8") as a, \
                        open(os.path.join(self.dest, path), encoding="utf-8") as b:
                    self.assertEqual(json.load(a), json.load(b), path)


if __name__ == "__main__":
    unittest.main()
