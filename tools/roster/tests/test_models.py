import contextlib
import copy
import io
import os
import tempfile
import unittest

from helpers import HEROES_DIR, MODELS_DIR, minimal_hero
import build_roster
from rosterlib import contract, costume, glb_reader, model, skeleton


class BuiltHeroes:
    cache = None

    @classmethod
    def get(cls):
        if cls.cache is None:
            cls.cache = {}
            for hero in costume.load_roster(HEROES_DIR):
                doc, _ = model.build_document(hero)
                data = doc.to_bytes()
                cls.cache[hero["name"]] = (hero, data, glb_reader.parse(data, hero["name"] + ".glb"))
        return cls.cache


class HeroModelTest(unittest.TestCase):
    def test_every_hero_meets_the_contract_and_budget(self):
        for name, (hero, data, glb) in BuiltHeroes.get().items():
            with self.subTest(name):
                summary = glb_reader.validate(glb)
                lo, hi = contract.check_model(glb, hero["build"])
                self.assertLessEqual(len(data), build_roster.MAX_BYTES)
                self.assertLessEqual(summary["triangles"], build_roster.MAX_TRIANGLES)
                self.assertAlmostEqual(lo[1], 0.0, delta=0.005)
                # The figure faces +Z: the nose and toes are in front of the heels.
                head = glb.json["nodes"][glb.node_index("Head")]
                self.assertNotIn("rotation", head)

    def test_parts_hang_from_their_joints(self):
        _, _, glb = BuiltHeroes.get()["CaptainAmerica"]
        parents = glb.parents()
        names = [n["name"] for n in glb.json["nodes"]]
        for joint in skeleton.JOINTS[1:]:
            geo = names.index(joint + "_Geo")
            self.assertEqual(names[parents[geo]], joint)
        shield = names.index("Accessory")
        self.assertEqual(names[parents[shield]], "LowerArm_L")

    def test_optional_nodes_follow_the_costume(self):
        heroes = BuiltHeroes.get()
        for name, node, parent in [("SuperMan", "Cape", "Chest"), ("Thor", "Accessory", "Hand_R"),
                                   ("Thanos", "Accessory", "Hand_L"), ("Cyborg", "Accessory", "LowerArm_R"),
                                   ("WonderWomen", "Accessory", "Hips")]:
            with self.subTest(name):
                glb = heroes[name][2]
                i = glb.node_index(node)
                self.assertIsNotNone(i)
                self.assertEqual(glb.json["nodes"][glb.parents()[i]]["name"], parent)
                self.assertIn("mesh", glb.json["nodes"][i])
        self.assertIsNone(heroes["Flash"][2].node_index("Cape"))

    def test_glowing_parts_carry_emission(self):
        _, _, glb = BuiltHeroes.get()["IronMan"]
        glowing = [m for m in glb.json["materials"] if "emissiveFactor" in m]
        self.assertTrue(glowing)
        for m in glb.json["materials"]:
            self.assertNotIn("baseColorTexture", m["pbrMetallicRoughness"])

    def test_builds_have_their_heights(self):
        for build, height in contract.HEIGHTS.items():
            self.assertAlmostEqual(skeleton.proportions(build).height(), height, places=6)
            self.assertTrue(skeleton.check_feet_on_ground(skeleton.proportions(build, "female")))

    def test_minimal_description_builds(self):
        hero = costume.parse(minimal_hero(), "<memory>")
        doc, _ = model.build_document(hero)
        glb = glb_reader.parse(doc.to_bytes())
        contract.check_model(glb, "slim")


class ContractRejectsTest(unittest.TestCase):
    def mutated(self, mutate):
        _, _, glb = BuiltHeroes.get()["Flash"]
        broken = glb_reader.Glb("Flash.glb", copy.deepcopy(glb.json), glb.bin)
        mutate(broken.json)
        return broken

    def test_each_breach_is_named(self):
        def node(doc, name):
            return next(n for n in doc["nodes"] if n["name"] == name)

        def reparent(doc):
            arm = doc["nodes"].index(node(doc, "UpperArm_L"))
            node(doc, "Chest")["children"].remove(arm)
            node(doc, "Neck")["children"].append(arm)

        cases = [
            ("rotated joint", lambda d: node(d, "LowerArm_R").update(rotation=[0, 0, 0.38268, 0.92388]),
             "LowerArm_R has rest rotation"),
            ("renamed joint", lambda d: node(d, "Foot_L").update(name="LeftFoot"), "Foot_L is missing"),
            ("moved root", lambda d: node(d, "Root").update(translation=[0, 0.1, 0]), "Root rests at"),
            ("wrong parent", reparent, "UpperArm_L hangs under Neck"),
            ("floating feet", lambda d: node(d, "Hips").update(translation=[0, 1.1, 0]), "lowest vertex"),
            ("animated model", lambda d: d.update(animations=[]), "carries no animations"),
            ("scaled joint", lambda d: node(d, "Head").update(scale=[2, 2, 2]), "scale or matrix"),
        ]
        for name, mutate, words in cases:
            with self.subTest(name):
                with self.assertRaises(glb_reader.GlbError) as caught:
                    contract.check_model(self.mutated(mutate), "slim")
                self.assertIn("Flash.glb", str(caught.exception))
                self.assertIn(words, str(caught.exception))

    def test_clip_library_only_translates_root_and_hips(self):
        lib = glb_reader.read(os.path.join(MODELS_DIR, "Clips.glb"))
        doc = copy.deepcopy(lib.json)
        chest = next(i for i, n in enumerate(doc["nodes"]) if n["name"] == "Chest")
        doc["animations"][0]["channels"][0]["target"] = {"node": chest, "path": "translation"}
        with self.assertRaises(glb_reader.GlbError) as caught:
            contract.check_clips(glb_reader.Glb("Clips.glb", doc, lib.bin), [])
        self.assertIn("only Root and Hips may translate", str(caught.exception))


class CommittedAssetsTest(unittest.TestCase):
    def test_assets_match_a_fresh_build(self):
        # Catches a costume or clip edit committed without rebuilding.
        with tempfile.TemporaryDirectory() as out:
            with contextlib.redirect_stdout(io.StringIO()):
                self.assertEqual(build_roster.main(["--out", out]), 0)
            for name in sorted(os.listdir(out)):
                with self.subTest(name):
                    with open(os.path.join(out, name), "rb") as a, \
                            open(os.path.join(MODELS_DIR, name), "rb") as b:
                        self.assertTrue(a.read() == b.read(),
                                        "%s is stale: run tools/roster/build_roster.py" % name)

    def test_bad_description_fails_the_build_cleanly(self):
        with tempfile.TemporaryDirectory() as heroes, tempfile.TemporaryDirectory() as out:
            for name in costume.ROSTER:
                with open(os.path.join(HEROES_DIR, name + ".json")) as src, \
                        open(os.path.join(heroes, name + ".json"), "w") as dst:
                    dst.write(src.read())
            with open(os.path.join(heroes, "Hulk.json"), "w") as f:
                f.write('{"name": "Hulk", "build": "gigantic", "suit": "#00ff00", "accent": "#ff00ff"}')
            err = io.StringIO()
            with contextlib.redirect_stderr(err):
                self.assertEqual(build_roster.main(["--out", out, "--heroes", heroes]), 1)
            self.assertIn("Hulk.json: build is 'gigantic'", err.getvalue())
            self.assertEqual(os.listdir(out), [], "nothing is written when a description is broken")


if __name__ == "__main__":
    unittest.main()
