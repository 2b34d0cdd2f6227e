"""Clip definitions and their baking into sampled glTF channels.

A clip is a list of keys (time, pose spec, ease). Between keys the pose is
eased; legs given as IK targets in both keys are re-solved at every sample so
planted feet do not skate. Samples are taken at 30 per second plus every key
time and written as LINEAR channels, which the game interpolates.
"""
from dataclasses import dataclass, field

from . import poses
from . import skeleton
from . import vecmath as vm

SAMPLE_RATE = 30.0


def _ease(kind, u):
    if kind == "linear":
        return u
    if kind == "in":        # accelerate into the key (strikes)
        return u * u
    if kind == "out":       # decelerate into the key (recoveries, settling)
        return 1.0 - (1.0 - u) * (1.0 - u)
    if kind == "smooth":
        return u * u * (3.0 - 2.0 * u)
    if kind == "snap":      # a very fast start that settles: whips, impacts
        return 1.0 - (1.0 - u) ** 3
    raise ValueError("unknown ease %r" % kind)


@dataclass
class Event:
    time: float
    function: str
    argument: object = None

    def to_json(self):
        return {"time": round(self.time, 4), "function": self.function, "argument": self.argument}


@dataclass
class ClipDef:
    name: str
    loop: bool
    keys: list                    # [(time, spec, ease)]
    events: list = field(default_factory=list)

    def __post_init__(self):
        times = [k[0] for k in self.keys]
        if times[0] != 0.0:
            raise ValueError("%s: the first key must be at time 0" % self.name)
        if any(b <= a for a, b in zip(times, times[1:])):
            raise ValueError("%s: key times must increase" % self.name)
        if self.loop and self.keys[-1][1] is not self.keys[0][1]:
            raise ValueError("%s: a looping clip must end on its first pose" % self.name)
        for e in self.events:
            if not 0.0 <= e.time <= self.length:
                raise ValueError("%s: event %s at %.3f s lies outside the clip"
                                 % (self.name, e.function, e.time))

    @property
    def length(self):
        return self.keys[-1][0]


def _lerp_leg(a, b, u):
    return {"foot": vm.lerp(a["foot"], b["foot"], u),
            "yaw": a.get("yaw", 0.0) + (b.get("yaw", 0.0) - a.get("yaw", 0.0)) * u,
            "pitch": a.get("pitch", 0.0) + (b.get("pitch", 0.0) - a.get("pitch", 0.0)) * u}


def _lerp_arm(a, b, u):
    wa, wb = a.get("wrist", (0.0, 0.0, 0.0)), b.get("wrist", (0.0, 0.0, 0.0))
    return {"hand": vm.lerp(a["hand"], b["hand"], u),
            "swivel": a.get("swivel", 0.0) + (b.get("swivel", 0.0) - a.get("swivel", 0.0)) * u,
            "wrist": vm.lerp(wa, wb, u)}


def sample(clip, t):
    """(joint -> quaternion, Hips translation) at time t."""
    keys = clip.keys
    if t <= 0.0:
        return poses.solve(keys[0][1])
    if t >= clip.length:
        return poses.solve(keys[-1][1])
    k = max(i for i, key in enumerate(keys) if key[0] <= t)
    (t0, a, _), (t1, b, ease) = keys[k], keys[k + 1]
    u = _ease(ease, (t - t0) / (t1 - t0))
    qa, ha = poses.solve(a)
    qb, hb = poses.solve(b)
    quats = {j: vm.quat_slerp(qa[j], qb[j], u) for j in skeleton.JOINTS}
    hips_t = vm.lerp(ha, hb, u)
    chest = None
    for side in ("_L", "_R"):
        aa, ab = a.get("arm" + side), b.get("arm" + side)
        if isinstance(aa, dict) and isinstance(ab, dict):
            chest = chest or poses.chest_frame(hips_t, quats)
            quats.update(poses.arm_ik(side, chest, _lerp_arm(aa, ab, u)))
        la, lb = a.get("leg" + side), b.get("leg" + side)
        if isinstance(la, dict) and isinstance(lb, dict):
            quats.update(poses.leg_ik(side, hips_t, quats["Hips"], _lerp_leg(la, lb, u)))
    return quats, hips_t


def sample_times(clip):
    n = int(round(clip.length * SAMPLE_RATE))
    times = {round(i / SAMPLE_RATE, 6) for i in range(n + 1)}
    times.update(round(k[0], 6) for k in clip.keys)
    return sorted(t for t in times if t <= clip.length + 1e-9)


def bake(clip):
    """Channels as (joint, path, times, values): every joint's rotation and
    the Hips translation; a channel that never changes keeps two keys."""
    times = sample_times(clip)
    samples = [sample(clip, t) for t in times]
    channels = []
    for joint in skeleton.JOINTS:
        values = []
        for quats, _ in samples:
            q = quats[joint]
            if values and vm.quat_dot(values[-1], q) < 0.0:
                q = tuple(-c for c in q)
            values.append(q)
        channels.append(_compact(joint, "rotation", times, values))
    channels.append(_compact("Hips", "translation", times, [h for _, h in samples]))
    return channels


def _compact(joint, path, times, values):
    first = values[0]
    if all(max(abs(a - b) for a, b in zip(v, first)) < 1e-6 for v in values):
        return (joint, path, [times[0], times[-1]], [first, first])
    return (joint, path, times, values)
