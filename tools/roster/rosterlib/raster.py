"""A small software rasteriser for previews: orthographic view, z-buffer,
back-face culling, three-band toon shading and a dark outline pass.
Writes PPM and PNG (zlib) with nothing but the standard library."""
import math
import struct
import zlib

from . import animeval
from . import vecmath as vm

BACKGROUND = (232, 228, 218)
OUTLINE = (24, 22, 28)


class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.color = [BACKGROUND] * (width * height)
        self.depth = [math.inf] * (width * height)
        self.part = [-1] * (width * height)
        self._next_part = 0

    def new_part(self):
        self._next_part += 1
        return self._next_part

    def triangle(self, a, b, c, rgb, part):
        """a, b, c: (x, y, depth) in pixels, smaller depth is nearer."""
        minx = max(int(math.floor(min(a[0], b[0], c[0]))), 0)
        maxx = min(int(math.ceil(max(a[0], b[0], c[0]))), self.w - 1)
        miny = max(int(math.floor(min(a[1], b[1], c[1]))), 0)
        maxy = min(int(math.ceil(max(a[1], b[1], c[1]))), self.h - 1)
        if minx > maxx or miny > maxy:
            return
        area = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
        if abs(area) < 1e-9:
            return
        inv = 1.0 / area
        w = self.w
        depth, color, parts = self.depth, self.color, self.part
        for y in range(miny, maxy + 1):
            py = y + 0.5
            row = y * w
            for x in range(minx, maxx + 1):
                px = x + 0.5
                w0 = ((b[0] - px) * (c[1] - py) - (b[1] - py) * (c[0] - px)) * inv
                w1 = ((c[0] - px) * (a[1] - py) - (c[1] - py) * (a[0] - px)) * inv
                w2 = 1.0 - w0 - w1
                if w0 < 0 or w1 < 0 or w2 < 0:
                    continue
                z = w0 * a[2] + w1 * b[2] + w2 * c[2]
                i = row + x
                if z < depth[i]:
                    depth[i] = z
                    color[i] = rgb
                    parts[i] = part

    def outline(self, depth_step):
        """Darkens pixels where the part changes and the nearer pixel is on a
        silhouette or crease, and along the figure's outer silhouette."""
        w, h = self.w, self.h
        depth, parts = self.depth, self.part
        edge = []
        for y in range(h):
            for x in range(w):
                i = y * w + x
                if parts[i] < 0:
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    nx, ny = x + dx, y + dy
                    if not (0 <= nx < w and 0 <= ny < h):
                        continue
                    j = ny * w + nx
                    if parts[j] < 0 or (parts[j] != parts[i] and depth[j] - depth[i] > depth_step):
                        edge.append(i)
                        break
        for i in edge:
            self.color[i] = OUTLINE

    def fill_rect(self, x0, y0, x1, y1, rgb):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.color[y * self.w + x] = rgb

    def ppm(self):
        header = b"P6 %d %d 255\n" % (self.w, self.h)
        return header + bytes(c for px in self.color for c in px)

    def png(self):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for px in self.color[y * self.w:(y + 1) * self.w]:
                raw.extend(px)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(bytes(raw), 6)) + chunk(b"IEND", b""))


class View:
    """Orthographic camera turned by `yaw` about +Y and tilted by `pitch`,
    with `scale` pixels per metre and the world origin at pixel (ox, oy)."""

    def __init__(self, yaw, pitch, scale, ox, oy):
        qy = vm.quat_axis_angle((0, 1, 0), -yaw)
        qx = vm.quat_axis_angle((1, 0, 0), pitch)
        self.q = vm.quat_mul(qx, qy)
        self.scale, self.ox, self.oy = scale, ox, oy

    def project(self, p):
        v = vm.quat_rotate(self.q, p)
        return (self.ox + v[0] * self.scale, self.oy - v[1] * self.scale, -v[2])

    def to_view(self, d):
        return vm.quat_rotate(self.q, d)


LIGHT = vm.normalized((-0.45, 0.75, 0.55))


def shade(base, emissive, normal_view):
    lit = vm.dot(normal_view, LIGHT)
    band = 1.0 if lit > 0.45 else (0.8 if lit > -0.05 else 0.62)
    return tuple(int(255 * vm.linear_to_srgb(min(1.0, base[k] * band + emissive[k]))) for k in range(3))


def draw_model(canvas, glb, view, pose=None):
    """Draws every mesh node of `glb` posed by `pose` (node name -> overrides)."""
    mats = animeval.world_matrices(glb, pose)
    materials = glb.json.get("materials", [])
    for i, node in enumerate(glb.json.get("nodes", [])):
        if "mesh" not in node:
            continue
        m = mats[i]
        for prim in glb.json["meshes"][node["mesh"]]["primitives"]:
            material = materials[prim["material"]] if "material" in prim else {}
            base = material.get("pbrMetallicRoughness", {}).get("baseColorFactor", [0.8, 0.8, 0.8, 1])
            emissive = material.get("emissiveFactor", [0.0, 0.0, 0.0])
            positions = glb.accessor(prim["attributes"]["POSITION"])
            indices = [r[0] for r in glb.accessor(prim["indices"])]
            world = [vm.mat_point(m, p) for p in positions]
            screen = [view.project(p) for p in world]
            part = canvas.new_part()
            for k in range(0, len(indices), 3):
                ia, ib, ic = indices[k], indices[k + 1], indices[k + 2]
                a, b, c = world[ia], world[ib], world[ic]
                n = vm.normalized(vm.cross(vm.sub(b, a), vm.sub(c, a)))
                nv = view.to_view(n)
                if nv[2] <= 0.0:
                    continue  # facing away from the camera
                canvas.triangle(screen[ia], screen[ib], screen[ic], shade(base, emissive, nv), part)


def draw_ground(canvas, view, x0, x1, z0, z1, rgb=(200, 194, 182)):
    a, b = view.project((x0, 0.0, z0)), view.project((x1, 0.0, z0))
    c, d = view.project((x1, 0.0, z1)), view.project((x0, 0.0, z1))
    part = canvas.new_part()
    far = 1e6
    canvas.triangle((a[0], a[1], far), (b[0], b[1], far), (c[0], c[1], far), rgb, -part)
    canvas.triangle((a[0], a[1], far), (c[0], c[1], far), (d[0], d[1], far), rgb, -part)
