"""Pose specifications and how they become joint rotations.

A pose spec is a dict:
  "hips": (x, y, z[, twist]) Euler degrees (see rot()), "hips_t": offset (m)
  "spine", "chest", "neck", "head": Euler
  "arm_L"/"arm_R": (upper, lower, hand) Euler triples, or
      {"hand": (x, y, z) wrist target in Root space, "swivel": deg (turns
      the elbow out), "wrist": Euler} solved with two-bone IK, the elbow
      bending so the forearm folds forward
  "leg_L"/"leg_R": either (upper, lower, foot) Euler triples, or
      {"foot": (x, y, z) ankle target in Root space, "yaw": deg, "pitch": deg}
      solved with two-bone IK so planted feet stay put.
Unnamed joints rest (identity). Authored on the athletic skeleton, which is
the one Clips.glb carries.
"""
import math

from . import skeleton
from . import vecmath as vm

ATHLETIC = skeleton.ATHLETIC
REST = skeleton.rest_translations(ATHLETIC)
ANKLE = ATHLETIC.ankle

SIMPLE_JOINTS = ("Spine", "Chest", "Neck", "Head")
_ARM = ("UpperArm", "LowerArm", "Hand")
_LEG = ("UpperLeg", "LowerLeg", "Foot")


def rot(e):
    """Euler (x, y, z) degrees applied X, then Z, then Y; an optional fourth
    value twists the limb about its own rest axis (Y) before all of them."""
    if len(e) == 4:
        return vm.quat_normalized(vm.quat_mul(vm.quat_from_euler(e[0], e[1], e[2]),
                                              vm.quat_axis_angle((0, 1, 0), e[3])))
    return vm.quat_from_euler(*e)


def quat_inverse(q):
    return (-q[0], -q[1], -q[2], q[3])


def solve(spec):
    """joint -> rotation quaternion, plus the Hips translation."""
    out = {name: vm.QUAT_IDENTITY for name in skeleton.JOINTS}
    hips_q = rot(spec.get("hips", (0, 0, 0)))
    out["Hips"] = hips_q
    hips_t = vm.add(REST["Hips"], spec.get("hips_t", (0.0, 0.0, 0.0)))
    for joint in SIMPLE_JOINTS:
        if joint.lower() in spec:
            out[joint] = rot(spec[joint.lower()])
    chest = None
    for side in ("_L", "_R"):
        arm = spec.get("arm" + side)
        if isinstance(arm, dict):
            chest = chest or chest_frame(hips_t, out)
            out.update(arm_ik(side, chest, arm))
        elif arm:
            for joint, e in zip(_ARM, arm):
                out[joint + side] = rot(e)
        leg = spec.get("leg" + side)
        if isinstance(leg, dict):
            out.update(leg_ik(side, hips_t, hips_q, leg))
        elif leg:
            for joint, e in zip(_LEG, leg):
                out[joint + side] = rot(e)
    return out, hips_t


def leg_ik(side, hips_t, hips_q, target):
    """Hip and knee angles that put the ankle on target, knee bending
    forward, and a foot rotation that gives the foot the asked yaw/pitch in
    Root space."""
    l1, l2 = ATHLETIC.upper_leg, ATHLETIC.lower_leg
    hip = vm.add(hips_t, vm.quat_rotate(hips_q, REST["UpperLeg" + side]))
    d = vm.quat_rotate(quat_inverse(hips_q), vm.sub(target["foot"], hip))
    reach = max(min(vm.length(d), (l1 + l2) * 0.9995), abs(l1 - l2) + 1e-3)
    d = vm.scale(vm.normalized(d), reach)  # out of reach: point straight at it
    cos_knee = (l1 * l1 + l2 * l2 - reach * reach) / (2 * l1 * l2)
    knee = math.pi - math.acos(max(-1.0, min(1.0, cos_knee)))
    delta = math.atan2(l2 * math.sin(knee), l1 + l2 * math.cos(knee))
    alpha = math.asin(max(-1.0, min(1.0, -d[2] / reach))) - delta
    bend = reach * math.cos(delta + alpha)
    beta = math.atan2(d[0], -d[1]) if abs(bend) > 1e-9 else 0.0
    if bend < 0:
        beta = math.atan2(-d[0], d[1])
    upper = vm.quat_from_euler(math.degrees(alpha), 0.0, math.degrees(beta))
    lower = vm.quat_axis_angle((1, 0, 0), math.degrees(knee))
    want = vm.quat_from_euler(target.get("pitch", 0.0), target.get("yaw", 0.0), 0.0)
    chain = vm.quat_mul(hips_q, vm.quat_mul(upper, lower))
    foot = vm.quat_normalized(vm.quat_mul(quat_inverse(chain), want))
    return {"UpperLeg" + side: upper, "LowerLeg" + side: lower, "Foot" + side: foot}


def chest_frame(hips_t, quats):
    """World position and rotation of the Chest joint."""
    pos, q = hips_t, quats["Hips"]
    for joint in ("Spine", "Chest"):
        pos = vm.add(pos, vm.quat_rotate(q, REST[joint]))
        q = vm.quat_mul(q, quats[joint])
    return pos, q


def arm_ik(side, chest, target):
    l1, l2 = ATHLETIC.upper_arm, ATHLETIC.lower_arm
    chest_pos, chest_q = chest
    shoulder = vm.add(chest_pos, vm.quat_rotate(chest_q, REST["UpperArm" + side]))
    d = vm.quat_rotate(quat_inverse(chest_q), vm.sub(target["hand"], shoulder))
    reach = max(min(vm.length(d), (l1 + l2) * 0.9995), abs(l1 - l2) + 1e-3)
    d = vm.scale(vm.normalized(d), reach)
    cos_elbow = (l1 * l1 + l2 * l2 - reach * reach) / (2 * l1 * l2)
    elbow = math.pi - math.acos(max(-1.0, min(1.0, cos_elbow)))
    delta = math.atan2(l2 * math.sin(elbow), l1 + l2 * math.cos(elbow))
    alpha = delta - math.asin(max(-1.0, min(1.0, d[2] / reach)))
    bend = reach * math.cos(delta - alpha)
    beta = math.atan2(d[0], -d[1]) if bend >= 0 else math.atan2(-d[0], d[1])
    upper = vm.quat_from_euler(math.degrees(alpha), 0.0, math.degrees(beta))
    # Of all elbow positions on the circle around the shoulder-wrist line,
    # start from the lowest one (elbow hanging down), then turn it out by
    # the asked swivel.
    axis = vm.normalized(d)
    down = vm.quat_rotate(quat_inverse(chest_q), (0.0, -1.0, 0.0))
    e = vm.quat_rotate(upper, (0.0, -l1, 0.0))
    e_perp = vm.sub(e, vm.scale(axis, vm.dot(e, axis)))
    g_perp = vm.sub(down, vm.scale(axis, vm.dot(down, axis)))
    hang = math.degrees(math.atan2(vm.dot(axis, vm.cross(e_perp, g_perp)), vm.dot(e_perp, g_perp)))
    sign = 1.0 if side == "_L" else -1.0
    turn = vm.quat_axis_angle(axis, hang + sign * target.get("swivel", 0.0))
    upper = vm.quat_normalized(vm.quat_mul(turn, upper))
    return {"UpperArm" + side: upper,
            "LowerArm" + side: vm.quat_axis_angle((1, 0, 0), -math.degrees(elbow)),
            "Hand" + side: rot(target.get("wrist", (0.0, 0.0, 0.0)))}


def mirror(spec):
    """The same pose with left and right swapped (a reflection across x = 0)."""
    def m_e(e):
        e = tuple(e)
        out = (e[0], -e[1], -e[2])
        return out + ((-e[3],) if len(e) == 4 else ())

    out = {}
    for key, value in spec.items():
        if key in ("hips", "spine", "chest", "neck", "head"):
            out[key] = m_e(value)
        elif key == "hips_t":
            out[key] = (-value[0], value[1], value[2])
        elif key.endswith(("_L", "_R")):
            other = key[:-2] + ("_R" if key.endswith("_L") else "_L")
            if isinstance(value, dict) and "foot" in value:
                f = value["foot"]
                out[other] = dict(value, foot=(-f[0], f[1], f[2]), yaw=-value.get("yaw", 0.0))
            elif isinstance(value, dict):
                h = value["hand"]
                out[other] = dict(value, hand=(-h[0], h[1], h[2]),
                                  wrist=m_e(value.get("wrist", (0.0, 0.0, 0.0))))
            else:
                out[other] = tuple(m_e(e) for e in value)
        else:
            out[key] = value
    return out


def merged(base, **changes):
    """A copy of `base` with some entries replaced."""
    out = dict(base)
    out.update(changes)
    return out
