"""Checks a parsed fighter model or clip library against the skeleton
contract the game's animation code relies on."""
from . import animeval
from . import skeleton
from . import vecmath as vm
from .glb_reader import GlbError

HEIGHTS = {"slim": 1.75, "athletic": 1.8, "huge": 2.3}


def check_skeleton(glb):
    nodes = glb.json.get("nodes", [])
    parents = glb.parents()
    by_name = {}
    for i, node in enumerate(nodes):
        name = node.get("name")
        if name in by_name and name in skeleton.PARENT:
            glb.fail("joint %s appears twice" % name)
        by_name.setdefault(name, i)
    for joint, parent in skeleton.JOINT_TREE:
        if joint not in by_name:
            glb.fail("joint %s is missing" % joint)
        i = by_name[joint]
        node = nodes[i]
        if tuple(node.get("rotation", (0, 0, 0, 1))) != (0, 0, 0, 1):
            glb.fail("joint %s has rest rotation %r; joints must rest unrotated"
                     % (joint, node.get("rotation")))
        if "scale" in node or "matrix" in node:
            glb.fail("joint %s has a scale or matrix; only translations are allowed" % joint)
        actual_parent = nodes[parents[i]]["name"] if i in parents else None
        if actual_parent != parent:
            glb.fail("joint %s hangs under %s, expected %s" % (joint, actual_parent, parent))
    root = nodes[by_name["Root"]]
    if any(abs(c) > 0 for c in root.get("translation", (0, 0, 0))):
        glb.fail("Root rests at %r, expected the origin" % (root.get("translation"),))
    return by_name


def model_bounds(glb):
    """World-space (min, max) of all mesh vertices at rest."""
    mats = animeval.world_matrices(glb)
    lo, hi = [float("inf")] * 3, [float("-inf")] * 3
    for i, node in enumerate(glb.json.get("nodes", [])):
        if "mesh" not in node:
            continue
        for prim in glb.json["meshes"][node["mesh"]]["primitives"]:
            for p in glb.accessor(prim["attributes"]["POSITION"]):
                w = vm.mat_point(mats[i], p)
                for k in range(3):
                    lo[k] = min(lo[k], w[k])
                    hi[k] = max(hi[k], w[k])
    return tuple(lo), tuple(hi)


def check_model(glb, build):
    by_name = check_skeleton(glb)
    if "animations" in glb.json:
        glb.fail("a fighter model carries no animations; clips live in Clips.glb")
    for node in glb.json["nodes"]:
        if "skin" in node:
            glb.fail("node %s is skinned; parts must be rigid" % node.get("name"))
    lo, hi = model_bounds(glb)
    if abs(lo[1]) > 0.01:
        glb.fail("lowest vertex at y = %.3f; feet must rest on y = 0" % lo[1])
    # Hair, ears and crests may rise above the skull; the body height is what counts.
    mats = animeval.world_matrices(glb)
    head = vm.mat_point(mats[by_name["Head"]], (0, 0, 0))[1]
    body_top = head + skeleton.proportions(build).head_height
    if abs(body_top - HEIGHTS[build]) > 0.03:
        glb.fail("body height %.3f m, expected about %.2f m for a %s build"
                 % (body_top, HEIGHTS[build], build))
    if not glb.json.get("meshes"):
        glb.fail("no meshes")
    return lo, hi


def check_clips(glb, names):
    check_skeleton(glb)
    if glb.json.get("meshes"):
        glb.fail("the clip library must carry no meshes")
    clips = {a["name"]: a for a in glb.json.get("animations", [])}
    missing = [n for n in names if n not in clips]
    if missing:
        glb.fail("clips missing: %s" % ", ".join(missing))
    nodes = glb.json["nodes"]
    for name, anim in clips.items():
        for ch in anim["channels"]:
            target = nodes[ch["target"]["node"]]["name"]
            path = ch["target"]["path"]
            if target not in skeleton.PARENT:
                glb.fail("%s animates %s, which is not a joint" % (name, target))
            if path == "translation" and target not in ("Root", "Hips"):
                glb.fail("%s moves %s; only Root and Hips may translate" % (name, target))
            if path not in ("translation", "rotation"):
                glb.fail("%s animates %s.%s; only rotation and translation are used"
                         % (name, target, path))
    return clips


__all__ = ["check_model", "check_clips", "check_skeleton", "model_bounds", "GlbError"]
