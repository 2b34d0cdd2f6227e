"""Costume pieces beyond the body: the chest emblem, the cape and the one
signature accessory, each with its own node where it needs one."""
import math

from . import body
from . import geometry as geo
from . import shapes2d
from . import vecmath as vm
from .parts import mat, ring_y

_GEMS = ["#b43cff", "#2f7bff", "#ff3030", "#ff9a1f", "#35e05a", "#ffe033"]


def build(fp):
    if fp.hero["emblem"]:
        _emblem(fp)
    if fp.hero["cape"]:
        _cape(fp)
    accessory = fp.hero["accessory"]
    if accessory:
        {"hammer": _hammer, "shield": _shield, "gauntlet": _gauntlet,
         "arm_cannon": _arm_cannon, "lasso": _lasso}[accessory["type"]](fp, accessory)


def _emblem(fp):
    p, emblem = fp.p, fp.hero["emblem"]
    h = p.hips_height / 0.98
    y = (0.165 if p.bust > 0 else 0.12) * h
    z = body.chest_front(fp) - (p.bust * 0.6 if p.bust > 0 else 0.0)
    size = p.chest_width * 0.42 * emblem["size"]
    inner = 0.72 if emblem["background"] != "none" else 1.0
    if emblem["background"] != "none":
        back = []
        for poly in shapes2d.background(emblem["background"]):
            back += geo.extrude(_scaled(poly, size), 0.008)
        fp.add("Chest", geo.transform_faces(back, t=(0.0, y, z - 0.003)),
               mat("emblem_back", emblem["background_color"]))
    faces = []
    for poly in shapes2d.EMBLEMS[emblem["shape"]]():
        faces += geo.extrude(_scaled(poly, size * inner), 0.013)
    fp.add("Chest", geo.transform_faces(faces, t=(0.0, y, z - 0.003)),
           mat("emblem", emblem["color"], glow=emblem["glow"]))


def _scaled(poly, s):
    return [(x * s, y * s) for x, y in poly]


def _cape(fp):
    p, cape = fp.p, fp.hero["cape"]
    h = p.hips_height / 0.98
    top_y = p.shoulder_y + 0.045 * h
    anchor = (0.0, top_y, -p.chest_depth * 0.78)
    fp.add_node("Cape", "Chest", anchor)
    shoulders = p.hips_height + p.spine + p.chest + top_y
    length = cape["length"] * shoulders
    rows, cols = 6, 8
    top_w, bottom_w = p.chest_width * 0.95, p.chest_width * 1.75

    def point(i, j):
        t = i / (rows - 1.0)
        u = -1.0 + 2.0 * j / (cols - 1.0)
        drop = t * length
        if i == rows - 1:
            drop += _hem(cape["hem"], j, cols) * length
        half = top_w + (bottom_w - top_w) * t ** 0.8
        back = -0.16 * t ** 1.4 * length / 1.1
        wrap = 0.07 * (1.0 - 0.4 * t) * u * u
        return (u * half, -drop, back + wrap)

    grid = [[point(i, j) for j in range(cols)] for i in range(rows)]
    thickness = 0.012
    outer, inner, edges = [], [], []
    for i in range(rows - 1):
        for j in range(cols - 1):
            a, b, c, d = grid[i][j], grid[i][j + 1], grid[i + 1][j + 1], grid[i + 1][j]
            outer.append(_facing([a, b, c, d], (0, 0, -1)))
            inner.append(_facing([vm.add(v, (0, 0, thickness)) for v in (a, b, c, d)], (0, 0, 1)))
    for line in ([grid[i][0] for i in range(rows)], [grid[i][-1] for i in range(rows)],
                 grid[-1], grid[0]):
        for v0, v1 in zip(line, line[1:]):
            quad = [v0, v1, vm.add(v1, (0, 0, thickness)), vm.add(v0, (0, 0, thickness))]
            mid = vm.lerp(v0, v1, 0.5)
            edges.append(_facing(quad, vm.sub(mid, (0.0, -length * 0.5, -0.05))))
    color = mat("cape", cape["color"])
    fp.add("Cape", outer + edges, color)
    fp.add("Cape", inner, mat("cape_inner", cape["inner"] or cape["color"]))


def _hem(kind, j, cols):
    if kind == "scalloped":
        return 0.05 if j % 2 == 0 else 0.0
    if kind == "tattered":
        return (0.0, 0.09, 0.02, 0.12, 0.0, 0.07, 0.03, 0.1)[j % 8]
    return 0.0


def _facing(face, direction):
    return face if vm.dot(geo.face_normal(face), direction) >= 0 else list(reversed(face))


def _hammer(fp, acc):
    fp.add_node("Accessory", "Hand_R", (0.0, -0.06, 0.0))
    grip = mat("grip", acc["trim"] or "#6b4426")
    steel = mat("hammer", acc["color"], metal=True)
    handle = geo.loft([ring_y(0.07, 0.017, 0.017), ring_y(-0.3, 0.019, 0.019)], sides=6)
    fp.add("Accessory", handle, grip)
    head = geo.loft([geo.Ring((0.0, -0.38, -0.1), 0.06, 0.055, 3.0),
                     geo.Ring((0.0, -0.38, 0.1), 0.06, 0.055, 3.0)], axis="z", sides=8)
    fp.add("Accessory", head, steel)
    for z in (-0.1, 0.1):
        fp.add("Accessory", geo.loft([geo.Ring((0.0, -0.38, z - 0.012), 0.066, 0.062, 3.0),
                                      geo.Ring((0.0, -0.38, z + 0.012), 0.066, 0.062, 3.0)],
                                     axis="z", sides=8), grip)
    if acc["glow"]:
        fp.add("Accessory", geo.box((0.0, -0.38, 0.0), (0.062, 0.012, 0.07)),
               mat("spark", acc["glow"], glow=True))


def _shield(fp, acc):
    p = fp.p
    r = p.lower_arm_radius
    fp.add_node("Accessory", "LowerArm_L", (r * 1.3, -0.5 * p.lower_arm, 0.0))
    rings = [(0.3, acc["color"]), (0.235, acc["trim"] or "#f2f2f2"), (0.17, acc["color"]),
             (0.11, acc["glow"] or "#1d3f9e")]
    faces_by_mat = []
    for k, (radius, color) in enumerate(rings):
        disc = geo.extrude(shapes2d.ngon(0.0, 0.0, radius, radius, 16), 0.016 + 0.007 * k,
                           back=(k == 0))
        faces_by_mat.append((disc, mat("shield_%d" % k, color, metal=True)))
    star = geo.extrude(shapes2d.star()[0], 0.048)
    faces_by_mat.append((geo.transform_faces(star, s=0.1), mat("shield_star", acc["trim"] or "#f2f2f2")))
    # The discs are built facing +Z; turn them to face out of the arm (+X).
    q = vm.quat_axis_angle((0, 1, 0), 90)
    for faces, material in faces_by_mat:
        fp.add("Accessory", geo.transform_faces(faces, q), material)


def _gauntlet(fp, acc):
    fp.add_node("Accessory", "Hand_L", (0.0, 0.0, 0.0))
    gold = mat("gauntlet", acc["color"], metal=True)
    body.fist_faces(fp, "Accessory", 1.0, scale=1.28, material=gold)
    f = fp.p.fist * 1.28
    cuff = geo.loft([ring_y(0.07, f * 0.9, f * 1.0), ring_y(0.0, f * 0.75, f * 0.9)], sides=8)
    fp.add("Accessory", cuff, gold)
    for k, color in enumerate(_GEMS[:5]):
        z = f * (-0.7 + 0.35 * k)
        fp.add("Accessory", geo.box((f * 0.2, -0.128 * 1.28 * 0.98, z), (0.009, 0.008, 0.011)),
               mat("gem_%d" % k, color, glow=True))
    fp.add("Accessory", geo.box((f * 0.8, -0.06, 0.0), (0.008, 0.016, 0.016)),
           mat("gem_5", _GEMS[5], glow=True))


def _arm_cannon(fp, acc):
    p = fp.p
    r = p.lower_arm_radius
    fp.add_node("Accessory", "LowerArm_R", (-r * 1.2, 0.0, -r * 0.2))
    metal = mat("cannon", acc["color"], metal=True)
    barrel = geo.loft([ring_y(-0.06, 0.034, 0.034), ring_y(-p.lower_arm * 1.02, 0.03, 0.03)], sides=8)
    fp.add("Accessory", barrel, metal)
    housing = geo.box((0.0, -p.lower_arm * 0.45, 0.0), (0.045, p.lower_arm * 0.22, 0.045))
    fp.add("Accessory", housing, mat("cannon_trim", acc["trim"] or acc["color"], metal=True))
    muzzle = geo.loft([ring_y(-p.lower_arm * 1.02, 0.022, 0.022),
                       ring_y(-p.lower_arm * 1.05, 0.022, 0.022)], sides=8)
    fp.add("Accessory", muzzle, mat("muzzle", acc["glow"] or "#ff2020", glow=True))


def _lasso(fp, acc):
    p = fp.p
    fp.add_node("Accessory", "Hips", (p.pelvis_width * 1.02, -0.02, 0.01))
    minor, steps, around = 0.011, 10, 5
    faces = []
    for loop in range(2):
        major, offset = 0.065 - 0.012 * loop, loop * 0.012
        for i in range(steps):
            a0, a1 = 2 * math.pi * i / steps, 2 * math.pi * (i + 1) / steps
            ring0 = _tube_ring(major, a0, minor, offset, around)
            ring1 = _tube_ring(major, a1, minor, offset, around)
            mid = 0.5 * (a0 + a1)
            center = (offset, major * math.cos(mid), major * math.sin(mid))
            for k in range(around):
                k2 = (k + 1) % around
                quad = [ring0[k], ring1[k], ring1[k2], ring0[k2]]
                faces.append(_facing(quad, vm.sub(geo.centroid(quad), center)))
    fp.add("Accessory", faces, mat("lasso", acc["color"], glow=bool(acc["glow"])), smooth=True)


def _tube_ring(major, angle, minor, offset, around):
    """Points around a torus tube lying in the y-z plane (the coil hangs flat
    on the hip)."""
    radial = (0.0, math.cos(angle), math.sin(angle))
    center = (offset, major * radial[1], major * radial[2])
    pts = []
    for k in range(around):
        b = 2 * math.pi * k / around
        off = vm.add(vm.scale(radial, minor * math.cos(b)), (minor * math.sin(b), 0.0, 0.0))
        pts.append(vm.add(center, off))
    return pts
