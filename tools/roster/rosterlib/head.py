"""The head in the Head joint's frame: chin at y = 0, crown at y = head
height, face towards +Z. Masks, helmets, hair, ears and eyes."""
import math

from . import geometry as geo
from . import vecmath as vm
from .parts import mat, ring_y

# (height fraction, width fraction, depth fraction, forward shift fraction)
_HEAD_PROFILE = [(0.0, 0.4, 0.42, 0.38), (0.13, 0.64, 0.76, 0.16), (0.36, 0.88, 0.97, 0.03),
                 (0.56, 0.96, 1.0, 0.0), (0.76, 0.95, 0.98, -0.03), (0.91, 0.74, 0.8, -0.05),
                 (1.0, 0.28, 0.34, -0.06)]


def _head_rings(p, grow=1.0, lift=0.0):
    w, d, hh = p.head_width, p.head_width * 1.16, p.head_height
    return [ring_y(lift + f * hh, w * wf * grow, d * df * grow, cz=d * zf)
            for f, wf, df, zf in _HEAD_PROFILE]


def face_depth(p, y_fraction):
    """How far forward the face surface sits at a height fraction."""
    d = p.head_width * 1.16
    for (f0, _, d0, z0), (f1, _, d1, z1) in zip(_HEAD_PROFILE, _HEAD_PROFILE[1:]):
        if f0 <= y_fraction <= f1:
            t = (y_fraction - f0) / (f1 - f0)
            return d * ((d0 + (d1 - d0) * t) + (z0 + (z1 - z0) * t))
    return d


def build(fp):
    p, head = fp.p, fp.hero["head"]
    hh = p.head_height
    style = head["style"]
    mask = mat("mask", head["color"] or fp.hero["suit"])
    skin = fp.skin()
    faces = geo.loft(_head_rings(p), sides=10)
    rules = []
    if head["split"]:
        metal = mat("metal", head["split"], metal=True)
        rules.append((lambda x, y, z: x > 0.004, metal))
    if style == "cowl":
        rules.append((lambda x, y, z: z > 0.0 and y < 0.44 * hh, skin))
        default = mask
    elif style == "full_mask":
        default = mask
    elif style == "armored":
        plate = mat("faceplate", head["faceplate"] or fp.hero["accent"], metal=True)
        rules.append((lambda x, y, z: z > p.head_width * 0.45 and y < 0.8 * hh, plate))
        default = mask
    else:
        default = skin
    fp.add_painted("Head", faces, default, rules, smooth=True)
    if style == "helmet":
        _helmet(fp, mask)
    if head["hair"]:
        _hair(fp, head["hair"], style)
    if head["brow"]:
        _brow(fp, skin)
    if head["chin_ridges"]:
        _chin_ridges(fp)
    _ears(fp, head, mask)
    _eyes(fp, head)
    if head["crest"]:
        crest = geo.loft([ring_y(0.7 * hh, 0.012, p.head_width * 1.05, cz=-0.004),
                          ring_y(1.08 * hh, 0.008, p.head_width * 0.8, cz=-0.01)], sides=4)
        fp.add("Head", crest, mat("crest", head["crest"], metal=True))


def _helmet(fp, material):
    p = fp.p
    hh = p.head_height
    shell = geo.loft(_head_rings(p, grow=1.1, lift=-0.004), sides=10)
    open_face = [f for f in shell
                 if not (geo.centroid(f)[2] > p.head_width * 0.2 and geo.centroid(f)[1] < 0.78 * hh)
                 and geo.centroid(f)[1] > 0.3 * hh]
    fp.add("Head", open_face, material, smooth=True)


def _hair(fp, hair, style):
    p = fp.p
    hh, w = p.head_height, p.head_width
    color = mat("hair", hair["color"])
    covered = style in ("cowl", "full_mask", "armored", "helmet")
    if not covered:
        grow = 1.07 if hair["style"] != "slick" else 1.04
        rings = [r for r in _head_rings(p, grow=grow, lift=0.006)][3:]
        cap = geo.loft(rings, sides=10, cap_start=False)
        # Tilt the cap so the hairline sits high on the forehead and low at the nape.
        pivot = (0.0, 0.6 * hh, 0.0)
        q = vm.quat_axis_angle((1, 0, 0), -24)
        cap = [[vm.add(vm.quat_rotate(q, vm.sub(pt, pivot)), pivot) for pt in f] for f in cap]
        fp.add("Head", cap, color, smooth=True)
        if hair["style"] == "curl":
            curl = geo.ellipsoid((0.012, 0.8 * hh, face_depth(p, 0.8) * 0.98), (0.028, 0.012, 0.016),
                                 sides=6, bands=3)
            fp.add("Head", curl, color)
    if hair["style"] == "long":
        top, bottom = 0.75 * hh, -0.3 * hh - p.head_offset * 2.0
        rings = [ring_y(bottom, w * 1.25, w * 0.28, cz=-w * 0.95),
                 ring_y((top + bottom) * 0.5, w * 1.15, w * 0.38, cz=-w * 0.95),
                 ring_y(top, w * 0.98, w * 0.55, cz=-w * 0.72)]
        fp.add("Head", geo.loft(rings, sides=8), color, smooth=True)


def _brow(fp, skin):
    p = fp.p
    hh, w = p.head_height, p.head_width
    z = face_depth(p, 0.64)
    fp.add("Head", geo.box((0.0, 0.64 * hh, z - 0.012), (w * 0.62, 0.016, 0.016)), skin)


def _chin_ridges(fp):
    p = fp.p
    hh, w = p.head_height, p.head_width
    ridges = mat("ridges", _darker(fp.hero["skin"]))
    for x in (-0.35, 0.0, 0.35):
        fp.add("Head", geo.box((x * w * 0.6, 0.1 * hh, face_depth(p, 0.1) - 0.008),
                               (0.006, 0.028, 0.01)), ridges)


def _darker(hex_color, k=0.65):
    return "#" + "".join("%02x" % int(int(hex_color[i:i + 2], 16) * k) for i in (1, 3, 5))


def _wing_outline(kind):
    if kind == "bolt_wings":
        return [(0.0, 0.0), (0.06, 0.05), (0.04, 0.05), (0.11, 0.11), (0.07, 0.06), (0.09, 0.06),
                (0.02, -0.01)]
    if kind == "fins":
        return [(0.0, -0.02), (0.05, 0.02), (0.12, 0.12), (0.03, 0.06), (0.0, 0.03)]
    return [(0.0, -0.01), (0.05, 0.0), (0.11, 0.06), (0.13, 0.12), (0.07, 0.08), (0.09, 0.11),
            (0.03, 0.05), (0.0, 0.03)]


def _ears(fp, head, mask):
    p = fp.p
    hh, w = p.head_height, p.head_width
    kind = head["ears"]
    if kind == "none":
        return
    color = mat("ears", head["ears_color"] or head["color"] or fp.hero["suit"],
                metal=head["style"] in ("helmet", "armored"))
    if kind == "bat":
        for side in (-1.0, 1.0):
            ear = geo.loft([ring_y(0.8 * hh, 0.024, 0.02, cx=side * w * 0.5),
                            ring_y(1.32 * hh, 0.002, 0.002, cx=side * w * 0.56)], sides=4)
            fp.add("Head", ear, color)
        return
    outline = _wing_outline(kind)
    scale = hh / 0.215
    wing = geo.extrude(outline, 0.01, back=True)
    # Flat against the side of the head, facing out, sweeping back.
    wing = geo.transform_faces(wing, vm.quat_axis_angle((0, 1, 0), 90), (w * 1.02, 0.55 * hh, 0.03),
                               s=scale)
    fp.add("Head", wing + geo.mirror_x(wing), color)


def _eyes(fp, head):
    p = fp.p
    hh, w = p.head_height, p.head_width
    eyes = head["eyes"]
    y = 0.58 * hh
    z = face_depth(p, 0.58)
    color = mat("eyes", eyes["color"], glow=eyes["glow"])
    shape = eyes["shape"]
    for side in (-1.0, 1.0):
        x = side * w * 0.4
        if head["split"] and side > 0:
            glow = head["split_eye"] or eyes["color"]
            fp.add("Head", geo.box((x, y, z - 0.002), (0.016, 0.011, 0.008)),
                   mat("eyes", glow, glow=True))
            continue
        if shape == "dots":
            fp.add("Head", geo.box((x, y, z - 0.004), (0.011, 0.009, 0.007)), color)
        elif shape == "slits":
            q = vm.quat_axis_angle((0, 0, 1), -12 * side)
            fp.add("Head", geo.box((x, y, z - 0.003), (0.022, 0.006, 0.008), q), color)
        elif shape == "lenses":
            lens = geo.extrude([(math.cos(a) * 0.034, math.sin(a) * 0.024)
                                for a in (k * math.pi / 5 for k in range(10))], 0.008)
            q = vm.quat_mul(vm.quat_axis_angle((0, 1, 0), 26 * side),
                            vm.quat_axis_angle((0, 0, 1), -22 * side))
            fp.add("Head", geo.transform_faces(lens, q, (x * 1.05, y, z - 0.012)), color)
    if shape == "visor":
        fp.add("Head", geo.box((0.0, y, z - 0.003), (w * 0.72, 0.012, 0.01)), color)
