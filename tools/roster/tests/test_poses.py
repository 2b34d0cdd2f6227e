import unittest

from rosterlib import poses, skeleton
from rosterlib import vecmath as vm


def world_positions(spec):
    """Joint name -> world position for a pose spec on the athletic skeleton."""
    quats, hips_t = poses.solve(spec)
    out = {}

    def walk(joint, m):
        t = hips_t if joint == "Hips" else poses.REST[joint]
        m = vm.mat_mul(m, vm.mat_trs(t, quats[joint]))
        out[joint] = (vm.mat_point(m, (0, 0, 0)), m)
        for child, parent in skeleton.JOINT_TREE:
            if parent == joint:
                walk(child, m)

    walk("Root", vm.mat_identity())
    return out


def close(a, b, tol=1e-4):
    return vm.length(vm.sub(a, b)) < tol


class LegIkTest(unittest.TestCase):
    TARGETS = [
        ("planted forward", {"hips_t": (0, -0.07, 0), "hips": (0, -28, 0)}, (0.1, poses.ANKLE, 0.2)),
        ("planted back", {"hips_t": (0, -0.07, 0), "hips": (0, -28, 0)}, (-0.12, poses.ANKLE, -0.22)),
        ("deep crouch", {"hips_t": (0, -0.4, 0.05), "hips": (25, -10, 0)}, (0.12, poses.ANKLE, 0.3)),
        ("raised knee", {"hips_t": (0, -0.1, 0)}, (0.1, 0.4, 0.3)),
        ("wide", {"hips_t": (0, -0.15, 0)}, (0.35, poses.ANKLE, 0.0)),
    ]

    def test_ankle_lands_on_reachable_targets_with_flat_foot(self):
        for name, body, target in self.TARGETS:
            with self.subTest(name):
                spec = dict(body, leg_L={"foot": target, "yaw": -20.0, "pitch": 0.0})
                pos = world_positions(spec)
                self.assertTrue(close(pos["Foot_L"][0], target), pos["Foot_L"][0])
                # The foot frame must end up with the asked yaw and no tilt.
                m = pos["Foot_L"][1]
                up = vm.mat_dir(m, (0, 1, 0))
                fwd = vm.mat_dir(m, (0, 0, 1))
                self.assertAlmostEqual(up[1], 1.0, places=5)
                want = vm.quat_rotate(vm.quat_axis_angle((0, 1, 0), -20), (0, 0, 1))
                self.assertTrue(close(fwd, want), fwd)

    def test_knee_bends_forward(self):
        pos = world_positions({"hips_t": (0, -0.2, 0), "leg_L": {"foot": (0.1, poses.ANKLE, 0.0)}})
        hip, knee, ankle = pos["UpperLeg_L"][0], pos["LowerLeg_L"][0], pos["Foot_L"][0]
        self.assertGreater(knee[2], (hip[2] + ankle[2]) / 2 + 0.05)

    def test_out_of_reach_target_straightens_towards_it(self):
        pos = world_positions({"leg_L": {"foot": (0.1, -1.0, 0.0)}})
        hip, ankle = pos["UpperLeg_L"][0], pos["Foot_L"][0]
        length = skeleton.ATHLETIC.upper_leg + skeleton.ATHLETIC.lower_leg
        self.assertAlmostEqual(vm.length(vm.sub(ankle, hip)), length, places=3)


class ArmIkTest(unittest.TestCase):
    def test_wrist_reaches_target_with_elbow_hanging(self):
        for name, target in [("guard", (0.05, 1.48, 0.44)), ("low", (0.2, 1.0, 0.3)),
                             ("overhead", (0.2, 1.9, 0.2))]:
            with self.subTest(name):
                pos = world_positions({"hips": (0, -28, 0), "arm_L": {"hand": target}})
                self.assertTrue(close(pos["Hand_L"][0], target), pos["Hand_L"][0])
                shoulder, elbow = pos["UpperArm_L"][0], pos["LowerArm_L"][0]
                mid = vm.lerp(shoulder, target, 0.5)
                self.assertLess(elbow[1], mid[1])

    def test_swivel_turns_the_elbow_out(self):
        plain = world_positions({"arm_L": {"hand": (0.1, 1.4, 0.4)}})
        out = world_positions({"arm_L": {"hand": (0.1, 1.4, 0.4), "swivel": 40}})
        self.assertGreater(out["LowerArm_L"][0][0], plain["LowerArm_L"][0][0] + 0.05)
        right = world_positions({"arm_R": {"hand": (-0.1, 1.4, 0.4), "swivel": 40}})
        self.assertLess(right["LowerArm_R"][0][0], -plain["LowerArm_L"][0][0] - 0.05)


class MirrorTest(unittest.TestCase):
    def test_mirrored_pose_is_the_reflection(self):
        spec = {"hips": (5, -30, 8), "hips_t": (0.02, -0.1, 0.05), "chest": (4, -10, 3),
                "arm_L": {"hand": (0.1, 1.45, 0.4), "swivel": 15},
                "arm_R": ((-40, 10, -20), (-100, 0, 0), (0, 0, 10)),
                "leg_L": {"foot": (0.1, poses.ANKLE, 0.2), "yaw": -18},
                "leg_R": ((-30, 0, -10), (40, 0, 0), (10, 0, 0))}
        a = world_positions(spec)
        b = world_positions(poses.mirror(spec))
        for joint in skeleton.JOINTS:
            other = joint.replace("_L", "_X").replace("_R", "_L").replace("_X", "_R")
            pa, pb = a[joint][0], b[other][0]
            with self.subTest(joint):
                self.assertTrue(close((-pa[0], pa[1], pa[2]), pb), (pa, pb))


if __name__ == "__main__":
    unittest.main()
