"""The clip library as the game will read it: built, parsed back and
evaluated from its glTF channels."""
import math
import unittest

import build_roster
from rosterlib import animeval, clips, contract, glb_reader, poses
from rosterlib import vecmath as vm

ATTACKS = ["Punch1", "Punch2", "Punch3", "Kick1", "Kick2", "Kick3", "GroundPunch", "GroundKick",
           "WeaponSwing"]
EVENT_FUNCTIONS = {"Check4Hit", "Ready", "PlaySFX", "CamShake", "SpawnProjectile"}


class Library:
    """Built once for all tests in this module."""
    glb = None
    table = None
    clips = None

    @classmethod
    def get(cls):
        if cls.glb is None:
            library = clips.library()
            cls.glb = glb_reader.parse(build_roster.clip_document(library).to_bytes(), "Clips.glb")
            cls.table = {c["name"]: c for c in build_roster.clip_table(library)["clips"]}
            cls.clips = animeval.clips(cls.glb)
        return cls


def joints_at(name, t):
    """Joint name -> world matrix of the clip skeleton at time t."""
    lib = Library.get()
    mats = animeval.world_matrices(lib.glb, lib.clips[name].sample(t))
    return {node["name"]: mats[i] for i, node in enumerate(lib.glb.json["nodes"])}


def pos(mats, joint):
    return vm.mat_point(mats[joint], (0.0, 0.0, 0.0))


def hit_time(name):
    return [e["time"] for e in Library.get().table[name]["events"] if e["function"] == "Check4Hit"][0]


class LibraryShapeTest(unittest.TestCase):
    def test_names_order_and_structure(self):
        lib = Library.get()
        self.assertEqual([a["name"] for a in lib.glb.json["animations"]], clips.CLIP_NAMES)
        glb_reader.validate(lib.glb)
        contract.check_clips(lib.glb, clips.CLIP_NAMES)

    def test_table_matches_the_glb(self):
        lib = Library.get()
        for name, entry in lib.table.items():
            with self.subTest(name):
                self.assertAlmostEqual(lib.clips[name].length, entry["length"], places=4)
                anim = lib.glb.json["animations"][clips.CLIP_NAMES.index(name)]
                self.assertEqual(anim["extras"]["loop"], entry["loop"])
                self.assertEqual(anim["extras"]["events"], entry["events"])
                for event in entry["events"]:
                    self.assertIn(event["function"], EVENT_FUNCTIONS)
                    self.assertTrue(0.0 < event["time"] <= entry["length"])

    def test_loops_end_where_they_start(self):
        lib = Library.get()
        for name, entry in lib.table.items():
            if not entry["loop"]:
                continue
            with self.subTest(name):
                for node, path, times, values, _ in lib.clips[name].channels:
                    first, last = values[0], values[-1]
                    if path == "rotation":
                        self.assertAlmostEqual(abs(vm.quat_dot(first, last)), 1.0, places=6, msg=node)
                    else:
                        self.assertTrue(vm.length(vm.sub(first, last)) < 1e-6, node)

    def test_every_joint_is_keyed_in_every_clip(self):
        # A clip that leaves a joint out would let the previous state's pose leak through.
        lib = Library.get()
        for name, clip in lib.clips.items():
            keyed = {node for node, path, *_ in clip.channels if path == "rotation"}
            self.assertEqual(keyed, set(poses.skeleton.JOINTS), name)


class AttackTimingTest(unittest.TestCase):
    def test_hit_frame_then_ready_at_the_end(self):
        lib = Library.get()
        for name in ATTACKS:
            with self.subTest(name):
                entry = lib.table[name]
                functions = [e["function"] for e in entry["events"]]
                self.assertEqual(functions, ["Check4Hit", "Ready"])
                hit, ready = (e["time"] for e in entry["events"])
                self.assertLess(0.08, hit)
                self.assertLess(hit, ready - 0.1)
                self.assertAlmostEqual(ready, entry["length"])
                self.assertTrue(0.35 <= entry["length"] <= 0.8, entry["length"])

    def test_heavier_steps_of_a_chain_last_longer(self):
        lib = Library.get()
        for chain in (["Punch1", "Punch2", "Punch3"], ["Kick1", "Kick2", "Kick3"]):
            lengths = [lib.table[n]["length"] for n in chain]
            self.assertEqual(lengths, sorted(lengths), chain)
            self.assertLess(lengths[0], lengths[-1])

    def test_reactions_and_jump_kick_leave_ready_to_the_code(self):
        # Their recovery is timed by the fighter; an extra Ready would end a
        # following attack early, and the jump kick lasts until landing.
        lib = Library.get()
        for name in ["Hit1", "Hit2", "JumpKick", "JumpUp", "Land", "StandUp", "Pickup", "GroundHit"]:
            functions = {e["function"] for e in lib.table[name]["events"]}
            self.assertFalse(functions & {"Ready", "Check4Hit"}, name)

    def test_opponent_block_ends_with_ready(self):
        events = Library.get().table["Defend"]["events"]
        self.assertEqual([e["function"] for e in events], ["Ready"])


class PoseTest(unittest.TestCase):
    def test_punches_extend_an_arm_forward_at_head_height(self):
        for name in ["Punch1", "Punch2", "Punch3"]:
            with self.subTest(name):
                m = joints_at(name, hit_time(name))
                hips = pos(m, "Hips")
                wrist = max((pos(m, "Hand_L"), pos(m, "Hand_R")), key=lambda p: p[2])
                self.assertGreater(wrist[2] - hips[2], 0.6)
                self.assertTrue(1.15 < wrist[1] < 1.7, wrist)
                side = "_L" if wrist == pos(m, "Hand_L") else "_R"
                upper = vm.sub(pos(m, "LowerArm" + side), pos(m, "UpperArm" + side))
                lower = vm.sub(pos(m, "Hand" + side), pos(m, "LowerArm" + side))
                bend = math.degrees(math.acos(vm.dot(vm.normalized(upper), vm.normalized(lower))))
                self.assertLess(bend, 15.0)

    def test_kicks_raise_a_foot_in_front(self):
        for name, height in [("Kick1", 0.75), ("Kick2", 0.8), ("Kick3", 0.9), ("JumpKick", None)]:
            with self.subTest(name):
                t = hit_time(name) if height else Library.get().table[name]["length"]
                m = joints_at(name, t)
                foot = max((pos(m, "Foot_L"), pos(m, "Foot_R")), key=lambda p: p[2])
                self.assertGreater(foot[2] - pos(m, "Hips")[2], 0.6)
                if height:
                    self.assertGreater(foot[1], height)

    def test_ground_attacks_reach_low_in_front(self):
        for name, joints in [("GroundPunch", ("Hand_L", "Hand_R")), ("GroundKick", ("Foot_L", "Foot_R"))]:
            with self.subTest(name):
                m = joints_at(name, hit_time(name))
                reach = max((pos(m, j) for j in joints), key=lambda p: p[2])
                self.assertGreater(reach[2], 0.45)
                self.assertLess(reach[1], 0.45)

    def test_fighting_stance_keeps_the_fists_up(self):
        for t in (0.0, 0.6):
            m = joints_at("Idle", t)
            for hand in ("Hand_L", "Hand_R"):
                p = pos(m, hand)
                self.assertGreater(p[1], 1.35, (t, hand))
                self.assertGreater(p[2], pos(m, "Chest")[2] + 0.05, (t, hand))
            # Side-on a little: the lead (left) shoulder is ahead of the rear one.
            self.assertGreater(pos(m, "UpperArm_L")[2] - pos(m, "UpperArm_R")[2], 0.1)

    def assert_lying_on_back(self, name, t):
        m = joints_at(name, t)
        spine = vm.normalized(vm.sub(pos(m, "Neck"), pos(m, "Hips")))
        self.assertLess(abs(spine[1]), math.sin(math.radians(20)), (name, t))
        self.assertLess(spine[2], -0.9, "head towards -Z, fallen backwards")
        chest_front = vm.mat_dir(m["Chest"], (0, 0, 1))
        self.assertGreater(chest_front[1], 0.8, "chest faces up: on the back")
        self.assertLess(pos(m, "Chest")[1], 0.3)

    def test_knockdown_lies_flat_and_death_ends_lying(self):
        for t in (0.0, 0.4, 0.8, 1.2):
            self.assert_lying_on_back("KnockDownLying", t)
        self.assert_lying_on_back("Death", Library.get().table["Death"]["length"])
        self.assert_lying_on_back("StandUp", 0.0)
        self.assert_lying_on_back("GroundHit", 0.0)

    def test_clips_around_the_stance_join_it_seamlessly(self):
        idle = joints_at("Idle", 0.0)
        starts = ATTACKS + ["Hit1", "Hit2", "Defend", "Pickup", "KnockDownUp", "Death", "Victory"]
        for name, t in [(n, 0.0) for n in starts] + [(n, Library.get().table[n]["length"])
                                                    for n in ATTACKS + ["Hit1", "Hit2", "StandUp", "Land"]]:
            m = joints_at(name, t)
            for joint in ("Hand_L", "Hand_R", "Foot_L", "Foot_R", "Head"):
                with self.subTest(clip=name, time=t, joint=joint):
                    self.assertLess(vm.length(vm.sub(pos(m, joint), pos(idle, joint))), 0.01)

    def test_feet_stay_on_the_floor_while_standing(self):
        for name in ["Idle", "Punch1", "Punch2", "Punch3", "Defend", "Hit1", "CarouselIdle"]:
            length = Library.get().table[name]["length"]
            for k in range(9):
                m = joints_at(name, length * k / 8)
                for foot in ("Foot_L", "Foot_R"):
                    with self.subTest(clip=name, step=k, foot=foot):
                        self.assertAlmostEqual(pos(m, foot)[1], poses.ANKLE, delta=0.012)


class FootstepTest(unittest.TestCase):
    def test_footsteps_fall_on_foot_contacts(self):
        lib = Library.get()
        for name in ["WalkForward", "WalkBack"]:
            events = lib.table[name]["events"]
            self.assertEqual([(e["function"], e["argument"]) for e in events], [clips.FOOTSTEP] * 2)
            for e in events:
                with self.subTest(clip=name, time=e["time"]):
                    m = joints_at(name, e["time"])
                    grounded = [f for f in ("Foot_L", "Foot_R") if pos(m, f)[1] < poses.ANKLE + 0.005]
                    self.assertEqual(len(grounded), 2, "both feet down at a contact")
                    before = joints_at(name, e["time"] - 0.08)
                    self.assertTrue(any(pos(before, f)[1] > poses.ANKLE + 0.02 for f in ("Foot_L", "Foot_R")))

    def test_walks_step_in_opposite_directions(self):
        # A planted foot slides back while walking forward on the spot, and
        # forward while walking back.
        for name, sign in [("WalkForward", -1), ("WalkBack", 1)]:
            length = Library.get().table[name]["length"]
            t0, t1 = length * 0.3, length * 0.45
            a, b = joints_at(name, t0), joints_at(name, t1)
            planted = min(("Foot_L", "Foot_R"), key=lambda f: pos(a, f)[1])
            self.assertGreater(sign * (pos(b, planted)[2] - pos(a, planted)[2]), 0.05, name)


if __name__ == "__main__":
    unittest.main()
