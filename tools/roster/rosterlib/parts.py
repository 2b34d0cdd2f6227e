"""Shared state while one hero's geometry is built: materials, the mesh per
node, extra nodes, and helpers to paint faces by where they sit."""
from collections import namedtuple

from . import geometry as geo

Mat = namedtuple("Mat", "name hex glow metal")


def mat(name, hex_color, glow=False, metal=False):
    return Mat(name, hex_color, bool(glow), bool(metal))


def ring_y(y, half_width, half_depth, cx=0.0, cz=0.0, square=2.0):
    """A horizontal cross-section at height y (loft along +y)."""
    return geo.Ring((cx, y, cz), half_depth, half_width, square)


class FigureParts:
    def __init__(self, hero, proportions):
        self.hero = hero
        self.p = proportions
        self.meshes = {}        # node name -> MeshBuilder
        self.extra_nodes = []   # (name, parent joint, translation)

    def mesh(self, node):
        return self.meshes.setdefault(node, geo.MeshBuilder())

    def add(self, node, faces, material, smooth=False):
        self.mesh(node).add(faces, material, smooth)

    def add_painted(self, node, faces, default, rules, smooth=False):
        """Adds faces with the material of the first rule whose test accepts
        the face centroid, else `default`. rules: [(test(x, y, z), Mat)]."""
        buckets = {}
        for f in faces:
            c = geo.centroid(f)
            chosen = default
            for test, material in rules:
                if test(*c):
                    chosen = material
                    break
            buckets.setdefault(chosen, []).append(f)
        for material, group in buckets.items():
            self.add(node, group, material, smooth)

    def add_node(self, name, parent, translation):
        self.extra_nodes.append((name, parent, tuple(translation)))

    # -- colours -----------------------------------------------------------
    def region(self, name):
        return self.hero["regions"].get(name) or self.hero["suit"]

    def suit_mat(self, region):
        return mat(region, self.region(region))

    def skin(self):
        return mat("skin", self.hero["skin"])
