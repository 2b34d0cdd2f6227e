"""Evaluates glTF node animations read back from a .glb and poses a model
with them, the way the game retargets the shared clips."""
import bisect

from . import vecmath as vm


class Clip:
    def __init__(self, name, channels):
        self.name = name
        self.channels = channels  # list of (node name, path, times, values, interpolation)

    @property
    def length(self):
        return max((c[2][-1] for c in self.channels), default=0.0)

    def sample(self, t):
        """node name -> {"translation"|"rotation": value} at time t (clamped)."""
        out = {}
        for node, path, times, values, interpolation in self.channels:
            out.setdefault(node, {})[path] = _sample(times, values, interpolation, path, t)
        return out


def _sample(times, values, interpolation, path, t):
    if t <= times[0]:
        return values[0]
    if t >= times[-1]:
        return values[-1]
    i = bisect.bisect_right(times, t) - 1
    if interpolation == "STEP":
        return values[i]
    u = (t - times[i]) / (times[i + 1] - times[i])
    if path == "rotation":
        return vm.quat_slerp(values[i], values[i + 1], u)
    return vm.lerp(values[i], values[i + 1], u)


def clips(glb):
    """All animations of a Glb as Clip objects keyed by name."""
    nodes = glb.json.get("nodes", [])
    out = {}
    for anim in glb.json.get("animations", []):
        channels = []
        for ch in anim["channels"]:
            sampler = anim["samplers"][ch["sampler"]]
            times = [r[0] for r in glb.accessor(sampler["input"])]
            values = [tuple(r) for r in glb.accessor(sampler["output"])]
            channels.append((nodes[ch["target"]["node"]]["name"], ch["target"]["path"], times,
                             values, sampler.get("interpolation", "LINEAR")))
        out[anim["name"]] = Clip(anim["name"], channels)
    return out


def retarget(sample, clip_rest_hips, model_rest_hips):
    """Rotations apply as they are; a Hips translation moves the model's own
    rest hips by the clip's offset from its rest hips."""
    out = {}
    for node, channels in sample.items():
        out[node] = dict(channels)
        if node == "Hips" and "translation" in channels:
            offset = vm.sub(channels["translation"], clip_rest_hips)
            out[node]["translation"] = vm.add(model_rest_hips, offset)
    return out


def world_matrices(glb, pose=None):
    """node index -> world matrix, with optional per-name overrides."""
    pose = pose or {}
    nodes = glb.json.get("nodes", [])
    parents = glb.parents()
    cache = {}

    def world(i):
        if i in cache:
            return cache[i]
        node = nodes[i]
        over = pose.get(node.get("name"), {})
        t = over.get("translation", tuple(node.get("translation", (0.0, 0.0, 0.0))))
        r = over.get("rotation", tuple(node.get("rotation", (0.0, 0.0, 0.0, 1.0))))
        s = tuple(node.get("scale", (1.0, 1.0, 1.0)))
        local = vm.mat_trs(t, r, s)
        m = vm.mat_mul(world(parents[i]), local) if i in parents else local
        cache[i] = m
        return m

    return {i: world(i) for i in range(len(nodes))}
