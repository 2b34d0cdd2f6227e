"""Low-poly solids as lists of faces, and a builder that turns faces into
indexed triangle lists per material.

A face is a list of 3D points wound counter-clockwise seen from outside (the
glTF front side). Generators return faces; `transform_faces` places them;
`MeshBuilder.add` collects them for one node's mesh.
"""
import math

from . import vecmath as vm

_AXES = {
    # axis: (along, u, v) with u x v == along, so rings wind outward-facing.
    "y": ((0.0, 1.0, 0.0), (0.0, 0.0, 1.0), (1.0, 0.0, 0.0)),
    "z": ((0.0, 0.0, 1.0), (1.0, 0.0, 0.0), (0.0, 1.0, 0.0)),
    "x": ((1.0, 0.0, 0.0), (0.0, 1.0, 0.0), (0.0, 0.0, 1.0)),
}


class Ring:
    """One cross-section of a loft: a centre and the two half-widths.

    `ru`/`rv` are the half-widths along the loft's u and v axes (for a loft
    along y: u is z (depth), v is x (width)). `square` > 2 makes the
    section boxier (a superellipse exponent).
    """

    def __init__(self, center, ru, rv, square=2.0):
        self.center = tuple(float(c) for c in center)
        self.ru = float(ru)
        self.rv = float(rv)
        self.square = float(square)


def _superellipse(angle, exponent):
    c, s = math.cos(angle), math.sin(angle)
    e = 2.0 / exponent
    return (math.copysign(abs(c) ** e, c), math.copysign(abs(s) ** e, s))


def _ring_points(ring, axis, sides, phase):
    _, u, v = _AXES[axis]
    points = []
    for k in range(sides):
        a = phase + 2.0 * math.pi * k / sides
        cu, cv = _superellipse(a, ring.square)
        points.append(vm.add(ring.center,
                             vm.add(vm.scale(u, ring.ru * cu), vm.scale(v, ring.rv * cv))))
    return points


def _outward(face, reference):
    """Flip `face` if its normal points towards `reference` (a point inside)."""
    n = face_normal(face)
    center = centroid(face)
    if vm.dot(n, vm.sub(center, reference)) < 0.0:
        return list(reversed(face))
    return face


def loft(rings, axis="y", sides=8, phase=None, cap_start=True, cap_end=True):
    """A closed tube through `rings` (ordered along `axis`)."""
    if len(rings) < 2:
        raise ValueError("a loft needs at least two rings")
    if phase is None:
        phase = math.pi / sides
    along = _AXES[axis][0]
    loops = [_ring_points(r, axis, sides, phase) for r in rings]
    faces = []
    for i in range(len(rings) - 1):
        a, b = loops[i], loops[i + 1]
        mid = vm.lerp(rings[i].center, rings[i + 1].center, 0.5)
        for k in range(sides):
            k2 = (k + 1) % sides
            quad = [a[k], a[k2], b[k2], b[k]]
            quad = _dedupe(quad)
            if len(quad) >= 3:
                faces.append(_outward(quad, mid))
    if cap_start and rings[0].ru > 1e-6 and rings[0].rv > 1e-6:
        inside = vm.add(rings[0].center, vm.scale(along, 1e-3 + _span(rings) * 0.01))
        faces.append(_outward(list(loops[0]), inside))
    if cap_end and rings[-1].ru > 1e-6 and rings[-1].rv > 1e-6:
        inside = vm.sub(rings[-1].center, vm.scale(along, 1e-3 + _span(rings) * 0.01))
        faces.append(_outward(list(loops[-1]), inside))
    return faces


def _span(rings):
    return vm.length(vm.sub(rings[-1].center, rings[0].center))


def _dedupe(points):
    out = []
    for p in points:
        if not out or vm.length(vm.sub(p, out[-1])) > 1e-7:
            out.append(p)
    if len(out) > 1 and vm.length(vm.sub(out[0], out[-1])) <= 1e-7:
        out.pop()
    return out


def ellipsoid(center, radii, sides=8, bands=6, axis="y"):
    """A low-poly ellipsoid; radii are (along-axis, u, v)."""
    ra, ru, rv = radii
    along = _AXES[axis][0]
    rings = []
    for i in range(bands + 1):
        t = math.pi * i / bands
        c = vm.add(center, vm.scale(along, -ra * math.cos(t)))
        s = math.sin(t)
        rings.append(Ring(c, ru * s, rv * s))
    return loft(rings, axis=axis, sides=sides, cap_start=False, cap_end=False)


def box(center, half, q=vm.QUAT_IDENTITY):
    """A box of half sizes `half`, turned by q about its centre."""
    hx, hy, hz = half

    def corner(sx, sy, sz):
        return (sx * hx, sy * hy, sz * hz)

    quads = []
    for axis in range(3):
        for sign in (-1, 1):
            # Walk the four corners of the face on this axis and side.
            pts = []
            for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                c = [0, 0, 0]
                c[axis] = sign
                c[(axis + 1) % 3] = a
                c[(axis + 2) % 3] = b
                pts.append(corner(*c))
            quads.append(_outward(pts, (0.0, 0.0, 0.0)))
    return transform_faces(quads, q, center)


def extrude(outline, depth, back=False):
    """A slab from a 2D outline in the x-y plane, front face at z = depth,
    back at z = 0. The back face is left open unless asked for (emblems sit
    on a surface, so it would never be seen)."""
    pts = _ccw(outline)
    front = [(x, y, depth) for x, y in pts]
    rear = [(x, y, 0.0) for x, y in pts]
    faces = [[front[a], front[b], front[c]] for a, b, c in triangulate(pts)]
    if back:
        faces += [[rear[c], rear[b], rear[a]] for a, b, c in triangulate(pts)]
    n = len(pts)
    for i in range(n):
        j = (i + 1) % n
        faces.append([rear[i], rear[j], front[j], front[i]])
    return faces


def _signed_area(pts):
    return 0.5 * sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1]
                     for i in range(len(pts)))


def _ccw(pts):
    pts = [tuple(map(float, p)) for p in pts]
    return pts if _signed_area(pts) > 0 else list(reversed(pts))


def triangulate(pts):
    """Ear clipping of a simple polygon given counter-clockwise; returns
    index triples."""
    idx = list(range(len(pts)))
    tris = []

    def convex(a, b, c):
        return ((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])) > 1e-12

    def inside(p, a, b, c):
        d1 = (p[0] - b[0]) * (a[1] - b[1]) - (a[0] - b[0]) * (p[1] - b[1])
        d2 = (p[0] - c[0]) * (b[1] - c[1]) - (b[0] - c[0]) * (p[1] - c[1])
        d3 = (p[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (p[1] - a[1])
        neg = d1 < 0 or d2 < 0 or d3 < 0
        pos = d1 > 0 or d2 > 0 or d3 > 0
        return not (neg and pos)

    guard = 0
    while len(idx) > 3 and guard < 10000:
        guard += 1
        for k in range(len(idx)):
            ia, ib, ic = idx[k - 1], idx[k], idx[(k + 1) % len(idx)]
            a, b, c = pts[ia], pts[ib], pts[ic]
            if not convex(a, b, c):
                continue
            if any(inside(pts[j], a, b, c) for j in idx if j not in (ia, ib, ic)):
                continue
            tris.append((ia, ib, ic))
            idx.pop(k)
            break
        else:
            raise ValueError("outline has no ear left to clip; is it self-crossing?")
    if len(idx) == 3:
        tris.append(tuple(idx))
    return tris


def transform_faces(faces, q=vm.QUAT_IDENTITY, t=(0.0, 0.0, 0.0), s=1.0):
    return [[vm.add(vm.quat_rotate(q, vm.scale(p, s)), t) for p in f] for f in faces]


def mirror_x(faces):
    """Mirror across x = 0, keeping faces wound outward."""
    return [list(reversed([(-p[0], p[1], p[2]) for p in f])) for f in faces]


def face_normal(face):
    # Newell's method: robust for slightly non-planar quads.
    nx = ny = nz = 0.0
    for i, a in enumerate(face):
        b = face[(i + 1) % len(face)]
        nx += (a[1] - b[1]) * (a[2] + b[2])
        ny += (a[2] - b[2]) * (a[0] + b[0])
        nz += (a[0] - b[0]) * (a[1] + b[1])
    return vm.normalized((nx, ny, nz))


def centroid(face):
    n = float(len(face))
    return (sum(p[0] for p in face) / n, sum(p[1] for p in face) / n, sum(p[2] for p in face) / n)


class MeshBuilder:
    """Collects faces per material and emits indexed triangles.

    Flat groups get one vertex per face corner (hard edges, comic look);
    smooth groups share vertices with averaged normals within the group.
    """

    def __init__(self):
        self.groups = {}  # material key -> (positions, normals, indices)

    def add(self, faces, material, smooth=False):
        positions, normals, indices = self.groups.setdefault(material, ([], [], []))
        if smooth:
            self._add_smooth(faces, positions, normals, indices)
        else:
            self._add_flat(faces, positions, normals, indices)

    @staticmethod
    def _add_flat(faces, positions, normals, indices):
        for f in faces:
            n = face_normal(f)
            if n == (0.0, 0.0, 0.0):
                continue
            base = len(positions)
            positions.extend(f)
            normals.extend([n] * len(f))
            for k in range(1, len(f) - 1):
                indices.extend((base, base + k, base + k + 1))

    @staticmethod
    def _add_smooth(faces, positions, normals, indices):
        lookup = {}
        accum = []
        local = []
        for f in faces:
            n = face_normal(f)
            if n == (0.0, 0.0, 0.0):
                continue
            ids = []
            for p in f:
                key = (round(p[0], 5), round(p[1], 5), round(p[2], 5))
                if key not in lookup:
                    lookup[key] = len(local)
                    local.append(p)
                    accum.append([0.0, 0.0, 0.0])
                i = lookup[key]
                accum[i][0] += n[0]
                accum[i][1] += n[1]
                accum[i][2] += n[2]
                ids.append(i)
            for k in range(1, len(ids) - 1):
                indices.extend((len(positions) + ids[0], len(positions) + ids[k],
                                len(positions) + ids[k + 1]))
        positions.extend(local)
        normals.extend(vm.normalized(tuple(a)) for a in accum)

    def triangle_count(self):
        return sum(len(g[2]) // 3 for g in self.groups.values())

    def empty(self):
        return self.triangle_count() == 0
