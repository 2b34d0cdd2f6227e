import json
import os
import tempfile
import unittest

from helpers import HEROES_DIR, minimal_hero
from rosterlib import costume
from rosterlib.schema import DescriptionError


class ShippedDescriptionsTest(unittest.TestCase):
    def test_all_thirteen_load_in_roster_order(self):
        heroes = costume.load_roster(HEROES_DIR)
        self.assertEqual([h["name"] for h in heroes], costume.ROSTER)

    def test_heroes_differ_in_their_main_colours(self):
        # Distinct at a glance: no two share the pair that covers most of the figure.
        heroes = costume.load_roster(HEROES_DIR)
        pairs = [(h["suit"], h["regions"].get("chest") or h["suit"], h["build"]) for h in heroes]
        self.assertEqual(len(set(pairs)), len(pairs))


class BadDescriptionTest(unittest.TestCase):
    CASES = [
        ("unknown field", minimal_hero(cape_colour="#ff0000"), "unknown field cape_colour"),
        ("misspelt nested field", minimal_hero(head={"stlye": "cowl"}), "unknown field head.stlye"),
        ("colour without hash", minimal_hero(suit="c81e1e"), "suit must be a colour"),
        ("colour name", minimal_hero(accent="red"), "accent must be a colour"),
        ("unknown build", minimal_hero(build="giant"), "build is 'giant', not one of slim, athletic, huge"),
        ("unknown emblem", minimal_hero(emblem={"shape": "moon", "color": "#ffffff"}), "emblem.shape"),
        ("missing suit", {"name": "Flash", "build": "slim", "accent": "#ffd21a"},
         "missing required field suit"),
        ("cape too long", minimal_hero(cape={"color": "#111111", "length": 3}), "cape.length is 3"),
        ("number as text", minimal_hero(cape={"color": "#111111", "length": "0.5"}),
         "cape.length must be a number"),
        ("flag as number", minimal_hero(belt={"color": "#111111", "pouches": 1}), "belt.pouches must be true"),
        ("not in roster", minimal_hero(name="Aquaman"), "not in the roster"),
        ("background without colour",
         minimal_hero(emblem={"shape": "bolt", "color": "#ffffff", "background": "circle"}),
         "background_color is missing"),
        ("accessory list item", minimal_hero(accessory={"type": "sword", "color": "#ffffff"}),
         "accessory.type"),
        ("top level list", [1, 2], "must be an object"),
    ]

    def test_each_fault_names_the_file_and_field(self):
        for name, data, words in self.CASES:
            with self.subTest(name):
                with self.assertRaises(DescriptionError) as caught:
                    costume.parse(data, "heroes/Flash.json")
                self.assertIn("heroes/Flash.json", str(caught.exception))
                self.assertIn(words, str(caught.exception))

    def test_defaults_are_filled(self):
        hero = costume.parse(minimal_hero(), "heroes/Flash.json")
        self.assertEqual(hero["figure"], "male")
        self.assertEqual(hero["head"]["style"], "bare")
        self.assertEqual(hero["head"]["eyes"]["shape"], "dots")
        self.assertIsNone(hero["cape"])
        self.assertEqual(hero["regions"]["chest"], None)


class FileProblemsTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)

    def write(self, name, text):
        path = os.path.join(self.dir.name, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def test_broken_json_names_the_file(self):
        path = self.write("Flash.json", '{"name": "Flash",')
        with self.assertRaises(DescriptionError) as caught:
            costume.load(path)
        self.assertIn(path, str(caught.exception))
        self.assertIn("not valid JSON", str(caught.exception))

    def test_name_must_match_the_file(self):
        path = self.write("Hulk.json", json.dumps(minimal_hero()))
        with self.assertRaises(DescriptionError) as caught:
            costume.load(path)
        self.assertIn("does not match the file name 'Hulk'", str(caught.exception))

    def test_missing_hero_in_the_folder(self):
        self.write("Flash.json", json.dumps(minimal_hero()))
        with self.assertRaises(DescriptionError) as caught:
            costume.load_roster(self.dir.name)
        self.assertIn("missing costume description for SpiderMan", str(caught.exception))


if __name__ == "__main__":
    unittest.main()
